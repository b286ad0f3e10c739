#pragma once
// Administrator mode, the user-account check and the login, as the start-up and the main
// window call them.

#include <QString>

namespace orvi::store {

class UserAccessPort {
public:
    virtual ~UserAccessPort() = default;
    // Creates the administrator password; ends the process (1012) when none is given.
    virtual void SetAdminPwdFirstTime() = 0;
    // Asks for the administrator password and switches administrator mode on or off.
    virtual void BecomeAdmin() = 0;
    // Reconciles the user table with the server's accounts.
    virtual void CheckAndCorrectUserDiscrepancies() = 0;
    // The start-up branch taken when the user table is empty (user wizard, or exit 125).
    virtual void NoUsersBranch() = 0;
    // Shows the login; ends the process (513) when nobody logs in.
    virtual void DoLogin() = 0;
    // Frees the dialogs the steps above keep between calls.
    virtual void FreeDialogs() = 0;

    // The main window's AC_Become_Admin: leaves administrator mode when it is on, otherwise asks
    // for it. Returns the action's new caption, or an empty text when it stays as it was.
    virtual QString toggleAdministratorMode() = 0;
    // The main window's AC_Users: the user wizard, for administrators only.
    virtual void runUsersAction() = 0;
};

} // namespace orvi::store
