/*
 * Runs fb::Statement and fb::executeSql against a live Firebird server, from binding values and
 * fetching rows to the errors raised on the way. The suite creates the table T_TYPES once; each
 * test then gets a connection of its own and an emptied table, so tests share the table's
 * structure but not its rows. A query goes through setParam, execute, next and value, in that
 * order. The last test also looks from outside: a second connection counts the statements the
 * server holds for the first, to show that failures leave none behind.
 */
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>
#include <ibase.h>

#include <limits>

namespace {

using orvi::test::sharedDatabase;

// A scratch table with one column of every type the schema uses.
class StatementTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral(
            "create table T_TYPES (ID bigint not null primary key, I16 smallint, I32 integer, "
            "I64 bigint, DBL double precision, D date, T time, TS timestamp, S varchar(40), "
            "C char(5))"));
        // Closing commits, and the new table has to be committed before the connections made in
        // SetUp can use it.
        c->close();
    }

    void SetUp() override
    {
        db = sharedDatabase().connectAsSysdba();
        // Tests reuse keys such as 1 and 7, and one expects a count of 0, so rows left by an
        // earlier test would break them.
        fb::executeSql(*db, QStringLiteral("delete from T_TYPES"));
    }

    // Belongs to the fixture, so it outlives the statements a test body declares on it.
    std::unique_ptr<fb::Connection> db;
};

struct RoundTrip {
    const char* column;
    QVariant value;
};

TEST_F(StatementTest, EveryColumnTypeRoundTrips)
{
    const QString turkish = QString::fromUtf8("çğıİöşü ÇĞIÖŞÜ €");
    // Chosen at the edges: both ends of smallint, the lowest integer, the highest bigint, a leap
    // day, a date before 1900 and times with milliseconds. The text with the quote and the drop
    // table must come back as plain data, because it is bound and never joined to the SQL.
    const std::vector<RoundTrip> cases = {
        {"I16", QVariant(int(-32768))},
        {"I16", QVariant(int(32767))},
        {"I32", QVariant(int(std::numeric_limits<int>::min()))},
        {"I64", QVariant(std::numeric_limits<qint64>::max())},
        {"I64", QVariant(qint64(-1))},
        {"DBL", QVariant(12.5)},
        {"DBL", QVariant(-0.1)},
        {"D", QVariant(QDate(2021, 2, 28))},
        {"D", QVariant(QDate(1899, 12, 31))},
        {"T", QVariant(QTime(23, 59, 58, 123))},
        {"TS", QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1, 5)))},
        {"S", QVariant(turkish)},
        {"S", QVariant(QString())},   // NULL
        {"S", QVariant(QStringLiteral("'; drop table T_TYPES; --"))},
        {"C", QVariant(QStringLiteral("ab"))},
    };
    qint64 id = 0;
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value.toString().toStdString());
        const QString column = QString::fromLatin1(c.column);
        // A parameter can stand for a value but not for a column name, so the column is put into
        // the text and the rest is bound. The id is raised here first, giving each case its own
        // row, which the query below reads back by the same id.
        fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID, %1) values (:ID, :V)").arg(column),
                       {{QStringLiteral("ID"), ++id}, {QStringLiteral("V"), c.value}});
        fb::Statement read(*db, QStringLiteral("select %1 from T_TYPES where ID = :ID").arg(column));
        read.setParam(QStringLiteral("ID"), id);
        read.execute();
        ASSERT_TRUE(read.next());
        const QVariant got = read.value(0);
        if (c.value.isNull()) {
            EXPECT_TRUE(got.isNull());
        } else if (column == QLatin1String("C")) {
            EXPECT_EQ(got.toString(), c.value.toString());  // CHAR padding is trimmed
        } else {
            EXPECT_EQ(got, c.value);
        }
        EXPECT_FALSE(read.next());
    }
}

TEST_F(StatementTest, ColumnsDescribeTheirTypes)
{
    fb::Statement s(*db, QStringLiteral("select ID, I16, I32, DBL, D, T, TS, S from T_TYPES"));
    // Neither prepare() nor execute() is called here: the description must be available without
    // running the query.
    const auto& cols = s.columns();
    ASSERT_EQ(cols.size(), 8u);
    const fb::ColumnType expected[] = {fb::ColumnType::BigInt, fb::ColumnType::SmallInt,
                                       fb::ColumnType::Integer, fb::ColumnType::Double,
                                       fb::ColumnType::Date, fb::ColumnType::Time,
                                       fb::ColumnType::Timestamp, fb::ColumnType::String};
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].type, expected[i]) << cols[i].name.toStdString();
    EXPECT_EQ(cols[7].size, 40);
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_EQ(cols[7].relation, QStringLiteral("T_TYPES"));
    // The lookup ignores case and counts from 0; an unknown name gives -1, not an exception.
    EXPECT_EQ(s.columnIndex(QStringLiteral("dbl")), 3);
    EXPECT_EQ(s.columnIndex(QStringLiteral("NOPE")), -1);
}

TEST_F(StatementTest, ValuesAreConvertedByTheServerToTheColumnType)
{
    // A text given for a number column and a number given for a text column.
    fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID, I32, S) values (:ID, :N, :S)"),
                   {{QStringLiteral("ID"), QStringLiteral("7")},
                    {QStringLiteral("N"), QStringLiteral("42")},
                    {QStringLiteral("S"), 3.5}});
    fb::Statement s(*db, QStringLiteral("select I32, S from T_TYPES where ID = 7"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toInt(), 42);
    // Compared as a number, since the server may write 3.5 as text with trailing zeros.
    EXPECT_EQ(s.value(QStringLiteral("S")).toString().toDouble(), 3.5);
}

TEST_F(StatementTest, ServerRefusalsCarryTheServersText)
{
    const QString tooLong(41, QLatin1Char('x'));
    try {
        fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID, S) values (1, :S)"),
                       {{QStringLiteral("S"), tooLong}});
        // FAIL() returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL() << "a 41-character text fitted a 40-character column";
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_STREQ(e.className(), "EIBInterBaseError");
        EXPECT_TRUE(e.message().contains(QStringLiteral("string right truncation"))) << e.what();
        // Firebird can report the truncation beneath a general arithmetic error, so either code
        // will do.
        EXPECT_TRUE(e.hasGdsCode(isc_string_truncation) || e.hasGdsCode(isc_arith_except));
    }
    try {
        // This first insert has to succeed: the refused one above used ID 1 too, but left no row.
        fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID) values (1)"));
        fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID) values (1)"));
        FAIL() << "a duplicate key was accepted";
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"))) << e.what();
        EXPECT_EQ(e.sqlCode(), -803);
    }
    EXPECT_THROW(fb::executeSql(*db, QStringLiteral("select * from NO_SUCH_TABLE")), fb::EIBInterBaseError);
}

TEST_F(StatementTest, ClientMisuseRaisesClientErrors)
{
    fb::Statement s(*db, QStringLiteral("select * from T_TYPES where ID = :ID"));
    EXPECT_THROW(s.setParam(QStringLiteral("OTHER"), 1), fb::EIBClientError);
    EXPECT_THROW(s.value(0), fb::EIBClientError);  // no current row

    fb::Connection closed;
    // Creating a statement on a closed connection is allowed; the error is due at execute().
    fb::Statement onClosed(closed, QStringLiteral("select 1 from rdb$database"));
    try {
        onClosed.execute();
        FAIL();
    } catch (const fb::EIBClientError& e) {
        EXPECT_STREQ(e.className(), "EIBClientError");
    }
}

TEST_F(StatementTest, CursorFetchesRowByRowAndCanBeReExecuted)
{
    // :ID stands twice in the text, and the one value given fills both places.
    for (int i = 1; i <= 2500; ++i)
        fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID, I32) values (:ID, :ID)"),
                       {{QStringLiteral("ID"), i}});
    fb::Statement s(*db, QStringLiteral("select ID from T_TYPES where ID > :FROM order by ID"));
    s.setParam(QStringLiteral("FROM"), 0);
    s.execute();
    ASSERT_TRUE(s.isOpen());
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toLongLong(), 1);
    // Re-executing with another value closes the old cursor and opens a new one.
    s.setParam(QStringLiteral("FROM"), 2000);
    // The first cursor still has 2499 unread rows at this point. With FROM at 2000 the new one
    // returns 2001 to 2500, hence 500 rows and a last value of 2500.
    s.execute();
    qint64 count = 0, last = 0;
    while (s.next()) {
        ++count;
        last = s.value(0).toLongLong();
    }
    EXPECT_EQ(count, 500);
    EXPECT_EQ(last, 2500);
    // Reading past the last row closes the cursor without a call to close it.
    EXPECT_FALSE(s.isOpen());
}

TEST_F(StatementTest, StatementSurvivesReconnect)
{
    fb::Statement s(*db, QStringLiteral("select count(*) from T_TYPES"));
    s.execute();
    ASSERT_TRUE(s.next());
    // The cursor is still open here, as next() has not yet reported the end; the statement object
    // must outlast both it and the attachment.
    db->close();
    db->open();
    s.execute();  // prepared anew on the new attachment
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toLongLong(), 0);
}

TEST_F(StatementTest, GeneratorsCountUpByTheirStep)
{
    fb::executeSql(*db, QStringLiteral("create sequence \"GEN test\""));
    // The sequence has to be committed before it can be used.
    db->transaction().commitRetaining();
    const qint64 first = fb::generatorValue(*db, QStringLiteral("GEN test"));
    // Checked relative to the first value, so the starting point does not matter: a step of 1
    // gives first + 1, 10 more give first + 11, and a step of 0 reads the value without moving it.
    EXPECT_EQ(fb::generatorValue(*db, QStringLiteral("GEN test")), first + 1);
    EXPECT_EQ(fb::generatorValue(*db, QStringLiteral("GEN test"), 10), first + 11);
    EXPECT_EQ(fb::generatorValue(*db, QStringLiteral("GEN test"), 0), first + 11);
    EXPECT_THROW(fb::generatorValue(*db, QStringLiteral("NO_SUCH\"); drop table T_TYPES; --")),
                 fb::EIBInterBaseError);
}

// The statements the server keeps for one connection, read from the monitoring tables through
// another connection; each count starts a new transaction there, so it sees a fresh snapshot.
class ServerStatements {
public:
    // The id has to be asked on the watched connection itself, because current_connection names
    // whichever attachment runs the query. That statement is gone when the constructor ends, so it
    // does not add to later counts.
    explicit ServerStatements(fb::Connection& watched) : monitor_(sharedDatabase().connectAsSysdba())
    {
        fb::Statement s(watched, QStringLiteral("select current_connection from rdb$database"));
        s.execute();
        if (!s.next())
            throw std::runtime_error("no attachment id");
        attachment_ = s.value(0).toLongLong();
    }
    int count()
    {
        // Firebird keeps the monitoring tables as they were first read until the transaction ends;
        // without this commit a second count would repeat the first.
        if (monitor_->transaction().isActive())
            monitor_->transaction().commit();
        fb::Statement s(*monitor_, QStringLiteral("select count(*) from mon$statements where mon$attachment_id = :ID"));
        s.setParam(QStringLiteral("ID"), attachment_);
        s.execute();
        s.next();
        return s.value(0).toInt();
    }

private:
    // An attachment apart from the watched one, so the counting query is not itself counted.
    std::unique_ptr<fb::Connection> monitor_;
    qint64 attachment_ = 0;
};

// Every way a statement can fail on the server, many times over: the server is left holding
// nothing the program has let go of, and a statement still alive holds one statement there.
TEST_F(StatementTest, FailedStatementsLeaveNothingBehindOnTheServer)
{
    ServerStatements server(*db);
    const int before = server.count();
    {
        fb::Statement alive(*db, QStringLiteral("select ID from T_TYPES"));
        // Preparing is enough to occupy a statement on the server. Seeing the count rise by one
        // proves the counter works; otherwise the equal counts at the end would mean little.
        alive.prepare();
        EXPECT_EQ(server.count(), before + 1) << "the count sees a prepared statement";
    }
    EXPECT_EQ(server.count(), before);

    // Gives the duplicate insert in each round a key to collide with.
    fb::executeSql(*db, QStringLiteral("insert into T_TYPES (ID) values (1)"));
    // Four statements fail in each round and are destroyed at its end. If each left one behind,
    // the final count would be 100 too high.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // Fails while being prepared, for the unknown column; the duplicate after it prepares well
        // and fails when executed.
        fb::Statement notPrepared(*db, QStringLiteral("select NO_SUCH_COLUMN from T_TYPES"));
        EXPECT_THROW(notPrepared.execute(), fb::EIBInterBaseError);

        fb::Statement duplicate(*db, QStringLiteral("insert into T_TYPES (ID) values (:ID)"));
        duplicate.setParam(QStringLiteral("ID"), 1);
        EXPECT_THROW(duplicate.execute(), fb::EIBInterBaseError);

        // Opens its cursor, then fails on the row.
        fb::Statement badRow(*db, QStringLiteral("select cast(:X as integer) from rdb$database"));
        badRow.setParam(QStringLiteral("X"), QStringLiteral("on iki"));
        EXPECT_THROW({
            badRow.execute();
            badRow.next();
        }, fb::EIBInterBaseError);

        fb::Statement tooLong(*db, QStringLiteral("insert into T_TYPES (ID, C) values (2, :C)"));
        // Nine characters for a char(5) column.
        tooLong.setParam(QStringLiteral("C"), QStringLiteral("altı harf"));
        EXPECT_THROW(tooLong.execute(), fb::EIBInterBaseError);
    }
    EXPECT_EQ(server.count(), before);
}

} // namespace
