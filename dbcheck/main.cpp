// Sondar: tells whether a Firebird database opens with the server administrator's password.
// Usage: Sondar "<server>:<database path>"   (the password is read from standard input)
#include "dbcheck/sondar.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the program folder, where the settings file lies
    const QString databaseName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    orvi::dbcheck::checkDatabase(databaseName, std::cin, std::cout, orvi::dbcheck::configuredConnectTimeout());
    // All is said and the connection is closed. Ending here skips the unloading of the database
    // client library, which sleeps some 50 ms while its threads stop; the program waits for this
    // process to end at every start.
    std::cout.flush();
    std::_Exit(0);
}
