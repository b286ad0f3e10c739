#pragma once
// A program as main() builds it — settings file, hidden main window, data module, start-up
// sequence, the print-out module that routes the invoice design entry, and the application-wide
// exception handler — in a program folder of its own, with
// the check tool the test chooses and a user access that records what the start-up asked of it.
// Everything the program asks (message boxes, dialogs, user access, check tool runs) is written
// to one trace, in order.

#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "invoicing/design_invoice.h"
#include "printout/printout_module.h"
#include "settings/settings_file.h"
#include "shell/application_title.h"
#include "shell/exception_handler.h"
#include "shell/main_window.h"
#include "shell/startup_sequence.h"
#include "store/data_module.h"
#include "store/user_access_port.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_database.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

class QDialog;

namespace orvi::test {

// What the program asked, in order: "message <first line of the text>", "dialog <object name>",
// "port <user access call>", "tool <database name given to the check tool>".
class Trace {
public:
    explicit Trace(QString toolLog) : toolLog_(std::move(toolLog)) {}
    void add(const QString& event);
    QStringList events();

private:
    void pullToolRuns();
    QString toolLog_;
    qint64 consumed_ = 0;
    QStringList events_;
};

// A temporary program folder: the settings file, the layout file and the check tool live here.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(QStringLiteral("ORVI2021.ini")); }
    QString toolLog() const { return path(QStringLiteral("tool.log")); }

    // The real check tool (a copy in this folder, so that it reads this folder's settings file),
    // behind a wrapper that writes "tool <argument>" to the tool log.
    void installRealCheckTool() const;
    // A check tool made of this shell script body.
    void installFakeCheckTool(const QByteArray& body) const;

    void writeFile(const QString& name, const QByteArray& text) const;
    QByteArray readFile(const QString& name) const;
    // The 56 keys of the layout file, all with a value, except those named.
    void writeLayout(const QStringList& leaveOut = {}) const;

private:
    QTemporaryDir dir_;
};

// Records every call in the trace and runs the test's own reaction, when it has one.
class RecordingUserAccess : public store::UserAccessPort {
public:
    explicit RecordingUserAccess(Trace& trace) : trace_(trace) {}
    std::map<QString, std::function<void()>> reactions;  // by call name
    QString toggledCaption;  // what toggleAdministratorMode answers

    void SetAdminPwdFirstTime() override { record(QStringLiteral("SetAdminPwdFirstTime")); }
    void BecomeAdmin() override { record(QStringLiteral("BecomeAdmin")); }
    void CheckAndCorrectUserDiscrepancies() override { record(QStringLiteral("CheckAndCorrectUserDiscrepancies")); }
    void NoUsersBranch() override { record(QStringLiteral("NoUsersBranch")); }
    void DoLogin() override { record(QStringLiteral("DoLogin")); }
    void FreeDialogs() override { record(QStringLiteral("FreeDialogs")); }
    QString toggleAdministratorMode() override
    {
        record(QStringLiteral("toggleAdministratorMode"));
        return toggledCaption;
    }
    void runUsersAction() override { record(QStringLiteral("runUsersAction")); }

private:
    void record(const QString& call);
    Trace& trace_;
};

class StartupFixture : public testing::Test {
protected:
    StartupFixture();
    ~StartupFixture() override;

    // Settings that work against the shared test database: administrator digest, the real SYSDBA
    // password (protected), the local server and the database path, the invoice question off.
    void writeWorkingSettings(const QString& serverName = QStringLiteral("localhost"));
    QByteArray workingSettingsText(const QString& serverName = QStringLiteral("localhost")) const;

    // The exit code the program asked for while running `step`; -1 when it did not end.
    static int exitCodeOf(const std::function<void()>& step);

    QString databasePath() const { return sharedDatabase().path(); }
    QString databaseName(const QString& server = QStringLiteral("LOCALHOST")) const
    {
        return server + QLatin1Char(':') + databasePath();
    }

    // The dialog steps of a person: type into a box (one key at a time), press a button.
    static void type(QDialog& dialog, const char* box, const QString& text);
    static void click(QDialog& dialog, const char* button);

    ProgramFolder folder;
    Trace trace{folder.toolLog()};
    ScriptedDialogs dialogs;
    RecordingUserAccess users{trace};
    settings::SettingsFile settings{folder.settingsPath()};
    shell::TfrmMain mainWindow{settings};
    store::TORVI_DM dm{orvi::test::dialogQuestions(), {.mainWindow = &mainWindow}};
    shell::StartupSequence startup{dm, settings, users, mainWindow};
    printout::PrintoutModule printout{
        mainWindow, dm, settings,
        {.askToDesign = [this] { return invoicing::AC_DesignInvoiceExecute(settings, &mainWindow); },
         .applicationTitle = shell::applicationTitle}};
    shell::ApplicationEventsORVI applicationEvents{mainWindow};

private:
    class TracingPresenter;
    std::unique_ptr<DialogPresenter> scriptedPresenter_;
};

} // namespace orvi::test
