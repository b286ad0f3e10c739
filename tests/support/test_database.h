#pragma once

#include "fb/connection.h"

#include <QString>
#include <memory>

namespace orvi::test {

// The SYSDBA password of the local server, read from the file the set-up writes
// (.local/sysdba.password in the source tree). Throws when the file is missing.
QString sysdbaPassword();

// A fresh database made from db/orvi2021.sql on the local server, dropped when destroyed.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& path() const { return path_; }                    // file path on the server
    QString connectionString() const { return QStringLiteral("localhost:") + path_; }

    // An open connection with the WIN1254 character set; role may be empty.
    std::unique_ptr<fb::Connection> connect(const QString& user, const QString& password,
                                            const QString& role = QString()) const;
    std::unique_ptr<fb::Connection> connectAsSysdba() const;

private:
    QString path_;
};

struct IsqlRun {
    int exitCode = -1;
    QString output;
};

// Runs a script of the source tree (e.g. "db/upgrade_rights.sql") on the database as an
// administrator would: isql as SYSDBA, the password in its environment, started from another
// folder than the script's.
IsqlRun runIsqlScript(const TestDatabase& db, const QString& script);

// One database per test program, made on first use and dropped by dropSharedDatabase(), which
// the test main calls after the tests (the client library cannot attach during process exit).
TestDatabase& sharedDatabase();
void dropSharedDatabase();

} // namespace orvi::test
