// Faults of the link on lists several windows long, through the tests' TCP relay on the real
// server: a post cut or whose answer is lost at any request, and another workstation's change,
// on rows in the first window, in the middle and at the end of their list. Whatever happens, the
// row is stored exactly once, the card stays on its record and the user is told the truth.
#include "data/dataset_errors.h"
#include "fb/statement.h"
#include "tests/shell/workstation_fixture.h"
#include "tests/support/qt_printing.h"

namespace {

using orvi::MessageAnswer;
using orvi::data::Dataset;
using orvi::data::DatasetState;
using orvi::store::TORVI_DM;
using orvi::test::HangGuard;
using orvi::test::TcpRelay;
namespace texts = orvi::shell::serverErrorTexts;

const QString dikkat = QStringLiteral("Dikkat");
const QString bilgi = QStringLiteral("Bilgi");
constexpr int clientCount = 500;
constexpr int invoiceCount = 300;

// A value read on a connection of the test's own.
qint64 storedNumber(const QString& statement)
{
    auto c = orvi::test::sharedDatabase().connectAsSysdba();
    fb::Statement s(*c, statement);
    s.execute();
    const qint64 n = s.next() ? s.value(0).toLongLong() : -1;
    s.close();
    c->close();
    return n;
}

// Waits until the server has let an attachment go (its last request done, its work committed or
// undone), for at most ten seconds.
void waitUntilTheServerLetGo(qint64 attachment)
{
    for (int i = 0; i < 1000; ++i) {
        if (storedNumber(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(attachment)) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the server kept the attachment " << attachment;
}

class LongListFaults : public orvi::test::WorkstationFixture {
protected:
    void SetUp() override
    {
        WorkstationFixture::SetUp();
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::Statement client(*c, QStringLiteral(
            "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
            "CLI_PHONE_1) values (:ID, :NAME, :NAME, 'Adres', 'VD', '1', '0')"));
        for (int i = 1; i <= clientCount; ++i) {
            client.setParam(QStringLiteral("ID"), i);
            client.setParam(QStringLiteral("NAME"), QStringLiteral("Müşteri %1").arg(i));
            client.execute();
        }
        for (const char* s : {
                 "insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (1, 'TR-EN')",
                 "insert into TBL_PG_STD (PG_STD_ID, PG_STD_NAME) values (1, '1000 karakter')",
                 "insert into TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                 "ORD_PG_STD_ID_FR) values (1, 1, 10, '2024-02-01', 1, 1)",
             })
            fb::executeSql(*c, QString::fromUtf8(s));
        fb::Statement invoice(*c, QStringLiteral(
            "insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
            "INV_GRAND_TOT_IN_WRITING) values (:ID, 1, 'Adres', '2024-03-01', 0, '//Sıfır//')"));
        fb::Statement item(*c, QStringLiteral(
            "insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, INV_ITEMS_DESCR, "
            "INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, "
            "INV_ITEMS_GRAND_TOTAL) values (:ID, :ID, 1, 'Tercüme', 10, 10, 18, 1.8, 11.8)"));
        for (int i = 1; i <= invoiceCount; ++i) {
            invoice.setParam(QStringLiteral("ID"), i);
            invoice.execute();
            item.setParam(QStringLiteral("ID"), i);
            item.execute();
        }
        for (const char* g : {"GEN_TBL_CLIENTS_ID", "GEN_TBL_ORDERS_ID", "GEN_TBL_INVOICE_ID", "GEN_TBL_INV_ITEMS_ID"})
            fb::executeSql(*c, QStringLiteral("set generator %1 to 1000").arg(QLatin1String(g)));
        c->close();
    }

    Dataset& clients(TORVI_DM& w) { return w.dataset(u"IBDataSetClients"); }
    Dataset& orders() { return dm.dataset(u"IBDataSetOrders"); }
    Dataset& invoices() { return dm.dataset(u"IBDataSetInvoice"); }
    Dataset& items() { return dm.dataset(u"IBDataSetInvoiceItemsSlave"); }
    static qint64 key(Dataset& d, const char* field) { return d.value(QLatin1String(field)).toLongLong(); }

    // A new item of the current invoice, typed as the item wizard leaves it.
    void typeItem(const QString& description)
    {
        items().insert();
        items().setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 1);
        items().setValue(QStringLiteral("INV_ITEMS_DESCR"), description);
        for (const char* amount : {"INV_ITEMS_UNIT_PRICE", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_GRAND_TOTAL"})
            items().setValue(QLatin1String(amount), 100);
        items().setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), 0);
        items().setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), 0);
    }

    // The post failed with the connection: the user answers "Evet" and the workstation
    // reconnects. When the post had reached the database, the user is told so.
    void reconnectAfter(const std::exception_ptr& lost, bool reachedTheDatabase)
    {
        ASSERT_TRUE(isLostConnection(lost)) << messageOf(lost).toStdString();
        relay.setMode(TcpRelay::Mode::Forward);
        dialogs.message(dikkat, texts::connectionLost(messageOf(lost)), MessageAnswer::Yes);
        if (reachedTheDatabase)
            dialogs.message(bilgi, orvi::shell::alreadyPostedText());
        handler.ApplicationEventsORVIException(lost);
        EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    }
};

// One post of each kind, on a row of each part of its list. For every request of the post in
// turn, the answer to that request is lost (the link cut just after the server had it); the
// workstation reconnects, and the post is either found stored or given back and posted again.
TEST_F(LongListFaults, ALostAnswerAtAnyRequestOfAPostStoresTheRowExactlyOnce)
{
    struct Case {
        const char* what;
        std::function<Dataset&()> dataset;
        std::function<void(const QString& value)> type;   // positions the list, types the value
        QString countOf;      // how many rows hold the value (%1)
        QString keyOf;        // the key of the row that holds it
        const char* keyField;
        const char* valueField;
        const char* table;
        qint64 rowsAdded;     // by each post
    };
    const auto editClient = [this](int id) {
        return [this, id](const QString& value) {
            ASSERT_TRUE(clients(dm).locate(QStringLiteral("CLIENT_ID"), id));
            clients(dm).edit();
            clients(dm).setValue(QStringLiteral("CLI_NAME"), value);
        };
    };
    const QString clientNamed = QStringLiteral("select count(*) from TBL_CLIENTS where CLI_NAME = '%1'");
    const QString keyOfClient = QStringLiteral("select max(CLIENT_ID) from TBL_CLIENTS where CLI_NAME = '%1'");
    const Case cases[] = {
        {"the first window's client 10", [this]() -> Dataset& { return clients(dm); }, editClient(10), clientNamed,
         keyOfClient, "CLIENT_ID", "CLI_NAME", "TBL_CLIENTS", 0},
        {"client 260 in the middle", [this]() -> Dataset& { return clients(dm); }, editClient(260), clientNamed,
         keyOfClient, "CLIENT_ID", "CLI_NAME", "TBL_CLIENTS", 0},
        {"the last client", [this]() -> Dataset& { return clients(dm); }, editClient(clientCount), clientNamed,
         keyOfClient, "CLIENT_ID", "CLI_NAME", "TBL_CLIENTS", 0},
        {"a new client after the last", [this]() -> Dataset& { return clients(dm); },
         [this](const QString& value) {
             clients(dm).last();
             clients(dm).insert();
             for (const char* column : {"CLI_SH_NM", "CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
                 clients(dm).setValue(QLatin1String(column), QStringLiteral("Yeni"));
             clients(dm).setValue(QStringLiteral("CLI_NAME"), value);
         },
         clientNamed, keyOfClient, "CLIENT_ID", "CLI_NAME", "TBL_CLIENTS", 1},
        {"a new item of the newest invoice", [this]() -> Dataset& { return items(); },
         [this](const QString& value) {
             invoices().last();
             typeItem(value);
         },
         QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_DESCR = '%1' and INV_ITEMS_INV_ID_FR = 300"),
         QStringLiteral("select max(INV_ITEMS_ID) from TBL_INV_ITEMS where INV_ITEMS_DESCR = '%1'"), "INV_ITEMS_ID", "INV_ITEMS_DESCR", "TBL_INV_ITEMS", 1},
        // An order's post reads the orders' lookup list again after it has stored the row.
        {"a new order", [this]() -> Dataset& { return orders(); },
         [this](const QString& value) {
             orders().last();
             dialogs.message(dikkat, QStringLiteral("İşe hemen başlıyor musunuz?"), MessageAnswer::No);
             orders().insert();
             orders().setValue(QStringLiteral("ORD_CLI_ID_FR"), clientCount);
             orders().setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
             orders().setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
             orders().setValue(QStringLiteral("ORD_NOTES"), value);
         },
         QStringLiteral("select count(*) from TBL_ORDERS where ORD_NOTES = '%1'"),
         QStringLiteral("select max(ORDER_ID) from TBL_ORDERS where ORD_NOTES = '%1'"), "ORDER_ID", "ORD_NOTES",
         "TBL_ORDERS", 1},
    };
    connectThroughRelay(dm);
    for (const Case& c : cases) {
        const QString countRows = QStringLiteral("select count(*) from %1").arg(QLatin1String(c.table));
        const qint64 rowsBefore = storedNumber(countRows);
        int posts = 0;
        bool lostOne = false;
        for (int request = 1; request < 40; ++request) {
            SCOPED_TRACE(QStringLiteral("%1, answer to request %2 lost").arg(QLatin1String(c.what)).arg(request).toStdString());
            const QString value = QStringLiteral("%1. değer %2").arg(&c - cases + 1).arg(request);
            c.type(value);
            ++posts;
            const qint64 attachment = dm.IBDBORVI().attachmentId();
            relay.loseAnswerAfter(request);
            std::exception_ptr lost;
            {
                HangGuard guard(relay);
                try {
                    c.dataset().post();
                } catch (...) {
                    lost = std::current_exception();
                }
            }
            if (!lost) {
                relay.loseAnswerAfter(0);   // the post needed fewer requests: every one has been tried
                EXPECT_FALSE(relay.answerLost());
                EXPECT_TRUE(lostOne) << "the relay never took a request of the post";
                break;
            }
            lostOne = true;
            waitUntilTheServerLetGo(attachment);
            const bool reached = storedNumber(c.countOf.arg(value)) == 1;
            reconnectAfter(lost, reached);
            Dataset& d = c.dataset();
            if (reached) {
                EXPECT_EQ(d.state(), DatasetState::Browse);
            } else {
                ASSERT_NE(d.state(), DatasetState::Browse) << "the typed row is given back";
                EXPECT_EQ(d.value(QLatin1String(c.valueField)).toString(), value);
                d.post();
            }
            EXPECT_EQ(storedNumber(c.countOf.arg(value)), 1) << "stored exactly once";
            EXPECT_EQ(key(d, c.keyField), storedNumber(c.keyOf.arg(value))) << "the card stands on that record";
            if (&d == &items())
                EXPECT_EQ(key(invoices(), "INVOICE_ID"), invoiceCount) << "still on the newest invoice";
        }
        EXPECT_EQ(storedNumber(countRows), rowsBefore + c.rowsAdded * posts);
    }
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR <> INV_ITEMS_ID "
                                          "and INV_ITEMS_INV_ID_FR <> 300")),
              0)
        << "no item under another invoice";
}

// The link cut while an item of the newest invoice is posted: after "Evet" the invoice card is
// still on that invoice, the item waits there, and the next item goes under it too.
TEST_F(LongListFaults, AnItemCutOnTheNewestInvoiceStaysUnderThatInvoice)
{
    connectThroughRelay(dm);
    invoices().last();
    ASSERT_EQ(key(invoices(), "INVOICE_ID"), invoiceCount);
    typeItem(QStringLiteral("Noter onayı"));
    relay.setMode(TcpRelay::Mode::Cut);
    const std::exception_ptr lost = errorOf([&] { items().post(); });
    reconnectAfter(lost, false);
    EXPECT_EQ(key(invoices(), "INVOICE_ID"), invoiceCount) << "the card did not move";
    ASSERT_EQ(items().state(), DatasetState::Insert);
    EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_DESCR")).toString(), QStringLiteral("Noter onayı"));
    items().post();
    typeItem(QStringLiteral("Kargo"));
    items().post();
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR = 300")), 3);
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR = 1")), 1);
    EXPECT_EQ(items().recordCount(), 3);
}

// Two workstations edit client 490 of 500: the second is told of the first one's change (not of
// a delete), keeps its own typed value over it, and its next post stores both, with no copy.
TEST_F(LongListFaults, AConflictFarDownTheListIsAChangeNotADelete)
{
    TORVI_DM a{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(a);
    orvi::test::openDataModule(dm);
    for (TORVI_DM* w : {&a, &dm})
        ASSERT_TRUE(clients(*w).locate(QStringLiteral("CLIENT_ID"), 490));
    clients(dm).edit();
    clients(dm).setValue(QStringLiteral("CLI_NAME"), QStringLiteral("B'nin adı"));
    clients(a).edit();
    clients(a).setValue(QStringLiteral("CLI_NOTES"), QStringLiteral("A'nın notu"));
    clients(a).post();

    EXPECT_THROW(clients(dm).post(), orvi::data::RecordChangedElsewhere);
    ASSERT_EQ(clients(dm).state(), DatasetState::Edit);
    EXPECT_EQ(key(clients(dm), "CLIENT_ID"), 490);
    EXPECT_EQ(clients(dm).value(QStringLiteral("CLI_NOTES")).toString(), QStringLiteral("A'nın notu"));
    clients(dm).post();
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) from TBL_CLIENTS where CLI_NAME = 'B''nin adı' and "
                                          "CLI_NOTES = 'A''nın notu' and CLIENT_ID = 490")),
              1);
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) from TBL_CLIENTS")), clientCount);
}

} // namespace
