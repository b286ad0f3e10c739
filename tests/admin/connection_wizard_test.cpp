/*
 * Drives the connection wizard as a person would: it is shown modally, and a scripted function
 * clicks buttons and types while further messages and dialogs are answered in the order they were
 * scripted. The fixture supplies the wizard's two hooks, which log their calls, so a test can tell
 * when settings were re-read or tested. What the wizard did is then read from three places: the
 * page it stands on, the settings file and the session. A second fixture adds a real server
 * account and checks password changes by logging in with the old and the new password.
 */
#include "admin/connection_wizard.h"
#include "common/account_rules.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"
#include "controls/dialogs.h"
#include "fb/errors.h"
#include "fb/security_service.h"
#include "settings/settings_file.h"
#include "store/session.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using orvi::MessageAnswer;
using orvi::admin::ConnectionWizard;
using orvi::controls::WizardPage;
namespace settings = orvi::settings;

const QString dikkat = QStringLiteral("Dikkat");
// Scripted once for each entry into the computer page, whether by Next from the welcome page or by
// Back from the last page. A refused attempt to leave the page does not raise it again.
const QString serverChosenMessage = QStringLiteral(
    "Sunucu bilgisayar seçili!.. Eğer sunucu \r\nbilgisayarı değiştirmek istemiyorsanız,\r\n\"Bilgisayar seç\" "
    "düğmesine tıklamayınız!...");

// A wizard over a settings file in a temporary program folder. Re-reading the settings puts
// `configured` into the run's settings; the parameter test is only recorded.
class ConnectionWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Program folder and key file are set through free functions and so outlast a single test.
        // Both point into the temporary directory here, and TearDown resets them while that
        // directory still exists.
        orvi::setProgramFolder(dir.path());
        orvi::setSecretKeyFile(dir.filePath(QStringLiteral("key/machine.key")));
    }
    void TearDown() override
    {
        orvi::setSecretKeyFile(QString());
        orvi::setProgramFolder(QString());
    }

    // The wizard works on the fixture's own session and file, and its hooks capture the fixture,
    // so it must not outlive the test body. Account is the server account whose password the
    // password page changes.
    std::unique_ptr<ConnectionWizard> makeWizard(const QString& account = QStringLiteral("SYSDBA"))
    {
        return std::make_unique<ConnectionWizard>(
            session, file,
            ConnectionWizard::Hooks{[this] {
                                        calls << QStringLiteral("determine");
                                        // Copied at the time of the call, so a test can still
                                        // alter the configured settings after making the wizard,
                                        // as long as it does so before showing it.
                                        session.connection = configured;
                                    },
                                    [this] {
                                        calls << QStringLiteral("test");
                                        // The answer decides whether the wizard may leave the
                                        // computer page.
                                        return settingsHold;
                                    }},
            nullptr, account);
    }

    // The wizard will be shown modally with the test playing the person; what the wizard asks
    // while it is open is scripted after this step.
    orvi::test::ScriptedDialogs& expectWizard(std::function<void(ConnectionWizard&)> person)
    {
        // The script finds the wizard by its object name, which is what makes the cast below
        // valid. The person's function is captured by copy because it runs later, inside show().
        // It has to end by closing the wizard with Cancel or Finish, since the dialog's result is
        // read right after it. The returned script lets a test chain the messages that appear
        // while the wizard is open.
        return dialogs.dialog(QStringLiteral("frmConnectionWizard"), [person](QDialog& d) {
            person(static_cast<ConnectionWizard&>(d));
            return d.result();
        });
    }
    static void show(ConnectionWizard& wizard) { orvi::execDialog(wizard); }

    static QString page(ConnectionWizard& w) { return w.wizard().activePage()->objectName(); }
    template <typename T = QLineEdit>
    static T* child(QWidget& w, const char* name)
    {
        // The search goes through all levels below the given widget. Passing a single page instead
        // of the wizard therefore also proves that the control sits on that page.
        auto* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void press(QWidget& w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }
    static void typeKey(QLineEdit* edit, const QString& character)
    {
        // The character travels as the text of the key event, with no key code, because letters
        // such as ş have no plain ASCII key to click. The line edit inserts that text as if it had
        // been typed.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, character, Qt::NoModifier);
    }
    // Replaces a box's text through key events, because setText() does not emit textEdited and
    // would bypass whatever reacts to typing. An empty text leaves the box cleared by the
    // Backspace alone.
    static void retype(QWidget& w, const char* box, const QString& text)
    {
        QLineEdit* edit = child(w, box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text)
            typeKey(edit, QString(c));
    }

    // Declared before the settings file, which is built from its path; members are also destroyed
    // in reverse order, so the directory goes last.
    QTemporaryDir dir;
    orvi::settings::SettingsFile file{dir.filePath(QStringLiteral("ORVI2021.ini"))};
    orvi::store::Session session;
    // Server name, password and database path, in that order, as the re-read hook hands them to
    // the session.
    orvi::store::ConnectionSettings configured{QStringLiteral("sunucu"), QStringLiteral("gizli"), QStringLiteral("/veri/ORVI.FDB")};
    // Names of the hooks in the order they were called; loops over several cases clear it for each
    // round.
    QStringList calls;
    bool settingsHold = true;  // what the parameter test says
    orvi::test::ScriptedDialogs dialogs;
};

TEST_F(ConnectionWizardTest, PagesCaptionsAndControls)
{
    // The wizard is not shown in this test, so the re-read hook has not filled anything and the
    // controls still hold their initial contents.
    auto wizard = makeWizard();
    EXPECT_EQ(wizard->objectName(), QStringLiteral("frmConnectionWizard"));
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Bağlantı Sihirbazı"));
    EXPECT_EQ(wizard->wizard().objectName(), QStringLiteral("JvWizardConnection"));

    // One row for each page in wizard order; the loop below compares row i with page i.
    struct Page {
        QString name;
        WizardPage::Kind kind;
        QString title;
        QString subtitle;
    } const expected[] = {
        {QStringLiteral("JvWizardWelcomePageORVI"), WizardPage::Kind::Welcome, QStringLiteral("Hoş Geldiniz!"),
         QStringLiteral("Lütfen bu kısımda bağlantı ayarlarını yapınız!..")},
        {QStringLiteral("JvWizardInteriorPageComputer"), WizardPage::Kind::Interior,
         QStringLiteral("Bilgisayar Adını Giriniz!..."), QString()},
        {QStringLiteral("JvWizardInteriorPagePwd"), WizardPage::Kind::Interior, QStringLiteral("Sunumcu Şifresi!..."),
         QStringLiteral("Sunumcu şifresini bu sayfada değiştirebilirsiniz!...")},
        {QStringLiteral("JvWizardWelcomePageSon"), WizardPage::Kind::Welcome, QStringLiteral("İşlem"),
         QStringLiteral("Tamam!...")},
    };
    const QList<WizardPage*>& pages = wizard->wizard().pages();
    // Asserted, not just expected, because the loop indexes four pages and would run past the end
    // of a shorter list.
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages[i]->objectName(), expected[i].name);
        EXPECT_EQ(pages[i]->kind(), expected[i].kind) << i;
        EXPECT_EQ(pages[i]->title(), expected[i].title);
        EXPECT_EQ(pages[i]->subtitle(), expected[i].subtitle);
    }

    QWidget& computer = *pages[1];
    // The text before the first showing. Once the wizard is shown, the configured server name
    // takes its place, as the next test checks with sunucu.
    EXPECT_EQ(child(computer, "EditServer")->text(), QStringLiteral("LOCALHOST"));
    EXPECT_EQ(child<QPushButton>(computer, "BtnSec")->text(), QStringLiteral("Bilgisayarı Seç"));
    EXPECT_EQ(child<QPushButton>(computer, "BtnSecDosya")->text(), QStringLiteral("Dosya Seç"));
    EXPECT_NE(child(computer, "EditDosyaKonumuVeAdi"), nullptr);
    // The label is found by its text among all labels of the page, so its object name and position
    // do not matter.
    bool pathLabel = false;
    for (QLabel* label : computer.findChildren<QLabel*>())
        pathLabel = pathLabel || label->text() == QStringLiteral("Dosya Konumu ve Adı:");
    EXPECT_TRUE(pathLabel);
    EXPECT_EQ(child(*pages[2], "EditSYSDBASifresi")->echoMode(), QLineEdit::Password);
}

// Showing re-reads the settings and fills the boxes; an empty path offers the program folder's
// database file.
TEST_F(ConnectionWizardTest, ShowingRereadsTheSettingsAndFillsTheBoxes)
{
    // Leaves server and password filled, so just the path has to fall back to the default file.
    configured.databasePath.clear();
    auto wizard = makeWizard();
    expectWizard([&](ConnectionWizard& w) {
        // Runs with the wizard already open: the settings have been read exactly once by now and
        // have not been tested.
        EXPECT_EQ(calls, QStringList{QStringLiteral("determine")});
        EXPECT_EQ(child(w, "EditServer")->text(), QStringLiteral("sunucu"));
        EXPECT_EQ(child(w, "EditSYSDBASifresi")->text(), QStringLiteral("gizli"));
        EXPECT_EQ(child(w, "EditDosyaKonumuVeAdi")->text(), orvi::programFolder() + QStringLiteral("ORVI.FDB"));
        EXPECT_EQ(page(w), ConnectionWizard::welcomePage);
        press(w, "ButtonCancel");
    });
    show(*wizard);
    EXPECT_FALSE(file.exists()) << "filling the boxes writes nothing";
}

// Every keystroke in the server box reaches ServerNmV and the run's settings at once, and stays
// there when the wizard is cancelled.
TEST_F(ConnectionWizardTest, ServerNameIsWrittenOnEveryKeystroke)
{
    auto wizard = makeWizard();
    expectWizard([&](ConnectionWizard& w) {
        press(w, "ButtonNext");
        QLineEdit* server = child(w, "EditServer");
        // With the old name selected, the first key replaces it. The stored values then run ş, şb,
        // şb1 and not sunucuş and so on.
        server->selectAll();
        QString typed;
        for (const QString& key : {QStringLiteral("ş"), QStringLiteral("b"), QStringLiteral("1")}) {
            typeKey(server, key);
            typed += key;
            // Read through a second SettingsFile object on the same path, so the name must have
            // got beyond the object that the wizard itself holds.
            EXPECT_EQ(orvi::settings::SettingsFile(file.path()).value(settings::ServerNmV), typed);
            EXPECT_EQ(session.connection.serverName, typed);
        }
        // Deleting counts as an edit too: şb1 becomes şb in the file without leaving the box.
        QTest::keyClick(server, Qt::Key_Backspace);
        EXPECT_EQ(file.value(settings::ServerNmV), QStringLiteral("şb"));
        press(w, "ButtonCancel");
    }).message(dikkat, serverChosenMessage);
    show(*wizard);
    EXPECT_EQ(file.value(settings::ServerNmV), QStringLiteral("şb"));
    EXPECT_FALSE(file.value(settings::FilePthandNmV)) << "the path only when the page is left";
    EXPECT_EQ(calls, QStringList{QStringLiteral("determine")}) << "not tested";
}

// The computer page keeps the person until a server and a path are given, in either direction;
// the server box is stored before the path is looked at.
TEST_F(ConnectionWizardTest, ComputerPageRefusesAnEmptyServerOrPath)
{
    const QString noServer = QStringLiteral("Lütfen sunucu bilgisayarı seçiniz!...");
    const QString noPath = QStringLiteral("Lütfen dosya yolunu ve adını giriniz!...");
    // Each row leaves one box empty and tries one direction, so the message shows which of the two
    // checks stopped the person.
    struct Case {
        const char* name;
        QString server;
        QString path;
        const char* button;
        QString message;
    } const cases[] = {
        {"no server, Next", QString(), QStringLiteral("/veri/a.fdb"), "ButtonNext", noServer},
        {"no server, Back", QString(), QStringLiteral("/veri/a.fdb"), "ButtonBack", noServer},
        {"no path, Next", QStringLiteral("sunucu2"), QString(), "ButtonNext", noPath},
        {"no path, Back", QStringLiteral("sunucu2"), QString(), "ButtonBack", noPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a server name stored by the previous row could satisfy the checks of the
        // next one.
        QFile::remove(file.path());
        calls.clear();
        auto wizard = makeWizard();
        expectWizard([&](ConnectionWizard& w) {
            press(w, "ButtonNext");
            retype(w, "EditServer", c.server);
            retype(w, "EditDosyaKonumuVeAdi", c.path);
            press(w, c.button);
            EXPECT_EQ(page(w), ConnectionWizard::computerPage);
            // Cancel closes the wizard although the page refuses to be left: it raises no second
            // message and starts no test.
            press(w, "ButtonCancel");
        })
            .message(dikkat, serverChosenMessage)
            .message(dikkat, c.message);
        show(*wizard);
        // The server name is stored even though the move was refused. The rows without a path
        // expect sunucu2 here while the path entry is still missing.
        EXPECT_EQ(file.value(settings::ServerNmV), c.server);
        EXPECT_FALSE(file.value(settings::FilePthandNmV));
        EXPECT_EQ(calls, QStringList{QStringLiteral("determine")}) << "nothing tested";
        EXPECT_TRUE(dialogs.finished());
    }
}

// The settings are stored and tested whichever way the page is left; the wizard leaves the page
// only when the test says they hold (otherwise the test told the user why, and the user may put
// them right there).
TEST_F(ConnectionWizardTest, LeavingTheComputerPageStoresAndTestsTheSettings)
{
    for (const bool hold : {true, false}) {
        SCOPED_TRACE(hold ? "the settings hold" : "they do not");
        settingsHold = hold;
        calls.clear();
        auto wizard = makeWizard();
        expectWizard([&](ConnectionWizard& w) {
            press(w, "ButtonNext");
            // A path with a space and Turkish letters, which must come back unchanged from the
            // file as well as from the session.
            retype(w, "EditDosyaKonumuVeAdi", QStringLiteral("/veri/İkinci Şube/orvi.fdb"));
            // Back is enough to store and test; the same step by Next is taken in the
            // administrator mode test.
            press(w, "ButtonBack");
            EXPECT_EQ(page(w), hold ? ConnectionWizard::welcomePage : ConnectionWizard::computerPage);
            press(w, "ButtonCancel");
        }).message(dikkat, serverChosenMessage);
        show(*wizard);
        // One test for one attempt to leave. In the round where the settings do not hold, the
        // later Cancel adds no second one.
        EXPECT_EQ(calls, (QStringList{QStringLiteral("determine"), QStringLiteral("test")}));
        EXPECT_EQ(file.value(settings::ServerNmV), QStringLiteral("sunucu"));
        // Expected in both rounds, because storing comes before the test and a failed test does
        // not undo it.
        EXPECT_EQ(file.value(settings::FilePthandNmV), QStringLiteral("/veri/İkinci Şube/orvi.fdb"));
        EXPECT_EQ(session.connection.databasePath, QStringLiteral("/veri/İkinci Şube/orvi.fdb"));
        EXPECT_TRUE(dialogs.finished());
    }
}

// Outside administrator mode the password page is passed over in both directions.
TEST_F(ConnectionWizardTest, PasswordPageOnlyInAdministratorMode)
{
    for (const bool administrator : {false, true}) {
        SCOPED_TRACE(administrator ? "administrator" : "not administrator");
        session.administratorMode = administrator;
        auto wizard = makeWizard();
        // The script is kept by reference so that one more message can be added for the ordinary
        // user. That has to happen before show(), which plays it.
        auto& script = expectWizard([&](ConnectionWizard& w) {
                           press(w, "ButtonNext");
                           // The first Next enters the computer page, the second leaves it: to the
                           // password page for an administrator, straight to the last page for
                           // anyone else.
                           press(w, "ButtonNext");
                           EXPECT_EQ(page(w), administrator ? ConnectionWizard::passwordPage : ConnectionWizard::lastPage);
                           if (!administrator) {
                               // On the last page Finish is visible and Next is not.
                               EXPECT_TRUE(child<QPushButton>(w, "ButtonFinish")->isVisible());
                               EXPECT_FALSE(child<QPushButton>(w, "ButtonNext")->isVisible());
                               // Going back must skip the password page as well, and it enters the
                               // computer page a second time.
                               press(w, "ButtonBack");
                               EXPECT_EQ(page(w), ConnectionWizard::computerPage);
                           }
                           press(w, "ButtonCancel");
                       }).message(dikkat, serverChosenMessage);
        if (!administrator)
            script.message(dikkat, serverChosenMessage);  // entering the computer page again
        show(*wizard);
        EXPECT_TRUE(dialogs.finished());
    }
}

TEST_F(ConnectionWizardTest, ComputerBrowserPutsTheChosenNameEverywhere)
{
    auto wizard = makeWizard();
    expectWizard([&](ConnectionWizard& w) {
        press(w, "ButtonNext");
        // The two clicks on this button meet the two scripted browser dialogs in order: the first
        // is accepted, the second cancelled.
        press(w, "BtnSec");
        EXPECT_EQ(child(w, "EditServer")->text(), QStringLiteral("VERİ-SUNUCUSU"));
        press(w, "BtnSec");  // closed without a choice
        EXPECT_EQ(child(w, "EditServer")->text(), QStringLiteral("VERİ-SUNUCUSU"));
        press(w, "ButtonCancel");
    })
        .message(dikkat, serverChosenMessage)
        .dialog(QStringLiteral("frmComputerBrowser"),
                [](QDialog& d) {
                    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bilgisayar Seç"));
                    // The name is typed into the combo box, so the test does not depend on which
                    // computers the list offers.
                    child<QComboBox>(d, "ComboBoxComputers")->setEditText(QStringLiteral("VERİ-SUNUCUSU"));
                    press(d, "BtnTamam");
                    return d.result();
                })
        .dialog(QStringLiteral("frmComputerBrowser"), [](QDialog& d) {
            // A different name is entered before cancelling, so a wizard that took the text
            // regardless of the answer would be caught.
            child<QComboBox>(d, "ComboBoxComputers")->setEditText(QStringLiteral("BAŞKA"));
            press(d, "BtnIptal");
            return d.result();
        });
    show(*wizard);
    // A chosen name has to reach the file and the session just as a typed one does, although no
    // key was pressed in the server box.
    EXPECT_EQ(file.value(settings::ServerNmV), QStringLiteral("VERİ-SUNUCUSU"));
    EXPECT_EQ(session.connection.serverName, QStringLiteral("VERİ-SUNUCUSU"));
}

TEST_F(ConnectionWizardTest, FileDialogFillsThePathUnlessCancelled)
{
    const QString database = dir.filePath(QStringLiteral("Şube.fdb"));
    // An empty file is enough, but it must exist for the file dialog to accept it.
    QFile(database).open(QIODevice::WriteOnly);
    auto wizard = makeWizard();
    expectWizard([&](ConnectionWizard& w) {
        press(w, "ButtonNext");
        press(w, "BtnSecDosya");
        EXPECT_EQ(child(w, "EditDosyaKonumuVeAdi")->text(), database);
        press(w, "BtnSecDosya");
        EXPECT_EQ(child(w, "EditDosyaKonumuVeAdi")->text(), database) << "cancelled: unchanged";
        press(w, "ButtonCancel");
    })
        .message(dikkat, serverChosenMessage)
        .dialog(QStringLiteral("OpenDialog"),
                [&](QDialog& d) {
                    auto& open = static_cast<QFileDialog&>(d);
                    EXPECT_EQ(open.nameFilters(), QStringList{QStringLiteral("Veritabanı dosyaları (*.FDB *.fdb)")});
                    open.setDirectory(dir.path());
                    open.selectFile(database);
                    // QFileDialog declares accept() protected while QDialog has it public. Calling
                    // through the base class still runs the file dialog's version, because the
                    // function is virtual.
                    static_cast<QDialog&>(open).accept();  // the dialog's own checks run
                    return open.result();
                })
        .dialog(QStringLiteral("OpenDialog"), [](QDialog& d) {
            d.reject();
            return d.result();
        });
    show(*wizard);
}

// ---- the password page against the server ---------------------------------------------------
// The wizard changes the password of the account it is given. The tests give it an account of
// their own, so that the server's real SYSDBA password is never touched.

class ServerPasswordChangeTest : public ConnectionWizardTest {
protected:
    void SetUp() override
    {
        // First the base set-up, since the settings file and the key must point into the temporary
        // directory before anything is stored.
        ConnectionWizardTest::SetUp();
        // The process id in the name keeps test processes running at the same time from sharing an
        // account.
        account = QStringLiteral("ORVI_T%1_SUNUCU").arg(getpid());
        admin.setDatabaseName(orvi::test::sharedDatabase().connectionString());
        // The administrator's credentials have to be in place before the account can be added.
        admin.setCredentials(fb::serverAdministrator(orvi::test::sysdbaPassword()));
        admin.addAccount(account, QStringLiteral("eski şifre"));
        // Real connection data replaces the made-up values of the base fixture, because here the
        // wizard talks to the server. The password box is therefore filled with the actual
        // administrator password, not with that of the test account.
        configured = {QStringLiteral("localhost"), orvi::test::sysdbaPassword(), orvi::test::sharedDatabase().path()};
        // Without administrator mode the wizard would pass over the password page.
        session.administratorMode = true;
    }
    void TearDown() override
    {
        // A failed deletion is swallowed so that the base class still resets the program folder
        // and the key file.
        try {
            admin.deleteAccount(account);
        } catch (const std::exception&) {
        }
        ConnectionWizardTest::TearDown();
    }

    // Tries a real login, the one proof that the server holds a given password. A server error
    // counts as a refusal; other exceptions go on and fail the test. Tests pair a password that
    // must work with one that must not, so an unreachable server cannot pass for a refused
    // password.
    bool accountOpensWith(const QString& password) const
    {
        try {
            orvi::test::sharedDatabase().connect(account, password)->close();
            return true;
        } catch (const fb::EIBInterBaseError&) {
            return false;
        }
    }

    // Welcome page, computer page, then the new password typed on the password page.
    static void toPasswordPage(ConnectionWizard& w, const QString& newPassword)
    {
        // Leaving the computer page runs the parameter test, so settingsHold has to be true, its
        // initial value, for the second Next to get through.
        press(w, "ButtonNext");
        press(w, "ButtonNext");
        // A fatal assertion ends just this function, which must return void for it; the caller's
        // steps go on after it.
        ASSERT_EQ(page(w), ConnectionWizard::passwordPage);
        retype(w, "EditSYSDBASifresi", newPassword);
    }

    // The question shows one asterisk for each character, never the password itself: for yeni, a
    // length of 4 gives ****.
    static QString confirmation(int length)
    {
        return QStringLiteral("Yeni SYSDBA (Ana kullanıcı) şifresi: \r\n") + QString(length, QLatin1Char('*')) +
               QStringLiteral("\r\nBu değişikliği onaylıyor musunuz?");
    }

    fb::SecurityService admin;
    QString account;
};

TEST_F(ServerPasswordChangeTest, NoLeavesServerAndSettingsAsTheyWere)
{
    auto wizard = makeWizard(account);
    expectWizard([&](ConnectionWizard& w) {
        toPasswordPage(w, QStringLiteral("yeni"));
        press(w, "ButtonNext");
        // Answering No drops the change but does not hold the person on the page.
        EXPECT_EQ(page(w), ConnectionWizard::lastPage);
        press(w, "ButtonFinish");
    })
        .message(dikkat, serverChosenMessage)
        .message(dikkat, confirmation(4), MessageAnswer::No);
    show(*wizard);
    EXPECT_TRUE(accountOpensWith(QStringLiteral("eski şifre")));
    EXPECT_FALSE(accountOpensWith(QStringLiteral("yeni")));
    EXPECT_FALSE(file.value(settings::SYSDBAPwd));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both passwords when they differ.
    EXPECT_TRUE(session.connection.sysdbaPassword == orvi::test::sysdbaPassword()) << "(value not shown)";
}

// Yes changes the password on the server — quotes in it change nothing about the statement —
// then in the run's settings and, protected, in SYSDBAPwd.
TEST_F(ServerPasswordChangeTest, YesChangesThePasswordOnTheServerThenInTheSettings)
{
    // Sixteen characters with both kinds of quote and the start of an SQL comment. Ş exists in
    // Windows-1254, so the character check lets the password through to the question.
    const QString newPassword = QStringLiteral("Yeni'Şifre\" -- x");
    auto wizard = makeWizard(account);
    expectWizard([&](ConnectionWizard& w) {
        toPasswordPage(w, newPassword);
        press(w, "ButtonNext");
        EXPECT_EQ(page(w), ConnectionWizard::lastPage);
        press(w, "ButtonFinish");
    })
        .message(dikkat, serverChosenMessage)
        .message(dikkat, confirmation(int(newPassword.size())), MessageAnswer::Yes);
    show(*wizard);
    EXPECT_TRUE(accountOpensWith(newPassword));
    // The old password must stop working; otherwise the first login alone would not show that it
    // was replaced.
    EXPECT_FALSE(accountOpensWith(QStringLiteral("eski şifre")));
    EXPECT_EQ(session.connection.sysdbaPassword, newPassword);
    EXPECT_EQ(file.sysdbaPassword(), newPassword);
    QFile stored(file.path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Yeni is the plain beginning of the new password, so finding it in the raw bytes would mean
    // it was written readable. The check above has already read the whole password back through
    // the settings object.
    EXPECT_FALSE(stored.readAll().contains("Yeni")) << "stored protected";
}

// A change the server refuses goes on as an error; the wizard stays on the page and the
// settings keep the old password.
TEST_F(ServerPasswordChangeTest, RefusedChangeKeepsTheOldPassword)
{
    // No account of this name was created, so the server itself has to refuse the change after the
    // person has said Yes.
    auto wizard = makeWizard(account + QStringLiteral("_YOK"));
    expectWizard([&](ConnectionWizard& w) {
        toPasswordPage(w, QStringLiteral("yeni"));
        // Calls next() directly instead of clicking: the exception has to come back to this line,
        // and Qt does not support exceptions passing through its event handling.
        EXPECT_THROW(w.wizard().next(), fb::EIBInterBaseError);
        EXPECT_EQ(page(w), ConnectionWizard::passwordPage);
        press(w, "ButtonCancel");
    })
        .message(dikkat, serverChosenMessage)
        .message(dikkat, confirmation(4), MessageAnswer::Yes);
    show(*wizard);
    EXPECT_FALSE(file.value(settings::SYSDBAPwd));
    EXPECT_TRUE(session.connection.sysdbaPassword == orvi::test::sysdbaPassword()) << "(value not shown)";
    // The existing test account must not have been changed in place of the missing one.
    EXPECT_TRUE(accountOpensWith(QStringLiteral("eski şifre")));
}

} // namespace

namespace {

// A new password with letters Windows-1254 lacks would reach the server as question marks: it is
// refused before the confirmation question; the box gets the current password back, the wizard
// stays on the page, and the server and the settings keep the old password.
TEST_F(ServerPasswordChangeTest, PasswordWithLettersOutsideWindows1254IsRefusedBeforeTheQuestion)
{
    auto wizard = makeWizard(account);
    expectWizard([&](ConnectionWizard& w) {
        // Six Cyrillic letters, none of them in Windows-1254. Converted, they would become the six
        // question marks tried as a password at the end.
        toPasswordPage(w, QString::fromUtf8("пароль"));
        press(w, "ButtonNext");
        EXPECT_EQ(page(w), ConnectionWizard::passwordPage);
        // Putting the current password back is what lets the next click pass: the box no longer
        // differs from the settings, so there is nothing to confirm.
        EXPECT_TRUE(child(w, "EditSYSDBASifresi")->text() == orvi::test::sysdbaPassword()) << "(value not shown)";
        press(w, "ButtonNext");  // unchanged now: no question
        EXPECT_EQ(page(w), ConnectionWizard::lastPage);
        press(w, "ButtonFinish");
    })
        .message(dikkat, serverChosenMessage)
        .message(dikkat, orvi::passwordCharactersMessage);
    show(*wizard);
    EXPECT_TRUE(accountOpensWith(QStringLiteral("eski şifre")));
    // Fails if the converted password had reached the server in spite of the refusal.
    EXPECT_FALSE(accountOpensWith(QStringLiteral("??????")));
    EXPECT_FALSE(file.value(settings::SYSDBAPwd));
    EXPECT_TRUE(session.connection.sysdbaPassword == orvi::test::sysdbaPassword()) << "(value not shown)";
}

} // namespace
