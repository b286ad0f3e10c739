// The rules for account names and passwords (common/account_rules.h): what the server keeps as
// typed is accepted, everything else refused with its message; accepted passwords keep the digest
// they always had.
#include "common/account_rules.h"
#include "common/sha1_digest.h"
#include "common/win1254.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountRules, NamesUpTo31BytesInUtf8AndInWindows1254)
{
    struct Case {
        const char* label;
        QString name;
        bool accepted;
    } const cases[] = {
        {"31 ASCII letters", QString(31, QLatin1Char('A')), true},
        {"32 ASCII letters", QString(32, QLatin1Char('A')), false},
        {"15 Turkish capitals and one letter: 31 bytes", QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİ") + QLatin1Char('X'), true},
        {"16 Turkish capitals: 16 characters, 32 bytes", QString::fromUtf8("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖ"), false},
        {"Cyrillic letters", QString::fromUtf8("ИВАН"), false},
        {"quotes and blanks", QStringLiteral("O'NEIL \"X\""), true},
        {"empty (the server answers for itself)", QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(!orvi::accountNameRefusal(c.name).has_value(), c.accepted);
    }
    EXPECT_EQ(orvi::accountNameRefusal(QString(32, QLatin1Char('A'))),
              orvi::accountNameTooLongMessage(QString(32, QLatin1Char('A'))));
    EXPECT_EQ(orvi::accountNameRefusal(QString::fromUtf8("ИВАН")), orvi::accountNameCharactersMessage);
    EXPECT_TRUE(orvi::accountNameTooLongMessage(QStringLiteral("X")).contains(QStringLiteral("31 bayt")));
}

TEST(AccountRules, PasswordsOutsideWindows1254AreRefusedOthersKeepTheirDigest)
{
    struct Case {
        const char* label;
        QString password;
        bool accepted;
    } const cases[] = {
        {"Turkish letters", QString::fromUtf8("Şifre ğüıİöç 1"), true},
        {"other Windows-1254 characters", QString::fromUtf8("€ œ Ÿ ‰ «»"), true},
        {"question marks", QStringLiteral("??????"), true},
        {"Cyrillic", QString::fromUtf8("пароль"), false},
        {"one Greek letter among Latin ones", QString::fromUtf8("parolaα"), false},
        {"an emoji (outside the BMP)", QString::fromUtf8("gizli\xF0\x9F\x94\x91"), false},
        {"a C1 control", QStringLiteral("a") + QChar(0x85), false},
        {"empty", QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(!orvi::passwordRefusal(c.password).has_value(), c.accepted);
        EXPECT_EQ(orvi::fitsWin1254(c.password), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(orvi::passwordRefusal(c.password), orvi::passwordCharactersMessage);
        }
    }
    // The digests of accepted passwords are what they always were (taken over Windows-1254).
    EXPECT_EQ(orvi::TextSHA1Hex(QStringLiteral("abc")), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    EXPECT_EQ(orvi::TextSHA1Hex(QString::fromUtf8("şifre")), orvi::BytesSHA1Hex(QByteArray("\xFEifre")));
    // Why such characters are refused: the refused text would be digested as question marks.
    EXPECT_EQ(orvi::TextSHA1Hex(QString::fromUtf8("пароль")), orvi::TextSHA1Hex(QStringLiteral("??????")));
}

} // namespace
