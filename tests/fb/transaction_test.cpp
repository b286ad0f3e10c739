/*
 * Runs a connection's own transaction against a live test server and watches when it starts, what
 * ends it, and what that does to rows, snapshots and open cursors. Each test opens its own
 * connections to the shared database, so a reader can hold an older snapshot while a writer
 * commits. The tests share one table, created once for the suite and emptied before each test. The
 * last two tests turn to failures: a refused login, a missing database file, and a ping after
 * close.
 */
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <ibase.h>

namespace {

using orvi::test::sharedDatabase;

// Counts inside the connection's current transaction, so the result is what its snapshot sees, its
// own uncommitted rows included; with no transaction active, executing starts one.
qint64 countRows(fb::Connection& c)
{
    fb::Statement s(c, QStringLiteral("select count(*) from T_TX"));
    s.execute();
    s.next();
    return s.value(0).toLongLong();
}

class TransactionTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("recreate table T_TX (ID integer)"));
    }
    void SetUp() override
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("delete from T_TX"));
    }
};

TEST_F(TransactionTest, OpenStartsTheTransactionAndCloseCommits)
{
    auto writer = sharedDatabase().connectAsSysdba();
    EXPECT_TRUE(writer->transaction().isActive());
    fb::executeSql(*writer, QStringLiteral("insert into T_TX values (1)"));
    writer->close();
    EXPECT_FALSE(writer->isConnected());
    // Opened only after the close: a reader opened earlier would hold a snapshot without the row.
    auto reader = sharedDatabase().connectAsSysdba();
    EXPECT_EQ(countRows(*reader), 1);
}

TEST_F(TransactionTest, RollbackDiscardsAndCommitRetainingKeepsTheSnapshot)
{
    auto writer = sharedDatabase().connectAsSysdba();
    auto reader = sharedDatabase().connectAsSysdba();
    EXPECT_EQ(countRows(*reader), 0);

    fb::executeSql(*writer, QStringLiteral("insert into T_TX values (1)"));
    writer->transaction().rollback();
    EXPECT_FALSE(writer->transaction().isActive());
    fb::executeSql(*writer, QStringLiteral("insert into T_TX values (2)"));  // starts a new one
    writer->transaction().commitRetaining();
    EXPECT_TRUE(writer->transaction().isActive());
    // One row, not two: the insert of 1 went with the rollback, and only the 2 is left.
    EXPECT_EQ(countRows(*writer), 1);

    // The work is durable, but the reader's snapshot was taken before it.
    EXPECT_EQ(countRows(*reader), 0);
    // Ends the old snapshot; the next count starts a new transaction, which sees the writer's row.
    reader->transaction().commit();
    EXPECT_EQ(countRows(*reader), 1);
}

TEST_F(TransactionTest, CommitRetainingKeepsCursorsOpen)
{
    auto c = sharedDatabase().connectAsSysdba();
    // Three rows, 0 to 2, so that the cursor still has something to fetch after the first row.
    for (int i = 0; i < 3; ++i)
        fb::executeSql(*c, QStringLiteral("insert into T_TX values (:I)"), {{QStringLiteral("I"), i}});
    fb::Statement s(*c, QStringLiteral("select ID from T_TX order by ID"));
    s.execute();
    ASSERT_TRUE(s.next());
    c->transaction().commitRetaining();
    ASSERT_TRUE(s.next());
    // The first fetch gave 0, so a 1 here shows that the cursor went on from its place and did not
    // start over.
    EXPECT_EQ(s.value(0).toInt(), 1);
    c->transaction().commit();  // a hard commit ends the cursor with the transaction
    EXPECT_FALSE(s.isOpen());
}

TEST_F(TransactionTest, ConnectionParametersAreCheckedByTheServer)
{
    fb::Connection c;
    c.setDatabaseName(sharedDatabase().connectionString());
    c.setCredentials(fb::serverAdministrator(QStringLiteral("wrong")));
    try {
        c.open();
        FAIL() << "connected with a wrong password";
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("user name and password are not defined"))) << e.what();
        EXPECT_TRUE(e.hasGdsCode(isc_login)) << "the server's code travels with its text";
    }
    EXPECT_FALSE(c.isConnected());

    // The same object is used again: a failed open must leave it closed and ready for new
    // parameters. The password is right this time, so only the file name can fail.
    c.setCredentials(fb::serverAdministrator(orvi::test::sysdbaPassword()));
    c.setDatabaseName(QStringLiteral("localhost:/var/lib/firebird/3.0/data/no_such_file.fdb"));
    try {
        c.open();
        FAIL();
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("I/O error during \"open\" operation"))) << e.what();
        EXPECT_TRUE(e.hasGdsCode(isc_io_error));
    }
}

TEST_F(TransactionTest, PingAnswersOnAnOpenConnection)
{
    auto c = sharedDatabase().connectAsSysdba();
    EXPECT_NO_THROW(c->ping());
    c->close();
    EXPECT_THROW(c->ping(), fb::EIBClientError);
}

} // namespace
