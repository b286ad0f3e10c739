// The start-up as the program runs it, against the real server and the real check tool (or a
// stand-in tool where its output is the point): first runs, repairs, every exit and what the
// program leaves in its settings file.
#include "admin/connection_wizard.h"
#include "common/secret_protection.h"
#include "fb/attachment_ahead.h"
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/security_service.h"
#include "fb/statement.h"
#include "shell/application_title.h"
#include "shell/check_tool.h"
#include "tests/startup/startup_fixture.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/tcp_relay.h"

#include <QDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvi::MessageAnswer;
using orvi::test::StartupFixture;
using orvi::test::sysdbaPassword;

const QString dikkat = QStringLiteral("Dikkat");
const QString adminMessage = QStringLiteral(
    "Uygulama şifreniz yoktur!....\r\n(Bir kereye mahsus) uygulama şifresini tanımlamak üzere uygulama şifresini "
    "giriniz!...");
const QString databaseMessage = QStringLiteral(
    "Veritabanı bilgileri yoktur!...\r\nLütfen veritabanı bilgilerini giriniz\r\n\r\n(Eğer önceden "
    "değiştirmediyseniz varsayılan veritabanı admin şifresi \"quirkbend\"dir.");
const QString serverChosenMessage = QStringLiteral(
    "Sunucu bilgisayar seçili!.. Eğer sunucu \r\nbilgisayarı değiştirmek istemiyorsanız,\r\n\"Bilgisayar seç\" "
    "düğmesine tıklamayınız!...");
const QString becomeAdminMessage =
    QStringLiteral("Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici şifresini giriniz!...");
const QString retryQuestion = QStringLiteral("Tekrar denemek ister misiniz?");
const QString serverMessage = QStringLiteral(
    "Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\nYa da ağınızda/ayarlarınızda bir sorun var.\r\n"
    "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\nağınızda bir sorun olmadığından veya\r\n"
    "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");
const QString fileMessage = QStringLiteral(
    "Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\nya da veritabanı dosyası başka bir yazılım tarafından "
    "açılmış durumda.\r\n\r\nLütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız");
const QString restartQuestion =
    QStringLiteral("Yazılımın tekrar başlatılması gerekmekte!...\r\nLütfen tekrar başlatmak ister misiniz?");

const QStringList settingsStepsAfterTheTest = {
    QStringLiteral("port CheckAndCorrectUserDiscrepancies"), QStringLiteral("port NoUsersBranch"),
    QStringLiteral("port DoLogin"), QStringLiteral("port FreeDialogs")};

class StartupSequenceTest : public StartupFixture {
protected:
    // The server-password dialog, answered with this password.
    std::function<int(QDialog&)> giveServerPassword(const QString& password)
    {
        return [password](QDialog& d) {
            type(d, "EditSunucuSifresi", password);
            click(d, "BtnTamam");
            return d.result();
        };
    }

    // The connection wizard, walked through as a person would: welcome page, server and path on
    // the computer page, on to the end.
    std::function<int(QDialog&)> walkThroughWizard(const QString& server, const QString& path, bool passwordPage = false)
    {
        return [server, path, passwordPage](QDialog& d) {
            click(d, "ButtonNext");
            type(d, "EditServer", server);
            type(d, "EditDosyaKonumuVeAdi", path);
            click(d, "ButtonNext");
            const QString expected = passwordPage ? orvi::admin::ConnectionWizard::passwordPage
                                                  : orvi::admin::ConnectionWizard::lastPage;
            EXPECT_EQ(static_cast<orvi::admin::ConnectionWizard&>(d).wizard().activePage()->objectName(), expected);
            if (passwordPage)
                click(d, "ButtonNext");
            click(d, "ButtonFinish");
            return d.result();
        };
    }

    // A dialog cancelled with its "İptal" button.
    static int cancel(QDialog& d)
    {
        click(d, "ButtonCancel");
        return d.result();
    }

    static std::function<int(QDialog&)> answerInvoiceQuestion(bool dontShowAgain)
    {
        return [dontShowAgain](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("CheckBoxDontShowAgain"))->setChecked(dontShowAgain);
            click(d, "BtnHayir");
            return d.result();
        };
    }

    void expectStartedUp()
    {
        EXPECT_TRUE(dm.IBDBORVI().isConnected());
        EXPECT_TRUE(dm.IBDBUSERS().isConnected());
        EXPECT_TRUE(dm.IB_TRUSERS().isActive());
        EXPECT_TRUE(dm.dataset(u"IBDataSetClients").isActive()) << "every dataset opened";
        EXPECT_TRUE(dm.dataset(u"IBDataSetScheduleForAnniversaries").isActive());
        EXPECT_FALSE(dm.session().parameterTest);
    }

    QStringList settingsLines() const
    {
        return QString::fromUtf8(folder.readFile(QStringLiteral("ORVI2021.ini"))).split(QLatin1Char('\n'));
    }
};

// A first run with neither settings file nor layout file: the prompts in their order, the test of
// the settings when the wizard leaves its computer page, the invoice question, then the user
// steps; afterwards every dataset is open and the settings file holds what was given.
TEST_F(StartupSequenceTest, FirstRunAsAPersonCompletesIt)
{
    folder.installRealCheckTool();
    dialogs.message(dikkat, adminMessage)
        .message(dikkat, databaseMessage)
        .dialog(QStringLiteral("frmServerPwd"), giveServerPassword(sysdbaPassword()))
        .dialog(QStringLiteral("frmConnectionWizard"), walkThroughWizard(QStringLiteral("localhost"), databasePath()))
        .message(dikkat, serverChosenMessage)
        .dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), answerInvoiceQuestion(true));

    startup.DataModuleCreate();

    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("message Uygulama şifreniz yoktur!...."),
                                           QStringLiteral("port SetAdminPwdFirstTime"),
                                           QStringLiteral("message Veritabanı bilgileri yoktur!..."),
                                           QStringLiteral("dialog frmServerPwd"),
                                           QStringLiteral("dialog frmConnectionWizard"),
                                           QStringLiteral("message Sunucu bilgisayar seçili!.. Eğer sunucu"),
                                           QStringLiteral("tool ") + databaseName(),
                                           QStringLiteral("dialog frmInvoiceSettingQuestionDialog")}) +
                                  settingsStepsAfterTheTest);
    expectStartedUp();

    // The settings file, line by line; the password only in its protected form.
    QStringList lines = settingsLines();
    ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("SYSDBAPwd=") + orvi::protectedSecretPrefix)) << "line 2";
    lines[1] = QStringLiteral("SYSDBAPwd=<protected>");
    EXPECT_EQ(lines, QStringList({QStringLiteral("[frmMain]"), QStringLiteral("SYSDBAPwd=<protected>"),
                                  QStringLiteral("ServerNmV=localhost"), QStringLiteral("FilePthandNmV=") + databasePath(),
                                  QStringLiteral("DontShowInvoiceDialog=1"), QString()}));
    EXPECT_FALSE(folder.readFile(QStringLiteral("ORVI2021.ini")).contains(sysdbaPassword().toUtf8()));
    EXPECT_TRUE(orvi::settings::SettingsFile(folder.settingsPath()).sysdbaPassword() == sysdbaPassword())
        << "the stored password reads back as given (value not shown)";

    // The main window shows, and asking it to close adds its placement.
    mainWindow.show();
    mainWindow.setGeometry(40, 50, 900, 650);
    mainWindow.close();
    EXPECT_EQ(settingsLines().mid(5),
              QStringList({QStringLiteral("WindowLeft=40"), QStringLiteral("WindowTop=50"), QStringLiteral("WindowWidth=900"),
                           QStringLiteral("WindowHeight=650"), QStringLiteral("WindowMaximized=0"), QString()}));
}

// The same first run with the wizard cancelled: the database path is still unknown, so the
// parameter test comes after the invoice question and fails; declining to retry ends the program.
TEST_F(StartupSequenceTest, FirstRunWithTheWizardCancelledEndsWhenTheRetryIsDeclined)
{
    folder.installRealCheckTool();
    dialogs.message(dikkat, adminMessage)
        .message(dikkat, databaseMessage)
        .dialog(QStringLiteral("frmServerPwd"), giveServerPassword(sysdbaPassword()))
        .dialog(QStringLiteral("frmConnectionWizard"), cancel)
        .dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), answerInvoiceQuestion(false))
        .message(dikkat, fileMessage)
        .dialog(QStringLiteral("frmConnectionWizard"), cancel)
        .message(dikkat, retryQuestion, MessageAnswer::No);

    EXPECT_EQ(exitCodeOf([&] { startup.DataModuleCreate(); }), 125445);

    // The wizard re-read the settings: the path defaults to the program folder, where no
    // database is; the user is told so and offered the wizard again.
    const QString tool = QStringLiteral("tool LOCALHOST:") + folder.path(QStringLiteral("ORVI.FDB"));
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("message Uygulama şifreniz yoktur!...."),
                                           QStringLiteral("port SetAdminPwdFirstTime"),
                                           QStringLiteral("message Veritabanı bilgileri yoktur!..."),
                                           QStringLiteral("dialog frmServerPwd"), QStringLiteral("dialog frmConnectionWizard"),
                                           QStringLiteral("dialog frmInvoiceSettingQuestionDialog"), tool,
                                           QStringLiteral("message Ya dosyanın ayarlarda girilen yolu/adı yanlış"),
                                           QStringLiteral("dialog frmConnectionWizard"),
                                           QStringLiteral("message Tekrar denemek ister misiniz?")}));
    EXPECT_FALSE(dm.IBDBORVI().isConnected());
    EXPECT_EQ(settings.value(orvi::settings::DontShowInvoiceDialog), QStringLiteral("0"));
}

// Settings that point at a server that does not answer (a port nobody listens on, a link that
// has gone silent) or at a database file that does not exist: the start-up says which and offers
// the connection wizard, where the person puts the setting right; the test of the corrected
// settings (made as the wizard leaves its computer page) lets the start-up go on, without the
// administrator prompt a wrong password brings. A correction that still fails is told there too,
// and the wizard stays on its page. Cancelling the wizard brings the retry question, whose Yes
// is a new round.
TEST_F(StartupSequenceTest, ServerOrFileNotFoundIsToldAndPutRightInTheConnectionWizard)
{
    orvi::test::TcpRelay silent;
    silent.setMode(orvi::test::TcpRelay::Mode::BlackHole);
    const QString silentServer = QStringLiteral("localhost/%1").arg(silent.port());
    const QString missingFile = QStringLiteral("/var/lib/firebird/3.0/data/orvi_yok_%1.fdb").arg(::getpid());
    struct Attempt {
        QString server, path;
        QString message;  // what the wizard's test of it says; empty when it holds
    };
    struct Case {
        const char* name;
        QString server, path;  // the stored settings
        QString message;
        std::vector<Attempt> attempts;  // typed into the wizard, each round
        int rounds = 1;                 // wizard cancelled in the rounds before the last
    } const cases[] = {
        {"a port nobody listens on", QStringLiteral("localhost/3999"), databasePath(), serverMessage,
         {{QStringLiteral("localhost"), databasePath(), QString()}}},
        {"a silent link", silentServer, databasePath(), serverMessage,
         {{QStringLiteral("localhost"), databasePath(), QString()}}},
        {"a database path that does not exist", QStringLiteral("localhost"), missingFile, fileMessage,
         {{QStringLiteral("localhost"), missingFile, fileMessage},
          {QStringLiteral("localhost"), databasePath(), QString()}}},
        {"the wizard cancelled once", QStringLiteral("localhost/3999"), databasePath(), serverMessage,
         {{QStringLiteral("localhost"), databasePath(), QString()}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.installRealCheckTool();
        writeWorkingSettings(c.server);
        settings.setValue(orvi::settings::FilePthandNmV, c.path);
        settings.setValue(QStringLiteral("ConnectTimeout"), QStringLiteral("1"));  // the tool's wait on the silent link
        dm.IBDBORVI().close();
        dm.IBDBUSERS().close();
        const qsizetype eventsBefore = trace.events().size();
        const QString stored = QStringLiteral("tool ") + c.server.toUpper() + QLatin1Char(':') + c.path;

        QStringList expected;
        for (int round = 1; round <= c.rounds; ++round) {
            expected << stored << QStringLiteral("message ") + c.message.section(QLatin1Char('\r'), 0, 0)
                     << QStringLiteral("dialog frmConnectionWizard");
            dialogs.message(dikkat, c.message);
            if (round < c.rounds) {
                expected << QStringLiteral("message Tekrar denemek ister misiniz?");
                dialogs.dialog(QStringLiteral("frmConnectionWizard"), cancel)
                    .message(dikkat, retryQuestion, MessageAnswer::Yes);
                continue;
            }
            dialogs.dialog(QStringLiteral("frmConnectionWizard"), [&c](QDialog& d) {
                auto& wizard = static_cast<orvi::admin::ConnectionWizard&>(d);
                click(d, "ButtonNext");
                for (const Attempt& a : c.attempts) {
                    type(d, "EditServer", a.server);
                    type(d, "EditDosyaKonumuVeAdi", a.path);
                    click(d, "ButtonNext");
                    EXPECT_EQ(wizard.wizard().activePage()->objectName(),
                              a.message.isEmpty() ? orvi::admin::ConnectionWizard::lastPage
                                                  : orvi::admin::ConnectionWizard::computerPage);
                }
                click(d, "ButtonFinish");
                return d.result();
            });
            dialogs.message(dikkat, serverChosenMessage);
            expected << QStringLiteral("message Sunucu bilgisayar seçili!.. Eğer sunucu");
            for (const Attempt& a : c.attempts) {
                expected << QStringLiteral("tool ") + a.server.toUpper() + QLatin1Char(':') + a.path;
                if (!a.message.isEmpty()) {
                    expected << QStringLiteral("message ") + a.message.section(QLatin1Char('\r'), 0, 0);
                    dialogs.message(dikkat, a.message);
                }
            }
        }

        startup.DataModuleCreate();

        EXPECT_EQ(trace.events().mid(eventsBefore), expected + settingsStepsAfterTheTest);
        EXPECT_TRUE(dialogs.finished());
        expectStartedUp();
        EXPECT_EQ(settings.value(orvi::settings::ServerNmV), c.attempts.back().server);
        EXPECT_EQ(settings.value(orvi::settings::FilePthandNmV), c.attempts.back().path);
    }
}

// The failure of a test that the check tool made ahead is told by the server's codes of the main
// connection's login made ahead on the same settings: the tool's line is not needed (a stand-in
// tool says something no wording rule knows), nor is its answer waited for once that login has
// failed for a server that does not answer (a stand-in tool that would say "OK" only later, as no
// real tool could here).
TEST_F(StartupSequenceTest, CauseOfAFailureMetAheadComesFromTheServersCodes)
{
    const struct Case {
        const char* name;
        QByteArray tool;
    } cases[] = {
        {"a line no rule knows", "printf 'EIBInterBaseError: beklenmeyen bir durum\\n'\n"},
        {"an answer that would come later", "sleep 3\nprintf OK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.installFakeCheckTool(c.tool);
        writeWorkingSettings(QStringLiteral("localhost/3999"));
        dm.IBDBORVI().close();
        const qsizetype eventsBefore = trace.events().size();
        startup.takeWorkAhead(orvi::shell::startAhead(settings, std::chrono::seconds(10)));
        dialogs.message(dikkat, serverMessage)
            .dialog(QStringLiteral("frmConnectionWizard"), cancel)
            .message(dikkat, retryQuestion, MessageAnswer::No);

        EXPECT_EQ(exitCodeOf([&] { startup.DataModuleCreate(); }), 125445);
        EXPECT_EQ(trace.events().mid(eventsBefore),
                  QStringList({QStringLiteral("tool ") + databaseName(QStringLiteral("LOCALHOST/3999")),
                               QStringLiteral("message Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı"),
                               QStringLiteral("dialog frmConnectionWizard"),
                               QStringLiteral("message Tekrar denemek ister misiniz?")}));
        EXPECT_TRUE(dialogs.finished());
    }
}

// The SYSDBA password is accepted from the file both as the program stores it and as a plain
// value of an older file; after one start the plain value is sealed, and the file (an older one
// readable by everyone) is its owner's only, with no temporary copy beside it.
TEST_F(StartupSequenceTest, StoredPasswordWorksProtectedAndPlain)
{
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "protected");
        folder.installRealCheckTool();
        writeWorkingSettings();
        if (plain) {
            // An older file: the password written as it is, by a program that did not seal it.
            const QByteArray sealed = settings.value(orvi::settings::SYSDBAPwd).value_or(QString()).toUtf8();
            folder.writeFile(QStringLiteral("ORVI2021.ini"),
                             folder.readFile(QStringLiteral("ORVI2021.ini")).replace(sealed, sysdbaPassword().toUtf8()));
            ASSERT_EQ(::chmod(QFile::encodeName(folder.settingsPath()).constData(), 0644), 0);
            ASSERT_TRUE(folder.readFile(QStringLiteral("ORVI2021.ini")).contains(sysdbaPassword().toUtf8()));
        }
        dm.IBDBORVI().close();
        dm.IBDBUSERS().close();

        startup.DataModuleCreate();

        expectStartedUp();
        EXPECT_TRUE(dm.session().connection.sysdbaPassword == sysdbaPassword()) << "(value not shown)";
        EXPECT_TRUE(dialogs.finished());
        EXPECT_TRUE(orvi::isProtectedSecret(settings.value(orvi::settings::SYSDBAPwd).value_or(QString())));
        EXPECT_FALSE(folder.readFile(QStringLiteral("ORVI2021.ini")).contains(sysdbaPassword().toUtf8()))
            << "(value not shown)";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.settingsPath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
        EXPECT_EQ(QDir(QFileInfo(folder.settingsPath()).path()).entryList({QStringLiteral("ORVI2021.ini.*")}, QDir::Files),
                  QStringList());
    }
    EXPECT_EQ(trace.events(),
              QStringList({QStringLiteral("tool ") + databaseName()}) + settingsStepsAfterTheTest +
                  QStringList({QStringLiteral("tool ") + databaseName()}) + settingsStepsAfterTheTest);
}

// The program starts the two connections' logins and the check tool on the stored settings
// before it builds its window. The tool's run answers the start-up's test of the same settings
// (the tool runs once) and the connections take up the logins (no login of their own); what was
// started for other settings is not taken (here a wrong password, which the settings file no
// longer holds when the start-up reads it): the tool runs again and the connections log in.
TEST_F(StartupSequenceTest, WorkStartedAheadIsTakenUpOnlyForItsOwnSettings)
{
    const QString run = QStringLiteral("tool ") + databaseName();
    for (const bool sameSettings : {true, false}) {
        SCOPED_TRACE(sameSettings ? "same settings" : "settings changed since");
        folder.installRealCheckTool();
        writeWorkingSettings();
        if (!sameSettings)
            settings.setSysdbaPassword(QStringLiteral("yanlış"));
        dm.IBDBORVI().close();
        dm.IBDBUSERS().close();
        const qsizetype runsBefore = trace.events().count(run);
        fb::SecurityService server;
        server.setDatabaseName(databaseName());
        server.setCredentials(fb::serverAdministrator(sysdbaPassword()));
        const QStringList serverAccounts = server.listAccounts();
        const int loginsBefore = fb::attachmentsMade();
        orvi::shell::StartupAhead ahead = orvi::shell::startAhead(settings, std::chrono::seconds(10));
        ASSERT_NE(ahead.checkTool, nullptr);
        ASSERT_NE(ahead.mainLogin, nullptr);
        ASSERT_NE(ahead.usersLogin, nullptr);
        for (int waited = 0; waited < 10000 && trace.events().count(run) == runsBefore; waited += 10)
            QThread::msleep(10);
        ASSERT_EQ(trace.events().count(run), runsBefore + 1) << "the tool started ahead";
        if (sameSettings) {
            for (int waited = 0; waited < 10000 && fb::attachmentsMade() < loginsBefore + 2; waited += 10)
                QThread::msleep(10);
            ASSERT_EQ(fb::attachmentsMade(), loginsBefore + 2) << "both logins made ahead";
            // The main connection read the server's accounts for the user-account check.
            ASSERT_EQ(ahead.accounts.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            EXPECT_EQ(ahead.accounts.get().names, serverAccounts);
        }
        startup.takeWorkAhead(std::move(ahead));
        if (!sameSettings)
            settings.setSysdbaPassword(sysdbaPassword());

        startup.DataModuleCreate();

        expectStartedUp();
        EXPECT_TRUE(dialogs.finished());
        const QStringList events = trace.events();
        EXPECT_EQ(events.mid(events.size() - settingsStepsAfterTheTest.size()), settingsStepsAfterTheTest);
        EXPECT_EQ(events.count(run) - runsBefore, sameSettings ? 1 : 2)
            << (sameSettings ? "the tool ran again for the settings it had tested" : "the stale answer was taken");
        EXPECT_EQ(fb::attachmentsMade() - loginsBefore, 2)
            << (sameSettings ? "a connection logged in again" : "a login was made twice");
        EXPECT_EQ(dm.IBDBUSERS().credentials().password, sysdbaPassword());
    }
}

// Nothing is started ahead while a setting is missing; without the tool only the logins are.
TEST_F(StartupSequenceTest, NothingStartedAheadWithoutSettingsAndNoRunWithoutTheTool)
{
    writeWorkingSettings();
    {
        const orvi::shell::StartupAhead ahead = orvi::shell::startAhead(settings, std::chrono::seconds(10));
        EXPECT_EQ(ahead.checkTool, nullptr) << "no tool";
        EXPECT_NE(ahead.mainLogin, nullptr);
        EXPECT_NE(ahead.usersLogin, nullptr);
    }
    folder.installFakeCheckTool("printf OK\n");
    folder.writeFile(QStringLiteral("ORVI2021.ini"), "[frmMain]\nServerNmV=LOCALHOST\n");
    const orvi::shell::StartupAhead ahead = orvi::shell::startAhead(settings, std::chrono::seconds(10));
    EXPECT_EQ(ahead.checkTool, nullptr) << "no path or password";
    EXPECT_EQ(ahead.mainLogin, nullptr);
    EXPECT_EQ(ahead.usersLogin, nullptr);
    EXPECT_EQ(trace.events(), QStringList());
}

TEST_F(StartupSequenceTest, MissingCheckToolEnds122)
{
    writeWorkingSettings();
    dialogs.message(orvi::shell::applicationTitle, QStringLiteral("Sondar bulunamadı!...\r\nProgram kapanacak!..."));
    EXPECT_EQ(exitCodeOf([&] { startup.DataModuleCreate(); }), 122);
    EXPECT_FALSE(dm.IBDBORVI().isConnected());
}

// The main connection can no longer be opened after the user steps (here the database went away
// while the user table was being reconciled).
TEST_F(StartupSequenceTest, MainConnectionThatCannotBeOpenedEnds120)
{
    folder.installRealCheckTool();
    writeWorkingSettings();
    users.reactions[QStringLiteral("CheckAndCorrectUserDiscrepancies")] = [this] {
        dm.IBDBORVI().close();
        dm.IBDBORVI().setDatabaseName(QStringLiteral("LOCALHOST:") + folder.path(QStringLiteral("yok.fdb")));
    };
    dialogs.message(dikkat, QStringLiteral("Bağlantı kurulamadı!..."));

    EXPECT_EQ(exitCodeOf([&] { startup.DataModuleCreate(); }), 120);
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("tool ") + databaseName(),
                                           QStringLiteral("port CheckAndCorrectUserDiscrepancies"),
                                           QStringLiteral("port NoUsersBranch"),
                                           QStringLiteral("message Bağlantı kurulamadı!...")}));
}

// A restart required during the login (the administrator prompt was cancelled): Yes ends the
// program at once with 0, No goes on to open every dataset.
TEST_F(StartupSequenceTest, RestartPromptEndsWith0OnYesAndGoesOnOnNo)
{
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        folder.installRealCheckTool();
        writeWorkingSettings();
        dm.IBDBORVI().close();
        users.reactions[QStringLiteral("DoLogin")] = [this] { dm.session().restartRequired = true; };
        dialogs.message(dikkat, restartQuestion, answer);

        const int exit = exitCodeOf([&] { startup.DataModuleCreate(); });

        EXPECT_EQ(exit, answer == MessageAnswer::Yes ? 0 : -1);
        EXPECT_EQ(dm.dataset(u"IBDataSetClients").isActive(), answer == MessageAnswer::No);
        EXPECT_TRUE(dm.session().restartRequired) << "the flag stays set";
        EXPECT_TRUE(dialogs.finished());
    }
}

// An error that escapes a start-up step ends the sequence at that step and reaches the
// application's exception handler: an unexpected one asks whether to end (Yes: 115), one that
// says the transaction is gone ends with 110 at once; on No the program goes on without the
// steps that did not run.
TEST_F(StartupSequenceTest, ErrorsEscapingAStepReachTheExceptionHandler)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QString className;
        std::optional<MessageAnswer> answer;
        int exitCode;
    } const cases[] = {
        {"unexpected, Yes", [] { throw std::runtime_error("beklenmeyen"); }, QStringLiteral("std::runtime_error"),
         MessageAnswer::Yes, 115},
        {"unexpected, No", [] { throw std::runtime_error("beklenmeyen"); }, QStringLiteral("std::runtime_error"),
         MessageAnswer::No, -1},
        {"transaction gone", [] { throw fb::EIBInterBaseError(QStringLiteral("Transaction is not active"), -901, {}); },
         QString(), std::nullopt, 110},
    };
    folder.installRealCheckTool();
    writeWorkingSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"IBDataSetClients", "IBDataSetContracts"})
            dm.dataset(QString::fromLatin1(name)).close();
        dm.IBDBORVI().close();
        users.reactions[QStringLiteral("CheckAndCorrectUserDiscrepancies")] = c.raise;
        if (c.answer)
            dialogs.message(dikkat, orvi::shell::standardErrorText(c.className, QStringLiteral("beklenmeyen")), *c.answer);

        EXPECT_EQ(exitCodeOf([&] { startup.DataModuleCreate(); }), c.exitCode);
        EXPECT_FALSE(dm.dataset(u"IBDataSetContracts").isActive()) << "the datasets are not opened";
        EXPECT_TRUE(dialogs.finished());
    }
    // Each time the step's own clean-up ran (the user access freed its dialogs); the login never.
    const QStringList events = trace.events();
    EXPECT_EQ(events.count(QStringLiteral("port DoLogin")), 0);
    EXPECT_EQ(events.count(QStringLiteral("port FreeDialogs")), 3);
}

// Up to the login the program logs in once for each connection: the main connection is closed
// and opened again as the same account twice, the user connection once, and each goes on with
// its attachment (the check tool's own login is its process's).
TEST_F(StartupSequenceTest, UpToTheLoginEachConnectionLogsInOnce)
{
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    dm.IBDBORVI().close();
    const int before = fb::attachmentsMade();
    int loginsAtTheLogin = -1;
    users.reactions[QStringLiteral("DoLogin")] = [&] {
        loginsAtTheLogin = fb::attachmentsMade() - before;
        EXPECT_TRUE(dm.IBDBORVI().isConnected());
        EXPECT_TRUE(dm.IBDBUSERS().isConnected());
        EXPECT_TRUE(dm.IB_TRORVI().isActive());
    };

    startup.DataModuleCreate();

    EXPECT_EQ(loginsAtTheLogin, 2);
}

// The cards of the window are filled after the login, so the login dialog does not wait for
// them, and before the datasets open; a start-up ended by an error still fills them.
TEST_F(StartupSequenceTest, CardsAreFilledAfterTheLoginAndBeforeTheDatasetsOpen)
{
    const auto card = [this] { return mainWindow.findChild<QWidget*>(QStringLiteral("DBGridNotariesMaster")); };
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    dm.IBDBORVI().close();
    bool filledAtTheLogin = true;
    users.reactions[QStringLiteral("DoLogin")] = [&] { filledAtTheLogin = card() != nullptr; };
    bool filledWhenTheFirstDatasetOpened = false;
    orvi::data::Dataset& first = dm.dataset(u"IBDataSetContracts");
    QObject::connect(&first, &orvi::data::Dataset::stateChanged, &first, [&] {
        if (first.isActive())
            filledWhenTheFirstDatasetOpened = card() != nullptr;
    });

    startup.DataModuleCreate();

    EXPECT_FALSE(filledAtTheLogin);
    EXPECT_TRUE(filledWhenTheFirstDatasetOpened);
    EXPECT_NE(card(), nullptr);
    EXPECT_TRUE(dm.dataset(u"IBDataSetNotaries").isActive());
}

TEST_F(StartupSequenceTest, StartUpEndedByAnErrorStillFillsTheCards)
{
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    dm.IBDBORVI().close();
    users.reactions[QStringLiteral("CheckAndCorrectUserDiscrepancies")] = [] { throw std::runtime_error("beklenmeyen"); };
    dialogs.message(dikkat, orvi::shell::standardErrorText(QStringLiteral("std::runtime_error"), QStringLiteral("beklenmeyen")),
                    MessageAnswer::No);

    startup.DataModuleCreate();

    EXPECT_NE(mainWindow.findChild<QWidget*>(QStringLiteral("DBGridNotariesMaster")), nullptr);
    EXPECT_FALSE(dm.dataset(u"IBDataSetNotaries").isActive());
    EXPECT_TRUE(dialogs.finished());
}

// ---- SetAndTestDatabaseParameters and the other steps on their own -----------------------------

TEST_F(StartupSequenceTest, OpenMainConnectionIsNotTestedAgain)
{
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    startup.DetermineDatabaseParameters();
    orvi::test::connectDataModule(dm);

    startup.SetAndTestDatabaseParameters();

    EXPECT_EQ(trace.events(), QStringList());
    EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmServerPwd")), nullptr) << "freed";
}

// In administrator mode nobody is asked for it; "OK" followed by a line break is no success.
TEST_F(StartupSequenceTest, ToolAnsweringOKWithALineBreakFailsAndDecliningEnds125445)
{
    folder.installFakeCheckTool("printf 'OK\\n'\n");
    writeWorkingSettings();
    startup.DetermineDatabaseParameters();
    dm.session().administratorMode = true;
    dialogs.message(dikkat, retryQuestion, MessageAnswer::No);

    EXPECT_EQ(exitCodeOf([&] { startup.SetAndTestDatabaseParameters(); }), 125445);
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("tool ") + databaseName(), QStringLiteral("tool ") + databaseName(),
                                           QStringLiteral("message Tekrar denemek ister misiniz?")}));
    EXPECT_TRUE(dm.session().parameterTest) << "still repairing when the program ended";
}

// A wrong stored password, repaired in the server-password dialog once administrator mode is
// on: the password given there is written to the file and the connection opens.
TEST_F(StartupSequenceTest, WrongPasswordIsRepairedInTheServerPasswordDialog)
{
    folder.installRealCheckTool();
    writeWorkingSettings();
    settings.setSysdbaPassword(QStringLiteral("yanlış"));
    startup.DetermineDatabaseParameters();
    users.reactions[QStringLiteral("BecomeAdmin")] = [this] { dm.session().administratorMode = true; };
    bool testFlagWhileRepairing = false;
    dialogs.message(dikkat, becomeAdminMessage)
        .dialog(QStringLiteral("frmServerPwd"), [&](QDialog& d) {
            testFlagWhileRepairing = dm.session().parameterTest;
            return giveServerPassword(sysdbaPassword())(d);
        });

    startup.SetAndTestDatabaseParameters();

    EXPECT_TRUE(testFlagWhileRepairing);
    EXPECT_FALSE(dm.session().parameterTest);
    EXPECT_TRUE(dm.IBDBORVI().isConnected());
    EXPECT_EQ(dm.IBDBORVI().credentials().user, QStringLiteral("SYSDBA"));
    EXPECT_TRUE(settings.sysdbaPassword() == sysdbaPassword()) << "written while repairing (value not shown)";
    EXPECT_EQ(mainWindow.findChild<QDialog*>(QStringLiteral("frmServerPwd")), nullptr) << "freed";
}

// IBDBUSERS that does not open: the parameter test runs, and the error goes on.
TEST_F(StartupSequenceTest, UserConnectionThatDoesNotOpenRunsTheParameterTest)
{
    folder.installFakeCheckTool("printf OK\n");
    writeWorkingSettings();
    startup.DetermineDatabaseParameters();
    dm.session().connection.databasePath = folder.path(QStringLiteral("yok.fdb"));

    EXPECT_THROW(startup.CheckAndSetDBUserSettings(), fb::EIBInterBaseError);
    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("tool LOCALHOST:") + folder.path(QStringLiteral("yok.fdb"))}));
    EXPECT_FALSE(dm.IBDBUSERS().isConnected());
}

// Settings found incomplete before: the server-password dialog comes first; users in the table
// skip the no-users branch.
TEST_F(StartupSequenceTest, SettingsAvailableAsksForThePasswordOfIncompleteSettingsAndSeesTheUsers)
{
    writeWorkingSettings();
    startup.DetermineDatabaseParameters();
    dm.session().settingsIncomplete = true;
    {
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("insert into TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) "
                                          "values (gen_id(GEN_TBL_USR_ID, 1), 'AYSE', 'X', 0)"));
        c->close();
    }
    dialogs.dialog(QStringLiteral("frmServerPwd"), giveServerPassword(sysdbaPassword()));

    startup.SettingsAvailable();

    EXPECT_EQ(trace.events(), QStringList({QStringLiteral("dialog frmServerPwd"),
                                           QStringLiteral("port CheckAndCorrectUserDiscrepancies"),
                                           QStringLiteral("port DoLogin"), QStringLiteral("port FreeDialogs")}));
    EXPECT_TRUE(dm.session().usersPresent);
    EXPECT_FALSE(dm.session().settingsIncomplete);
    EXPECT_TRUE(dm.IBDBORVI().isConnected());
    EXPECT_TRUE(dm.IB_TRORVI().isActive());
}

} // namespace
