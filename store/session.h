#pragma once

#include "store/connection_settings.h"

#include <QString>

namespace orvi::store {

// The run state that many parts of the program read: who works, in which mode, and the flags
// of the start-up. One instance, held by the data module, for the whole run.
struct Session {
    // ---- administrator mode
    bool administratorMode = false;   // unlocked with the application administrator password
    QString adminModePassword;        // the stored digest while administrator mode may be left
    QString storedAdminDigest;        // AdminPwdforApp as read at start-up or created in this run
    bool firstRun = false;            // the settings file did not exist at start-up
    bool adminPasswordMissing = false;  // AdminPwdforApp was missing at start-up (never cleared)
    bool adminPasswordCreated = false;  // the administrator password was created in this run

    // ---- the logged-in user
    QString userName;                 // empty until the login succeeds
    int userAdminFlag = 0;            // USR_ADMIN of that user: 1 administrator, 0 ordinary
    bool isAdministratorUser() const { return userAdminFlag == 1; }

    // ---- connection and start-up
    ConnectionSettings connection;
    bool settingsIncomplete = false;  // a connection setting was empty
    bool parameterTest = false;       // a failed parameter test is being repaired
    bool usersPresent = false;        // the user table has rows
    bool restartRequired = false;     // RestartRequired: only ever goes from false to true
};

} // namespace orvi::store
