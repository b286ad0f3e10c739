/*
 * Checks how administrator mode is entered and left: creating the password, verifying it,
 * cancelling the prompt and running without the user database. The tests set session fields and
 * stored settings, script the prompts they expect, call the access object, and then look at the
 * session, the settings and the administration tab. The scripts stand in inner blocks because
 * leftover steps are reported when a ScriptedDialogs is destroyed, which ties the prompts to the
 * call in that block. The session's adminPasswordMissing flag decides whether a typed text becomes
 * the password or is compared with it.
 */
#include "admin/administration_tab.h"
#include "common/account_rules.h"
#include "common/process_exit.h"
#include "common/sha1_digest.h"
#include "tests/users/users_fixture.h"

#include <QTabWidget>

namespace {

using orvi::MessageAnswer;
using orvi::test::bilgi;
using orvi::test::dikkat;
using orvi::test::ScriptedDialogs;

// The script compares texts exactly, line breaks and punctuation included.
const QString created = QStringLiteral("Uygulama şifresini oluşturdunuz.\r\nLütfen uygulama şifresini unutmayınız!...");
const QString wrong = QStringLiteral("(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini doğru "
                                     "girmediniz!...\r\n\r\nLütfen uygulama şifresini doğru giriniz!...");

class AdministratorMode : public orvi::test::UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // A main window with the page control the administration tab lives on.
        auto* pages = new QTabWidget(&mainWindow);
        pages->setObjectName(QStringLiteral("JvPageControlMain"));
        auto* welcome = new QWidget;
        welcome->setObjectName(QStringLiteral("TabSheetMainWelcome"));
        auto* adminTab = new QWidget;
        adminTab->setObjectName(QStringLiteral("TabSheetMainAdmin"));
        pages->addTab(welcome, QStringLiteral("Hoş Geldiniz"));
        pages->addTab(adminTab, QStringLiteral("Yönetim Araçları"));
        tabs = pages;
    }
    // Both flags must be set, so a tab that is visible but disabled counts as not shown. Index 1
    // follows from the order in which SetUp adds the pages.
    bool adminTabShown() const { return tabs->isTabVisible(1) && tabs->isTabEnabled(1); }
    QTabWidget* tabs = nullptr;
};

// An empty text leaves by ExitRequested with code 1012; a typed one is stored as its SHA-1 digest,
// in the settings and in the session alike.
TEST_F(AdministratorMode, FirstTimePasswordIsCreatedOrTheProgramEnds)
{
    dm.session().adminPasswordMissing = true;
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QString()));
        try {
            access.SetAdminPwdFirstTime();
            // Reached only when no exception came; FAIL also leaves the test here.
            FAIL() << "an empty password was accepted";
        } catch (const orvi::ExitRequested& e) {
            EXPECT_EQ(e.code, 1012);
        }
    }
    // No value at all, rather than an empty one: the refused attempt wrote nothing.
    EXPECT_FALSE(settings.value(QStringLiteral("AdminPwdforApp")).has_value());
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("gizli")))
            .message(dikkat, created);
        access.SetAdminPwdFirstTime();
    }
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), orvi::TextSHA1Hex(QStringLiteral("gizli")));
    EXPECT_TRUE(dm.session().adminPasswordCreated);
    EXPECT_EQ(dm.session().storedAdminDigest, orvi::TextSHA1Hex(QStringLiteral("gizli")));
}

// The returned text follows the outcome: empty after a wrong password, the wording for leaving
// once the mode is on, and the wording for entering once it is off. Leaving asks for no password,
// entering again does.
TEST_F(AdministratorMode, VerifyModeChecksTheStoredDigestAndLeavingNeedsThePasswordAgain)
{
    // The digest is put in the settings and the session alike, so that the two agree as they do
    // after a password is created.
    settings.setValue(QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(QStringLiteral("doğru")));
    dm.session().storedAdminDigest = orvi::TextSHA1Hex(QStringLiteral("doğru"));
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("yanlış")))
            .message(dikkat, wrong);
        EXPECT_TRUE(access.toggleAdministratorMode().isEmpty());
    }
    EXPECT_FALSE(dm.session().administratorMode);
    EXPECT_FALSE(adminTabShown());
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("doğru")));
        EXPECT_EQ(access.toggleAdministratorMode(), QStringLiteral("Yönetici Olmayı Bırak"));
    }
    EXPECT_TRUE(dm.session().administratorMode);
    EXPECT_TRUE(adminTabShown());
    {
        ScriptedDialogs dialogs;
        dialogs.message(bilgi, QStringLiteral("Artık yönetici değilsiniz!..."));
        EXPECT_EQ(access.toggleAdministratorMode(), QStringLiteral("Yönetici Ol"));
    }
    EXPECT_FALSE(dm.session().administratorMode);
    EXPECT_FALSE(adminTabShown());
    // With the administration tab hidden, the welcome page must be the current one.
    EXPECT_EQ(tabs->currentIndex(), 0);
    {
        ScriptedDialogs dialogs;  // the password is asked for again
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("doğru")));
        access.toggleAdministratorMode();
    }
    EXPECT_TRUE(dm.session().administratorMode);
}

// İptal does not skip the check: an empty box still brings the wrong-password message, and a right
// password still turns the mode on.
TEST_F(AdministratorMode, CancelMarksARestartAndStillChecksWhatWasTyped)
{
    settings.setValue(QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(QStringLiteral("doğru")));
    dm.session().storedAdminDigest = orvi::TextSHA1Hex(QStringLiteral("doğru"));
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QString(), "BtnIptal"))
            .message(dikkat, wrong);
        access.BecomeAdmin();
    }
    EXPECT_TRUE(dm.session().restartRequired);
    EXPECT_FALSE(dm.session().administratorMode);
    {
        ScriptedDialogs dialogs;  // a right password typed before İptal still counts
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("doğru"), "BtnIptal"));
        access.BecomeAdmin();
    }
    EXPECT_TRUE(dm.session().administratorMode);
}

// The missing flag stays set after the password is created, so later prompts in the same run
// create instead of verifying: "iki" replaces "bir" without "bir" being asked for.
TEST_F(AdministratorMode, ARunThatStartedWithoutAPasswordCreatesItAtEveryPrompt)
{
    dm.session().adminPasswordMissing = true;
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("bir")))
            .message(dikkat, created);
        access.SetAdminPwdFirstTime();
    }
    // Cleared so that the check below proves what BecomeAdmin did and not what the first prompt
    // left behind.
    dm.session().administratorMode = false;
    {
        ScriptedDialogs dialogs;  // an empty box keeps the password and still unlocks the mode
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QString()));
        access.BecomeAdmin();
    }
    EXPECT_TRUE(dm.session().administratorMode);
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), orvi::TextSHA1Hex(QStringLiteral("bir")));
    dm.session().administratorMode = false;
    {
        ScriptedDialogs dialogs;  // a new text replaces it
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("iki")))
            .message(dikkat, created);
        access.BecomeAdmin();
    }
    EXPECT_TRUE(dm.session().administratorMode);
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), orvi::TextSHA1Hex(QStringLiteral("iki")));
}

// A right password typed while the user connection is closed leads to the question about backing
// up the settings file, and the stored digest is blanked.
TEST_F(AdministratorMode, WithoutTheUserDatabaseTheNextStartAsksForANewPassword)
{
    settings.setValue(QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(QStringLiteral("doğru")));
    settings.setValue(QStringLiteral("ServerNmV"), QStringLiteral("LOCALHOST"));
    dm.session().storedAdminDigest = orvi::TextSHA1Hex(QStringLiteral("doğru"));
    dm.session().userAdminFlag = 1;
    dm.session().connection.sysdbaPassword = QStringLiteral("quirkbend");
    // The fixture's connection is open until here; closing it is what sets this case apart from an
    // ordinary verification.
    dm.IBDBUSERS().close();
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("doğru")))
            .message(dikkat, QStringLiteral("İni dosyasını yedeklemek ister misiniz?..."), MessageAnswer::Yes);
        access.BecomeAdmin();
    }
    // The key is still there but holds an empty text, unlike the first test, where it has no
    // value.
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), QString());
    QFile backup(settings.path() + QStringLiteral("OLD.txt"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The old digest stands in the backup, so the copy holds the settings as they were before the
    // blanking.
    EXPECT_TRUE(backup.readAll().contains(orvi::TextSHA1Hex(QStringLiteral("doğru")).toLatin1()));
}

// The digest is taken over Windows-1254 bytes, where Cyrillic letters are question marks: such a
// password is refused when it would be created and when it is typed to be verified (it stays
// open, box emptied, nothing stored), so question marks no longer stand in for it. Passwords
// accepted before keep their digest: one made of question marks still opens.
TEST_F(AdministratorMode, PasswordsWithLettersOutsideWindows1254AreRefusedAndQuestionMarksAreNoKey)
{
    // Six letters, which become six question marks in Windows-1254; hence the text of six question
    // marks used below, which has the same digest.
    const QString cyrillic = QString::fromUtf8("пароль");
    // Builds a handler that plays two attempts in one dialog: the Cyrillic text, which must leave
    // the dialog open with its box emptied, then the given text with the given button. Only the
    // second attempt gives the result code.
    const auto refusedThen = [&](const QString& next, const char* button = "BtnTamam") {
        // Captured by value, because the handler may run after the temporary string passed as the
        // next text is gone.
        return [=, this](QDialog& d) {
            typeAdminPassword(cyrillic)(d);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("EdtAdminPwdforApp"))->text().isEmpty());
            EXPECT_FALSE(dm.session().administratorMode);
            return typeAdminPassword(next, button)(d);
        };
    };

    // Creating: nothing is stored for the refused text; then a usable password is made.
    dm.session().adminPasswordMissing = true;
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), [&](QDialog& d) {
            const int result = refusedThen(QStringLiteral("??????"))(d);
            return result;
        });
        // The refusal comes up while the dialog is still open. It can be queued behind the dialog
        // because that step leaves the queue before its handler starts.
        dialogs.message(dikkat, orvi::passwordCharactersMessage).message(dikkat, created);
        access.SetAdminPwdFirstTime();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), orvi::TextSHA1Hex(QStringLiteral("??????")));

    // Verifying against a password of question marks: the Cyrillic text that used to give the
    // same digest is refused, the question marks themselves still open.
    dm.session().adminPasswordMissing = false;
    // Together with the flag above, this puts the session in the state of a run that found a
    // stored password, so BecomeAdmin verifies instead of creating.
    dm.session().adminPasswordCreated = false;
    dm.session().administratorMode = false;
    dm.session().storedAdminDigest = orvi::TextSHA1Hex(QStringLiteral("??????"));
    {
        ScriptedDialogs dialogs;
        // After the refusal the box is empty, and İptal still has it checked, so the
        // wrong-password message follows the one about the characters.
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), refusedThen(QString(), "BtnIptal"))
            .message(dikkat, orvi::passwordCharactersMessage)
            .message(dikkat, wrong);
        access.BecomeAdmin();
        EXPECT_TRUE(dialogs.finished());
    }
    EXPECT_FALSE(dm.session().administratorMode);
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmAdminPwdforApp"), typeAdminPassword(QStringLiteral("??????")));
        access.BecomeAdmin();
    }
    EXPECT_TRUE(dm.session().administratorMode);
    // Verifying leaves the stored digest as it was.
    EXPECT_EQ(settings.value(QStringLiteral("AdminPwdforApp")), orvi::TextSHA1Hex(QStringLiteral("??????")));
}

} // namespace
