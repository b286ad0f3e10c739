// The design entry of the invoice layout and its first-run question.
#include "invoicing/design_invoice.h"
#include "invoicing/invoice_setting_question_dialog.h"
#include "tests/startup/startup_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::invoicing::AC_DesignInvoiceExecute;
using orvi::invoicing::InvoiceSettingQuestionDialog;
using orvi::test::ProgramFolder;
using orvi::test::ScriptedDialogs;
namespace settings = orvi::settings;

// Drives the invoice design entry and its first-run dialog on an ORVI2021.ini in the fixture's
// program folder. A test writes DontShowInvoiceDialog, queues the answer to the question it
// expects, runs the entry and then compares the return value and the questions left over. The
// tests of the dialog itself work on its widgets directly and read back what closing it stored.
class DesignInvoiceTest : public testing::Test {
protected:
    // Tells an absent key from an empty one: nullopt writes the section without the key, while an
    // empty array writes "DontShowInvoiceDialog=" with nothing behind it.
    void setDontShow(std::optional<QByteArray> value)
    {
        folder.writeFile(QStringLiteral("ORVI2021.ini"),
                         value ? "[frmMain]\nDontShowInvoiceDialog=" + *value + "\n" : QByteArray("[frmMain]\n"));
    }

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one asks folder for its path.
    orvi::settings::SettingsFile file{folder.settingsPath()};
};

// Absent, empty or "0": the first-run question; "1": the short question; anything else: nothing.
TEST_F(DesignInvoiceTest, DontShowInvoiceDialogChoosesTheQuestion)
{
    struct Case {
        std::optional<QByteArray> value;
        const char* shows;  // "dialog", "question" or "nothing"
    } const cases[] = {{std::nullopt, "dialog"}, {QByteArray(), "dialog"}, {QByteArray("0"), "dialog"},
                       {QByteArray("1"), "question"}, {QByteArray("2"), "nothing"}, {QByteArray("evet"), "nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value->toStdString() : std::string("absent"));
        setDontShow(c.value);
        const QString shows = QString::fromLatin1(c.shows);
        // The answer is queued before the entry runs, since the question comes up inside that
        // call. For "nothing" no answer is queued.
        if (shows == QStringLiteral("dialog"))
            dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [](QDialog& d) {
                // The click closes the dialog, so result() already holds the outcome when it is
                // handed back.
                d.findChild<QPushButton*>(QStringLiteral("BtnEvet"))->click();
                return d.result();
            });
        else if (shows == QStringLiteral("question"))
            dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Fatura tasarımını yapmak ister misiniz?"),
                            MessageAnswer::Yes);

        // Both questions are answered with yes here, so the entry returns true whenever it asks:
        // true for an absent key, "", "0" and "1", false for "2" and "evet". The finished() check
        // then catches a question that was queued but not asked.
        EXPECT_EQ(AC_DesignInvoiceExecute(file, nullptr), shows != QStringLiteral("nothing"));
        EXPECT_TRUE(dialogs.finished());
    }
}

TEST_F(DesignInvoiceTest, ShortQuestionAnsweredNo)
{
    setDontShow(QByteArray("1"));
    dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Fatura tasarımını yapmak ister misiniz?"), MessageAnswer::No);
    EXPECT_FALSE(AC_DesignInvoiceExecute(file, nullptr));
    EXPECT_EQ(file.value(settings::DontShowInvoiceDialog), QStringLiteral("1")) << "unchanged";
}

TEST_F(DesignInvoiceTest, QuestionDialogTextCheckBoxAndButtons)
{
    InvoiceSettingQuestionDialog dialog(file);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmInvoiceSettingQuestionDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dikkat"));
    EXPECT_EQ(dialog.size(), QSize(487, 272));
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("LabelQuestion"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(text->text(),
              QStringLiteral("Bu uygulamayı ilk defa çalıştırıyorsunuz!...\n\nDolayısıyla:\nFirebird sunucusunu ilgili "
                             "makineye kurduğunuzdan;\nEğer bu uygulama ile fatura kesecekseniz taranan fatura "
                             "görüntüsünün hazır olduğundan;\nEmin misiniz?\n\nDaha sonra menülerden \"Yönetim -> Fatura "
                             "tasarımla\" seçeneğini seçerek tekrar bu diyaloğa ulaşabilirsiniz!...\n"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("CheckBoxDontShowAgain"))->text(),
              QStringLiteral("Bu diyaloğu bir daha gösterme!..."));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnEvet"))->text(), QStringLiteral("Evet"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnHayir"))->text(), QStringLiteral("Hayır"));
    // This test does not call setDontShow, so no settings file exists beforehand and a write made
    // while the dialog is built would show up here.
    EXPECT_FALSE(file.exists()) << "nothing written before it closes";
}

// However the dialog closes, it writes "1" when the box is ticked and "0" otherwise; only
// "Evet" closes it accepted.
TEST_F(DesignInvoiceTest, ClosingInAnyWayWritesTheCheckBox)
{
    enum class Close { Evet, Hayir, Escape, TitleBar };
    struct Case {
        const char* name;
        Close close;
        bool ticked;
        int result;
        const char* written;
    } const cases[] = {
        {"Evet ticked", Close::Evet, true, QDialog::Accepted, "1"},
        {"Evet", Close::Evet, false, QDialog::Accepted, "0"},
        {"Hayır ticked", Close::Hayir, true, QDialog::Rejected, "1"},
        {"Hayır", Close::Hayir, false, QDialog::Rejected, "0"},
        {"Esc ticked", Close::Escape, true, QDialog::Rejected, "1"},
        {"title bar ticked", Close::TitleBar, true, QDialog::Rejected, "1"},
        {"title bar", Close::TitleBar, false, QDialog::Rejected, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "x" is neither of the two values a close may write. A close that wrote nothing would
        // leave it there and fail the last comparison, and the value stored by the case before
        // cannot pass for this one's.
        setDontShow(QByteArray("x"));
        InvoiceSettingQuestionDialog dialog(file);
        // Shown without exec(), so the test itself can tick and close it. It has to be visible
        // first: QDialog turns close() into a rejection only while it is shown, and the
        // isVisible() check below would otherwise prove nothing.
        dialog.show();
        // Set to the wanted state both ways, so the case does not depend on how the box starts
        // out.
        dialog.findChild<QCheckBox*>(QStringLiteral("CheckBoxDontShowAgain"))->setChecked(c.ticked);
        switch (c.close) {
        case Close::Evet: QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnEvet")), Qt::LeftButton); break;
        case Close::Hayir: QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnHayir")), Qt::LeftButton); break;
        case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        case Close::TitleBar: dialog.close(); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(file.value(settings::DontShowInvoiceDialog), QString::fromLatin1(c.written));
    }
}

} // namespace
