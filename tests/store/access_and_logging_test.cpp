// The roles and the activity log on a live database: what an account with role KULLANICI or
// YONETICI may change, and the log row the database writes for every change.

#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "store/schema_catalog.h"
#include "tests/support/qt_printing.h"
#include "tests/store/role_accounts.h"
#include "tests/store/sample_rows.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <ibase.h>

#include <QDateTime>

namespace orvi::store {
namespace {

struct LogRow {
    qint64 id = 0;
    QDateTime timestamp;
    int opType = 0;
    QString user;
    QString role;
};

// Log rows of one row of one table, oldest first.
std::vector<LogRow> logRowsOf(fb::Connection& connection, const QString& table, qint64 key)
{
    fb::Statement s(connection, QStringLiteral(
        "select LOG_ID, OP_TIMESTAMP, LOG_OP_TYPE, LOG_USR_NM, LOG_ROLE_NM from TBL_LOGS "
        "where LOG_TABLE = :T and LOG_TABLE_ID_FR = :K order by LOG_ID"));
    s.setParam(QStringLiteral("T"), table);
    s.setParam(QStringLiteral("K"), qlonglong(key));
    s.execute();
    std::vector<LogRow> rows;
    while (s.next()) {
        rows.push_back({s.value(0).toLongLong(), s.value(1).toDateTime(), s.value(2).toInt(),
                        s.value(3).toString(), s.value(4).toString()});
    }
    return rows;
}

QDateTime serverTime(fb::Connection& connection)
{
    fb::Statement s(connection, QStringLiteral("select current_timestamp from rdb$database"));
    s.execute();
    s.next();
    return s.value(0).toDateTime();
}

// The accounts with their roles (role_accounts.h), each change they make and the log rows of it.
class AccessAndLogging : public test::RoleAccountsTest {
protected:
    // Inserts, updates and deletes one sample row and expects the three log rows of that row.
    static void expectChangesLogged(fb::Connection& connection, const TableDef& table,
                                    const QString& user, const QString& role)
    {
        const QString name = table.name.toString();
        SCOPED_TRACE(name.toStdString());
        const qint64 key = test::insertSampleRow(connection, table);
        const QString keyColumn = fb::quoteIdentifier(table.key().name.toString());
        fb::executeSql(connection, QStringLiteral("update %1 set %2 = %2 where %2 = :K")
                                       .arg(fb::quoteIdentifier(name), keyColumn),
                       {{QStringLiteral("K"), qlonglong(key)}});
        fb::executeSql(connection, QStringLiteral("delete from %1 where %2 = :K")
                                       .arg(fb::quoteIdentifier(name), keyColumn),
                       {{QStringLiteral("K"), qlonglong(key)}});

        const std::vector<LogRow> rows = logRowsOf(connection, name, key);
        ASSERT_EQ(rows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].opType, i + 1);  // insert, update, delete
            EXPECT_EQ(rows[i].user, user.left(20));
            EXPECT_EQ(rows[i].role, role);
            EXPECT_TRUE(rows[i].timestamp.isValid());
        }
    }
};

TEST_F(AccessAndLogging, ClientInsertByKullaniciIsLoggedWithAccountRoleKeyAndTime)
{
    ASSERT_GT(ordinaryUser.size(), 20);
    auto connection = connectAs(ordinaryUser, kullanici);
    const QDateTime before = serverTime(*connection);
    const qint64 key = test::insertSampleRow(*connection, *findTable(u"TBL_CLIENTS"),
                                             {{QStringLiteral("CLI_NAME"), QStringLiteral("Kullanıcı Müşterisi")}});
    const QDateTime after = serverTime(*connection);

    const std::vector<LogRow> rows = logRowsOf(*connection, QStringLiteral("TBL_CLIENTS"), key);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].opType, 1);
    EXPECT_EQ(rows[0].user, ordinaryUser.left(20));
    EXPECT_EQ(rows[0].role, kullanici);
    EXPECT_LE(before, rows[0].timestamp);
    EXPECT_GE(after, rows[0].timestamp);
    connection->close();

    // The log's key is the last value of its generator.
    auto admin = test::sharedDatabase().connectAsSysdba();
    EXPECT_EQ(rows[0].id, fb::generatorValue(*admin, QStringLiteral("GEN_USER_LOGS_ID"), 0));
}

TEST_F(AccessAndLogging, KullaniciChangesEveryBusinessTableAndEachChangeIsLogged)
{
    auto connection = connectAs(ordinaryUser, kullanici);
    for (const TableDef& table : tables()) {
        if (table.name != u"TBL_USR" && table.name != u"TBL_LOGS")
            expectChangesLogged(*connection, table, ordinaryUser, kullanici);
    }
}

TEST_F(AccessAndLogging, YoneticiChangesEveryTableIncludingUsersAndEachChangeIsLogged)
{
    auto connection = connectAs(adminUser, yonetici);
    for (const TableDef& table : tables()) {
        if (table.name != u"TBL_LOGS")
            expectChangesLogged(*connection, table, adminUser, yonetici);
    }
}

struct RefusedCase {
    bool ordinaryUser;  // the KULLANICI account, else the YONETICI account
    bool withRole;
    const char* sql;
};

TEST_F(AccessAndLogging, RefusesWhatTheRoleMayNotDo)
{
    const RefusedCase cases[] = {
        // The user table holds password digests: an ordinary user may not even read it.
        {true, true, "update TBL_USR set USR_ADMIN = 1"},
        {true, true, "insert into TBL_USR (USER_ID, USR_NM, USR_PW) values (-1, 'X', 'Y')"},
        {true, true, "select count(*) from TBL_USR"},
        // Only the triggers write the log.
        {true, true, "insert into TBL_LOGS (LOG_ID, LOG_OP_TYPE) values (-1, 1)"},
        {true, true, "update TBL_LOGS set LOG_OP_TYPE = 9"},
        {true, true, "delete from TBL_LOGS"},
        {true, true, "select gen_id(GEN_USER_LOGS_ID, 1) from rdb$database"},
        {false, true, "insert into TBL_LOGS (LOG_ID, LOG_OP_TYPE) values (-1, 1)"},
        {false, true, "update TBL_LOGS set LOG_OP_TYPE = 9"},
        {false, true, "delete from TBL_LOGS"},
        {false, true, "select gen_id(GEN_USER_LOGS_ID, 1) from rdb$database"},
        // Nobody but SYSDBA moves a table generator other than by SP_NEXT_KEY's one step: a
        // generator set back would make every later insert into its table fail on its key.
        {true, true, "select gen_id(GEN_TBL_CLIENTS_ID, -gen_id(GEN_TBL_CLIENTS_ID, 0)) from rdb$database"},
        {true, true, "select gen_id(GEN_TBL_CLIENTS_ID, -5) from rdb$database"},
        {true, true, "select gen_id(GEN_TBL_ORDERS_ID, 0) from rdb$database"},
        {true, true, "select gen_id(GEN_TBL_ORDERS_ID, 1000) from rdb$database"},
        {true, true, "select next value for GEN_TBL_ORDERS_ID from rdb$database"},
        {true, true, "set generator GEN_TBL_CLIENTS_ID to 0"},
        {true, true, "alter sequence GEN_TBL_CLIENTS_ID restart with 0"},
        {true, true, "alter sequence GEN_TBL_CLIENTS_ID increment by -1"},
        {false, true, "select gen_id(GEN_TBL_CLIENTS_ID, -gen_id(GEN_TBL_CLIENTS_ID, 0)) from rdb$database"},
        {false, true, "select gen_id(GEN_TBL_USR_ID, -1) from rdb$database"},
        {false, true, "select gen_id(GEN_TBL_INVOICE_ID, 0) from rdb$database"},
        {false, true, "select next value for GEN_TBL_INVOICE_ID from rdb$database"},
        {false, true, "set generator GEN_TBL_INVOICE_ID to 0"},
        {false, true, "alter sequence GEN_TBL_INVOICE_ID restart with 0"},
        {false, true, "execute block returns (k bigint) as begin k = gen_id(GEN_TBL_INVOICE_ID, -1); suspend; end"},
        // The rights belong to the roles: without a role an account may do nothing.
        {true, false, "delete from TBL_CLIENTS where CLIENT_ID = -1"},
        {true, false, "select count(*) from TBL_LOGS"},
        {false, false, "update TBL_USR set USR_ADMIN = 1 where USER_ID = -1"},
    };
    for (const RefusedCase& c : cases) {
        const QString user = c.ordinaryUser ? ordinaryUser : adminUser;
        const QString role = !c.withRole ? QString() : c.ordinaryUser ? kullanici : yonetici;
        SCOPED_TRACE((user + QLatin1Char('/') + role + QLatin1String(": ") + QLatin1String(c.sql)).toStdString());
        auto connection = connectAs(user, role);
        fb::Statement statement(*connection, QString::fromLatin1(c.sql));
        try {
            statement.execute();
            ADD_FAILURE() << "the statement was allowed";
        } catch (const fb::EIBInterBaseError& e) {
            EXPECT_TRUE(e.hasGdsCode(isc_no_priv)) << e.what();
        }
    }
}

} // namespace
} // namespace orvi::store
