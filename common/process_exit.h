#pragma once
// Ending the process with an exit code. The program's fatal paths end at once, without
// committing or saving anything; tests replace the ending with an exception they can catch.

#include <stdexcept>

namespace orvi {

// Every code the program ends itself with. POSIX passes on only the low 8 bits (125445 arrives
// as 5, 1012 as 244, 513 as 1); the program still asks for the full number.
enum class ExitCode : int {
    RestartAccepted = 0,                  // the user accepted the restart prompt
    StoppedBySignal = 0,                  // SIGTERM, SIGINT or SIGHUP ended the start-up
    ClientLibraryMissing = 110,           // the database client library cannot be loaded
    TransactionLost = 110,                // the server says the transaction is gone
    UserEndedAfterError = 115,            // the user chose to end after an unexpected error
    NoConnection = 120,                   // the main connection cannot be opened after the settings
                                          // step, or credential recovery got no administrator mode
    CheckToolMissing = 122,               // the check tool is not beside the program
    SettingsFileUnusable = 123,           // the settings file or the invoice layout file cannot be
                                          // read or written (a folder of its name, no permission)
    NoUsersNoAdministrator = 125,         // no users exist and no administrator password was given
    NobodyLoggedIn = 513,
    AdministratorPasswordCancelled = 1012,  // the first-time administrator password was not given
    ParameterTestDeclined = 125445,       // the connection test failed and the user declined to retry
};

[[noreturn]] void exitProcess(ExitCode code);

// Thrown by exitProcess while tests have installed the throwing handler. Not an orvi::Error:
// it stands for the process ending, and every error handling lets it pass.
struct ExitRequested : std::runtime_error {
    explicit ExitRequested(int c) : std::runtime_error("exit requested"), code(c) {}
    int code;
};

// Tests: make exitProcess throw ExitRequested instead of ending the process (true) or end it
// again (false).
void setExitThrows(bool throws);

} // namespace orvi
