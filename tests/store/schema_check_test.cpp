// The schema check against real databases made by the creation script: a fresh one matches the
// catalog, and one changed behind the program's back shows each change.

#include "store/schema_check.h"

#include "fb/connection.h"
#include "fb/statement.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace orvi::store {
namespace {

TEST(SchemaCheck, FreshDatabaseMatchesTheCatalog)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    EXPECT_EQ(compareWithDatabase(*connection), QStringList());
}

TEST(SchemaCheck, ReportsEveryKindOfDifference)
{
    test::TestDatabase database;
    auto connection = database.connectAsSysdba();
    // Each change is committed on its own: a table is dropped before one of the same name is made.
    const char* const changes[] = {
        "alter table TBL_CLIENTS alter column CLI_NAME type varchar(80)",
        "alter table TBL_PG_STD drop PG_STD_NOTES",
        "alter table TBL_BANKS add BNK_EXTRA integer",
        "drop table TBL_LANGUAGE_PAIRS",
        // CHAR of the right size is as good as VARCHAR; the other three columns are wrong.
        "create table TBL_LANGUAGE_PAIRS ("
        "  LANGUAGE_PAIR_ID integer not null,"
        "  LNG_PR_NAME char(20),"
        "  LNG_PR_NOTES varchar(30) character set WIN1252 not null)",
        "drop table TBL_INV_TAX_SETTINGS",
        "drop procedure SP_NEXT_KEY",  // it uses every table generator; a database may lack it
        "drop generator GEN_TBL_PG_STD_ID",
        "create table TBL_SCRATCH (A integer)",
        "create view V_SCRATCH as select A from TBL_SCRATCH",  // views are not tables
        "create generator GEN_SCRATCH",                        // further generators do no harm
    };
    for (const char* sql : changes) {
        fb::executeSql(*connection, QString::fromLatin1(sql));
        connection->transaction().commit();
    }

    EXPECT_EQ(compareWithDatabase(*connection),
              QStringList({
                  QStringLiteral("wrong size of TBL_CLIENTS.CLI_NAME: 80 characters, expected 60"),
                  QStringLiteral("wrong type of TBL_LANGUAGE_PAIRS.LANGUAGE_PAIR_ID: INTEGER, expected BIGINT"),
                  QStringLiteral("wrong nullability of TBL_LANGUAGE_PAIRS.LNG_PR_NAME: nullable, expected NOT NULL"),
                  QStringLiteral("wrong size of TBL_LANGUAGE_PAIRS.LNG_PR_NOTES: 30 characters, expected 60"),
                  QStringLiteral("wrong character set of TBL_LANGUAGE_PAIRS.LNG_PR_NOTES: WIN1252/WIN1252, "
                                 "expected WIN1254/PXW_TURK"),
                  QStringLiteral("wrong nullability of TBL_LANGUAGE_PAIRS.LNG_PR_NOTES: NOT NULL, expected nullable"),
                  QStringLiteral("missing column TBL_PG_STD.PG_STD_NOTES"),
                  QStringLiteral("missing table TBL_INV_TAX_SETTINGS"),
                  QStringLiteral("extra column TBL_BANKS.BNK_EXTRA"),
                  QStringLiteral("extra table TBL_SCRATCH"),
                  QStringLiteral("missing generator GEN_TBL_PG_STD_ID"),
              }));
}

// Scaled integers, floats and blobs are not the integer, double and text types the program
// reads; the message names the type the database really has.
TEST(SchemaCheck, NamesTheDatabaseTypeOfAWrongColumn)
{
    test::TestDatabase database;
    auto connection = database.connectAsSysdba();
    const char* const changes[] = {
        "drop table TBL_INV_CURRENCIES",
        "create table TBL_INV_CURRENCIES ("
        "  INV_CURRENCIES_ID numeric(18,2) not null,"
        "  INV_CUR_NM blob sub_type text not null,"
        "  INV_CUR_SYMBOL float not null,"
        "  INV_CUR_SMALL_SYMBOL varchar(3) not null,"
        "  INV_CUR_NOTES timestamp)",
    };
    for (const char* sql : changes) {
        fb::executeSql(*connection, QString::fromLatin1(sql));
        connection->transaction().commit();
    }

    EXPECT_EQ(compareWithDatabase(*connection),
              QStringList({
                  QStringLiteral("wrong type of TBL_INV_CURRENCIES.INV_CURRENCIES_ID: NUMERIC(18,2), expected BIGINT"),
                  QStringLiteral("wrong type of TBL_INV_CURRENCIES.INV_CUR_NM: BLOB, expected VARCHAR(20)"),
                  QStringLiteral("wrong type of TBL_INV_CURRENCIES.INV_CUR_SYMBOL: FLOAT, expected VARCHAR(3)"),
                  QStringLiteral("wrong type of TBL_INV_CURRENCIES.INV_CUR_NOTES: TIMESTAMP, expected VARCHAR(120)"),
              }));
}

} // namespace
} // namespace orvi::store
