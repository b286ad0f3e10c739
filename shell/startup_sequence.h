#pragma once
// What happens between launching the program and the moment its main window is usable, run by
// the data module's creation: the settings and layout check with its first-run prompts, the
// test of the connection settings with the check tool, both connections, the user-account check
// and the login, the restart prompt and the opening of every dataset. Later in the run the
// connection wizard, the server-password action and the exception handler use the same
// parameter determination and test.
//
// Every step reports through message boxes, the run flags of the session and process exit:
//   122     the check tool is missing
//   125445  the user declines to retry a failed parameter test
//   120     the main connection cannot be opened after the settings step
//   0       the user accepts the restart prompt
// (1012, 125 and 513 come from the user access steps.)

#include "fb/security_service.h"
#include "shell/connect_failure.h"

#include <QString>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace orvi::admin {
class ConnectionWizard;
class ServerPasswordDialog;
} // namespace orvi::admin
namespace orvi::forms {
class WindowHost;
}
namespace orvi::settings {
class SettingsFile;
}
namespace orvi::store {
class TORVI_DM;
class UserAccessPort;
} // namespace orvi::store

class QDialog;
class QWidget;

namespace fb { class AttachmentAhead; }

namespace orvi::shell {

class CheckToolRun;

// What the start-up begins on the settings file's connection settings before the program builds
// its window: the SYSDBA logins of the two connections and the check tool's run (these two once
// the main connection's login has settled), and the server's accounts read on the main
// connection. The sequence takes each up when it comes to it with the same settings (a dialog
// may have changed them); the accounts go to the data module's security service, which takes
// them only while they are fresh.
struct StartupAhead {
    StartupAhead();
    StartupAhead(StartupAhead&&) noexcept;
    StartupAhead& operator=(StartupAhead&&) noexcept;
    ~StartupAhead();

    std::unique_ptr<CheckToolRun> checkTool;
    std::unique_ptr<fb::AttachmentAhead> mainLogin, usersLogin;
    // The server's accounts, read by the main connection's login made ahead.
    std::shared_future<fb::AccountsRead> accounts;
};

class StartupSequence {
public:
    // The main window (through its port) must outlive the sequence: the dialogs kept here are
    // its children.
    StartupSequence(store::TORVI_DM& dm, settings::SettingsFile& settings, store::UserAccessPort& users,
                    forms::WindowHost& mainWindow);
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    // The whole start-up: both connections closed and unnamed, the generic dataset events,
    // InitialChecks, SetAndTestDatabaseParameters, SettingsAvailable, the step given to
    // beforeDatasetsOpen, MakeConnection. An error that escapes a step ends the sequence there
    // and goes to the application's exception handler; the program then goes on with what was
    // opened so far (the step before the datasets still runs).
    void DataModuleCreate();

    // A step of the window's (making its cards) that needs nothing before the login and must
    // come before the datasets open: run once by DataModuleCreate, after the login.
    void beforeDatasetsOpen(std::function<void()> step) { beforeDatasets_ = std::move(step); }

    // The settings file and the layout file: asks for what is missing, in this order: the
    // administrator password, the server password (with its message), the connection wizard
    // (from its welcome page), the invoice design (AC_DesignInvoice). The dialogs it creates are
    // freed again, also after an error.
    void InitialChecks();

    // Re-reads the connection settings with their defaults (server "LOCALHOST", the factory
    // SYSDBA password, program folder + "ORVI.FDB"); warns when the SYSDBA password is the
    // factory default; marks the settings incomplete when one of them is empty.
    void DetermineDatabaseParameters();

    // Proves the settings with the check tool and opens IBDBORVI as SYSDBA. Does nothing when
    // IBDBORVI is open already. When the test fails:
    //   - because the server does not answer or the database file is not found: says so, and
    //     shows the connection wizard from its welcome page; when the wizard did not set things
    //     right, asks whether to retry (No: exit 125445; Yes: a new round). Asked by the wizard's
    //     own computer page, it only says so: the wizard stays on that page.
    //   - otherwise (a wrong password, say): asks for administrator mode and the server password,
    //     tests again, then asks whether to retry (No: exit 125445; Yes: server password,
    //     connection wizard and a new round).
    // An error of the final connect is not caught.
    void SetAndTestDatabaseParameters();

    // The check-tool test of the database name set on IBDBORVI with the run's SYSDBA password.
    // When it fails and `failure` is given, that tells whether the cause is one the connection
    // settings mend (the server's codes of the login made ahead on the same settings, when there
    // is one, else the tool's output line).
    bool CheckToolTest(ConnectFailure* failure = nullptr);
    // What was started before the sequence (startAhead): the first CheckToolTest takes the
    // check tool's answer when it tests the same database name with the same password, and
    // otherwise runs the tool anew; each connection's first open takes up its login made ahead
    // when it opens with the same parameters, and logs in itself otherwise; the accounts read
    // ahead are offered to the data module's security service for the user-account check.
    void takeWorkAhead(StartupAhead ahead);

    // (Re)opens IBDBUSERS as SYSDBA; when it does not open, runs the parameter test (and lets
    // the connect error go on).
    void CheckAndSetDBUserSettings();

    // Both connections as SYSDBA, the user table, the user-account check, the no-users branch,
    // the main connection (exit 120 when it cannot be opened) and the login; ends with the
    // restart prompt, also after an error.
    void SettingsAvailable();

    // When a restart is required, asks for it; Yes ends the process with exit code 0.
    void RestartRequiredProc();

    // Whether InitialChecks found SYSDBAPwd missing; the server-password dialog then stores the
    // first password typed into it.
    bool sysdbaPasswordWasMissing() const { return sysdbaPasswordWasMissing_; }

    // The dialogs kept between the steps: created when first needed, freed by the steps that
    // created them. The main window's actions use the same ones.
    admin::ServerPasswordDialog& serverPasswordDialog();
    void freeServerPasswordDialog();
    admin::ConnectionWizard& connectionWizard();
    void freeConnectionWizard();

    store::TORVI_DM& dataModule() { return dm_; }
    settings::SettingsFile& settings() { return settings_; }
    store::UserAccessPort& userAccess() { return users_; }

private:
    QWidget* owner() const;
    void useAdministratorParameters(bool mainConnection);
    // The repair of a server that does not answer or a file not found (SetAndTestDatabaseParameters);
    // false when it left the settings to the connection wizard already on the screen.
    bool repairServerOrPath(ConnectFailure failure);

    store::TORVI_DM& dm_;
    settings::SettingsFile& settings_;
    store::UserAccessPort& users_;
    forms::WindowHost& mainWindow_;
    void runBeforeDatasets();

    bool sysdbaPasswordWasMissing_ = false;
    std::function<void()> beforeDatasets_;
    std::unique_ptr<admin::ServerPasswordDialog> serverPasswordDialog_;
    std::unique_ptr<admin::ConnectionWizard> connectionWizard_;
    StartupAhead ahead_;
};

// Starts the two logins and the check tool on the connection settings as the settings file
// holds them, so that they run while the program builds its window. Nothing when a setting is
// missing (the start-up then asks for it); no check tool run when the tool is not there (the
// start-up reports it).
StartupAhead startAhead(settings::SettingsFile& settings, std::chrono::seconds connectTimeout);

// Shows a dialog modally unless it is showing already (a step reached again from inside that
// dialog does not open it a second time). Returns the dialog's result, Rejected when not shown.
int showModalOnce(QDialog& dialog);

} // namespace orvi::shell
