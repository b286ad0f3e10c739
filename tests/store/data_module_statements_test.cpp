/*
 * Compares the SQL texts the data module holds for its datasets with literal strings, on module
 * objects that are never connected to a database. The first test spells out the statements of one
 * plain editable table, and the next takes the datasets that differ from it: details, lists with
 * another order, a table keyed by a name, read-only and add-only sets, and queries. The last two
 * ask for datasets and data sources by name, both known and unknown. Each test builds its own
 * module, so no state passes between them.
 */
#include "common/app_errors.h"
#include "store/data_module.h"
#include "store/unknown_dataset_name.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using orvi::store::TORVI_DM;

// The statements are fixed by the data module's descriptions; no database is needed to read them.
TEST(DataModuleStatements, EditableTableDataset)
{
    TORVI_DM dm{orvi::test::dialogQuestions()};
    const auto& s = dm.dataset(u"IBDataSetLanguagePairs").statements();
    // A whole table's list is read in key order, and from its end or around a key when it is long.
    EXPECT_EQ(s.select, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" order by \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\""));
    // The column must be unique: the reads before and after a key compare with strict < and >, so
    // rows sharing one key value could be skipped at a window's edge.
    EXPECT_EQ(s.windowKey, QStringLiteral("LANGUAGE_PAIR_ID"));
    // Each window read asks for a window's rows only.
    EXPECT_EQ(s.selectFirst, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" order by \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" rows :\"WINDOW_ROWS\""));
    // Descending, so that the row limit keeps the end of the table. With keys 1 to 10 and three
    // rows, the server returns 10, 9, 8, the reverse of display order.
    EXPECT_EQ(s.selectLast, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" order by \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" desc "
        "rows :\"WINDOW_ROWS\""));
    // Descending again, to get the rows nearest the key: below 8, three rows are 7, 6, 5.
    // Ascending order would return 1, 2, 3 and leave a gap.
    EXPECT_EQ(s.selectBefore, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" where \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" < :\"WINDOW_KEY\" "
        "order by \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" desc rows :\"WINDOW_ROWS\""));
    EXPECT_EQ(s.selectAfter, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" where \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" > :\"WINDOW_KEY\" "
        "order by \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" rows :\"WINDOW_ROWS\""));
    // Fetches the row at the key itself, which the two strict comparisons leave out; the three
    // reads together surround a key without overlapping.
    EXPECT_EQ(s.selectKey, QStringLiteral(
        "select * from \"TBL_LANGUAGE_PAIRS\" where \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" = :\"WINDOW_KEY\""));
    EXPECT_EQ(s.insert, QStringLiteral(
        "insert into \"TBL_LANGUAGE_PAIRS\" (\"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\", "
        "\"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NAME\", \"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NOTES\") "
        "values (:\"LANGUAGE_PAIR_ID\", :\"LNG_PR_NAME\", :\"LNG_PR_NOTES\")"));
    // The key appears twice: the new value is stored and the OLD_ value finds the row. An edit
    // that turns key 5 into 6 must still search for 5.
    EXPECT_EQ(s.modify, QStringLiteral(
        "update \"TBL_LANGUAGE_PAIRS\" set \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" = :\"LANGUAGE_PAIR_ID\", "
        "\"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NAME\" = :\"LNG_PR_NAME\", \"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NOTES\" = "
        ":\"LNG_PR_NOTES\" where \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" = :\"OLD_LANGUAGE_PAIR_ID\""));
    EXPECT_EQ(s.remove, QStringLiteral(
        "delete from \"TBL_LANGUAGE_PAIRS\" where \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" = :\"OLD_LANGUAGE_PAIR_ID\""));
    // Searches by the present key, not the OLD_ one, so a row whose key was just changed is found
    // under its new value.
    EXPECT_EQ(s.refresh, QStringLiteral(
        "select \"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\", \"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NAME\", "
        "\"TBL_LANGUAGE_PAIRS\".\"LNG_PR_NOTES\" from \"TBL_LANGUAGE_PAIRS\" where "
        "\"TBL_LANGUAGE_PAIRS\".\"LANGUAGE_PAIR_ID\" = :\"LANGUAGE_PAIR_ID\""));
    EXPECT_EQ(dm.dataset(u"IBDataSetLanguagePairs").generatorName(), QStringLiteral("GEN_TBL_LANGUAGE_PAIRS_ID"));
}

TEST(DataModuleStatements, DetailsSchedulesCurrenciesAndTheLog)
{
    TORVI_DM dm{orvi::test::dialogQuestions()};
    // The parameter carries the name of the master's key column, while the condition is on the
    // detail's own reference column.
    EXPECT_EQ(dm.dataset(u"IBDataSetClient_PersonSlave").statements().select,
              QStringLiteral("select * from \"TBL_CLIENT_CONTACTS\" where "
                             "\"TBL_CLIENT_CONTACTS\".\"CLI_CNT_CLI_FR_ID\" = :\"CLIENT_ID\""));
    EXPECT_TRUE(dm.dataset(u"IBDataSetClient_PersonSlave").statements().windowKey.isEmpty());  // a master's details
    EXPECT_EQ(dm.dataset(u"IBDataSetScheduleForPersonnel").statements().select,
              QStringLiteral("select * from \"TBL_SCHEDULE_APPT\" order by \"TBL_SCHEDULE_APPT\".\"SCHDL_APPT_FROM_DATE\""));

    // Currencies are identified by their name.
    const auto& cur = dm.dataset(u"IBDataSetInvoiceCurrencies").statements();
    // The OLD_ value matters most here, since the key is a text a user may edit: renaming EUR to
    // EURO has to find the row still stored as EUR.
    EXPECT_TRUE(cur.modify.endsWith(QStringLiteral(
        "where \"TBL_INV_CURRENCIES\".\"INV_CUR_NM\" = :\"OLD_INV_CUR_NM\""))) << cur.modify.toStdString();
    EXPECT_EQ(cur.remove, QStringLiteral(
        "delete from \"TBL_INV_CURRENCIES\" where \"TBL_INV_CURRENCIES\".\"INV_CUR_NM\" = :\"OLD_INV_CUR_NM\""));
    EXPECT_TRUE(cur.refresh.endsWith(QStringLiteral(
        "where \"TBL_INV_CURRENCIES\".\"INV_CUR_NM\" = :\"INV_CUR_NM\"")));

    // The log only reads; the translator-pairs list of a notary's translators only adds.
    const auto& log = dm.dataset(u"IBDataSetUSERLOGS").statements();
    EXPECT_EQ(log.select, QStringLiteral("select * from \"TBL_LOGS\" order by \"TBL_LOGS\".\"LOG_ID\""));
    EXPECT_FALSE(log.refresh.isEmpty());
    // An empty text stands for a change that the dataset does not offer.
    EXPECT_TRUE(log.insert.isEmpty() && log.modify.isEmpty() && log.remove.isEmpty());
    const auto& forNotaries = dm.dataset(u"IBDataSetTranslatorsLanguagePairsIntermediateforNotaries").statements();
    EXPECT_FALSE(forNotaries.insert.isEmpty());
    EXPECT_TRUE(forNotaries.modify.isEmpty() && forNotaries.remove.isEmpty());

    // Queries only select.
    const auto& q = dm.dataset(u"IBQueryAgreementsforClients").statements();
    EXPECT_EQ(q.select, QStringLiteral(
        "select * from \"TBL_AGREEMENT\" where \"TBL_AGREEMENT\".\"AGREEMENT_FOR_TRANSLATOR\" = 0 "
        "order by \"TBL_AGREEMENT\".\"AGREEMENT_ID\""));
    // The dataset's own condition is put in parentheses before the key comparison is added.
    // Without them, a condition such as "A = 0 or B = 1" would tie the key comparison to B alone
    // and let in rows from outside the window.
    EXPECT_EQ(q.selectBefore, QStringLiteral(
        "select * from \"TBL_AGREEMENT\" where (\"TBL_AGREEMENT\".\"AGREEMENT_FOR_TRANSLATOR\" = 0) and "
        "\"TBL_AGREEMENT\".\"AGREEMENT_ID\" < :\"WINDOW_KEY\" order by \"TBL_AGREEMENT\".\"AGREEMENT_ID\" desc "
        "rows :\"WINDOW_ROWS\""));
    EXPECT_TRUE(q.insert.isEmpty() && q.refresh.isEmpty());
}

TEST(DataModuleStatements, FortySevenDatasetsWithTheirDataSources)
{
    TORVI_DM dm{orvi::test::dialogQuestions()};
    EXPECT_EQ(dm.datasets().size(), 47u);
    EXPECT_NO_THROW(dm.dataSource(u"DSClient_PersonsSlave"));
    EXPECT_NO_THROW(dm.dataSource(u"DSIBQueryLoadBatchForAnniversaries"));
    // Compares addresses: the data source must point at the module's own dataset object, not at an
    // equal one.
    EXPECT_EQ(dm.dataSource(u"DSOrders").dataset(), &dm.dataset(u"IBDataSetOrders"));
    for (const auto& d : dm.datasets()) {
        // Builds the usual name by swapping the prefix: IBDataSetOrders becomes DSOrders, and
        // IBQueryOrdersForLU becomes DSOrdersForLU.
        QString expected = d->name();
        expected.replace(QLatin1String("IBDataSet"), QLatin1String("DS")).replace(QLatin1String("IBQuery"), QLatin1String("DS"));
        // An exception to the rule, which would give DSClient_PersonSlave without the plural s.
        if (d->name() == u"IBDataSetClient_PersonSlave")
            expected = QStringLiteral("DSClient_PersonsSlave");
        // The other exception: this source keeps IBQuery in its name, where the rule would give
        // DSLoadBatchForAnniversaries.
        if (d->name() == u"IBQueryLoadBatchForAnniversaries")
            expected = QStringLiteral("DSIBQueryLoadBatchForAnniversaries");
        EXPECT_NO_THROW(dm.dataSource(expected)) << expected.toStdString();
    }
    // Caught here as the general database error; the next test catches the narrower class, which
    // therefore has to derive from this one.
    EXPECT_THROW(dm.dataset(u"IBDataSetNoSuch"), orvi::EDatabaseError);
}

// A name the module does not hold is an error of its own class, which names it.
TEST(DataModuleStatements, UnknownNamesAreAnErrorOfTheirOwn)
{
    TORVI_DM dm{orvi::test::dialogQuestions()};
    for (const auto& [ask, text] : std::initializer_list<std::pair<std::function<void()>, const char*>>{
             {[&] { dm.dataset(u"IBDataSetClinets"); }, "No dataset named IBDataSetClinets"},
             {[&] { dm.dataSource(u"DSClinets"); }, "No data source named DSClinets"},
         }) {
        // A try block instead of EXPECT_THROW, because the caught object's message and class name
        // are checked too.
        try {
            ask();
            ADD_FAILURE() << text << ": nothing thrown";
        } catch (const orvi::store::UnknownDatasetName& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(text));
            EXPECT_STREQ(e.className(), "UnknownDatasetName");
        }
    }
}

} // namespace
