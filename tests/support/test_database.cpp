/*
 * Makes throwaway databases with the creation script, opens connections to them and drops them
 * when their object goes. A failed creation throws with the script's output, so a constructed
 * object has its database. The shared one lives in a holder that is filled on first use and
 * emptied by an explicit call.
 */
#include "tests/support/test_database.h"
#include "tests/support/source_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace orvi::test {
namespace {

// Where the local server keeps its databases; the server (user firebird) must be able to write.
const char* const databaseDir = "/var/lib/firebird/3.0/data";

} // namespace

QString sysdbaPassword()
{
    // Read once per process. If the lambda throws, the static stays unset and the next call tries
    // again.
    static const QString password = [] {
        QFile file(sourcePath(QStringLiteral(".local/sysdba.password")));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("The SYSDBA password file .local/sysdba.password is missing; "
                                     "run scripts/setup.sh first");
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    return password;
}

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart and the counter the databases within one:
    // the second database of process 4321 is orvi_test_4321_2.fdb.
    path_ = QStringLiteral("%1/orvi_test_%2_%3.fdb")
                .arg(QLatin1String(databaseDir))
                .arg(getpid())
                .arg(++counter);
    QProcess create;
    create.setProcessChannelMode(QProcess::MergedChannels);
    create.start(sourcePath(QStringLiteral("scripts/create-database.sh")), {path_});
    if (!create.waitForFinished(120000) || create.exitStatus() != QProcess::NormalExit ||
        create.exitCode() != 0)
        throw std::runtime_error("Could not create the test database " + path_.toStdString() +
                                 ": " + create.readAll().toStdString());
}

IsqlRun runIsqlScript(const TestDatabase& db, const QString& script)
{
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), sysdbaPassword());
    isql.setProcessEnvironment(env);
    isql.setWorkingDirectory(QStringLiteral("/"));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), sourcePath(script),
                                           db.connectionString()});
    // A run that does not start, crashes or exceeds two minutes gives exit code -1 and no output;
    // a script that ends with an error keeps isql's own code and text.
    if (!isql.waitForFinished(120000) || isql.exitStatus() != QProcess::NormalExit)
        return {};
    return {isql.exitCode(), QString::fromLocal8Bit(isql.readAll())};
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the test program, so a failed connection or drop
    // is swallowed.
    try {
        auto connection = connectAsSysdba();
        connection->dropDatabase();
    } catch (const std::exception&) {
        // A database left behind does no harm; its name is unique to this run.
    }
}

std::unique_ptr<fb::Connection> TestDatabase::connect(const QString& user, const QString& password,
                                                      const QString& role) const
{
    auto connection = std::make_unique<fb::Connection>();
    connection->setDatabaseName(connectionString());
    connection->setCredentials({.user = user, .password = password, .role = role});
    connection->open();
    return connection;
}

std::unique_ptr<fb::Connection> TestDatabase::connectAsSysdba() const
{
    return connect(QStringLiteral("SYSDBA"), sysdbaPassword());
}

namespace {
std::unique_ptr<TestDatabase>& sharedHolder()
{
    static std::unique_ptr<TestDatabase> database;
    return database;
}
} // namespace

TestDatabase& sharedDatabase()
{
    if (!sharedHolder())
        sharedHolder() = std::make_unique<TestDatabase>();
    return *sharedHolder();
}

void dropSharedDatabase()
{
    // References from sharedDatabase() dangle after this, and another call to it would create a
    // new database.
    sharedHolder().reset();
}

} // namespace orvi::test
