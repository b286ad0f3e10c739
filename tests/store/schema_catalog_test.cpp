// The catalog's own consistency: the rules every table and column follow, so that a typo in the
// data (a wrong reference, a key flag on the wrong column, a misspelt generator) shows up here.

#include "store/schema_catalog.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

namespace orvi::store {
namespace {

// Copies a catalog view into a QString, which the sets, the joined names and the failure messages
// below work with.
QString str(QStringView view)
{
    return view.toString();
}

TEST(SchemaCatalog, HasTheTwentyFiveTablesEachFoundByItsName)
{
    // Fatal on a mismatch, because front() and back() on an empty catalog would be undefined. The
    // count has to change along with the catalog.
    ASSERT_EQ(tables().size(), 25u);
    EXPECT_EQ(str(tables().front().name), QStringLiteral("TBL_CLIENTS"));
    EXPECT_EQ(str(tables().back().name), QStringLiteral("TBL_LOGS"));
    QSet<QString> names;
    for (const TableDef& table : tables()) {
        EXPECT_FALSE(names.contains(str(table.name))) << str(table.name).toStdString();
        names.insert(str(table.name));
        // Compares addresses, not contents: the lookup must hand back the catalog's own entry.
        // Other checks here rely on that when they compare table pointers.
        EXPECT_EQ(findTable(table.name), &table) << str(table.name).toStdString();
    }
    EXPECT_EQ(findTable(u"TBL_NOSUCH"), nullptr);
    EXPECT_EQ(findTable(u"tbl_clients"), nullptr);  // names are exact upper case
}

TEST(SchemaCatalog, EveryTableHasOneRequiredBigintKeyAndUniqueColumnNames)
{
    for (const TableDef& table : tables()) {
        SCOPED_TRACE(str(table.name).toStdString());
        int keys = 0;
        QSet<QString> names;
        for (const ColumnDef& column : table.columns) {
            EXPECT_FALSE(names.contains(str(column.name))) << str(column.name).toStdString();
            names.insert(str(column.name));
            // The same address check for columns: a lookup by name has to end at this very element
            // of the table's list.
            EXPECT_EQ(table.column(column.name), &column);
            // The checks below hold for the key alone; other columns may be optional, of another
            // type or references.
            if (!column.key)
                continue;
            ++keys;
            EXPECT_EQ(column.type, ColumnType::Int64);
            EXPECT_TRUE(column.required);
            EXPECT_FALSE(column.isReference());
        }
        // Counted over the whole table, so a missing key flag (0) fails as well as a second one
        // (2).
        EXPECT_EQ(keys, 1);
        EXPECT_EQ(table.column(u"NO_SUCH_COLUMN"), nullptr);
    }
}

TEST(SchemaCatalog, GeneratorNamesFollowTheTableNames)
{
    for (const TableDef& table : tables()) {
        // The rule turns TBL_PG_STD into GEN_TBL_PG_STD_ID. TBL_LOGS is the one exception, as the
        // rule would give GEN_TBL_LOGS_ID.
        const QString expected = table.name == u"TBL_LOGS"
                                     ? QStringLiteral("GEN_USER_LOGS_ID")
                                     : QStringLiteral("GEN_") + str(table.name) + QStringLiteral("_ID");
        EXPECT_EQ(str(table.generator), expected);
    }
}

// A name ending in _FR, _ID_FR or _FR_ID marks a reference; the log's LOG_TABLE_ID_FR is the one
// exception, since it holds a key of whichever table LOG_TABLE names. Two references do not follow
// the naming rule.
TEST(SchemaCatalog, EveryReferencePointsAtTheKeyOfAnotherTable)
{
    int references = 0;
    for (const TableDef& table : tables()) {
        for (const ColumnDef& column : table.columns) {
            const QString name = str(column.name);
            SCOPED_TRACE((str(table.name) + QLatin1Char('.') + name).toStdString());
            // The ending _ID_FR needs no test of its own, since such a name also ends in _FR.
            const bool namedAsReference = name.endsWith(QLatin1String("_FR")) ||
                                          name.endsWith(QLatin1String("_FR_ID"));
            // Has to come before the naming check: this name ends in _FR and would otherwise be
            // required to be a reference.
            if (name == QLatin1String("LOG_TABLE_ID_FR")) {
                EXPECT_FALSE(column.isReference());
                continue;
            }
            // Checked in one direction only. A reference with another kind of name is allowed and
            // still goes through the target checks below.
            if (namedAsReference) {
                EXPECT_TRUE(column.isReference());
            }
            // A column without a target table must not name a target column either, so a
            // half-filled reference is caught here.
            if (!column.isReference()) {
                EXPECT_TRUE(column.refColumn.isEmpty());
                continue;
            }
            ++references;
            const TableDef* target = findTable(column.refTable);
            // Fatal, because target is dereferenced below; a misspelt table name ends the test
            // here with that name in the message.
            ASSERT_NE(target, nullptr) << str(column.refTable).toStdString();
            EXPECT_NE(target, &table);
            // References may point only at the key column of the target, not at some other column
            // of it.
            EXPECT_EQ(str(target->key().name), str(column.refColumn));
            // Only TRA_NOT_NOT_ID_FR holds a notary key in 32 bits.
            EXPECT_EQ(column.type, name == QLatin1String("TRA_NOT_NOT_ID_FR") ? ColumnType::Int32
                                                                              : ColumnType::Int64);
        }
    }
    // These two names end in plain _ID, so the loop would accept them as ordinary columns if their
    // reference were lost. They are therefore asked for by name.
    EXPECT_TRUE(findTable(u"TBL_SCHEDULE_ORG")->column(u"SCHDL_ORG_REL_ORDER_ID")->isReference());
    EXPECT_TRUE(findTable(u"TBL_SCHEDULE_ANNV")->column(u"SCHDL_ANNV_TRANSL_ID")->isReference());
    // The total catches a reference that was added or dropped without breaking the naming rule.
    EXPECT_EQ(references, 37);
}

TEST(SchemaCatalog, SizesLabelsAndMasksFitTheColumnTypes)
{
    for (const TableDef& table : tables()) {
        for (const ColumnDef& column : table.columns) {
            SCOPED_TRACE((str(table.name) + QLatin1Char('.') + str(column.name)).toStdString());
            EXPECT_FALSE(column.label.isEmpty());
            // Sizes belong to text columns alone: each text column needs a positive one, and any
            // other type must leave it at 0.
            if (column.type == ColumnType::String) {
                EXPECT_GT(column.size, 0);
            } else {
                EXPECT_EQ(column.size, 0);
            }
            if (!column.editMask.isEmpty()) {
                // Limits masks to dates and times first, since the next check expects the time
                // mask for whatever is not a date.
                EXPECT_TRUE(column.type == ColumnType::Date || column.type == ColumnType::Time);
                EXPECT_EQ(column.editMask, column.type == ColumnType::Date ? dateEditMask : timeEditMask);
            }
            if (column.money) {
                EXPECT_EQ(column.type, ColumnType::Double);
            }
        }
    }
}

TEST(SchemaCatalog, LookupsReadAColumnOfTheRowTheirReferencePointsAt)
{
    int lookups = 0;
    for (const TableDef& table : tables()) {
        for (const LookupDef& lookup : table.lookups) {
            ++lookups;
            SCOPED_TRACE(str(lookup.name).toStdString());
            EXPECT_FALSE(lookup.label.isEmpty());
            EXPECT_EQ(table.column(lookup.name), nullptr);  // display-only, not a column
            // A lookup goes through a column of its own table: that reference must lead to the
            // same table and key as the lookup names, or the text shown would come from another
            // row than the one referred to.
            const ColumnDef* reference = table.column(lookup.referenceColumn);
            ASSERT_NE(reference, nullptr);
            EXPECT_EQ(reference->refTable, lookup.lookupTable);
            EXPECT_EQ(reference->refColumn, lookup.lookupKey);
            const TableDef* source = findTable(lookup.lookupTable);
            ASSERT_NE(source, nullptr);
            // The column whose value is displayed must exist in the table the lookup reads.
            EXPECT_NE(source->column(lookup.resultColumn), nullptr);
        }
    }
    EXPECT_EQ(lookups, 17);
    EXPECT_EQ(LookupDef::size, 20);
}

// Columns whose definition differs from their look-alikes, and texts with Turkish letters (which
// must come out of the UTF-8 source unchanged).
struct ColumnCase {
    QStringView table;
    QStringView column;
    ColumnType type;
    int size;
    bool required;
    QStringView label;
};

// Each row pins a definition that is easily evened out by mistake. SCHDL_ORG_ALARM_ADVANCE is
// Int32 while SCHDL_ANNV_ALARM_ADVANCE is Int64, and SCHDL_ORG_ALARM_SEEN is required while
// SCHDL_APPT_ALARM_SEEN is not.
TEST(SchemaCatalog, KeepsTheColumnsThatDifferFromTheirLookAlikes)
{
    const ColumnCase cases[] = {
        {u"TBL_TRA_NOT", u"TRA_NOT_NOT_ID_FR", ColumnType::Int32, 0, false, u"Noter Sıra No"},
        {u"TBL_SCHEDULE_ANNV", u"SCHDL_ANNV_ALARM_ADVANCE", ColumnType::Int64, 0, false,
         u"Alarm Ne Kadar Önceden Çalacak?"},
        {u"TBL_SCHEDULE_ORG", u"SCHDL_ORG_ALARM_ADVANCE", ColumnType::Int32, 0, false,
         u"Alarm Ne Kadar Önceden Çalacak?"},
        {u"TBL_SCHEDULE_ORG", u"SCHDL_ORG_ALARM_SEEN", ColumnType::Int16, 0, true, u"Alarm Görüldü Mü?"},
        {u"TBL_SCHEDULE_APPT", u"SCHDL_APPT_ALARM_SEEN", ColumnType::Int16, 0, false, u"Alarm Görüldü Mü?"},
        {u"TBL_CLIENTS", u"CLI_NAME", ColumnType::String, 60, true, u"Müşterinin Adı"},
        {u"TBL_CLIENT_CONTACTS", u"CLI_CNT_PRSN_NM", ColumnType::String, 20, true,
         u"Müşteri Temas Kişisinin Adı"},
        {u"TBL_LOGS", u"OP_TIMESTAMP", ColumnType::Timestamp, 0, false, u"Kayıt Tarihi ve Saati"},
        {u"TBL_INVOICE", u"INV_GRAND_TOTAL", ColumnType::Double, 0, true, u"Genel Toplam"},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(str(c.column).toStdString());
        // The table is dereferenced unchecked, so each table named in the cases must exist; only
        // the column is tested for null.
        const ColumnDef* column = findTable(c.table)->column(c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->type, c.type);
        EXPECT_EQ(column->size, c.size);
        EXPECT_EQ(column->required, c.required);
        EXPECT_EQ(str(column->label), str(c.label));
    }
    // The expected labels are spelt as UTF-8 bytes, so they do not depend on how the compiler
    // reads this source. The literals in the cases above would be misread in the same way as the
    // catalog's and still match.
    const ColumnDef* clientKey = findTable(u"TBL_CLIENTS")->column(u"CLIENT_ID");
    EXPECT_EQ(str(clientKey->label), QString::fromUtf8("M\xC3\xBC\xC5\x9Fteri S\xC4\xB1ra No"));
    const TableDef* assigned = findTable(u"TBL_ORD_ASSIGNED_TRANS");
    // Picks the lookup by position, so the order of this table's lookups matters here.
    EXPECT_EQ(str(assigned->lookups[1].label),
              QString::fromUtf8("Sipari\xC5\x9Fte G\xC3\xB6revlendirilen Terc\xC3\xBCman\xC4\xB1n Dil \xC3\x87ift\xC4\xB0"));
}

// Flags are checked both set and unset, on ORD_PRICE and its neighbours, so a flag that is stuck
// at one value fails too.
TEST(SchemaCatalog, MarksMasksMoneyAndHiddenColumns)
{
    const TableDef* orders = findTable(u"TBL_ORDERS");
    EXPECT_EQ(orders->column(u"ORD_DATE")->editMask, dateEditMask);
    EXPECT_TRUE(orders->column(u"ORD_PRICE")->money);
    EXPECT_FALSE(orders->column(u"ORD_TOT_NUM_OF_PG")->money);
    EXPECT_TRUE(orders->column(u"ORD_NOTES")->hidden);
    EXPECT_FALSE(orders->column(u"ORD_PRICE")->hidden);
    EXPECT_EQ(findTable(u"TBL_CONTRACTS")->column(u"CONT_BID_TIME")->editMask, timeEditMask);
    // Invoice dates and schedule times are typed without a mask.
    EXPECT_TRUE(findTable(u"TBL_INVOICE")->column(u"INV_DATE")->editMask.isEmpty());
    EXPECT_TRUE(findTable(u"TBL_SCHEDULE_ORG")->column(u"SCHDL_ORG_FROM_TIME")->editMask.isEmpty());
    EXPECT_TRUE(findTable(u"TBL_TRA_NOT")->column(u"TRA_NOT_ID")->hidden);
    // The key's name cannot be derived from the table's name: TBL_USR has USER_ID.
    EXPECT_EQ(str(findTable(u"TBL_USR")->key().name), QStringLiteral("USER_ID"));
}

} // namespace
} // namespace orvi::store
