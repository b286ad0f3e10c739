#pragma once

#include "shell/exception_handler.h"
#include "store/data_module_ports.h"

#include <QDateTime>
#include <QLocale>
#include <QMainWindow>

class QAction;
class QLabel;
class QTimer;

namespace orvi::shell {

class SettingsFile;
class StartupSequence;

inline const QString mainWindowCaption = QStringLiteral("ORVI 2021 - Ultimate Edition");

// The main window (TfrmMain, frmMain). It lives for the whole run: created hidden before the data
// module, shown once the start-up is over.
//
//   - Its actions (ActionListMain) run by object name; the menu "Yonetim" points at them.
//   - Its first show fills the welcome page, restores the placement kept in the settings file
//     and starts the status-bar clock; asking it to close saves the placement.
//   - Enter moves the focus to the next control, as Tab does.
//   - It is what the data module and the exception handler ask for a page, an action or the
//     window that owns their questions.
class TfrmMain : public QMainWindow, public store::MainWindowPort, public ExceptionHandlerHooks {
    Q_OBJECT
public:
    // The settings file is the window's storage (section frmMain).
    explicit TfrmMain(SettingsFile& settings, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Joins the window to the start-up sequence and through it to the data module and the user
    // access. Until then the actions that need them do nothing.
    void attach(StartupSequence& startup) { startup_ = &startup; }

    // ---- store::MainWindowPort
    // The tabs and cards come with the record pages; until then there is no page to show.
    void showPage(const QString& mainPage, const QString& subPage) override;
    // Triggers the action with this object name; an unknown name does nothing (with a warning).
    void executeAction(const QString& action) override;
    QWidget* window() override { return this; }

    // ---- ExceptionHandlerHooks
    QWidget* mainWindow() override { return this; }
    void runConnectionWizardAction() override;
    void runServerPasswordAction() override;
    void runUsersAction() override;
    bool administratorMode() override;
    void becomeAdmin() override;
    QString sysdbaPassword() override;
    void determineDatabaseParameters() override;
    void setAndTestDatabaseParameters() override;

    // ---- actions
    // The connection wizard from its computer page; afterwards the settings are re-read and
    // tested. Does nothing while the wizard is open already.
    void AC_ConnectionWizardExecute();
    void AC_Server_PwdExecute();
    // Leaves administrator mode, or asks for it; the caption follows what the action did.
    void AC_Become_AdminExecute();
    // The user wizard, for administrators only.
    void AC_UsersExecute();
    void AC_DesignInvoiceExecute();

    // ---- clock
    void JvTimerMainTimer();
    // "Tarih ve Saat: " followed by the date in the locale's short format and the time with
    // hours, minutes and seconds.
    static QString clockText(const QDateTime& moment, const QLocale& locale = QLocale());

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormCloseQuery();
    void buildActions();
    void buildWelcomePage();

    SettingsFile& settings_;
    StartupSequence* startup_ = nullptr;
    QLabel* clockPanel_;
    QTimer* timer_;
    bool shownOnce_ = false;
};

} // namespace orvi::shell
