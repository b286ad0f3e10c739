// Sondar: tells whether a Firebird database opens with the server administrator's password.
// Usage: Sondar "<server>:<database path>"   (the password is read from standard input)
#include "dbcheck/sondar.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the program folder, where the settings file lies
    const QString databaseName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    orvi::dbcheck::checkDatabase(databaseName, std::cin, std::cout, orvi::dbcheck::configuredConnectTimeout());
    return 0;
}
