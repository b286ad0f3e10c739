// The invoice arithmetic of the invoice module on a fresh test database: the item amounts written
// into the row, the invoice sums and words after each item post or delete while the items card is
// in view, nothing with another card in view, and the warning for a grand total too large for
// words.
#include "data/dataset.h"
#include "invoicing/invoice_controller.h"
#include "tests/main_window/main_window_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using orvi::MessageAnswer;
using orvi::data::Dataset;

class InvoiceCalculationsTest : public orvi::test::MainWindowFixture {
protected:
    InvoiceCalculationsTest() : MainWindowFixture({.genericEvents = true}) {}
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        sql(QStringLiteral("insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                           "CLI_PHONE_1) values (1, 'ALFA', 'Alfa', 'A', 'B', 'C', 'D')"));
        sql(QStringLiteral("insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                           "INV_CUR_SMALL_SYMBOL) values (1, 'Türk Lirası', 'TL', 'KR')"));
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_CUR_ID_FR, "
                           "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) values (1, 1, 'A', '2024-05-01', 1, 0, "
                           "'BİR DEĞER GİRİNİZ')"));
        sql(QStringLiteral("set generator GEN_TBL_INV_ITEMS_ID to 1000"));
        dm.setInvoicingPort(&invoiceController);
        open();
        showCard(QStringLiteral("TabSheetInvoiceItems"));
    }

    void showCard(const QString& card)
    {
        window.showPage(QStringLiteral("TabSheetMainInvoicing"), card);
        QCoreApplication::processEvents();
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
};

// The amounts land in the row; computing twice gives the same (gross comes from quantity and
// price), and the unit price is never changed.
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
        {1, 1, 18, true, 0.8475, 0.1526, 1.0001},  // 0.15255 goes to the even neighbour
        {12.5, 40, 18, false, 500.0, 90.0, 590.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price << " @" << c.rate << (c.included ? " incl" : ""));
        newItem(c.quantity, c.price, c.rate, c.included);
        invoiceController.computeCurrentItem();
        invoiceController.computeCurrentItem();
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
    invoiceController.computeCurrentItem();
    items().post();
    newItem(12.5, 40, 18, false);
    invoiceController.computeCurrentItem();
    items().post();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_TOTAL"), 800.0);
    EXPECT_DOUBLE_EQ(invoiceValue("INV_TAX"), 144.0);
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 944.0);
    EXPECT_EQ(invoice().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(),
              QStringLiteral("//dokuzyüzkırkdörtTL//"));
    EXPECT_EQ(invoice().state(), orvi::data::DatasetState::Browse) << "the invoice was posted";
    EXPECT_EQ(items().field(QStringLiteral("INV_ITEMS_GRSS_TOT")).displayFormat, QStringLiteral("#.00 TL"));
    EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_ID")).toLongLong(), 1002) << "the item just posted stays current";

    items().remove();
    items().remove();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 0.0);
    EXPECT_EQ(invoice().value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QStringLiteral("BİR DEĞER GİRİNİZ"));
}

// With another card in view an item's post or delete leaves the invoice as it was.
TEST_F(InvoiceCalculationsTest, NothingWhileTheItemsCardIsNotInView)
{
    showCard(QStringLiteral("TabSheetInvoiceInvoice"));
    newItem(3, 100, 18, false);
    invoiceController.CalculateInvoiceTotals();  // what the data module calls after a post
    EXPECT_TRUE(items().value(QStringLiteral("INV_ITEMS_GRSS_TOT")).isNull());
    items().setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), 300.0);
    items().setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), 54.0);
    items().setValue(QStringLiteral("INV_ITEMS_GRAND_TOTAL"), 354.0);
    items().post();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 0.0);
    EXPECT_EQ(invoice().state(), orvi::data::DatasetState::Browse);
    items().remove();
    EXPECT_DOUBLE_EQ(invoiceValue("INV_GRAND_TOTAL"), 0.0);
}

// A grand total of 99 trillion or more is stored with the words saying so, after a warning.
TEST_F(InvoiceCalculationsTest, TooLargeGrandTotalWarns)
{
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Rakam 99 trilyondan büyük!..\r\nMalların KDVli bedellerinin toplamı\r\n99 Trilyondan "
                                   "daha küçük olmalıdır!..."),
                    MessageAnswer::Ok);
    newItem(1, 100000000000000.0, 0, false);
    invoiceController.computeCurrentItem();
    items().post();
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_INVOICE"), QStringLiteral("INV_GRAND_TOT_IN_WRITING"),
                          QStringLiteral("INVOICE_ID"), 1)
                  .toString(),
              QStringLiteral("RAKAM 99 TRİLYONDAN BÜYÜK!..."));
}

} // namespace
