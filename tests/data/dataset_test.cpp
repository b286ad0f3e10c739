/*
 * Exercises datasets against a seeded database: how many rows they fetch, how they move and
 * search, and how edits are begun, refused, posted and cancelled. The rows are inserted once for
 * the suite, while each test gets its own data module with the language pairs already open on
 * their first row. Fetching is lazy, so several tests compare fetchedCount(), the rows held, with
 * recordCount(), the rows that exist. Changes follow one order: insert() or edit(), then
 * setValue(), then post() or cancel().
 */
#include "common/app_errors.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

using orvi::data::Dataset;
using orvi::data::DatasetState;
using orvi::store::TORVI_DM;

// Datasets of the data module on a database filled by plain SQL, without the generic events:
// what is tested is the datasets' own behaviour, not the data module's defaults and re-reads.
class DatasetTest : public testing::Test {
protected:
    // The tests share these rows, so a test that posts rows of its own deletes them again;
    // otherwise the counts others expect would depend on the order of running.
    static void SetUpTestSuite()
    {
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        // 2,500 language pairs; a few with Turkish names.
        fb::Statement insert(*c, QStringLiteral(
            "insert into \"TBL_LANGUAGE_PAIRS\" (\"LANGUAGE_PAIR_ID\", \"LNG_PR_NAME\") values (:ID, :NAME)"));
        const QStringList turkish{QString::fromUtf8("Işık Dili"), QString::fromUtf8("İngilizce-Türkçe"),
                                  QString::fromUtf8("ıslak"), QString::fromUtf8("istanbulca")};
        for (int i = 1; i <= 2500; ++i) {
            insert.setParam(QStringLiteral("ID"), i);
            // Ids 1 to 4 take the Turkish names and the rest are named after their id, so index 4
            // holds id 5, Pair 5.
            insert.setParam(QStringLiteral("NAME"), i <= turkish.size() ? turkish[i - 1] : QStringLiteral("Pair %1").arg(i));
            insert.execute();
        }
        // Generated keys start far above the 2,500 given by hand, so a posted row cannot collide
        // with one of them.
        fb::executeSql(*c, QStringLiteral("set generator \"GEN_TBL_LANGUAGE_PAIRS_ID\" to 10000"));
        fb::Statement schedule(*c, QStringLiteral(
            "insert into \"TBL_SCHEDULE_APPT\" (\"SCHDL_APPT_ID\", \"SCHDL_APPT_USER_ID_FR\", \"SCHDL_APPT_APPT_ID\", "
            "\"SCHDL_APPT_FROM_TIME\", \"SCHDL_APPT_FROM_DATE\", \"SCHDL_APPT_TO_TIME\", \"SCHDL_APPT_TO_DATE\", "
            "\"SCHDL_APPT_NOTE\") values (:ID, 1, :ID, '09:00', :D, '10:00', :D, 'not')"));
        // One appointment a day from 1 to 10 May 2021, its id equal to the day; :ID and :D each
        // fill two columns.
        for (int day = 1; day <= 10; ++day) {
            schedule.setParam(QStringLiteral("ID"), day);
            schedule.setParam(QStringLiteral("D"), QDate(2021, 5, day));
            schedule.execute();
        }
    }

    void SetUp() override
    {
        orvi::test::connectDataModule(dm);
        pairs().open();
    }

    Dataset& pairs() { return dm.dataset(u"IBDataSetLanguagePairs"); }

    TORVI_DM dm{orvi::test::dialogQuestions(), {.genericEvents = false}};
};

TEST_F(DatasetTest, OpeningFetchesOnlyTheFirstRowAndCountingFetchesNothing)
{
    EXPECT_EQ(pairs().fetchedCount(), 1);
    EXPECT_FALSE(pairs().allFetched());
    EXPECT_EQ(pairs().recordCount(), 2500);
    EXPECT_EQ(pairs().fetchedCount(), 1);
    // Index 99 is the hundredth row, so exactly 100 rows are held afterwards.
    pairs().setCurrentIndex(99);
    EXPECT_EQ(pairs().fetchedCount(), 100);
    EXPECT_EQ(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), 100);
    pairs().last();
    EXPECT_TRUE(pairs().allFetched());
    EXPECT_TRUE(pairs().eof());
    EXPECT_EQ(pairs().recordCount(), 2500);
}

TEST_F(DatasetTest, NavigationKeepsItsBounds)
{
    EXPECT_TRUE(pairs().bof());
    pairs().prior();
    EXPECT_EQ(pairs().currentIndex(), 0);
    pairs().next();
    pairs().next();
    EXPECT_EQ(pairs().currentIndex(), 2);
    EXPECT_FALSE(pairs().bof());
    pairs().first();
    EXPECT_EQ(pairs().currentIndex(), 0);
    pairs().last();
    // Stepping past the end sets eof() but leaves the last row current, just as prior() at the top
    // stays on index 0.
    pairs().next();
    EXPECT_TRUE(pairs().eof());
    EXPECT_EQ(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), 2500);
    int scrolled = 0;
    // Attached only now, so the earlier moves are not counted; the step and the long jump to index
    // 10 count once each.
    pairs().afterScroll = [&](Dataset&) { ++scrolled; };
    pairs().prior();
    pairs().setCurrentIndex(10);
    EXPECT_EQ(scrolled, 2);
}

TEST_F(DatasetTest, LocateFoldsTurkishLettersAndFetchesOnlyAsFarAsNeeded)
{
    struct Case {
        const char* value;
        bool caseInsensitive;
        bool partial;
        qint64 expectedId;  // 0: not found
    };
    const Case cases[] = {
        {"IŞIK DİLİ", true, false, 1},
        {"ışık", true, true, 1},
        {"işik", true, true, 0},
        {"İNGİLİZCE", true, true, 2},
        {"ISLAK", true, false, 3},
        {"İSTANBULCA", true, false, 4},
        {"Işık Dili", false, false, 1},
        {"ışık dili", false, false, 0},
        {"Pair 30", false, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        pairs().first();
        const bool found = pairs().locate(QStringLiteral("LNG_PR_NAME"), QString::fromUtf8(c.value),
                                          {c.caseInsensitive, c.partial});
        EXPECT_EQ(found, c.expectedId != 0);
        if (found) {
            EXPECT_EQ(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), c.expectedId);
        }
    }
    // The searches above have left rows in the cache; reopening discards them, so the count shows
    // what this one search reads: id 40 is the fortieth row.
    pairs().reopen();
    ASSERT_TRUE(pairs().locate(QStringLiteral("LANGUAGE_PAIR_ID"), 40));
    EXPECT_EQ(pairs().fetchedCount(), 40);
}

TEST_F(DatasetTest, DateRangeRestrictsRowsUntilLifted)
{
    Dataset& s = dm.dataset(u"IBDataSetScheduleForPersonnel");
    // Both ends belong to the range: 3, 4 and 5 May give three rows.
    s.setDateRange(QStringLiteral("SCHDL_APPT_FROM_DATE"), QDate(2021, 5, 3), QDate(2021, 5, 5));
    s.open();
    EXPECT_EQ(s.recordCount(), 3);
    EXPECT_EQ(s.value(QStringLiteral("SCHDL_APPT_FROM_DATE")).toDate(), QDate(2021, 5, 3));
    s.clearDateRange();
    s.reopen();
    EXPECT_EQ(s.recordCount(), 10);
}

TEST_F(DatasetTest, EditingAnEmptyDatasetStartsAnInsertAndCancelReturns)
{
    Dataset& banks = dm.dataset(u"IBDataSetInvoiceBanks");
    banks.open();
    ASSERT_TRUE(banks.isEmpty());
    // There is no row to edit, so edit() goes to the Insert state instead.
    banks.edit();
    EXPECT_EQ(banks.state(), DatasetState::Insert);
    banks.cancel();
    EXPECT_TRUE(banks.isEmpty());

    pairs().setCurrentIndex(5);
    // The new row takes index 5 ahead of id 6; cancelling brings id 6 back to that index.
    pairs().insert();
    EXPECT_EQ(pairs().currentIndex(), 5);
    pairs().cancel();
    EXPECT_EQ(pairs().currentIndex(), 5);
    EXPECT_EQ(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), 6);
}

// Each refusal has its own reason: a read-only query, a missing delete statement, a dataset not
// opened, a value set outside an edit, and text given for a numeric key. FAIL() catches a call
// that returns without throwing.
TEST_F(DatasetTest, ReadOnlyAndIncompleteDatasetsRefuseChanges)
{
    Dataset& query = dm.dataset(u"IBQueryOrdersForLU");
    query.open();
    try {
        query.insert();
        FAIL();
    } catch (const orvi::EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cannot modify a read-only dataset")));
    }
    Dataset& forNotaries = dm.dataset(u"IBDataSetTranslatorsLanguagePairsIntermediateforNotaries");
    forNotaries.open();
    try {
        forNotaries.remove();
        FAIL();
    } catch (const fb::EIBClientError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot delete from dataset. (No delete query)"));
    }
    Dataset& closed = dm.dataset(u"IBDataSetNotaries");
    EXPECT_THROW(closed.insert(), orvi::EDatabaseError);
    EXPECT_THROW(pairs().setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("x")), orvi::EDatabaseError);
    pairs().edit();
    EXPECT_THROW(pairs().setValue(QStringLiteral("LANGUAGE_PAIR_ID"), QStringLiteral("abc")), orvi::EConvertError);
    pairs().cancel();
}

TEST_F(DatasetTest, FailedPostKeepsTheUsersValuesAndNoKey)
{
    pairs().insert();
    pairs().setValue(QStringLiteral("LNG_PR_NAME"), QString(21, QLatin1Char('x')));  // one too many
    EXPECT_THROW(pairs().post(), fb::EIBInterBaseError);
    EXPECT_EQ(pairs().state(), DatasetState::Insert);
    // The failed post must leave no key in the row; the same insert is then corrected to 20
    // characters and posted, and only then has one.
    EXPECT_TRUE(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).isNull());
    pairs().setValue(QStringLiteral("LNG_PR_NAME"), QString(20, QLatin1Char('x')));
    pairs().post();
    EXPECT_FALSE(pairs().value(QStringLiteral("LANGUAGE_PAIR_ID")).isNull());
    pairs().remove();
}

TEST_F(DatasetTest, CurrenciesAreChangedAndDeletedByName)
{
    Dataset& cur = dm.dataset(u"IBDataSetInvoiceCurrencies");
    cur.open();
    for (const char* name : {"Türk Lirası", "Avro"}) {
        cur.insert();
        cur.setValue(QStringLiteral("INV_CUR_NM"), QString::fromUtf8(name));
        cur.setValue(QStringLiteral("INV_CUR_SYMBOL"), QStringLiteral("X"));
        cur.setValue(QStringLiteral("INV_CUR_SMALL_SYMBOL"), QStringLiteral("x"));
        cur.post();
    }
    ASSERT_TRUE(cur.locate(QStringLiteral("INV_CUR_NM"), QStringLiteral("Avro")));
    cur.edit();
    // The rename changes the very field the row is searched by, so after the reopen Euro must be
    // found and Avro must not.
    cur.setValue(QStringLiteral("INV_CUR_NM"), QStringLiteral("Euro"));
    cur.setValue(QStringLiteral("INV_CUR_SYMBOL"), QStringLiteral("€"));
    cur.post();
    cur.reopen();
    ASSERT_TRUE(cur.locate(QStringLiteral("INV_CUR_NM"), QStringLiteral("Euro")));
    EXPECT_EQ(cur.value(QStringLiteral("INV_CUR_SYMBOL")).toString(), QStringLiteral("€"));
    EXPECT_FALSE(cur.locate(QStringLiteral("INV_CUR_NM"), QStringLiteral("Avro")));
    ASSERT_TRUE(cur.locate(QStringLiteral("INV_CUR_NM"), QString::fromUtf8("Türk Lirası")));
    cur.remove();
    cur.reopen();
    EXPECT_EQ(cur.recordCount(), 1);
    // Euro is the one row left and so the current one; removing it empties the table again.
    cur.remove();
}

} // namespace
