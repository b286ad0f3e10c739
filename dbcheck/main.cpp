// Sondar: tells whether a Firebird database opens with the server administrator's password.
// Usage: Sondar "<server>:<database path>"   (the password is read from standard input)
#include "dbcheck/sondar.h"

#include <iostream>

int main(int argc, char** argv)
{
    const QString databaseName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    orvi::dbcheck::checkDatabase(databaseName, std::cin, std::cout);
    return 0;
}
