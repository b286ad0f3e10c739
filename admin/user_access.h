#pragma once

#include "store/user_access_port.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace orvi::settings { class SettingsFile; }
namespace orvi::store { class TORVI_DM; }

namespace orvi::admin {

class AdminPasswordDialog;
class LoginDialog;
class UserWizard;

// Administrator mode, the reconciliation of application users with server accounts and the
// login. Application users are rows of TBL_USR and accounts of the server under the same name;
// the main connection runs under the logged-in user's account with the role YONETICI (USR_ADMIN
// 1) or KULLANICI (USR_ADMIN 0).
class UserAccess : public store::UserAccessPort {
public:
    // `mainWindow` owns the questions and carries the administration tab; `rereadSettings`
    // re-reads the connection settings (the user wizard does it when it opens).
    UserAccess(store::TORVI_DM& dm, settings::SettingsFile& settings, std::function<QWidget*()> mainWindow,
               std::function<void()> rereadSettings);
    ~UserAccess() override;

    void SetAdminPwdFirstTime() override;
    void BecomeAdmin() override;
    void CheckAndCorrectUserDiscrepancies() override;
    void NoUsersBranch() override;
    void DoLogin() override;
    void FreeDialogs() override;

    // AC_Become_Admin: leaves administrator mode when it is on, otherwise asks for it. Returns the
    // action's new caption ("Yönetici Ol" / "Yönetici Olmayı Bırak"), empty when unchanged.
    QString toggleAdministratorMode() override;
    // AC_Users: the user wizard with the users dataset editable while it is open; needs
    // administrator mode (asked for when off).
    void runUsersAction() override;
    // Asks for administrator mode when it is off (with its message); true when it is on.
    bool requireAdministratorMode();

    // The password given to accounts and rows that the reconciliation creates: the settings key
    // InitialUserPassword, "7093" when absent. The reconciliation (CheckAndCorrectUserDiscrepancies)
    // creates and grants nothing until the administrator password has been shown in this run:
    // after "Evet" it asks for administrator mode when it is off, and a wrong password leaves
    // everything as it was.
    QString initialPassword() const;

    // The two name lists of the reconciliation, in order: server accounts missing in the table,
    // table users missing on the server. Names match without regard to case; SYSDBA (exactly)
    // is no application user. Nothing is compared when the server has only one account.
    static std::pair<QStringList, QStringList> discrepancies(const QStringList& serverAccounts,
                                                             const QStringList& tableUsers);

private:
    struct AfterUserWizard;
    bool mayCreateAccounts(const QString& initialPassword);
    void askForAdministratorPassword();
    void afterAdministratorPrompt();
    UserWizard& userWizard();
    void showUserWizardFromWelcome();
    void makeUsersReadOnly();

    store::TORVI_DM& dm_;
    settings::SettingsFile& settings_;
    std::function<QWidget*()> mainWindow_;
    std::function<void()> rereadSettings_;
    std::unique_ptr<AdminPasswordDialog> adminDialog_;
    std::unique_ptr<UserWizard> userWizard_;
};

} // namespace orvi::admin
