// The invoice arithmetic on a fresh test database: the item amounts in ten-thousandths, the
// invoice sums and words after each item post or delete, and nothing while the items card is
// not in view.
#include "data/dataset.h"
#include "invoicing/invoice_calculations.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using orvi::data::Dataset;
using orvi::invoicing::InvoiceCalculations;

class InvoiceCalculationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        for (const char* s : {
                 "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
                 "values (1, 'ALFA', 'Alfa', 'A', 'B', 'C', 'D')",
                 "insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, INV_CUR_SMALL_SYMBOL) "
                 "values (1, 'Türk Lirası', 'TL', 'KR')",
                 "insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_CUR_ID_FR, "
                 "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) values (1, 1, 'A', '2024-05-01', 1, 0, 'BİR DEĞER GİRİNİZ')",
                 "set generator GEN_TBL_INV_ITEMS_ID to 1000",
             })
            fb::executeSql(*c, QString::fromUtf8(s));
        c->close();
        dm.setInvoicingPort(&calculations);  // made after the module: it works on its datasets
        orvi::test::openDataModule(dm);
    }

    // A new item of invoice 1 with its inputs (not posted).
    void newItem(double quantity, double price, int rate, bool taxIncluded)
    {
        items().insert();
        items().setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), 1);
        items().setValue(QStringLiteral("INV_ITEMS_DESCR"), QStringLiteral("Tercüme"));
        items().setValue(QStringLiteral("INV_ITEMS_QTY"), quantity);
        items().setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), price);
        items().setValue(QStringLiteral("INV_ITEMS_TAX_RATE"), rate);
        items().setValue(QStringLiteral("INV_ITEMS_TAX_INCLUDED"), taxIncluded ? 1 : 0);
    }
    double item(const char* column) { return items().value(QString::fromLatin1(column)).toDouble(); }
    double invoiceValue(const char* column) { return invoice().value(QString::fromLatin1(column)).toDouble(); }

    Dataset& items() { return dm.dataset(u"IBDataSetInvoiceItemsSlave"); }
    Dataset& invoice() { return dm.dataset(u"IBDataSetInvoice"); }

    orvi::test::ScriptedDialogs dialogs;
    orvi::store::TORVI_DM dm{orvi::test::dialogQuestions()};
    bool itemsCardShowing = true;
    InvoiceCalculations calculations{dm, [this] { return itemsCardShowing; }, [] { return nullptr; }};
};

TEST_F(InvoiceCalculationsTest, ItemAmountsInTenThousandths)
{
    struct Case {
        double quantity, price;
        int rate;
        bool included;
        double gross, tax, grand;
    } const cases[] = {
        {3, 100, 18, false, 300.0, 54.0, 354.0},
        {3, 100, 18, true, 254.2373, 45.7627, 300.0},
        {1, 1, 18, true, 0.8475, 0.1526, 1.0001},      // 0.15255 goes to the even neighbour
        {1, 0.0025, 18, false, 0.0025, 0.0004, 0.0029},  // 0.00045 too
        {1, 0.0075, 18, false, 0.0075, 0.0014, 0.0089},
        {12.5, 40, 18, false, 500.0, 90.0, 590.0},
        {2, 50, 0, true, 100.0, 0.0, 100.0},
        {2, 50, 0, false, 100.0, 0.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price << " @" << c.rate << (c.included ? " incl" : ""));
        newItem(c.quantity, c.price, c.rate, c.included);
        calculations.CalculateInvoiceItems();
        calculations.CalculateInvoiceItems();  // the same again: gross comes from quantity and price
        EXPECT_DOUBLE_EQ(item("INV_ITEMS_GRSS_TOT"), c.gross);
        EXPECT_DOUBLE_EQ(item("INV_ITEMS_TAX_TOTAL"), c.tax);
        EXPECT_DOUBLE_EQ(item("INV_ITEMS_GRAND_TOTAL"), c.grand);
        EXPECT_DOUBLE_EQ(item("INV_ITEMS_UNIT_PRICE"), c.price) << "the unit price is never changed";
        items().cancel();
    }
}

// Each item post recomputes the invoice's sums and words and posts the invoice; deleting the last
// item brings them back to 0 and "BİR DEĞER GİRİNİZ".
TEST_F(InvoiceCalculationsTest, InvoiceFollowsItsItems)
{
    newItem(3, 100, 18, false);
    calculations.CalculateInvoiceItems();
    items().post();
    newItem(12.5, 40, 18, false);
    calculations.CalculateInvoiceItems();
    items().post();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_TOTAL"), 800.0);
    EXPECT_DOUBLE_EQ(invoiceValue("INV_TAX"), 144.0);
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 944.0);
    EXPECT_EQ(invoice().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(),
              QStringLiteral("//dokuzyüzkırkdörtTL//"));
    EXPECT_EQ(invoice().state(), orvi::data::DatasetState::Browse) << "the invoice was posted";
    EXPECT_EQ(items().field(QStringLiteral("INV_ITEMS_GRSS_TOT")).displayFormat, QStringLiteral("#.00 TL"));

    items().remove();
    items().remove();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 0.0);
    EXPECT_EQ(invoice().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QStringLiteral("BİR DEĞER GİRİNİZ"));
}

// With another card in view neither calculation touches anything.
TEST_F(InvoiceCalculationsTest, NothingWhileTheItemsCardIsNotInView)
{
    itemsCardShowing = false;
    newItem(3, 100, 18, false);
    calculations.CalculateInvoiceItems();
    EXPECT_TRUE(items().value(QStringLiteral("INV_ITEMS_GRSS_TOT")).isNull());
    items().setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), 300.0);
    items().setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), 54.0);
    items().setValue(QStringLiteral("INV_ITEMS_GRAND_TOTAL"), 354.0);
    items().post();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 0.0);
    EXPECT_EQ(invoice().state(), orvi::data::DatasetState::Browse);
}

} // namespace
