// Text columns on a live database: sizes counted in characters of the Turkish code page, Turkish
// letters stored unchanged and sorted the Turkish way, unique currency names.

#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "store/schema_catalog.h"
#include "tests/support/qt_printing.h"
#include "tests/store/sample_rows.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <ibase.h>

namespace orvi::store {
namespace {

QVariant readColumn(fb::Connection& connection, const TableDef& table, const QString& column, qint64 key)
{
    fb::Statement s(connection, QStringLiteral("select %1 from %2 where %3 = :K")
                                    .arg(fb::quoteIdentifier(column),
                                         fb::quoteIdentifier(table.name.toString()),
                                         fb::quoteIdentifier(table.key().name.toString())));
    s.setParam(QStringLiteral("K"), qlonglong(key));
    s.execute();
    return s.next() ? s.value(0) : QVariant();
}

// Runs the action and expects the server to refuse it with the given error code.
template <typename Action>
void expectRefused(Action action, std::intptr_t gdsCode)
{
    try {
        action();
        ADD_FAILURE() << "the server accepted it";
    } catch (const fb::EIBInterBaseError& e) {
        EXPECT_TRUE(e.hasGdsCode(gdsCode)) << e.what();
    }
}

struct SizeCase {
    QStringView table;
    QStringView column;
    int size;
};

// Filled with "ş", one byte in WIN1254 and two in UTF-8: the limit is in characters.
TEST(TextColumns, TakeTheirSizeInCharactersAndRefuseOneMore)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    const SizeCase cases[] = {
        {u"TBL_CLIENTS", u"CLI_NAME", 60},
        {u"TBL_CLIENT_CONTACTS", u"CLI_CNT_PRSN_NM", 20},
        {u"TBL_INV_CURRENCIES", u"INV_CUR_SYMBOL", 3},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.column.toString().toStdString());
        const TableDef& table = *findTable(c.table);
        const QString column = c.column.toString();
        const QString fits(c.size, QChar(u'ş'));
        const qint64 key = test::insertSampleRow(*connection, table, {{column, fits}});
        EXPECT_EQ(readColumn(*connection, table, column, key).toString(), fits);

        const QString tooLong(c.size + 1, QChar(u'ş'));
        expectRefused([&] { test::insertSampleRow(*connection, table, {{column, tooLong}}); },
                      isc_arith_except);
    }
}

TEST(TextColumns, RequiredColumnRefusesAnEmptyValue)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    expectRefused([&] {
        test::insertSampleRow(*connection, *findTable(u"TBL_CLIENTS"), {{QStringLiteral("CLI_NAME"), QVariant()}});
    }, isc_not_valid);
}

TEST(TextColumns, StoreTurkishLettersUnchanged)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    const TableDef& pairs = *findTable(u"TBL_LANGUAGE_PAIRS");
    const QString text = QStringLiteral("ĞÜŞİÖÇ ığüşöç âî");
    const qint64 key = test::insertSampleRow(*connection, pairs, {{QStringLiteral("LNG_PR_NAME"), text}});
    EXPECT_EQ(readColumn(*connection, pairs, QStringLiteral("LNG_PR_NAME"), key).toString(), text);
}

// PXW_TURK orders by the Turkish alphabet: c ç ... ı i ... o ö ... s ş ... u ü, and dotless and
// dotted i are different letters whatever their case.
TEST(TextColumns, SortInTurkishAlphabeticalOrder)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    const TableDef& pairs = *findTable(u"TBL_LANGUAGE_PAIRS");
    const QString marker = QStringLiteral("alphabet order");
    const QStringList sorted = {
        QStringLiteral("cam"),  QStringLiteral("çay"),   QStringLiteral("ılık"),  QStringLiteral("Irmak"),
        QStringLiteral("ilk"),  QStringLiteral("İzmir"), QStringLiteral("oda"),   QStringLiteral("ördek"),
        QStringLiteral("sabun"), QStringLiteral("şeker"), QStringLiteral("uçak"), QStringLiteral("üzüm"),
    };
    for (int i : {9, 3, 11, 0, 6, 4, 1, 10, 7, 2, 8, 5}) {  // inserted out of order
        test::insertSampleRow(*connection, pairs, {{QStringLiteral("LNG_PR_NAME"), sorted[i]},
                                                   {QStringLiteral("LNG_PR_NOTES"), marker}});
    }
    fb::Statement s(*connection, QStringLiteral(
        "select LNG_PR_NAME from TBL_LANGUAGE_PAIRS where LNG_PR_NOTES = :M order by LNG_PR_NAME"));
    s.setParam(QStringLiteral("M"), marker);
    s.execute();
    QStringList read;
    while (s.next())
        read << s.value(0).toString();
    EXPECT_EQ(read, sorted);
}

// The currency dataset finds its rows by name, so a name may be used once; names are compared
// case-sensitively.
TEST(TextColumns, CurrencyNamesAreUnique)
{
    auto connection = test::sharedDatabase().connectAsSysdba();
    const TableDef& currencies = *findTable(u"TBL_INV_CURRENCIES");
    const QString column = QStringLiteral("INV_CUR_NM");
    test::insertSampleRow(*connection, currencies, {{column, QStringLiteral("Türk Lirası")}});
    expectRefused([&] { test::insertSampleRow(*connection, currencies, {{column, QStringLiteral("Türk Lirası")}}); },
                  isc_unique_key_violation);
    test::insertSampleRow(*connection, currencies, {{column, QStringLiteral("TL")}});
    EXPECT_NO_THROW(test::insertSampleRow(*connection, currencies, {{column, QStringLiteral("tl")}}));
}

} // namespace
} // namespace orvi::store
