#pragma once

#include "controls/wizard.h"

#include <functional>

class QLineEdit;

namespace orvi::settings { class SettingsFile; }
namespace orvi::store { struct Session; }

namespace orvi::admin {

// The connection wizard (TfrmConnectionWizard): the server and the database file, and — in
// administrator mode — a new password for the server's administrator account.
//
//   welcome page  -> computer page (server name, database file) -> password page -> last page
//
//   - Showing the wizard re-reads the connection settings and fills the boxes from them.
//   - Every change typed into the server box goes at once to ServerNmV and to the run's settings.
//   - Leaving the computer page (either way) needs a server name and a path; it stores them and
//     tests them (the caller's parameter test), else the wizard stays on the page. It stays there
//     too when the test says the settings still do not hold (the caller told the user why).
//   - The password page is passed over unless administrator mode is on when the welcome page is
//     left. Leaving it with a new password asks for confirmation; only Yes changes the account's
//     password on the server, then in the run's settings and in SYSDBAPwd. A new password with a
//     character outside Windows-1254 is refused with its message before the question; the box
//     gets the current password back and the wizard stays on the page.
class ConnectionWizard : public controls::WizardDialog {
    Q_OBJECT
public:
    // What the wizard has done by the program's connection logic.
    struct Hooks {
        std::function<void()> determineDatabaseParameters;   // re-reads the settings (on show)
        // Tests them (leaving the computer page); false when they do not hold.
        std::function<bool()> setAndTestDatabaseParameters;
    };

    // `serverAccount` is the server account whose password the password page changes: the
    // server's administrator, SYSDBA. The change is made logged in as SYSDBA with the run's
    // SYSDBA password.
    ConnectionWizard(store::Session& session, settings::SettingsFile& settings, Hooks hooks, QWidget* parent = nullptr,
                     QString serverAccount = QStringLiteral("SYSDBA"));

    // Page names.
    static const QString welcomePage;   // JvWizardWelcomePageORVI
    static const QString computerPage;  // JvWizardInteriorPageComputer
    static const QString passwordPage;  // JvWizardInteriorPagePwd
    static const QString lastPage;      // JvWizardWelcomePageSon

    void BtnSecClick();       // "Bilgisayarı Seç": the computer browser
    void BtnSecDosyaClick();  // "Dosya Seç": the file-open dialog

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool leaveWelcomePage();
    void enterComputerPage();
    bool leaveComputerPage();
    bool leavePasswordPage();
    void serverNameTyped(const QString& text);
    QWidget* messageOwner();
    void changeServerPassword(const QString& newPassword);

    store::Session& session_;
    settings::SettingsFile& settings_;
    Hooks hooks_;
    QString serverAccount_;
    QLineEdit* server_;
    QLineEdit* path_;
    QLineEdit* sysdbaPassword_;
};

} // namespace orvi::admin
