/*
 * Checks how a field mask of the form mask;keep;blank becomes a Qt input mask, and how the text
 * shown under it is judged. One test parses masks and compares the Qt form and the length. The
 * other feeds shown text to a parsed mask and reads back whether it is blank, whether it is
 * complete and which value it stands for.
 */
#include "controls/edit_mask.h"

#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

using orvi::controls::EditMask;

TEST(EditMaskTest, FieldMasksBecomeLineEditMasks)
{
    // The length counts shown positions, literals included, but not the marks !, > and < or a
    // backslash: >LL<l-cC gives 6.
    struct Case {
        const char* mask;
        const char* qt;
        int length;
    };
    const Case cases[] = {
        {"!99/99/0000;1;_", "00/00/9999;_", 10},   // day and month may be left blank, the year not
        {"!90:00;1;_", "09:99;_", 5},
        {"(000) 000-00-00;0;_", "(999) 999-99-99;_", 15},
        {">LL<l-cC;1;*", ">AA<a-xX;*", 6},
        {"\\A#a;1;_", "\\A#n;_", 3},                 // an escaped literal that Qt would read as input
        {"<>AAA", "!NNN;_", 3},                       // no keep/blank parts: literals kept, blank _
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const auto mask = EditMask::parse(QString::fromLatin1(c.mask));
        ASSERT_TRUE(mask.has_value());
        EXPECT_EQ(mask->qtInputMask(), QString::fromLatin1(c.qt));
        EXPECT_EQ(mask->length(), c.length);
    }
    // A mask without positions gives no EditMask at all, even when its other two parts are
    // present.
    EXPECT_FALSE(EditMask::parse(QString()).has_value());
    EXPECT_FALSE(EditMask::parse(QStringLiteral(";1;_")).has_value());
}

TEST(EditMaskTest, ShownTextIsJudgedByTheRequiredPositions)
{
    struct Case {
        const char* mask;
        const char* shown;
        bool blank;
        bool complete;
        const char* value;
    };
    // A 0 position must be filled and a 9 may stay blank, so 1_/2_/2021 is complete. Keep part 1
    // leaves the literals in the value and turns blanks into spaces; part 0 drops the literals.
    const Case cases[] = {
        {"!99/99/0000;1;_", "__/__/____", true, false, "  /  /    "},
        {"!99/99/0000;1;_", "28/02/2021", false, true, "28/02/2021"},
        {"!99/99/0000;1;_", "28/02/20__", false, false, "28/02/20  "},
        {"!99/99/0000;1;_", "1_/2_/2021", false, true, "1 /2 /2021"},
        {"!90:00;1;_", "_9:30", false, true, " 9:30"},
        {"!90:00;1;_", "09:3_", false, false, "09:3 "},
        {"(000) 000-00-00;0;_", "(212) 555-12-34", false, true, "2125551234"},
        {"(000) 000-00-00;0;*", "(***) ***-**-**", true, false, "          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.shown);
        const auto mask = EditMask::parse(QString::fromLatin1(c.mask));
        ASSERT_TRUE(mask.has_value());
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(mask->isBlank(shown), c.blank);
        EXPECT_EQ(mask->isComplete(shown), c.complete);
        EXPECT_EQ(mask->value(shown), QString::fromLatin1(c.value));
    }
}

} // namespace
