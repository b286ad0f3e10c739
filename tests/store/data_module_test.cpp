/*
 * Works a connected data module through its datasets and checks the rows they hold, the rows
 * stored, and the statements sent to the server. The fixture empties the tables, fixes the clock
 * and opens the module before each test, with recorders in place of the main window and the
 * invoicing code. Its helpers post clients and orders, and leave the new row current, which the
 * tests on details and lookups build on. Stored rows are counted over a separate connection, and
 * execution logs count how often a statement ran. The later tests use those counts to tell a list
 * read at once from one read on demand or not at all.
 */
#include "common/app_errors.h"
#include "common/clock.h"
#include "data/value_rules.h"
#include "fb/execution_log.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/store/sample_rows.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using orvi::MessageAnswer;
using orvi::data::Dataset;
using orvi::store::TORVI_DM;
using orvi::test::ScriptedDialogs;

// Title and text of the question that inserting an order asks; the scripted answers below are
// given for this pair.
const QString warning = QStringLiteral("Dikkat");
const QString startNow = QStringLiteral("İşe hemen başlıyor musunuz?");

// Records what the data module asks of the main window; an action may act like the real one.
struct RecordingMainWindow : orvi::store::MainWindowPort {
    // Pages, written as "main/sub", and bare action names share one list, so a test can also
    // compare the order in which the two kinds of call came.
    QStringList calls;
    std::function<void(const QString&)> onAction;
    void showPage(const QString& main, const QString& sub) override { calls << main + QLatin1Char('/') + sub; }
    void executeAction(const QString& action) override
    {
        // Recorded before the callback runs, so any calls the callback causes are listed after the
        // action that led to them.
        calls << action;
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // callback just gets the recording.
        if (onAction)
            onAction(action);
    }
};

// Counts the calls and calculates nothing, so the tests can check when the invoicing code is
// called but not what it works out.
struct RecordingInvoicing : orvi::store::InvoicingPort {
    int totals = 0;
    int formats = 0;
    void CalculateInvoiceTotals() override { ++totals; }
    void SetMoneyFormats() override { ++formats; }
};

// GoogleTest builds a new fixture object for each test, so the module, its session and the
// recorders start afresh; the database and the fixed clock are shared and have to be reset by
// hand.
class DataModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the module is opened, because the datasets read their rows on opening and
        // the main connection keeps the snapshot it began with. Rows deleted later would still
        // show.
        orvi::test::emptyAllTables();
        // The date and time defaults of new rows are compared with this moment, so it must not
        // move during a test.
        orvi::setFixedDateTime(QDateTime(QDate(2021, 3, 4), QTime(9, 30, 15)));
        orvi::test::openDataModule(dm);
    }
    // The fixed time is not part of the fixture object and would otherwise carry over into
    // whatever test runs next.
    void TearDown() override { orvi::setFixedDateTime(std::nullopt); }

    Dataset& ds(QStringView name) { return dm.dataset(name); }

    // Counts over a connection of its own, so it sees only committed rows and does not depend on
    // the snapshot or the fetched rows of the module under test.
    qint64 countRows(const QString& table)
    {
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::Statement s(*c, QStringLiteral("select count(*) from %1").arg(fb::quoteIdentifier(table)));
        s.execute();
        s.next();
        return s.value(0).toLongLong();
    }

    // Posts a client and returns its key, which the row has only after the post. The new client is
    // left as the current row, so details inserted next belong to it.
    qint64 addClient(const QString& shortName)
    {
        Dataset& c = ds(u"IBDataSetClients");
        c.insert();
        c.setValue(QStringLiteral("CLI_SH_NM"), shortName);
        c.setValue(QStringLiteral("CLI_NAME"), shortName + QStringLiteral(" Ltd."));
        c.setValue(QStringLiteral("CLI_ADDR"), QStringLiteral("İstiklal Cad. 1"));
        c.setValue(QStringLiteral("CLI_TAX_OFF"), QStringLiteral("Beyoğlu"));
        c.setValue(QStringLiteral("CLI_TAX_ID"), QStringLiteral("123"));
        c.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("555"));
        c.post();
        return c.value(QStringLiteral("CLIENT_ID")).toLongLong();
    }

    // Posts an order for the given client and leaves it current. Each call also adds a new
    // language pair and a new page standard, so four orders bring four of each, and lists that
    // depend on those tables are affected as well.
    qint64 addOrder(qint64 client, bool startNowAnswer = false)
    {
        // Language pair and page standard the order refers to.
        Dataset& lp = ds(u"IBDataSetLanguagePairs");
        lp.insert();
        lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("TR-EN"));
        lp.post();
        Dataset& pg = ds(u"IBDataSetPageStandards");
        pg.insert();
        pg.setValue(QStringLiteral("PG_STD_NAME"), QStringLiteral("1000 karakter"));
        pg.post();
        ScriptedDialogs dialogs;
        // Has to be scripted before the insert, since the insert itself asks the question, not the
        // post.
        dialogs.message(warning, startNow, startNowAnswer ? MessageAnswer::Yes : MessageAnswer::No);
        Dataset& o = ds(u"IBDataSetOrders");
        o.insert();
        o.setValue(QStringLiteral("ORD_CLI_ID_FR"), client);
        // Takes the key from the current row of the pairs, which is the one just posted; nothing
        // in between moves that dataset.
        o.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), lp.value(QStringLiteral("LANGUAGE_PAIR_ID")));
        o.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), pg.value(QStringLiteral("PG_STD_ID")));
        o.post();
        return o.value(QStringLiteral("ORDER_ID")).toLongLong();
    }

    // The two recorders are declared before the module that holds pointers to them. Members are
    // destroyed in reverse order, so the recorders outlive the module.
    RecordingMainWindow mainWindow;
    RecordingInvoicing invoicing;
    TORVI_DM dm{orvi::test::dialogQuestions(), {.mainWindow = &mainWindow, .invoicing = &invoicing}};
};

TEST_F(DataModuleTest, StartupOpensEveryDatasetButTheOnesOpenedElsewhere)
{
    // Money formats follow the invoice and its items when they open, and once more at the end.
    EXPECT_EQ(invoicing.formats, 3);
    // Eleven of the 47 datasets stay closed. The activity log is among them in this session; a
    // later test sets userAdminFlag, connects again and finds it open.
    const QStringList openedElsewhere{QStringLiteral("IBQueryClientPersonsLU"),
                                      QStringLiteral("IBQueryFindClientFromContactPerson"),
                                      QStringLiteral("IBQueryFindSha1Hash"), QStringLiteral("IBQueryInvoiceGrossTotal"),
                                      QStringLiteral("IBQueryInvoiceTaxTotal"),
                                      QStringLiteral("IBQueryInvoiceTaxIncludedTotal"),
                                      QStringLiteral("IBQueryLoadBatchForTranslators"),
                                      QStringLiteral("IBQueryLoadBatchForPersonnel"),
                                      QStringLiteral("IBQueryLoadBatchForAnniversaries"),
                                      QStringLiteral("IBDataSetUsers"), QStringLiteral("IBDataSetUSERLOGS")};
    // Compares both ways: a dataset that failed to open and one that opened although it is listed
    // are both reported, by name.
    for (const auto& d : dm.datasets())
        EXPECT_EQ(d->isActive(), !openedElsewhere.contains(d->name())) << d->name().toStdString();
}

// Checks fields by position as well as by name. Positions count from 0 and include lookup and
// hidden fields, so adding a field in the middle shifts the numbers after it.
TEST_F(DataModuleTest, FieldsFollowTheDatasetsOrderAndLabels)
{
    const Dataset& clients = ds(u"IBDataSetClients");
    EXPECT_EQ(clients.field(0).name, QStringLiteral("CLIENT_ID"));
    EXPECT_EQ(clients.field(0).label, QStringLiteral("Müşteri Sıra No"));
    EXPECT_EQ(clients.field(14).name, QStringLiteral("CLI_AGREE_TEXT_LU"));
    // The lookup text stands next to the reference column it is found through; the user sees the
    // text while the key at position 15 stays hidden.
    EXPECT_TRUE(clients.field(14).isLookup);
    EXPECT_EQ(clients.field(15).name, QStringLiteral("CLI_AGREE_ID_FR"));
    EXPECT_FALSE(clients.field(15).visible);
    EXPECT_EQ(clients.field(QStringLiteral("CLI_DOB_OR_ESTB")).editMask, QStringLiteral("!99/99/0000;1;_"));

    // One column has different labels in two datasets, so a label belongs to the dataset and not
    // to the table's column.
    EXPECT_EQ(ds(u"IBQueryClientOrderDetails").field(QStringLiteral("ORDER_ID")).label, QStringLiteral("Sipariş Sıra No"));
    EXPECT_EQ(ds(u"IBDataSetOrders").field(QStringLiteral("ORDER_ID")).label, QStringLiteral("Sıra No"));
    EXPECT_EQ(ds(u"IBQueryTranslatorByLanguageDetail").field(1).name, QStringLiteral("TRNSLTR_NM"));
    EXPECT_EQ(ds(u"IBQueryTranslatorByLanguageDetail").field(QStringLiteral("TRNSLTR_AGREE_NM_LU")).label,
              QStringLiteral("Tercümanın Kabul Ettiği Sözleşme"));
    // Visibility is set per dataset too: the same column shows in the query and is hidden in the
    // editable list.
    EXPECT_TRUE(ds(u"IBQueryAgreementsforClients").field(QStringLiteral("AGREEMENT_FOR_TRANSLATOR")).visible);
    EXPECT_FALSE(ds(u"IBDataSetAgreements").field(QStringLiteral("AGREEMENT_FOR_TRANSLATOR")).visible);
    const Dataset& items = ds(u"IBDataSetInvoiceItemsSlave");
    EXPECT_EQ(items.field(5).name, QStringLiteral("INV_ITEMS_QTY"));
    EXPECT_EQ(items.field(6).name, QStringLiteral("INV_ITEMS_DESCR"));
    EXPECT_EQ(items.field(7).name, QStringLiteral("INV_ITEMS_UNIT_PRICE"));
}

// Takes one table through its whole cycle, checking the stored row count beside the dataset's own
// view so that a change made only in memory would be noticed.
TEST_F(DataModuleTest, InsertPostEditDeleteWithGeneratorKeys)
{
    Dataset& lp = ds(u"IBDataSetLanguagePairs");
    lp.insert();
    EXPECT_TRUE(lp.value(QStringLiteral("LANGUAGE_PAIR_ID")).isNull());  // no key until the post
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("Türkçe-İngilizce"));
    lp.post();
    const qint64 first = lp.value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong();
    EXPECT_GT(first, 0);
    lp.insert();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("Almanca-Türkçe"));
    lp.post();
    // Consecutive keys show that one insert with its post draws one generator value. Drawing at
    // the insert and again at the post would give first + 2.
    EXPECT_EQ(lp.value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), first + 1);
    EXPECT_EQ(countRows(QStringLiteral("TBL_LANGUAGE_PAIRS")), 2);

    // The same edit is made twice, first cancelled and then posted, so the difference in the
    // result can come only from how the edit ended.
    lp.edit();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("Almanca-Fransızca"));
    lp.cancel();
    EXPECT_EQ(lp.value(QStringLiteral("LNG_PR_NAME")).toString(), QStringLiteral("Almanca-Türkçe"));
    lp.edit();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("Almanca-Fransızca"));
    lp.post();
    // Reading the table again makes the next check see the stored value and not what the edit left
    // in memory. The row is then located by key, without relying on where reopening puts the
    // position.
    lp.reopen();
    ASSERT_TRUE(lp.locate(QStringLiteral("LANGUAGE_PAIR_ID"), first + 1));
    EXPECT_EQ(lp.value(QStringLiteral("LNG_PR_NAME")).toString(), QStringLiteral("Almanca-Fransızca"));

    // Deletes the second row, the one just located; the position must then fall on the remaining
    // first row.
    lp.remove();
    EXPECT_EQ(countRows(QStringLiteral("TBL_LANGUAGE_PAIRS")), 1);
    EXPECT_EQ(lp.recordCount(), 1);
    EXPECT_EQ(lp.value(QStringLiteral("LANGUAGE_PAIR_ID")).toLongLong(), first);
}

// A refused post must lose nothing: the dataset stays in its insert state with the typed values,
// so the user can fill the gap and post again.
TEST_F(DataModuleTest, RequiredFieldRefusesThePostAndKeepsTheEdit)
{
    Dataset& c = ds(u"IBDataSetClients");
    c.insert();
    c.setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("ACME"));
    try {
        c.post();
        FAIL() << "posted without the required name";
    } catch (const orvi::EDatabaseError& e) {
        // The message names the field by its label, which the user sees on the form, and not by
        // the column name CLI_NAME.
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Müşterinin Adı' must have a value"));
    }
    EXPECT_EQ(c.state(), orvi::data::DatasetState::Insert);
    EXPECT_EQ(c.value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("ACME"));
    // The refusal leaves the row without a key, as it was before the post.
    EXPECT_TRUE(c.value(QStringLiteral("CLIENT_ID")).isNull());
    EXPECT_EQ(countRows(QStringLiteral("TBL_CLIENTS")), 0);
}

TEST_F(DataModuleTest, DetailsFollowTheirMaster)
{
    const qint64 a = addClient(QStringLiteral("A"));
    Dataset& contacts = ds(u"IBDataSetClient_PersonSlave");
    contacts.insert();
    // The reference to the master is filled in by the insert itself, from the client that is
    // current at that moment.
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_CLI_FR_ID")).toLongLong(), a);
    contacts.setValue(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("Ayşe"));
    contacts.post();
    const qint64 b = addClient(QStringLiteral("B"));
    EXPECT_TRUE(contacts.isEmpty());  // B has no contact persons
    // No client is set here. The contact goes to B only because addClient left B as the current
    // row.
    contacts.insert();
    contacts.setValue(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("Işık"));
    contacts.post();

    Dataset& clients = ds(u"IBDataSetClients");
    // Only the master is moved. The contacts change as a result, without a call on them.
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), a));
    ASSERT_EQ(contacts.recordCount(), 1);
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(), QStringLiteral("Ayşe"));
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), b));
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(), QStringLiteral("Işık"));
    // The lookup shows the client's short name.
    EXPECT_EQ(contacts.value(QStringLiteral("CLIENT_NAME_LU")).toString(), QStringLiteral("B"));
}

// Checks a lookup in three situations: null without a reference, filled once the reference is
// posted, and cut short when the text found is longer than twenty characters.
TEST_F(DataModuleTest, LookupsFindTheirRowAndAreCutToTwentyCharacters)
{
    Dataset& agreements = ds(u"IBDataSetAgreements");
    agreements.insert();
    agreements.setValue(QStringLiteral("AGREEMENT_SH_NM"), QStringLiteral("Genel"));
    agreements.setValue(QStringLiteral("AGREEMENT_TEXT"), QStringLiteral("Müşteri işbu sözleşmeyi okuyup kabul eder."));
    agreements.post();
    const qint64 agreement = agreements.value(QStringLiteral("AGREEMENT_ID")).toLongLong();

    addClient(QStringLiteral("A"));
    Dataset& clients = ds(u"IBDataSetClients");
    // Without a reference the lookup gives null, not an empty text.
    EXPECT_TRUE(clients.value(QStringLiteral("CLI_AGREE_TEXT_LU")).isNull());
    clients.edit();
    clients.setValue(QStringLiteral("CLI_AGREE_ID_FR"), agreement);
    clients.post();
    // Seven letters, a space, four letters, a space and seven letters make 20. The cut counts
    // characters, not the bytes of an encoding, in which the Turkish letters may take more than
    // one.
    EXPECT_EQ(clients.value(QStringLiteral("CLI_AGREE_TEXT_LU")).toString(), QStringLiteral("Müşteri işbu sözleşm"));
}

TEST_F(DataModuleTest, NewRowsGetTheirDefaults)
{
    addClient(QStringLiteral("A"));
    // The question is answered with No here, which is why the start date is expected to be null
    // below; the block after that repeats the insert with Yes.
    const qint64 order = addOrder(ds(u"IBDataSetClients").value(QStringLiteral("CLIENT_ID")).toLongLong(), false);
    Dataset& o = ds(u"IBDataSetOrders");
    EXPECT_EQ(o.value(QStringLiteral("ORD_DATE")).toDate(), QDate(2021, 3, 4));
    EXPECT_TRUE(o.value(QStringLiteral("ORD_START_DATE")).isNull());
    for (const char* f : {"ORD_PRICE", "ORD_TOT_NUM_OF_PG", "ORD_TOTAL_PRICE"})
        EXPECT_EQ(o.value(QString::fromLatin1(f)).toDouble(), 0.0) << f;
    {
        ScriptedDialogs dialogs;
        dialogs.message(warning, startNow, MessageAnswer::Yes);
        o.insert();
        EXPECT_EQ(o.value(QStringLiteral("ORD_START_DATE")).toDate(), QDate(2021, 3, 4));
        // Cancelling brings back the order posted above as the current row. The table below needs
        // that, since the order's details are expected to refer to it.
        o.cancel();
    }

    struct Expected {
        QStringView dataset;
        const char* field;
        QVariant value;
    };
    // A dataset with several defaults has one entry for each field and is inserted anew for each,
    // so a failure names exactly one field.
    const Expected defaults[] = {
        {u"IBDataSetOrdersTranslatorsSlave", "ORD_ASSG_TR_ORD_ID_FR", order},
        {u"IBDataSetOrdersTranslatorsSlave", "ORD_ASSG_TR_DATE_GIVEN", QDate(2021, 3, 4)},
        {u"IBDataSetOrdersFilesSlave", "ORD_FILE_ORD_ID_FR", order},
        {u"IBDataSetOrdersNotarizationIntermediate", "ORD_NOT_ORD_ID_FR", order},
        {u"IBDataSetOrdersExtraSlave", "ORD_EXT_ORD_ID_FR", order},
        {u"IBDataSetTranslators", "TRNSLTR_CERTIFIED", 0},
        {u"IBDataSetContracts", "CONT_BID_DATE", QDate(2021, 3, 4)},
        {u"IBDataSetContracts", "CONT_BID_TIME", QTime(9, 30, 15)},
        {u"IBDataSetContracts", "CONT_AWARDED", 0},
        {u"IBDataSetAgreements", "AGREEMENT_FOR_TRANSLATOR", 0},
        {u"IBDataSetInvoice", "INV_DATE", QDate(2021, 3, 4)},
        {u"IBDataSetInvoice", "INV_TIME", QTime(9, 30, 15)},
        {u"IBDataSetInvoice", "INV_SHIP_DATE", QDate(2021, 3, 4)},
        {u"IBDataSetInvoice", "INV_GRAND_TOTAL", 0.0},
        {u"IBDataSetInvoice", "INV_GRAND_TOT_IN_WRITING", QStringLiteral("BİR DEĞER GİRİNİZ")},
        {u"IBDataSetScheduleForTranslators", "SCHDL_ORG_ALARM_SEEN", 0},
    };
    for (const Expected& e : defaults) {
        SCOPED_TRACE(e.dataset.toString().toStdString() + "." + e.field);
        Dataset& d = ds(e.dataset);
        d.insert();
        const QVariant got = d.value(QString::fromLatin1(e.field));
        EXPECT_EQ(orvi::data::keyText(got), orvi::data::keyText(e.value)) << got.toString().toStdString();
        // Compared as text, so the number types need not match: a 64-bit 0 from a field equals the
        // int 0 of the table.
        EXPECT_EQ(got.toString(), e.value.toString());
        // Nothing is posted, so one case leaves no row behind that could affect the next.
        d.cancel();
    }
    EXPECT_TRUE(mainWindow.calls.isEmpty());  // masters existed: nobody was sent elsewhere
}

TEST_F(DataModuleTest, DetailWithoutMasterSendsTheUserToTheMasterAndLeavesNoOrphan)
{
    mainWindow.onAction = [](const QString&) {};  // the client wizard is closed without a client
    Dataset& contacts = ds(u"IBDataSetClient_PersonSlave");
    contacts.insert();
    // The page is shown first and the action run after it, so the wizard opens over the page of
    // the missing master.
    EXPECT_EQ(mainWindow.calls, (QStringList{QStringLiteral("TabSheetMainClients/TabSheetClientsClients"),
                                             QStringLiteral("AC_AddNewClient")}));
    // The insert call has returned and the new row is already gone; the caller has nothing left to
    // cancel.
    EXPECT_EQ(contacts.state(), orvi::data::DatasetState::Browse);
    EXPECT_FALSE(dm.pendingCancel());
    // Checked in memory and then in the database, as a row left in either place would be a contact
    // without a client.
    EXPECT_EQ(contacts.fetchedCount(), 0);
    EXPECT_EQ(countRows(QStringLiteral("TBL_CLIENT_CONTACTS")), 0);

    // The recorder keeps adding to its list, so the calls of the first half have to be removed
    // before the second master is checked.
    mainWindow.calls.clear();
    ds(u"IBDataSetInvoiceItemsSlave").insert();
    EXPECT_EQ(mainWindow.calls, (QStringList{QStringLiteral("TabSheetMainInvoicing/TabSheetInvoiceInvoice"),
                                             QStringLiteral("AC_AddNewInvoice")}));
    EXPECT_EQ(ds(u"IBDataSetInvoiceItemsSlave").state(), orvi::data::DatasetState::Browse);
}

TEST_F(DataModuleTest, ListsAreReadAgainAfterAPost)
{
    const qint64 client = addClient(QStringLiteral("A"));
    Dataset& clientOrders = ds(u"IBQueryClientOrderDetails");
    EXPECT_TRUE(clientOrders.isEmpty());
    {
        // A post to a table the list does not read leaves it as it is.
        fb::ExecutionLog log;
        Dataset& pairs = ds(u"IBDataSetLanguagePairs");
        pairs.insert();
        pairs.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("TR-DE"));
        pairs.post();
        // An execution log counts from its construction, so the reads made while opening the
        // module and adding the client are not included.
        EXPECT_EQ(log.timesExecuted(clientOrders.statements().select), 0);
        EXPECT_EQ(log.timesExecuted(ds(u"IBQueryTranslatorByLanguageDetail").statements().select), 0)
            << "a new language pair has no translators yet: nothing to read";
    }
    // Returns with the order posted; the counts below see it without any reopening by the test.
    addOrder(client);
    EXPECT_EQ(clientOrders.recordCount(), 1);
    EXPECT_EQ(ds(u"IBQueryOrdersForLU").recordCount(), 1);
    // The new row comes with its lookups resolved, including the language pair that was posted
    // only moments before the order.
    EXPECT_EQ(clientOrders.value(QStringLiteral("ORD_CLIENT_NAME_LU")).toString(), QStringLiteral("A"));
    EXPECT_EQ(clientOrders.value(QStringLiteral("ORD_LANG_PAIR_NAME_LU")).toString(), QStringLiteral("TR-EN"));
}

// The client's order list is shown only by grids: a post leaves its read to the moment a grid
// shows it or a step, search or count asks for its rows, and then it reads once and shows the
// new order. A grid showing it at the post reads it at once; a read for another reason (the
// client changed) makes the pending one needless.
TEST_F(DataModuleTest, AListOnlyGridsShowIsReadWhenShownOrAskedFor)
{
    const qint64 a = addClient(QStringLiteral("A"));
    const qint64 b = addClient(QStringLiteral("B"));
    Dataset& clients = ds(u"IBDataSetClients");
    Dataset& clientOrders = ds(u"IBQueryClientOrderDetails");
    const QString select = clientOrders.statements().select;
    // Adding B made it the current client, so the test steps back to A, whose list it follows.
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), a));
    ASSERT_TRUE(clientOrders.isEmpty());
    // Looks among the rows already fetched; a negative index means the order is not there.
    const auto holds = [&](qint64 order) {
        return clientOrders.rowOfValue(QStringLiteral("ORDER_ID"), order) >= 0;
    };

    struct Ask {
        const char* what;
        std::function<void(Dataset&)> ask;
    };
    // Eight ways of asking, each of which has to set off the pending read. The search looks for
    // client 0, which no order has, so it cannot be answered from the old rows. The last case uses
    // the dataset's own address as the identity of a grid and takes it away again, so the list is
    // not left shown.
    const Ask asks[] = {
        {"count", [](Dataset& d) { d.recordCount(); }},
        {"emptiness", [](Dataset& d) { d.isEmpty(); }},
        {"first", [](Dataset& d) { d.first(); }},
        {"last", [](Dataset& d) { d.last(); }},
        {"next", [](Dataset& d) { d.next(); }},
        {"more rows", [](Dataset& d) { d.fetchMore(10); }},
        {"a search", [](Dataset& d) { d.locate(QStringLiteral("ORD_CLI_ID_FR"), 0); }},
        {"a grid shown", [](Dataset& d) { d.setShownBy(&d, true); d.setShownBy(&d, false); }},
    };
    for (const Ask& k : asks) {
        SCOPED_TRACE(k.what);
        // Taken before the post, to prove afterwards that the old rows were neither dropped nor
        // added to while the read was pending.
        const int before = clientOrders.fetchedCount();
        fb::ExecutionLog log;
        const qint64 order = addOrder(a);
        EXPECT_EQ(log.timesExecuted(select), 0);
        EXPECT_TRUE(clientOrders.readPending());
        EXPECT_EQ(clientOrders.fetchedCount(), before) << "the rows read before stay until asked for";
        // The one request between the two sets of checks, so the read counted next can only come
        // from it.
        k.ask(clientOrders);
        // Exactly one: 0 would mean the request was answered from stale rows, and 2 that the
        // pending read ran in addition to the request's own.
        EXPECT_EQ(log.timesExecuted(select), 1);
        EXPECT_FALSE(clientOrders.readPending());
        EXPECT_TRUE(holds(order));
    }

    // Shown by a grid: read by the post itself.
    const int grid = 0;
    // Only the address of the local variable matters, as the identity of the viewer. The same
    // address has to be given again to take the viewer away.
    clientOrders.setShownBy(&grid, true);
    {
        fb::ExecutionLog log;
        const qint64 order = addOrder(a);
        EXPECT_EQ(log.timesExecuted(select), 1);
        EXPECT_FALSE(clientOrders.readPending());
        EXPECT_TRUE(holds(order));
        // Eight orders from the loop and this one make nine, so no earlier post was lost on the
        // way.
        EXPECT_EQ(clientOrders.recordCount(), int(std::size(asks)) + 1);
    }
    clientOrders.setShownBy(&grid, false);

    // The client changes before anyone asks: the list is read for the new client, once.
    addOrder(a);
    // The precondition of this part: if no read were pending, the counts below would prove nothing
    // about dropping it.
    ASSERT_TRUE(clientOrders.readPending());
    fb::ExecutionLog moved;
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), b));
    // Reading for B has replaced the read still owed for A.
    EXPECT_FALSE(clientOrders.readPending());
    EXPECT_TRUE(clientOrders.isEmpty());
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), a));
    // Ten orders: eight from the loop, one posted while the grid was shown and one while it was
    // not.
    EXPECT_EQ(clientOrders.recordCount(), int(std::size(asks)) + 2);
    // One read for B and one for the return to A. A third would be the pending read running
    // although the change of client had made it needless.
    EXPECT_EQ(moved.timesExecuted(select), 2);
}

// A translator's language pair deleted: the translators listed under that language (and under a
// notary) are read again, so the translator no longer shows there.
TEST_F(DataModuleTest, ListsOfTranslatorsAreReadAgainAfterALanguagePairIsDeleted)
{
    Dataset& lp = ds(u"IBDataSetLanguagePairs");
    lp.insert();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("TR-EN"));
    lp.post();
    Dataset& pg = ds(u"IBDataSetPageStandards");
    pg.insert();
    pg.setValue(QStringLiteral("PG_STD_NAME"), QStringLiteral("1000 karakter"));
    pg.post();
    Dataset& translators = ds(u"IBDataSetTranslators");
    translators.insert();
    translators.setValue(QStringLiteral("TRNSLTR_NM"), QStringLiteral("Ayşe Çevirmen"));
    translators.post();
    Dataset& pairs = ds(u"IBDataSetTranslatorsLanguagePairsIntermediate");
    // No translator is set on the pair. It is taken from the current translator, as the check on
    // the name below confirms.
    pairs.insert();
    pairs.setValue(QStringLiteral("TRA_LAN_P_PG_ST_ID_FR"), pg.value(QStringLiteral("PG_STD_ID")));
    pairs.setValue(QStringLiteral("TRA_LAN_P_LAN_PAIR_ID_FR"), lp.value(QStringLiteral("LANGUAGE_PAIR_ID")));
    pairs.setValue(QStringLiteral("TRA_LAN_P_UN_PRICE"), 5.0);
    pairs.post();
    Dataset& byLanguage = ds(u"IBQueryTranslatorByLanguageDetail");
    ASSERT_EQ(byLanguage.recordCount(), 1);  // read again after the post
    EXPECT_EQ(byLanguage.value(QStringLiteral("TRNSLTR_NM")).toString(), QStringLiteral("Ayşe Çevirmen"));

    // Removes only the link; the translator and the language both remain. The list can therefore
    // become empty only by being read again.
    pairs.remove();
    EXPECT_TRUE(byLanguage.isEmpty());
}

TEST_F(DataModuleTest, InvoiceTotalsFollowItemPostsAndDeletes)
{
    const qint64 client = addClient(QStringLiteral("A"));
    const qint64 order = addOrder(client);
    Dataset& invoice = ds(u"IBDataSetInvoice");
    invoice.insert();
    invoice.setValue(QStringLiteral("INV_CLI_ID_FR"), client);
    invoice.setValue(QStringLiteral("INV_CLI_ADDR"), QStringLiteral("Adres"));
    invoice.post();
    // Opening the module and posting the invoice may have called the recorder already, so the test
    // compares with this count and not with zero.
    const int before = invoicing.totals;
    Dataset& items = ds(u"IBDataSetInvoiceItemsSlave");
    items.insert();
    items.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), order);
    items.setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Tercüme"));
    // The recorder does no arithmetic, so the amounts need not agree with each other; 1 serves for
    // each field.
    for (const char* f : {"INV_ITEMS_UNIT_PRICE", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_RATE",
                          "INV_ITEMS_TAX_TOTAL", "INV_ITEMS_GRAND_TOTAL"})
        items.setValue(QString::fromLatin1(f), 1);
    items.post();
    // Once per post. The delete below adds one more, so a total cannot go on including an item
    // that is gone.
    EXPECT_EQ(invoicing.totals, before + 1);
    items.remove();
    EXPECT_EQ(invoicing.totals, before + 2);
}

// What a post and a step ask of the server: each statement once; the details of an order just
// inserted are known to be empty, and a long list read again asks for one window.
TEST_F(DataModuleTest, APostAndAStepRunEachStatementOnce)
{
    // Both are set before connecting: the flag decides whether the activity log is opened at all,
    // and the mode whether a post makes it due for another read.
    dm.session().userAdminFlag = 1;
    dm.session().administratorMode = true;   // the activity log is read again after each post
    dm.MakeConnection();
    const qint64 client = addClient(QStringLiteral("A"));
    const qint64 first = addOrder(client);
    Dataset& extras = ds(u"IBDataSetOrdersExtraSlave");
    // This extra belongs to the first order, which is current here. It gives the step at the end
    // something to find that the new order does not have.
    extras.insert();
    extras.setValue(QStringLiteral("ORD_EXT_DATE_SPENT"), QDate(2021, 3, 4));
    extras.setValue(QStringLiteral("ORD_EXT_AMOUNT"), 12.5);
    extras.post();
    Dataset& orders = ds(u"IBDataSetOrders");
    // The order of this list is the order of the counts in timesRead: files, translators,
    // notarization, extras.
    const std::vector<Dataset*> details{&ds(u"IBDataSetOrdersFilesSlave"), &ds(u"IBDataSetOrdersTranslatorsSlave"),
                                        &ds(u"IBDataSetOrdersNotarizationIntermediate"), &extras};
    const auto timesRead = [&](const fb::ExecutionLog& log) {
        QList<int> times;
        for (const Dataset* d : details)
            times << log.timesExecuted(d->statements().select);
        return times;
    };

    // Started before the insert, so statements run by the insert, the post and the refreshing that
    // follows are counted together.
    fb::ExecutionLog post;
    {
        ScriptedDialogs dialogs;
        dialogs.message(warning, startNow, MessageAnswer::No);
        // Written out here instead of calling addOrder, which would also post a language pair and
        // a page standard and so add their statements to the log.
        orders.insert();
        orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), client);
        orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), ds(u"IBDataSetLanguagePairs").value(QStringLiteral("LANGUAGE_PAIR_ID")));
        orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), ds(u"IBDataSetPageStandards").value(QStringLiteral("PG_STD_ID")));
        orders.post();
    }
    EXPECT_EQ(post.repeated(), QStringList());
    EXPECT_EQ(post.timesExecuted(orders.statements().insert), 1);
    // The extras' statement runs once: for the invoices' order list, read again with its extras.
    EXPECT_EQ(timesRead(post), QList<int>({0, 0, 0, 1}));
    // Three of these were not read at all, yet they have to be open and empty, not closed and not
    // still showing the rows of the first order.
    for (Dataset* d : details)
        EXPECT_TRUE(d->isActive() && d->isEmpty()) << d->name().toStdString();
    // The log and the client's order list, which only grids show, are read when asked for; the
    // log asks the server for one window.
    Dataset& activity = ds(u"IBDataSetUSERLOGS");
    EXPECT_EQ(post.timesExecuted(activity.statements().selectFirst), 0);
    EXPECT_EQ(post.timesExecuted(ds(u"IBQueryClientOrderDetails").statements().select), 0);
    fb::ExecutionLog asked;
    // The expected number comes from the separate connection, so the list has to include the log
    // rows of the latest posts.
    EXPECT_EQ(activity.recordCount(), int(countRows(QStringLiteral("TBL_LOGS"))));
    EXPECT_EQ(asked.timesExecuted(activity.statements().selectFirst), 1);
    // The unlimited select is not used, as it would fetch the whole log however long it had grown.
    EXPECT_EQ(asked.timesExecuted(activity.statements().select), 0);

    // A step reads each detail once, and shows what the first order holds.
    fb::ExecutionLog step;
    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), first));
    EXPECT_EQ(step.repeated(), QStringList());
    EXPECT_EQ(timesRead(step), QList<int>({1, 1, 1, 1}));
    // Four statements for four details: finding the order itself costs none, since its row has
    // already been fetched.
    EXPECT_EQ(step.executed().size(), 4) << step.executed().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(extras.recordCount(), 1);
    EXPECT_EQ(extras.value(QStringLiteral("ORD_EXT_AMOUNT")).toDouble(), 12.5);
}

// The translator card's order list and the record of the order shown run one statement on the
// translator: when the translator changes, the server is asked once and both show the same
// orders, each with a position of its own; the record's rows are still its own to change. A
// result longer than the list has read a window ahead is read by each for itself.
TEST_F(DataModuleTest, TwoDatasetsOfOneStatementOnOneMasterAskTheServerOnce)
{
    const qint64 client = addClient(QStringLiteral("A"));
    std::vector<qint64> orders;
    for (int i = 0; i < 4; ++i)
        orders.push_back(addOrder(client));
    fb::Connection* c = &dm.IBDBORVI();   // rows its own snapshot sees
    const auto& translators = *orvi::store::findTable(u"TBL_TRANSLATORS");
    const qint64 busy = orvi::test::insertSampleRow(*c, translators);
    const qint64 idle = orvi::test::insertSampleRow(*c, translators);
    const qint64 single = orvi::test::insertSampleRow(*c, translators);
    // Links an order to a translator by a direct insert. No dataset posts it, so no list is told
    // that it has to be read again.
    const auto assign = [&](qint64 order, qint64 translator) {
        orvi::test::insertSampleRow(*c, *orvi::store::findTable(u"TBL_ORD_ASSIGNED_TRANS"),
                                    {{QStringLiteral("ORD_ASSG_TR_ORD_ID_FR"), order},
                                     {QStringLiteral("ORD_ASSG_TR_ASSG_TR_ID_FR"), translator}});
    };
    for (int i = 0; i < 3; ++i)
        assign(orders[size_t(i)], busy);
    assign(orders[3], single);
    // The rows above were inserted past the datasets, so the lists are opened again to include
    // them.
    dm.MakeConnection();
    Dataset& list = ds(u"IBQueryORDERS_BY_TRANSLATOR_ID");
    Dataset& record = ds(u"IBDataSetTranslatorsOrderDetail");
    // Fetches the remaining rows first, since a dataset may hold only its first window. Rows are
    // read by index, which leaves the current position alone, and sorted because only the set of
    // orders matters here.
    const auto ordersIn = [](Dataset& d) {
        d.fetchAll();
        QList<qint64> keys;
        for (int row = 0; row < d.fetchedCount(); ++row)
            keys << d.value(row, d.fieldIndex(QStringLiteral("ORDER_ID"))).toLongLong();
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    Dataset& translatorList = ds(u"IBDataSetTranslators");
    const QString statement = list.statements().select;
    // The counts below go by the statement's text and so cover both datasets together. That works
    // only while the two texts are the same: one read means one request for both, two means one
    // each.
    ASSERT_EQ(record.statements().select, statement);

    // The last case sets a window of one row, which the three orders exceed, so two reads are
    // expected; with 200 rows the same three orders fit and one read is enough.
    struct Case {
        const char* what;
        qint64 translator;
        int windowRows;
        QList<qint64> shown;
        int reads;
    };
    for (const Case& k : {Case{"three orders", busy, 200, {orders[0], orders[1], orders[2]}, 1},
                          Case{"none", idle, 200, {}, 1},
                          Case{"one", single, 200, {orders[3]}, 1},
                          Case{"more than a window ahead", busy, 1, {orders[0], orders[1], orders[2]}, 2}}) {
        SCOPED_TRACE(k.what);
        record.setWindowRows(k.windowRows);
        // Moves away first, because locating a translator that is already current might change
        // nothing and give no read to count. The empty translator is the starting point, except
        // when it is itself the target.
        ASSERT_TRUE(translatorList.locate(QStringLiteral("TRANSLATOR_ID"), idle == k.translator ? busy : idle));
        // Created after the move away, so only the step to the translator under test is counted.
        fb::ExecutionLog step;
        ASSERT_TRUE(translatorList.locate(QStringLiteral("TRANSLATOR_ID"), k.translator));
        EXPECT_EQ(step.timesExecuted(statement), k.reads);
        EXPECT_EQ(ordersIn(list), k.shown);
        EXPECT_EQ(ordersIn(record), k.shown);
    }

    // Each keeps its own position, and the record's change is stored and read by the list.
    record.setWindowRows(200);
    ASSERT_TRUE(translatorList.locate(QStringLiteral("TRANSLATOR_ID"), busy));
    record.last();
    // The record stands on its last row while the list is still on its first, so sharing the rows
    // does not mean sharing the position.
    EXPECT_EQ(list.currentIndex(), 0);
    record.edit();
    record.setValue(QStringLiteral("ORD_NOTES"), QStringLiteral("çevirmen notu"));
    record.post();
    const qint64 changed = record.value(QStringLiteral("ORDER_ID")).toLongLong();
    // Searching makes the list fetch what it needs, so the note found below has come through the
    // database and not from the record's memory.
    ASSERT_TRUE(list.locate(QStringLiteral("ORDER_ID"), changed));
    EXPECT_EQ(list.value(QStringLiteral("ORD_NOTES")).toString(), QStringLiteral("çevirmen notu"));

    // The list's read put off after a post: the rows it holds (all of them here) may be stale, so
    // the record reads for itself.
    ASSERT_EQ(ordersIn(list).size(), 3);
    // The post makes the list's read pending; the link to the translator is added only afterwards,
    // so the three rows held by the list cannot include this order.
    const qint64 another = addOrder(client);
    assign(another, busy);
    ASSERT_TRUE(list.readPending());
    // Taking over the list's rows here would give three orders without the new one.
    record.reopen();
    EXPECT_EQ(ordersIn(record), (QList<qint64>{orders[0], orders[1], orders[2], another}));
    // Asking the list for its rows carries out its own pending read, and the two agree again.
    EXPECT_EQ(ordersIn(list), (QList<qint64>{orders[0], orders[1], orders[2], another}));
}

TEST_F(DataModuleTest, ActivityLogIsReadAgainOnlyInAdministratorModeForAnAdministrator)
{
    Dataset& log = ds(u"IBDataSetUSERLOGS");
    // Set while administratorMode is still off, to show that the flag alone opens the log but does
    // not have it read again after a post.
    dm.session().userAdminFlag = 1;
    dm.MakeConnection();
    ASSERT_TRUE(log.isActive());
    const int logged = log.recordCount();

    addClient(QStringLiteral("A"));  // administrator mode off: the log stays as it was
    EXPECT_EQ(log.recordCount(), logged);

    dm.session().administratorMode = true;
    addClient(QStringLiteral("B"));
    // The list jumps by two because the insert of A, already stored in the log but not shown,
    // arrives with the one of B.
    EXPECT_EQ(log.recordCount(), logged + 2);  // both inserts are logged by the database
    // The log is ordered by its key, so the last row is the latest entry, here the insert of
    // client B.
    log.last();
    EXPECT_EQ(log.value(QStringLiteral("LOG_TABLE")).toString(), QStringLiteral("TBL_CLIENTS"));
    EXPECT_EQ(log.value(QStringLiteral("LOG_OP_TYPE")).toInt(), 1);

    dm.session().userAdminFlag = 0;  // an ordinary user in administrator mode: not re-read
    addClient(QStringLiteral("C"));
    // The insert of C would make it logged + 3 if the list had been read again.
    EXPECT_EQ(log.recordCount(), logged + 2);
}

} // namespace
