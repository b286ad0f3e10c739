#include "shell/startup_sequence.h"

#include "admin/connection_wizard.h"
#include "admin/restart_prompt.h"
#include "admin/server_password_dialog.h"
#include "common/process_exit.h"
#include "common/program_folder.h"
#include "common/secret_protection.h"
#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "fb/attachment_ahead.h"
#include "fb/connection.h"
#include "fb/connection_limits.h"
#include "fb/errors.h"
#include "fb/security_service.h"
#include "fb/statement.h"
#include "forms/window_host.h"
#include "settings/factory_sysdba_password.h"
#include "settings/layout_file_check.h"
#include "settings/settings_file.h"
#include "shell/check_tool.h"
#include "shell/connect_failure.h"
#include "store/data_module.h"
#include "store/dataset_factory.h"
#include "store/user_access_port.h"

#include <QDialog>
#include <QFileInfo>

#include <utility>

namespace orvi::shell {

using settings::SettingsFile;
using settings::factorySysdbaPassword;
using settings::layoutFilePath;
using settings::missingLayoutKeys;
namespace {

const QString defaultServerName = QStringLiteral("LOCALHOST");
const QString retryQuestion = QStringLiteral("Tekrar denemek ister misiniz?");
const QString defaultDatabaseFile = QStringLiteral("ORVI.FDB");

// Frees a kept dialog; one that is still showing (its modal loop further up the stack) is freed
// once that loop has ended.
template <typename Dialog>
void release(std::unique_ptr<Dialog>& dialog)
{
    if (dialog && dialog->isVisible())
        dialog.release()->deleteLater();
    else
        dialog.reset();
}

// SYSDBAPwd in plain form. A protected value that cannot be opened here (written on another
// machine, or its key is gone) reads as empty: the password has to be given again.
std::optional<QString> readSysdbaPassword(SettingsFile& settings)
{
    try {
        return settings.sysdbaPassword();
    } catch (const SecretProtectionError&) {
        return QString();
    }
}

bool missing(const std::optional<QString>& value) { return !value || value->isEmpty(); }

// The connection settings as the settings file holds them, read without defaults so that a
// missing key is noticed; ServerNmV alone falls back to the local server. An empty value counts
// as missing.
struct StoredConnection {
    std::optional<QString> serverName, sysdbaPassword, databasePath;

    bool complete() const { return !missing(serverName) && !missing(sysdbaPassword) && !missing(databasePath); }
    store::ConnectionSettings values() const
    {
        return {serverName.value_or(QString()), sysdbaPassword.value_or(QString()), databasePath.value_or(QString())};
    }
};

StoredConnection readStoredConnection(SettingsFile& settings)
{
    return {settings.value(settings::ServerNmV, defaultServerName), readSysdbaPassword(settings),
            settings.value(settings::FilePthandNmV)};
}

} // namespace

StartupAhead::StartupAhead() = default;
StartupAhead::StartupAhead(StartupAhead&&) noexcept = default;
StartupAhead& StartupAhead::operator=(StartupAhead&&) noexcept = default;
StartupAhead::~StartupAhead() = default;

StartupAhead startAhead(SettingsFile& settings, std::chrono::seconds connectTimeout)
{
    StartupAhead ahead;
    const StoredConnection stored = readStoredConnection(settings);
    if (!stored.complete())
        return ahead;
    const store::ConnectionSettings c = stored.values();
    // Both connections log in as SYSDBA on the same database (useAdministratorParameters). The
    // main connection's login comes first: on a database the server has not opened yet, logins
    // that reach it together all wait but one, about a second. The check tool and the user
    // connection start once it has settled, the tool whatever its outcome (the tool is the proof
    // the start-up goes by), the user connection only after a login that succeeded.
    const fb::Credentials sysdba = fb::serverAdministrator(c.sysdbaPassword);
    // The user-account check compares the server's accounts with the user table right after
    // the logins: the main connection reads the accounts, and the server loads what the user
    // table's statement needs on the user connection, meanwhile.
    auto accounts = std::make_shared<std::promise<fb::AccountsRead>>();
    ahead.accounts = accounts->get_future().share();
    ahead.mainLogin = std::make_unique<fb::AttachmentAhead>(
        c.connectionString(), sysdba, connectTimeout, std::shared_future<bool>(),
        [accounts](fb::Connection& main) { accounts->set_value(fb::SecurityService::readAccounts(main)); });
    const std::shared_future<bool> mainLoggedIn = ahead.mainLogin->settled();
    if (QFileInfo::exists(checkToolPath()))
        ahead.checkTool =
            std::make_unique<CheckToolRun>(c.connectionString(), c.sysdbaPassword, connectTimeout, mainLoggedIn);
    const QString userTableSelect = store::statementsFor(*store::findDatasetDef(u"IBDataSetUsers")).select;
    ahead.usersLogin = std::make_unique<fb::AttachmentAhead>(
        c.connectionString(), sysdba, connectTimeout, mainLoggedIn,
        [userTableSelect](fb::Connection& users) { fb::Statement(users, userTableSelect).prepare(); });
    return ahead;
}

int showModalOnce(QDialog& dialog)
{
    if (dialog.isVisible())
        return QDialog::Rejected;
    return execDialog(dialog);
}

StartupSequence::StartupSequence(store::TORVI_DM& dm, settings::SettingsFile& settings, store::UserAccessPort& users,
                                 forms::WindowHost& mainWindow)
    : dm_(dm), settings_(settings), users_(users), mainWindow_(mainWindow)
{
}

StartupSequence::~StartupSequence() = default;

QWidget* StartupSequence::owner() const { return mainWindow_.window(); }

void StartupSequence::useAdministratorParameters(bool mainConnection)
{
    fb::Connection& c = mainConnection ? dm_.IBDBORVI() : dm_.IBDBUSERS();
    c.setCredentials(fb::serverAdministrator(dm_.session().connection.sysdbaPassword));
    c.setDatabaseName(dm_.session().connection.connectionString());
}

// ---- dialogs kept between the steps -----------------------------------------------------------

admin::ServerPasswordDialog& StartupSequence::serverPasswordDialog()
{
    if (!serverPasswordDialog_)
        serverPasswordDialog_ = std::make_unique<admin::ServerPasswordDialog>(
            dm_.session(), settings_, [this] { return sysdbaPasswordWasMissing_; }, owner());
    return *serverPasswordDialog_;
}

void StartupSequence::freeServerPasswordDialog() { release(serverPasswordDialog_); }

admin::ConnectionWizard& StartupSequence::connectionWizard()
{
    if (!connectionWizard_)
        connectionWizard_ = std::make_unique<admin::ConnectionWizard>(
            dm_.session(), settings_,
            admin::ConnectionWizard::Hooks{[this] { DetermineDatabaseParameters(); },
                                           [this] {
                                               SetAndTestDatabaseParameters();
                                               return dm_.IBDBORVI().isConnected();
                                           }},
            owner());
    return *connectionWizard_;
}

void StartupSequence::freeConnectionWizard() { release(connectionWizard_); }

// ---- the sequence -----------------------------------------------------------------------------

void StartupSequence::DataModuleCreate()
{
    try {
        // The name lists of the user-account check belong to the user access; the program
        // folder is determined when it is first asked for.
        for (fb::Connection* c : {&dm_.IBDBORVI(), &dm_.IBDBUSERS()}) {
            c->close();
            c->setDatabaseName(QString());
        }
        // The generic dataset events were assigned when the data module was made.
        InitialChecks();
        SetAndTestDatabaseParameters();
        SettingsAvailable();
        runBeforeDatasets();
        dm_.MakeConnection();
    } catch (const ExitRequested&) {
        throw;
    } catch (...) {
        reportUnhandled(std::current_exception());
        // The program goes on with what was opened so far; the window still gets its cards.
        try {
            runBeforeDatasets();
        } catch (const ExitRequested&) {
            throw;
        } catch (...) {
            reportUnhandled(std::current_exception());
        }
    }
}

void StartupSequence::runBeforeDatasets()
{
    if (const std::function<void()> step = std::exchange(beforeDatasets_, {}))
        step();
}

void StartupSequence::InitialChecks()
{
    store::Session& session = dm_.session();
    withCleanup(
        [&] {
            connectionWizard();
            serverPasswordDialog();
            // The administrator-password dialog is the user access's own.

            if (!settings_.exists()) {
                session.firstRun = true;
                session.adminPasswordMissing = false;
            }

            const std::optional<QString> adminDigest = settings_.value(settings::AdminPwdforApp);
            const StoredConnection stored = readStoredConnection(settings_);
            session.storedAdminDigest = adminDigest.value_or(QString());
            session.adminModePassword = session.storedAdminDigest;
            session.connection = stored.values();
            sysdbaPasswordWasMissing_ = missing(stored.sysdbaPassword);

            const bool layoutIncomplete = !missingLayoutKeys(layoutFilePath()).isEmpty();

            if (missing(adminDigest)) {
                session.firstRun = false;
                session.adminPasswordMissing = true;
                showMessage(captionWarning,
                            QStringLiteral("Uygulama şifreniz yoktur!....\r\n(Bir kereye mahsus) uygulama şifresini "
                                           "tanımlamak üzere uygulama şifresini giriniz!..."),
                            MessageIcon::Information, MessageButtons::Ok, owner());
                users_.SetAdminPwdFirstTime();
            }

            if (!stored.complete()) {
                session.firstRun = false;
                dm_.IBDBORVI().close();
                if (missing(stored.sysdbaPassword)) {
                    showMessage(captionWarning,
                                QStringLiteral("Veritabanı bilgileri yoktur!...\r\nLütfen veritabanı bilgilerini "
                                               "giriniz\r\n\r\n(Eğer önceden değiştirmediyseniz varsayılan veritabanı "
                                               "admin şifresi \"%1\"dir.")
                                    .arg(factorySysdbaPassword()),
                                MessageIcon::Error, MessageButtons::Ok, owner());
                    showModalOnce(serverPasswordDialog());
                }
                if (missing(stored.serverName) || missing(stored.databasePath)) {
                    connectionWizard().wizard().setActivePage(admin::ConnectionWizard::welcomePage);
                    showModalOnce(connectionWizard());
                }
                session.settingsIncomplete = false;
            }

            if (layoutIncomplete) {
                const std::optional<QString> dontShow = settings_.value(settings::DontShowInvoiceDialog);
                if (missing(dontShow) || *dontShow == QStringLiteral("0"))
                    mainWindow_.executeAction(QStringLiteral("AC_DesignInvoice"));
            }
        },
        [&] {
            freeConnectionWizard();
            freeServerPasswordDialog();
            session.firstRun = false;
        });
}

void StartupSequence::DetermineDatabaseParameters()
{
    store::Session& session = dm_.session();
    store::ConnectionSettings& c = session.connection;
    const QString factoryPassword = factorySysdbaPassword();
    c.serverName = settings_.value(settings::ServerNmV, defaultServerName);
    c.sysdbaPassword = readSysdbaPassword(settings_).value_or(factoryPassword);
    c.databasePath = settings_.value(settings::FilePthandNmV, programFolder() + defaultDatabaseFile);
    if (c.sysdbaPassword == factoryPassword)
        warn(QStringLiteral("SYSDBA Şifresi \"%1\" ya da boş olarak kalmış. Bu bir güvenlik sorunu yaratabilir.\r\n\r\n"
                            "Lütfen \"Yönetim -> Yönetici Ol\" menüsünü kullanarak yönetici olduktan sonra, "
                            "\"Yönetim -> Kullanıcıları Görüntüle\" menüsünden SYSDBA, şifresini değiştiriniz.\r\n"
                            "Varsayılan şifre \"%1\"dir.")
                 .arg(factoryPassword),
             MessageIcon::None, owner());
    if (c.serverName.isEmpty() || c.sysdbaPassword.isEmpty() || c.databasePath.isEmpty())
        session.settingsIncomplete = true;
}

void StartupSequence::takeWorkAhead(StartupAhead ahead)
{
    ahead_ = std::move(ahead);
    if (ahead_.accounts.valid())
        dm_.IBSSORVI().offerAccountsRead(std::move(ahead_.accounts));
}

bool StartupSequence::CheckToolTest(ConnectFailure* failure)
{
    const QString databaseName = dm_.IBDBORVI().databaseName();
    const QString& password = dm_.session().connection.sysdbaPassword;
    CheckToolAnswer answer;
    // A run started ahead answers the first test, when it tested what this test would. The main
    // connection's login made ahead on the same settings has met the server too, and its error
    // carries the server's codes.
    std::unique_ptr<CheckToolRun> ahead = std::move(ahead_.checkTool);
    if (ahead && ahead->isFor(databaseName, password)) {
        const fb::AttachmentAhead* login =
            ahead_.mainLogin && ahead_.mainLogin->isFor(databaseName, fb::serverAdministrator(password))
                ? ahead_.mainLogin.get()
                : nullptr;
        const auto saidAhead = [login]() -> std::optional<fb::EIBInterBaseError> {
            return login ? login->failure() : std::nullopt;
        };
        // A server that did not answer that login within the connect time-out will not answer the
        // tool, which was given its password up to a second later: the rest of its wait is not
        // waited for.
        answer = ahead->answer([&saidAhead] {
            const std::optional<fb::EIBInterBaseError> said = saidAhead();
            return said && connectFailureOf(*said) == ConnectFailure::ServerUnreachable;
        });
        if (const std::optional<fb::EIBInterBaseError> said = saidAhead(); !answer.accepted && said) {
            if (failure)
                *failure = connectFailureOf(*said);
            return false;
        }
    } else {
        answer = runCheckTool(databaseName, password, fb::defaultConnectionLimits().connect);
    }
    if (!answer.accepted && failure)
        *failure = connectFailureOfToolOutput(answer.output);
    return answer.accepted;
}

void StartupSequence::SetAndTestDatabaseParameters()
{
    store::Session& session = dm_.session();
    fb::Connection& main = dm_.IBDBORVI();
    withCleanup(
        [&] {
            serverPasswordDialog();
            connectionWizard();
            if (main.isConnected())
                return;
            useAdministratorParameters(true);
            ConnectFailure failure = ConnectFailure::Other;
            if (!CheckToolTest(&failure)) {
                session.parameterTest = true;
                if (failure != ConnectFailure::Other) {
                    if (!repairServerOrPath(failure))
                        return;
                } else {
                    if (!session.administratorMode) {
                        showMessage(captionWarning,
                                    QStringLiteral("Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici "
                                                   "şifresini giriniz!..."),
                                    MessageIcon::Information, MessageButtons::Ok, owner());
                        users_.BecomeAdmin();
                        if (session.administratorMode)
                            showModalOnce(serverPasswordDialog());
                    }
                    if (!CheckToolTest()) {
                        if (!askYesNo(retryQuestion, owner()))
                            exitProcess(ExitCode::ParameterTestDeclined);
                        if (!session.connection.sysdbaPassword.isEmpty())
                            serverPasswordDialog().setPassword(session.connection.sysdbaPassword);
                        showModalOnce(serverPasswordDialog());
                        showModalOnce(connectionWizard());
                        SetAndTestDatabaseParameters();
                    }
                }
            }
            if (!main.isConnected()) {
                // The dialogs may have changed the settings.
                useAdministratorParameters(true);
                main.offerAttachment(std::move(ahead_.mainLogin));
                main.open();
            }
        },
        [&] {
            freeServerPasswordDialog();
            session.parameterTest = false;
        });
}

bool StartupSequence::repairServerOrPath(ConnectFailure failure)
{
    // No password mends a server that does not answer or a file that is not where the settings
    // say: the user is told which, and the connection wizard (from its welcome page, as the
    // start-up shows it) is where to put it right.
    warn(connectFailureText(failure), MessageIcon::None, owner());
    admin::ConnectionWizard& wizard = connectionWizard();
    if (wizard.isVisible())
        return false;  // its computer page asked: the wizard stays there for another try
    wizard.wizard().setActivePage(admin::ConnectionWizard::welcomePage);
    showModalOnce(wizard);
    // Leaving the computer page tested what was given there, and opened the main connection
    // when it held.
    if (dm_.IBDBORVI().isConnected())
        return true;
    if (!askYesNo(retryQuestion, owner()))
        exitProcess(ExitCode::ParameterTestDeclined);
    SetAndTestDatabaseParameters();
    return true;
}

void StartupSequence::CheckAndSetDBUserSettings()
{
    dm_.session().parameterTest = false;
    fb::Connection& users = dm_.IBDBUSERS();
    users.close();
    useAdministratorParameters(false);
    users.offerAttachment(std::move(ahead_.usersLogin));
    withCleanup([&] { users.open(); },
                [&] {
                    if (users.isConnected())
                        users.transaction().ensureActive();
                    else
                        SetAndTestDatabaseParameters();
                });
}

void StartupSequence::SettingsAvailable()
{
    store::Session& session = dm_.session();
    fb::Connection& main = dm_.IBDBORVI();
    fb::Connection& users = dm_.IBDBUSERS();
    withCleanup(
        [&] {
            connectionWizard();
            serverPasswordDialog();
            // The user wizard is the user access's own.
            // Both connections are closed and opened again as the same account; their
            // attachments are kept meanwhile and taken up again when nothing changed them (a new
            // transaction each, no new login). A password or a path given in between makes a
            // new login.
            main.closeKeepingAttachment();
            if (session.settingsIncomplete)
                showModalOnce(serverPasswordDialog());
            session.settingsIncomplete = false;

            CheckAndSetDBUserSettings();

            main.closeKeepingAttachment();
            useAdministratorParameters(true);
            main.open();
            main.transaction().ensureActive();

            users.closeKeepingAttachment();
            useAdministratorParameters(false);
            users.open();
            users.transaction().ensureActive();

            data::Dataset& userTable = dm_.dataset(u"IBDataSetUsers");
            userTable.reopen();
            userTable.fetchAll();
            session.usersPresent = userTable.fetchedCount() > 0;

            users_.CheckAndCorrectUserDiscrepancies();
            if (!session.usersPresent)
                users_.NoUsersBranch();

            // Open in the normal case; the user wizard may have closed it. A connection that
            // cannot be opened is told by the message below, which ends the program.
            try {
                main.open();
            } catch (const fb::Error&) {
            }
            if (!main.isConnected()) {
                warn(QStringLiteral("Bağlantı kurulamadı!..."), MessageIcon::None, owner());
                exitProcess(ExitCode::NoConnection);
            }
            users_.DoLogin();
        },
        [&] {
            users_.FreeDialogs();
            freeServerPasswordDialog();
            freeConnectionWizard();
            RestartRequiredProc();
        });
}

void StartupSequence::RestartRequiredProc() { admin::RestartRequiredProc(dm_.session(), owner()); }

} // namespace orvi::shell
