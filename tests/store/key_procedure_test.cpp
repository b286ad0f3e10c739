// New keys on a live database: the roles move no generator themselves, only SP_NEXT_KEY steps a
// table's generator by one; the data module draws its keys through it, and the old way on a
// database made before it, which db/upgrade_rights.sql brings up to date.

#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/execution_log.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "store/key_drawer.h"
#include "store/schema_catalog.h"
#include "tests/store/role_accounts.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <ibase.h>


#include <map>

namespace orvi::store {
namespace {

using test::TestDatabase;

// The tables whose generators give the program's keys: all but the activity log's.
std::vector<const TableDef*> keyedTables()
{
    std::vector<const TableDef*> keyed;
    for (const TableDef& t : tables())
        if (t.name != u"TBL_LOGS")
            keyed.push_back(&t);
    return keyed;
}

// Every generator of the catalog with its present value, read as SYSDBA.
std::map<QString, qint64> generatorValues(const TestDatabase& db)
{
    auto admin = db.connectAsSysdba();
    std::map<QString, qint64> values;
    for (const TableDef& t : tables())
        values[t.generator.toString()] = fb::generatorValue(*admin, t.generator.toString(), 0);
    return values;
}

// The rights on generators, procedures and exceptions, and on the monitoring table of the
// attachments, that others than the owner hold, one line each, sorted.
QStringList keyRights(const TestDatabase& db)
{
    auto admin = db.connectAsSysdba();
    fb::Statement s(*admin, QStringLiteral(
        "select trim(rdb$user), rdb$user_type, trim(rdb$privilege), trim(rdb$relation_name), rdb$object_type "
        "from rdb$user_privileges where (rdb$object_type in (5, 7, 14) or rdb$relation_name = 'MON$ATTACHMENTS') "
        "and rdb$user <> 'SYSDBA'"));
    s.execute();
    QStringList rights;
    while (s.next())
        rights << QStringLiteral("%1 (%2) %3 on %4 (%5)")
                      .arg(s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                           s.value(3).toString(), s.value(4).toString());
    rights.sort();
    return rights;
}

// The indexes by which the calendar reads the anniversaries of the days it shows, sorted.
QStringList anniversaryDayIndexes(const TestDatabase& db)
{
    auto admin = db.connectAsSysdba();
    fb::Statement s(*admin, QStringLiteral("select trim(rdb$index_name) from rdb$indices where rdb$relation_name = "
                                           "'TBL_SCHEDULE_ANNV' and rdb$expression_blr is not null order by 1"));
    s.execute();
    QStringList names;
    while (s.next())
        names << s.value(0).toString();
    return names;
}

// A database as the creation script made it before the key procedure: no procedure, no
// exception, the USAGE rights on the table generators held by the roles, no right of the roles
// to end their own attachments, and no indexes on the anniversaries' month and day.
void removeKeyProcedure(const TestDatabase& db)
{
    auto admin = db.connectAsSysdba();
    fb::executeSql(*admin, QStringLiteral("drop index IX_SCHDL_ANNV_MONTH_DAY"));
    fb::executeSql(*admin, QStringLiteral("drop index IX_SCHDL_ANNV_DAYS_LONG"));
    fb::executeSql(*admin, QStringLiteral("drop procedure SP_NEXT_KEY"));
    fb::executeSql(*admin, QStringLiteral("drop exception EXC_UNKNOWN_KEY_GENERATOR"));
    for (const TableDef* t : keyedTables())
        fb::executeSql(*admin, QStringLiteral("grant usage on generator %1 to role YONETICI, role KULLANICI")
                                   .arg(t->generator.toString()));
    fb::executeSql(*admin, QStringLiteral("revoke delete on MON$ATTACHMENTS from role YONETICI, role KULLANICI"));
    admin->close();
}

class KeyProcedure : public test::RoleAccountsTest {};

TEST_F(KeyProcedure, StepsEveryTableGeneratorByOneForEitherRole)
{
    for (const auto& [user, role] : {std::pair(ordinaryUser, kullanici), std::pair(adminUser, yonetici)}) {
        SCOPED_TRACE(role.toStdString());
        auto connection = connectAs(user, role);
        KeyDrawer keys(*connection);
        EXPECT_TRUE(keys.throughProcedure());
        const std::map<QString, qint64> before = generatorValues(test::sharedDatabase());
        for (const TableDef* t : keyedTables()) {
            const QString generator = t->generator.toString();
            SCOPED_TRACE(generator.toStdString());
            const qint64 first = keys.next(generator);
            EXPECT_EQ(first, before.at(generator) + 1);
            EXPECT_EQ(keys.next(generator), first + 1);
        }
        std::map<QString, qint64> expected = before;
        for (const TableDef* t : keyedTables())
            expected[t->generator.toString()] += 2;
        EXPECT_EQ(generatorValues(test::sharedDatabase()), expected);
    }
}

TEST_F(KeyProcedure, RefusesEveryOtherNameAndMovesNoGenerator)
{
    struct Case {
        const char* why;
        QString name;
        std::intptr_t code;  // an error code the server's refusal carries
    };
    const Case cases[] = {
        {"the log's generator, which only the logging triggers use", QStringLiteral("GEN_USER_LOGS_ID"), isc_except},
        {"names compare exactly", QStringLiteral("gen_tbl_clients_id"), isc_except},
        {"a dotted capital I", QStringLiteral("GEN_TBL_CLİENTS_ID"), isc_except},
        {"a generator of no table", QStringLiteral("GEN_OF_NO_TABLE"), isc_except},
        {"quoted", QStringLiteral("\"GEN_TBL_CLIENTS_ID\""), isc_except},
        {"empty", QString(), isc_except},
        {"a statement after the name", QStringLiteral("GEN_TBL_CLIENTS_ID; set generator GEN_TBL_CLIENTS_ID to 0"),
         isc_except},
        {"a step after the name", QStringLiteral("GEN_TBL_CLIENTS_ID, -5) --"), isc_except},
        {"a quote to break out of a text", QStringLiteral("GEN_TBL_CLIENTS_ID' || '"), isc_except},
        {"longer than any name", QString(300, QLatin1Char('G')), isc_string_truncation},
    };
    {
        auto admin = test::sharedDatabase().connectAsSysdba();
        fb::executeSql(*admin, QStringLiteral("create sequence GEN_OF_NO_TABLE"));
    }
    const std::map<QString, qint64> before = generatorValues(test::sharedDatabase());
    for (const auto& [user, role] : {std::pair(ordinaryUser, kullanici), std::pair(adminUser, yonetici)}) {
        auto connection = connectAs(user, role);
        for (const Case& c : cases) {
            SCOPED_TRACE((role + QLatin1String(": ") + QLatin1String(c.why)).toStdString());
            KeyDrawer keys(*connection);
            try {
                keys.next(c.name);
                ADD_FAILURE() << "a key was drawn";
            } catch (const fb::EIBInterBaseError& e) {
                EXPECT_TRUE(e.hasGdsCode(c.code)) << e.what();
            }
        }
    }
    EXPECT_EQ(generatorValues(test::sharedDatabase()), before);
    auto admin = test::sharedDatabase().connectAsSysdba();
    EXPECT_EQ(fb::generatorValue(*admin, QStringLiteral("GEN_OF_NO_TABLE"), 0), 0);
}

// Posts two language pairs and one page standard through a data module whose main connection
// runs under the account and role, as after a login; returns the keys they got.
std::vector<qint64> postAsUser(const TestDatabase& db, const fb::Credentials& who)
{
    TORVI_DM dm{test::dialogQuestions()};
    test::connectDataModule(dm, db);
    dm.IBDBORVI().close();
    dm.IBDBORVI().setCredentials(who);
    dm.IBDBORVI().open();
    dm.MakeConnection();
    std::vector<qint64> keys;
    const std::pair<const char16_t*, const char*> rows[] = {
        {u"IBDataSetLanguagePairs", "LNG_PR_NAME"}, {u"IBDataSetLanguagePairs", "LNG_PR_NAME"},
        {u"IBDataSetPageStandards", "PG_STD_NAME"}};
    for (const auto& [dataset, column] : rows) {
        data::Dataset& d = dm.dataset(dataset);
        d.insert();
        d.setValue(QString::fromLatin1(column), QStringLiteral("Satır %1").arg(keys.size() + 1));
        d.post();
        keys.push_back(d.value(d.generatorField()).toLongLong());
    }
    dm.closeAll();
    return keys;
}

TEST_F(KeyProcedure, DataModulePostsTakeConsecutiveKeysFromTheirTablesGeneratorOnNewAndOldDatabases)
{
    TestDatabase old;
    removeKeyProcedure(old);
    grantRoles(old);
    struct Case {
        const char* name;
        const TestDatabase& db;
        bool throughProcedure;
        QString user, role;
    };
    const Case cases[] = {
        {"new database, KULLANICI", test::sharedDatabase(), true, ordinaryUser, kullanici},
        {"new database, YONETICI", test::sharedDatabase(), true, adminUser, yonetici},
        {"old database, KULLANICI", old, false, ordinaryUser, kullanici},
        {"old database, YONETICI", old, false, adminUser, yonetici},
    };
    const QString languagePairs = QStringLiteral("GEN_TBL_LANGUAGE_PAIRS_ID");
    const QString pageStandards = QStringLiteral("GEN_TBL_PG_STD_ID");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<QString, qint64> before = generatorValues(c.db);
        std::vector<qint64> keys;
        QStringList executed;
        {
            fb::ExecutionLog log;
            keys = postAsUser(c.db, {.user = c.user, .password = password, .role = c.role});
            executed = log.executed();
        }
        EXPECT_EQ(keys, std::vector<qint64>({before.at(languagePairs) + 1, before.at(languagePairs) + 2,
                                             before.at(pageStandards) + 1}));
        std::map<QString, qint64> expected = before;
        expected[languagePairs] += 2;
        expected[pageStandards] += 1;
        expected[QStringLiteral("GEN_USER_LOGS_ID")] += 3;  // the three inserts, logged
        EXPECT_EQ(generatorValues(c.db), expected);
        // Which way the keys came: the procedure's three calls, or three gen_id of the old way.
        EXPECT_EQ(executed.filter(nextKeyProcedure.toString()).size(), c.throughProcedure ? 3 : 0);
        EXPECT_EQ(executed.filter(QStringLiteral("gen_id(")).size(), c.throughProcedure ? 0 : 3);
    }
}

TEST_F(KeyProcedure, UpgradeScriptGivesAnOldDatabaseTheNewRightsAndMayRunAgain)
{
    const QStringList newRights = keyRights(test::sharedDatabase());
    const QStringList newIndexes{QStringLiteral("IX_SCHDL_ANNV_DAYS_LONG"), QStringLiteral("IX_SCHDL_ANNV_MONTH_DAY")};
    ASSERT_EQ(anniversaryDayIndexes(test::sharedDatabase()), newIndexes);
    TestDatabase old;
    removeKeyProcedure(old);
    grantRoles(old);
    ASSERT_NE(keyRights(old), newRights);
    ASSERT_EQ(anniversaryDayIndexes(old), QStringList());

    // A workstation that connected before the upgrade draws the old way on.
    auto early = connectAs(ordinaryUser, kullanici, old);
    KeyDrawer earlyKeys(*early);
    EXPECT_FALSE(earlyKeys.throughProcedure());
    const qint64 first = earlyKeys.next(QStringLiteral("GEN_TBL_CLIENTS_ID"));

    const test::IsqlRun run = test::runIsqlScript(old, QStringLiteral("db/upgrade_rights.sql"));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("Statement failed"))) << run.output.toStdString();
    EXPECT_EQ(keyRights(old), newRights);
    EXPECT_EQ(anniversaryDayIndexes(old), newIndexes);

    // Its rights stay with its attachment until it connects anew; then it draws through the
    // procedure, and its role can no longer move the generator itself.
    EXPECT_EQ(earlyKeys.next(QStringLiteral("GEN_TBL_CLIENTS_ID")), first + 1);
    early->close();
    early->open();
    EXPECT_TRUE(earlyKeys.throughProcedure());
    EXPECT_EQ(earlyKeys.next(QStringLiteral("GEN_TBL_CLIENTS_ID")), first + 2);
    try {
        fb::generatorValue(*early, QStringLiteral("GEN_TBL_CLIENTS_ID"), -2);
        ADD_FAILURE() << "the role moved the generator back";
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_TRUE(e.hasGdsCode(isc_no_priv)) << e.what();
    }
    early->close();

    // Run again, it changes nothing; isql only warns that the rights to revoke are gone.
    const test::IsqlRun again = test::runIsqlScript(old, QStringLiteral("db/upgrade_rights.sql"));
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_FALSE(again.output.contains(QStringLiteral("Statement failed"))) << again.output.toStdString();
    EXPECT_EQ(keyRights(old), newRights);
    EXPECT_EQ(anniversaryDayIndexes(old), newIndexes);
    EXPECT_EQ(postAsUser(old, {.user = ordinaryUser, .password = password, .role = kullanici}).size(), 3u);
}

TEST_F(KeyProcedure, AnUpgradeThatFailsChangesNothing)
{
    TestDatabase old;
    removeKeyProcedure(old);
    {
        // The procedure cannot be made without one of its generators.
        auto admin = old.connectAsSysdba();
        fb::executeSql(*admin, QStringLiteral("revoke usage on generator GEN_TBL_USR_ID from role YONETICI, role KULLANICI"));
        fb::executeSql(*admin, QStringLiteral("drop sequence GEN_TBL_USR_ID"));
    }
    const QStringList rightsBefore = keyRights(old);

    const test::IsqlRun run = test::runIsqlScript(old, QStringLiteral("db/upgrade_rights.sql"));
    EXPECT_NE(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(keyRights(old), rightsBefore);
    EXPECT_EQ(anniversaryDayIndexes(old), QStringList());
    auto admin = old.connectAsSysdba();
    fb::Statement made(*admin, QStringLiteral(
        "select (select count(*) from rdb$exceptions where rdb$exception_name = 'EXC_UNKNOWN_KEY_GENERATOR'), "
        "(select count(*) from rdb$procedures where rdb$procedure_name = 'SP_NEXT_KEY') from rdb$database"));
    made.execute();
    ASSERT_TRUE(made.next());
    EXPECT_EQ(made.value(0).toLongLong(), 0);
    EXPECT_EQ(made.value(1).toLongLong(), 0);
}

} // namespace
} // namespace orvi::store
