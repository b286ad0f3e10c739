// Lists longer than one window: "Last", steps, finding a key and lookups read only the rows they
// need, show the same rows as a list read from the start, and keep the cache bounded.
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using orvi::data::Dataset;
using orvi::store::TORVI_DM;

constexpr int clientCount = 300;
constexpr int orderCount = 730;
constexpr int window = 50;

// The client of an order; the last order belongs to the last client.
int clientOfOrder(int order) { return order == orderCount ? clientCount : order % (clientCount - 1) + 1; }

QString clientName(int client) { return QStringLiteral("Müşteri %1").arg(client); }

class DatasetWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::Statement client(*c, QStringLiteral(
            "insert into \"TBL_CLIENTS\" (\"CLIENT_ID\", \"CLI_SH_NM\", \"CLI_NAME\", \"CLI_ADDR\", \"CLI_TAX_OFF\", "
            "\"CLI_TAX_ID\", \"CLI_PHONE_1\") values (:ID, :NAME, :NAME, 'Adres', 'Vergi', '1', '2')"));
        for (int i = 1; i <= clientCount; ++i) {
            client.setParam(QStringLiteral("ID"), i);
            client.setParam(QStringLiteral("NAME"), clientName(i));
            client.execute();
        }
        fb::Statement order(*c, QStringLiteral(
            "insert into \"TBL_ORDERS\" (\"ORDER_ID\", \"ORD_CLI_ID_FR\", \"ORD_PRICE\", \"ORD_DATE\", "
            "\"ORD_LANG_PAIR_ID_FR\", \"ORD_PG_STD_ID_FR\") values (:ID, :CLIENT, 0, '2021-05-01', 1, 1)"));
        for (int i = 1; i <= orderCount; ++i) {
            order.setParam(QStringLiteral("ID"), i);
            order.setParam(QStringLiteral("CLIENT"), clientOfOrder(i));
            order.execute();
        }
        fb::executeSql(*c, QStringLiteral("set generator \"GEN_TBL_ORDERS_ID\" to 10000"));
    }

    void SetUp() override
    {
        orvi::test::connectDataModule(dm);
        for (Dataset* d : {&orders(), &clients(), &log()}) {
            d->setWindowRows(window);
            d->open();
        }
    }

    Dataset& orders() { return dm.dataset(u"IBDataSetOrders"); }
    Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }
    Dataset& log() { return dm.dataset(u"IBDataSetUSERLOGS"); }
    static qint64 orderId(Dataset& d) { return d.value(QStringLiteral("ORDER_ID")).toLongLong(); }
    // A new order of client 7, posted where the orders stand; its key.
    qint64 postOrder()
    {
        orders().insert();
        orders().setValue(QStringLiteral("ORD_CLI_ID_FR"), 7);
        orders().setValue(QStringLiteral("ORD_PRICE"), 12.5);
        orders().setValue(QStringLiteral("ORD_DATE"), QDate(2021, 6, 1));
        orders().setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
        orders().setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
        orders().post();
        return orderId(orders());
    }

    TORVI_DM dm{orvi::test::dialogQuestions(), {.genericEvents = false}};
};

TEST_F(DatasetWindowTest, LastShowsTheLastRowReadingOneWindowAndStepsBackRowByRow)
{
    orders().last();
    EXPECT_EQ(orderId(orders()), orderCount);
    EXPECT_TRUE(orders().eof());
    EXPECT_LE(orders().fetchedCount(), window);
    EXPECT_FALSE(orders().holdsFirstRow());
    EXPECT_EQ(orders().recordCount(), orderCount);

    // Back over three window borders: every row in turn, the cache stays a few windows.
    int largestCache = 0;
    for (int expected = orderCount - 1; expected > orderCount - 3 * window - 10; --expected) {
        orders().prior();
        ASSERT_EQ(orderId(orders()), expected);
        largestCache = std::max(largestCache, orders().fetchedCount());
    }
    EXPECT_LE(largestCache, 3 * window);
    EXPECT_FALSE(orders().bof());

    orders().first();
    EXPECT_EQ(orderId(orders()), 1);
    EXPECT_TRUE(orders().holdsFirstRow());
    orders().prior();
    EXPECT_TRUE(orders().bof());
    EXPECT_EQ(orderId(orders()), 1);
}

TEST_F(DatasetWindowTest, SteppingThroughTheWholeListShowsEveryRowOnceWithABoundedCache)
{
    std::vector<qint64> seen{orderId(orders())};
    int largestCache = 0;
    for (;;) {
        orders().next();
        if (orders().eof())
            break;
        seen.push_back(orderId(orders()));
        largestCache = std::max(largestCache, orders().fetchedCount());
    }
    ASSERT_EQ(int(seen.size()), orderCount);
    for (int i = 0; i < orderCount; ++i)
        ASSERT_EQ(seen[size_t(i)], i + 1);
    EXPECT_LE(largestCache, 3 * window + 1);
    EXPECT_FALSE(orders().holdsFirstRow());
    // And back to the start by steps: the rows let go are read again.
    for (int expected = orderCount - 1; expected >= orderCount - 2 * window; --expected) {
        orders().prior();
        ASSERT_EQ(orderId(orders()), expected);
    }
}

TEST_F(DatasetWindowTest, LocatingAKeyBeyondTheWindowReadsItByTheIndex)
{
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), 700));
    EXPECT_EQ(orderId(orders()), 700);
    EXPECT_EQ(orders().value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), clientOfOrder(700));
    EXPECT_LE(orders().fetchedCount(), window + 1);

    EXPECT_FALSE(orders().locate(QStringLiteral("ORDER_ID"), 99999));
    EXPECT_EQ(orderId(orders()), 700);  // a key that is not there moves nothing

    orders().next();
    EXPECT_EQ(orderId(orders()), 701);
    orders().prior();
    orders().prior();
    EXPECT_EQ(orderId(orders()), 699);

    // A key near the start, once the window has moved away from it.
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), 3));
    EXPECT_EQ(orderId(orders()), 3);
    orders().prior();
    orders().prior();
    EXPECT_EQ(orderId(orders()), 1);
    orders().prior();
    EXPECT_TRUE(orders().bof());
}

TEST_F(DatasetWindowTest, SearchingByAnotherFieldAfterLastFindsRowsBeforeTheWindow)
{
    clients().last();
    ASSERT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), clientCount);
    ASSERT_TRUE(clients().locate(QStringLiteral("CLI_SH_NM"), clientName(5)));
    EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), 5);
    // A partial, case-folded search: the first match in list order.
    clients().last();
    ASSERT_TRUE(clients().locate(QStringLiteral("CLI_SH_NM"), QStringLiteral("MÜŞTERİ 29"), {true, true}));
    EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), 29);
    clients().last();
    EXPECT_FALSE(clients().locate(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yok")));
    EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), clientCount);
}

TEST_F(DatasetWindowTest, LookupsShowTheRightTextWithoutReadingTheListUpToIt)
{
    orders().last();
    EXPECT_EQ(orders().value(QStringLiteral("ORD_CLIENT_NAME_LU")).toString(), clientName(clientCount));
    for (int order : {orderCount - 1, orderCount - 2}) {
        orders().prior();
        EXPECT_EQ(orders().value(QStringLiteral("ORD_CLIENT_NAME_LU")).toString(), clientName(clientOfOrder(order)));
    }
    EXPECT_LE(clients().fetchedCount(), window + 1);  // the clients' list did not read up to them
    EXPECT_EQ(clients().currentIndex(), 0);           // nor did it move
    EXPECT_TRUE(clients().lookupValue(QStringLiteral("CLIENT_ID"), 99999, QStringLiteral("CLI_SH_NM")).isNull());
}

TEST_F(DatasetWindowTest, ThePostedRowStaysCurrentAfterLast)
{
    orders().last();
    const qint64 posted = postOrder();
    EXPECT_GT(posted, 10000);
    EXPECT_EQ(orders().value(QStringLiteral("ORD_CLIENT_NAME_LU")).toString(), clientName(7));
    orders().next();
    EXPECT_EQ(orderId(orders()), orderCount);  // the row it was inserted before
    orders().reopen();
    orders().last();
    EXPECT_EQ(orderId(orders()), posted);      // read again, the new row is the last

    // Found by its key, the row is the only one held: deleting it leaves the list showing rows.
    orders().reopen();
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), posted));
    orders().remove();
    EXPECT_FALSE(orders().isEmpty());
    EXPECT_EQ(orderId(orders()), 1);
    EXPECT_EQ(orders().recordCount(), orderCount);
    orders().last();
    EXPECT_EQ(orderId(orders()), orderCount);
}

// A row posted near the start of a long list stays where it was inserted, and the rows after the
// window are still read on: a grid reading every row holds each once (the posted row is not read
// a second time), and stepping on shows every row (once the posted row was let go from the top,
// it may show again at its place in key order).
TEST_F(DatasetWindowTest, AfterAPostEveryRowIsStillReadOn)
{
    auto removeOrder = [this](qint64 id) {
        ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), id));
        orders().remove();
    };
    std::vector<qint64> listed;
    for (int i = 1; i <= orderCount; ++i)
        listed.push_back(i);

    qint64 posted = postOrder();
    orders().fetchAll();
    std::vector<qint64> held;
    for (int r = 0; r < orders().fetchedCount(); ++r)
        held.push_back(orders().value(r, orders().fieldIndex(QStringLiteral("ORDER_ID"))).toLongLong());
    std::vector<qint64> expected{posted};
    expected.insert(expected.end(), listed.begin(), listed.end());
    EXPECT_EQ(held, expected);
    removeOrder(posted);

    orders().reopen();
    posted = postOrder();
    std::vector<qint64> stepped;
    for (;;) {
        orders().next();
        if (orders().eof())
            break;
        if (orderId(orders()) != posted)
            stepped.push_back(orderId(orders()));
    }
    EXPECT_EQ(stepped, listed);
    removeOrder(posted);
}

TEST_F(DatasetWindowTest, TheLogsLastRowIsItsNewest)
{
    fb::Statement newest(dm.IBDBORVI(), QStringLiteral(
        "select \"LOG_ID\", \"LOG_TABLE\", \"LOG_TABLE_ID_FR\" from \"TBL_LOGS\" "
        "where \"LOG_ID\" = (select max(\"LOG_ID\") from \"TBL_LOGS\")"));
    newest.execute();
    ASSERT_TRUE(newest.next());
    log().last();
    EXPECT_LE(log().fetchedCount(), window);
    EXPECT_EQ(log().value(QStringLiteral("LOG_ID")), newest.value(0));
    EXPECT_EQ(log().value(QStringLiteral("LOG_TABLE")), newest.value(1));
    EXPECT_EQ(log().value(QStringLiteral("LOG_TABLE_ID_FR")), newest.value(2));
    log().prior();
    EXPECT_LT(log().value(QStringLiteral("LOG_ID")).toLongLong(), newest.value(0).toLongLong());
    EXPECT_GE(log().recordCount(), clientCount + orderCount);
}

} // namespace

