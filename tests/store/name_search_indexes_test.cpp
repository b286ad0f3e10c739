// The indexes on the upper-cased names that the searches by name go through: a new database has
// them, and db/upgrade_name_search.sql gives them to a database made before, as often as it runs.
#include "fb/connection.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using orvi::test::TestDatabase;

const QStringList nameIndexes{QStringLiteral("IX_CLI_NAME_UPPER"), QStringLiteral("IX_CONT_SH_NAME_UPPER"),
                              QStringLiteral("IX_TRNSLTR_NM_UPPER")};

// The indexes computed by an upper-cased name: "<index> <table> <expression>", by name.
QStringList upperNameIndexes(const TestDatabase& db)
{
    auto c = db.connectAsSysdba();
    fb::Statement s(*c, QStringLiteral(
        "select trim(rdb$index_name), trim(rdb$relation_name), rdb$expression_source from rdb$indices "
        "where rdb$expression_source is not null and trim(rdb$index_name) like 'IX\\_%\\_UPPER' escape '\\' "
        "order by rdb$index_name"));
    s.execute();
    QStringList found;
    while (s.next())
        found << s.value(0).toString() + QLatin1Char(' ') + s.value(1).toString() + QLatin1Char(' ') +
                     s.value(2).toString().simplified();
    s.close();
    c->close();
    return found;
}

const QStringList expected{
    QStringLiteral("IX_CLI_NAME_UPPER TBL_CLIENTS (UPPER(CLI_NAME))"),
    QStringLiteral("IX_CONT_SH_NAME_UPPER TBL_CONTRACTS (UPPER(CONT_SH_NAME))"),
    QStringLiteral("IX_TRNSLTR_NM_UPPER TBL_TRANSLATORS (UPPER(TRNSLTR_NM))"),
};

TEST(NameSearchIndexes, ANewDatabaseHasThem)
{
    EXPECT_EQ(upperNameIndexes(orvi::test::sharedDatabase()), expected);
}

TEST(NameSearchIndexes, TheUpgradeGivesThemToAnOlderDatabaseAndMayRunAgain)
{
    TestDatabase old;
    {
        auto admin = old.connectAsSysdba();
        for (const QString& index : nameIndexes)
            fb::executeSql(*admin, QStringLiteral("drop index %1").arg(index));
        admin->close();
    }
    ASSERT_EQ(upperNameIndexes(old), QStringList());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const orvi::test::IsqlRun upgrade = orvi::test::runIsqlScript(old, QStringLiteral("db/upgrade_name_search.sql"));
        EXPECT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
        EXPECT_FALSE(upgrade.output.contains(QStringLiteral("Statement failed"))) << upgrade.output.toStdString();
        EXPECT_EQ(upperNameIndexes(old), expected);
    }
}

} // namespace
