#pragma once

#include <QString>

namespace orvi::store {

// Who is working and in which mode, for the whole run.
struct Session {
    bool administratorMode = false;   // unlocked with the application administrator password
    QString userName;                 // the logged-in user; empty until the login succeeds
    int userAdminFlag = 0;            // USR_ADMIN of that user: 1 administrator, 0 ordinary

    bool isAdministratorUser() const { return userAdminFlag == 1; }
};

} // namespace orvi::store
