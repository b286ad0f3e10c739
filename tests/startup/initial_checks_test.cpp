// The settings and layout check of the start-up and the re-reading of the connection settings:
// what each absent, empty or present key leads to, in which order.
#include "admin/connection_wizard.h"
#include "common/program_folder.h"
#include "common/secret_protection.h"
#include "tests/startup/startup_fixture.h"

#include <QCheckBox>
#include <QDialog>

namespace {

using orvi::test::StartupFixture;

// Runs the start-up's InitialChecks and DetermineDatabaseParameters on settings and layout files
// prepared for each test, then looks at the questions asked, the session and the file. In the
// table of InitialChecks cases the expected events serve twice: scriptFrom turns them into queued
// answers before the run, and the recorded trace must equal them afterwards. The single tests in
// between look at what one run leaves in memory, in the session flags and on disk.
const QString adminMessage = QStringLiteral(
    "Uygulama şifreniz yoktur!....\r\n(Bir kereye mahsus) uygulama şifresini tanımlamak üzere uygulama şifresini "
    "giriniz!...");
const QString databaseMessage = QStringLiteral(
    "Veritabanı bilgileri yoktur!...\r\nLütfen veritabanı bilgilerini giriniz\r\n\r\n(Eğer önceden "
    "değiştirmediyseniz varsayılan veritabanı admin şifresi \"quirkbend\"dir.");
const QString defaultPasswordWarning = QStringLiteral(
    "SYSDBA Şifresi \"quirkbend\" ya da boş olarak kalmış. Bu bir güvenlik sorunu yaratabilir.\r\n\r\nLütfen "
    "\"Yönetim -> Yönetici Ol\" menüsünü kullanarak yönetici olduktan sonra, \"Yönetim -> Kullanıcıları "
    "Görüntüle\" menüsünden SYSDBA, şifresini değiştiriniz.\r\nVarsayılan şifre \"quirkbend\"dir.");

// Holds the keys whose absence or emptiness leads to a prompt, but not DontShowInvoiceDialog.
// Cases append that one at the end, which works because the text ends with a line break and has a
// single section.
const QByteArray completeSettings = "[frmMain]\n"
                                    "AdminPwdforApp=0123456789ABCDEF0123456789ABCDEF01234567\n"
                                    "SYSDBAPwd=sunucu\n"
                                    "ServerNmV=localhost\n"
                                    "FilePthandNmV=/data/ORVI.FDB\n";

// `settings` with the line of `key` replaced (an empty replacement removes it).
QByteArray settingsWith(const QByteArray& key, const QByteArray& line)
{
    // Rebuilds the text line by line. For the key "ServerNmV", the replacement "ServerNmV=" leaves
    // the key with an empty value, while "" drops the line. A key that completeSettings does not
    // have changes nothing, as no line is added for it.
    QByteArray text;
    for (const QByteArray& existing : completeSettings.split('\n')) {
        // The split yields an empty piece after the final line break; it is skipped.
        if (existing.isEmpty())
            continue;
        text += (existing.startsWith(key + "=") ? line : existing);
        // After a dropped line the text still ends with the earlier line break, so no blank line
        // appears. The replacement may therefore come without a line break of its own.
        if (!text.endsWith('\n') && !text.isEmpty())
            text += '\n';
    }
    return text;
}

// WithoutLblKDVWidth writes a layout that lacks just LblKDV_Width, to show that one absent key
// already counts as an incomplete layout; Missing writes no layout file.
enum class Layout { Complete, WithoutLblKDVWidth, Missing };

struct CheckCase {
    const char* name;
    QByteArray settings;  // empty: no settings file
    Layout layout;
    // Events in the order they must occur: "message" with the first line of its text, "dialog"
    // with the object name, "port" with the name of the call. An empty list means that nothing may
    // be asked.
    QStringList expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }


// Takes WithParamInterface rather than TestWithParam because StartupFixture already brings in
// testing::Test, which must not be inherited twice.
class InitialChecksTest : public StartupFixture, public testing::WithParamInterface<CheckCase> {
protected:
    // Answers what the trace expects: messages as they are, the server-password dialog with a
    // password, the wizard with İptal on its welcome page, the invoice question with Hayır.
    void scriptFrom(const QStringList& expected)
    {
        // Answers are queued in the order of the list. An event without a branch, such as "port
        // SetAdminPwdFirstTime", needs no answer and is checked through the trace alone.
        for (const QString& event : expected) {
            if (event == QStringLiteral("message Uygulama şifreniz yoktur!...."))
                dialogs.message(QStringLiteral("Dikkat"), adminMessage);
            else if (event == QStringLiteral("message Veritabanı bilgileri yoktur!..."))
                dialogs.message(QStringLiteral("Dikkat"), databaseMessage);
            else if (event == QStringLiteral("dialog frmServerPwd"))
                dialogs.dialog(QStringLiteral("frmServerPwd"), [](QDialog& d) {
                    type(d, "EditSunucuSifresi", QStringLiteral("yeni şifre"));
                    click(d, "BtnTamam");
                    return d.result();
                });
            else if (event == QStringLiteral("dialog frmConnectionWizard"))
                dialogs.dialog(QStringLiteral("frmConnectionWizard"), [](QDialog& d) {
                    // static_cast makes no check at run time, so this step fits the dialog named
                    // frmConnectionWizard alone. The page is looked at before the click, while the
                    // wizard is still open.
                    EXPECT_EQ(static_cast<orvi::admin::ConnectionWizard&>(d).wizard().activePage()->objectName(),
                              orvi::admin::ConnectionWizard::welcomePage);
                    click(d, "ButtonCancel");
                    return d.result();
                });
            else if (event == QStringLiteral("dialog frmInvoiceSettingQuestionDialog"))
                dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [](QDialog& d) {
                    click(d, "BtnHayir");
                    return d.result();
                });
        }
    }

    void expectDialogsFreed()
    {
        // Searches the main window's children: a dialog that was closed but not deleted would
        // still be found there.
        for (const char* name : {"frmServerPwd", "frmConnectionWizard", "frmInvoiceSettingQuestionDialog"})
            EXPECT_EQ(mainWindow.findChild<QDialog*>(QString::fromLatin1(name)), nullptr) << name;
    }
};

TEST_P(InitialChecksTest, AsksForWhatIsMissingInOrder)
{
    const CheckCase& c = GetParam();
    // Empty settings leave the file absent rather than writing an empty one, which is how the
    // first-run case starts.
    if (!c.settings.isEmpty())
        folder.writeFile(QStringLiteral("ORVI2021.ini"), c.settings);
    if (c.layout == Layout::Complete)
        folder.writeLayout();
    else if (c.layout == Layout::WithoutLblKDVWidth)
        folder.writeLayout({QStringLiteral("LblKDV_Width")});
    scriptFrom(c.expected);

    startup.InitialChecks();

    // Comparing whole lists checks order and number as well: an extra prompt fails just as a
    // missing one does.
    EXPECT_EQ(trace.events(), c.expected);
    EXPECT_TRUE(dialogs.finished());
    // Both flags must be down after the run whatever the case, including the first run and the
    // cases in which the wizard was cancelled.
    EXPECT_FALSE(dm.session().firstRun);
    EXPECT_FALSE(dm.session().settingsIncomplete);
    expectDialogsFreed();
}

// The message and the dialog for a missing server password belong together, in this order; the
// cases below take both by index.
const QString serverPasswordSteps[] = {QStringLiteral("message Veritabanı bilgileri yoktur!..."),
                                       QStringLiteral("dialog frmServerPwd")};

// With an incomplete layout, DontShowInvoiceDialog decides: absent, empty or 0 asks, 1 or 2 does
// not. With a complete layout the question stays away even though the key is absent, as in
// NothingMissing.
INSTANTIATE_TEST_SUITE_P(
    Keys, InitialChecksTest,
    testing::Values(
        CheckCase{"NothingMissing", completeSettings, Layout::Complete, {}},
        // An absent server name reads as the local server; an empty one is missing.
        CheckCase{"ServerNameAbsent", settingsWith("ServerNmV", ""), Layout::Complete, {}},
        CheckCase{"ServerNameEmpty", settingsWith("ServerNmV", "ServerNmV="), Layout::Complete,
                  {QStringLiteral("dialog frmConnectionWizard")}},
        CheckCase{"PathAbsent", settingsWith("FilePthandNmV", ""), Layout::Complete,
                  {QStringLiteral("dialog frmConnectionWizard")}},
        CheckCase{"PathEmpty", settingsWith("FilePthandNmV", "FilePthandNmV="), Layout::Complete,
                  {QStringLiteral("dialog frmConnectionWizard")}},
        CheckCase{"PasswordAbsent", settingsWith("SYSDBAPwd", ""), Layout::Complete,
                  {serverPasswordSteps[0], serverPasswordSteps[1]}},
        CheckCase{"PasswordEmpty", settingsWith("SYSDBAPwd", "SYSDBAPwd="), Layout::Complete,
                  {serverPasswordSteps[0], serverPasswordSteps[1]}},
        CheckCase{"AdminPasswordAbsent", settingsWith("AdminPwdforApp", ""), Layout::Complete,
                  {QStringLiteral("message Uygulama şifreniz yoktur!...."), QStringLiteral("port SetAdminPwdFirstTime")}},
        CheckCase{"AdminPasswordEmpty", settingsWith("AdminPwdforApp", "AdminPwdforApp="), Layout::Complete,
                  {QStringLiteral("message Uygulama şifreniz yoktur!...."), QStringLiteral("port SetAdminPwdFirstTime")}},
        CheckCase{"OneLayoutKeyMissing", completeSettings, Layout::WithoutLblKDVWidth,
                  {QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}},
        CheckCase{"LayoutFileMissing", completeSettings, Layout::Missing,
                  {QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}},
        CheckCase{"InvoiceQuestionEmpty", completeSettings + "DontShowInvoiceDialog=\n", Layout::WithoutLblKDVWidth,
                  {QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}},
        CheckCase{"InvoiceQuestion0", completeSettings + "DontShowInvoiceDialog=0\n", Layout::WithoutLblKDVWidth,
                  {QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}},
        CheckCase{"InvoiceQuestion1", completeSettings + "DontShowInvoiceDialog=1\n", Layout::WithoutLblKDVWidth, {}},
        CheckCase{"InvoiceQuestionOther", completeSettings + "DontShowInvoiceDialog=2\n", Layout::WithoutLblKDVWidth, {}},
        // The first run: everything is missing, and each prompt comes in its turn.
        CheckCase{"NoSettingsFileNoLayoutFile",
                  {},
                  Layout::Missing,
                  {QStringLiteral("message Uygulama şifreniz yoktur!...."), QStringLiteral("port SetAdminPwdFirstTime"),
                   serverPasswordSteps[0], serverPasswordSteps[1], QStringLiteral("dialog frmConnectionWizard"),
                   QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(StartupFixture, InitialChecksKeepTheSettingsInMemory)
{
    folder.writeFile(QStringLiteral("ORVI2021.ini"), settingsWith("ServerNmV", ""));
    folder.writeLayout();
    startup.InitialChecks();

    const orvi::store::ConnectionSettings& c = dm.session().connection;
    // The file's own value would have been "localhost" in small letters, so the capitals show that
    // the default was used for the dropped key.
    EXPECT_EQ(c.serverName, QStringLiteral("LOCALHOST"));
    EXPECT_EQ(c.sysdbaPassword, QStringLiteral("sunucu"));
    EXPECT_EQ(c.databasePath, QStringLiteral("/data/ORVI.FDB"));
    EXPECT_EQ(dm.session().storedAdminDigest, QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"));
}

// The administrator password is created, not verified, on a first run: the prompt sees the
// admin-password-missing flag set and the first-run flag already cleared.
TEST_F(StartupFixture, FirstRunFlagsWhileTheAdministratorPasswordIsCreated)
{
    // The layout alone is written; with no settings file this counts as a first run.
    folder.writeLayout();
    // Both start as the opposite of what is expected, so the test also fails when the reaction
    // below is not called.
    bool firstRunSeen = true;
    bool missingSeen = false;
    // Runs in place of the password prompt, notes the flags as they stand at that moment and then
    // throws. The error leaves InitialChecks before the server password is asked for, which is why
    // one message is all that is scripted.
    users.reactions[QStringLiteral("SetAdminPwdFirstTime")] = [&] {
        firstRunSeen = dm.session().firstRun;
        missingSeen = dm.session().adminPasswordMissing;
        throw std::runtime_error("the prompt failed");
    };
    dialogs.message(QStringLiteral("Dikkat"), adminMessage);

    EXPECT_THROW(startup.InitialChecks(), std::runtime_error);

    EXPECT_FALSE(firstRunSeen);
    EXPECT_TRUE(missingSeen);
    EXPECT_FALSE(dm.session().firstRun) << "cleared also after an error";
    EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmServerPwd")), nullptr) << "freed also after an error";
    EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmConnectionWizard")), nullptr);
}

// The first password typed while SYSDBAPwd was missing is stored protected: the file does not
// show it, and it reads back as typed.
TEST_F(StartupFixture, FirstServerPasswordIsStoredProtected)
{
    folder.writeFile(QStringLiteral("ORVI2021.ini"), settingsWith("SYSDBAPwd", ""));
    folder.writeLayout();
    dialogs.message(QStringLiteral("Dikkat"), databaseMessage);
    dialogs.dialog(QStringLiteral("frmServerPwd"), [](QDialog& d) {
        type(d, "EditSunucuSifresi", QStringLiteral("Gizli Şifre 1"));
        click(d, "BtnTamam");
        return d.result();
    });

    startup.InitialChecks();

    // Searches for a word of plain ASCII letters, so the result does not hinge on how the file
    // encodes the Turkish ones.
    EXPECT_FALSE(folder.readFile(QStringLiteral("ORVI2021.ini")).contains("Gizli"));
    // value() returns the text as stored, still protected, whereas sysdbaPassword() below returns
    // it readable.
    EXPECT_TRUE(orvi::isProtectedSecret(settings.value(orvi::settings::SYSDBAPwd).value_or(QString())));
    // Read through a new SettingsFile, so the password has to come from the file and not from the
    // object the start-up used.
    EXPECT_EQ(orvi::settings::SettingsFile(folder.settingsPath()).sysdbaPassword(), QStringLiteral("Gizli Şifre 1"));
    EXPECT_EQ(dm.session().connection.sysdbaPassword, QStringLiteral("Gizli Şifre 1"));
}

// ---- DetermineDatabaseParameters ---------------------------------------------------------------

struct DetermineCase {
    const char* name;
    QByteArray settings;
    QString server;
    QString password;      // "" also for an unreadable protected value
    QString pathInFolder;  // "<folder>" stands for the program folder
    // True when the password in effect is the default one, whether SYSDBAPwd is absent or spells
    // it out. An empty password brings no warning but sets incomplete.
    bool warning;
    // True when the server, the password or the path ends up empty. An absent key does not count,
    // as its default fills it: AllAbsent is complete, while "ServerNmV=" is not.
    bool incomplete;
};
void PrintTo(const DetermineCase& c, std::ostream* out) { *out << c.name; }


class DetermineTest : public StartupFixture, public testing::WithParamInterface<DetermineCase> {};

TEST_P(DetermineTest, ReadsWithDefaultsAndWarnsAboutTheFactoryPassword)
{
    const DetermineCase& c = GetParam();
    // Unlike the table above, each case here writes a settings file, so what varies is the keys in
    // it.
    folder.writeFile(QStringLiteral("ORVI2021.ini"), c.settings);
    if (c.warning)
        dialogs.message(QStringLiteral("Dikkat"), defaultPasswordWarning);

    startup.DetermineDatabaseParameters();

    const orvi::store::ConnectionSettings& s = dm.session().connection;
    EXPECT_EQ(s.serverName, c.server);
    EXPECT_EQ(s.sysdbaPassword, c.password);
    // The placeholder is resolved here because the table is built before a fixture and its folder
    // exist. The slash is replaced too, so programFolder() has to end with a separator:
    // "<folder>/ORVI.FDB" becomes that folder followed by ORVI.FDB. A path such as /v/a.fdb passes
    // through unchanged.
    EXPECT_EQ(s.databasePath, QString(c.pathInFolder).replace(QStringLiteral("<folder>/"), orvi::programFolder()));
    EXPECT_EQ(dm.session().settingsIncomplete, c.incomplete);
    EXPECT_TRUE(dialogs.finished());
}

// The cases set absent keys against empty ones: a missing FilePthandNmV gives ORVI.FDB in the
// program folder, while an empty one stays empty and marks the settings incomplete.
INSTANTIATE_TEST_SUITE_P(
    Settings, DetermineTest,
    testing::Values(
        DetermineCase{"AllAbsent", "[frmMain]\n", QStringLiteral("LOCALHOST"), QStringLiteral("quirkbend"),
                      QStringLiteral("<folder>/ORVI.FDB"), true, false},
        DetermineCase{"FactoryPasswordGivenPlain", "[frmMain]\nSYSDBAPwd=quirkbend\nServerNmV=sunucu\nFilePthandNmV=/v/a.fdb\n",
                      QStringLiteral("sunucu"), QStringLiteral("quirkbend"), QStringLiteral("/v/a.fdb"), true, false},
        DetermineCase{"OwnPassword", "[frmMain]\nSYSDBAPwd=kendi\nServerNmV=sunucu\nFilePthandNmV=/v/a.fdb\n",
                      QStringLiteral("sunucu"), QStringLiteral("kendi"), QStringLiteral("/v/a.fdb"), false, false},
        DetermineCase{"EmptyServer", "[frmMain]\nSYSDBAPwd=kendi\nServerNmV=\n", QString(), QStringLiteral("kendi"),
                      QStringLiteral("<folder>/ORVI.FDB"), false, true},
        DetermineCase{"EmptyPath", "[frmMain]\nSYSDBAPwd=kendi\nFilePthandNmV=\n", QStringLiteral("LOCALHOST"),
                      QStringLiteral("kendi"), QString(), false, true},
        DetermineCase{"EmptyPassword", "[frmMain]\nSYSDBAPwd=\n", QStringLiteral("LOCALHOST"), QString(),
                      QStringLiteral("<folder>/ORVI.FDB"), false, true},
        // Sealed with a key this machine does not have: it has to be given again.
        DetermineCase{"PasswordOfAnotherMachine", "[frmMain]\nSYSDBAPwd=ORVIENC1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n",
                      QStringLiteral("LOCALHOST"), QString(), QStringLiteral("<folder>/ORVI.FDB"), false, true}),
    [](const testing::TestParamInfo<DetermineCase>& info) { return std::string(info.param.name); });

} // namespace
