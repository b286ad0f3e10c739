// The invoice items card of the main window: leaving the tax rate or "KDV Dahil" computes and
// posts the item and with it the invoice, but not when the user is only switching tabs; an empty
// tax-rate list offers the tax-rate wizard; a chosen currency rewrites the amount in words.
#include "controls/db_check_box.h"
#include "controls/db_lookup_combo_box.h"
#include "invoicing/invoice_controller.h"
#include "tests/main_window/main_window_fixture.h"

#include <QApplication>
#include <QTabBar>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::controls::DBLookupComboBox;
using orvi::test::MainWindowFixture;

class InvoiceItemsCardTest : public MainWindowFixture {
protected:
    InvoiceItemsCardTest() : MainWindowFixture({.genericEvents = true}) {}
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Links the data module to the invoice arithmetic before any test opens the window.
        // Opening is left to the tests, because each seeds its own rows first.
        dm.setInvoicingPort(&invoiceController);
    }
    // Seeds one invoice with one item whose amounts are all 0, though 3 x 100 at 18 % comes to
    // 354, so a later amount can only come from a computation. Without withTaxRate the list of
    // rates stays empty, while the item itself still carries 18.
    void seedInvoice(bool withTaxRate)
    {
        seedOffice();
        sql(QStringLiteral("insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                           "INV_CUR_SMALL_SYMBOL) values (1, 'Türk Lirası', 'TL', 'KR')"));
        // The words start as 'x', which no amount produces, so a rewrite cannot go unnoticed.
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_CUR_ID_FR, "
                           "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) values (1, 1, 'A', '2024-05-01', 1, 0, 'x')"));
        sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                           "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, "
                           "INV_ITEMS_TAX_INCLUDED, INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) "
                           "values (1, 1, 1, 'Tercüme', 3, 100, 0, 0, 18, 0, 0)"));
        if (withTaxRate)
            sql(QStringLiteral("insert into TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_NAME, INV_TAX_RATE) "
                               "values (1, 'KDV', 18)"));
    }
    void showItems()
    {
        window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceItems"));
        // Qt gives keyboard focus only to widgets of the active window; without this the focus
        // steps of the tests would have no effect.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    // Gives the control the focus, then leaves it with Tab.
    void enterAndLeave(QWidget* control)
    {
        // The focus has to arrive before the Tab key can take it away, so events are processed
        // after each step; the leaving is what sets off the computation.
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(control, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Reads the row with key 1 from the table, not from the dataset on screen, so an amount that
    // was computed but not posted does not count.
    double stored(const char* table, const char* column, const char* key)
    {
        return storedValue(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(key), 1)
            .toDouble();
    }

};

TEST_F(InvoiceItemsCardTest, LeavingTheTaxControlsComputesAndPostsTheItemAndTheInvoice)
{
    seedInvoice(true);
    open();
    showItems();
    enterAndLeave(widget(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE")));
    // 3 x 100 gives 300, 18 % of it is 54, together 354. The invoice has this one item, so its
    // grand total is the same.
    EXPECT_DOUBLE_EQ(stored("TBL_INV_ITEMS", "INV_ITEMS_GRAND_TOTAL", "INV_ITEMS_ID"), 354.0);
    EXPECT_DOUBLE_EQ(stored("TBL_INVOICE", "INV_GRAND_TOTAL", "INVOICE_ID"), 354.0);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_INVOICE"), QStringLiteral("INV_GRAND_TOT_IN_WRITING"),
                          QStringLiteral("INVOICE_ID"), 1)
                  .toString(),
              QStringLiteral("//üçyüzellidörtTL//"));

    // Ticking "KDV Dahil" and leaving it: the same row, the tax now inside the price.
    auto* included = widget<orvi::controls::DBCheckBox>(QStringLiteral("DBCheckBoxINV_ITEMS_TAX_INCLUDED"));
    included->setFocus(Qt::TabFocusReason);
    // Space ticks the box and Tab leaves it; the computation hangs on the leaving.
    QTest::keyClick(included, Qt::Key_Space);
    QTest::keyClick(included, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The 300 now contains the tax: 300 / 1.18 = 254.2373 gross, 45.7627 tax, and the total falls
    // from 354 to 300.
    EXPECT_DOUBLE_EQ(stored("TBL_INV_ITEMS", "INV_ITEMS_GRSS_TOT", "INV_ITEMS_ID"), 254.2373);
    EXPECT_DOUBLE_EQ(stored("TBL_INVOICE", "INV_GRAND_TOTAL", "INVOICE_ID"), 300.0);
}

// Clicking another main tab while the focus is in the tax rate computes and posts nothing.
TEST_F(InvoiceItemsCardTest, SwitchingTabsFromTheTaxRateChangesNothing)
{
    seedInvoice(true);
    open();
    showItems();
    auto* tax = widget(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
    tax->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTabBar* tabs = widget<QTabWidget>(QStringLiteral("JvPageControlMain"))->tabBar();
    // A real click on the tab bar, so that the focus leaves the tax rate in the way a user's tab
    // switch makes it leave. The check that the items card is out of view proves that the click
    // hit another tab.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.cardInView(u"TabSheetInvoiceItems"));
    // Still the seeded 0, and the dataset in Browse shows that no half-made edit was left behind
    // either.
    EXPECT_DOUBLE_EQ(stored("TBL_INV_ITEMS", "INV_ITEMS_GRAND_TOTAL", "INV_ITEMS_ID"), 0.0);
    EXPECT_EQ(dm.dataset(u"IBDataSetInvoiceItemsSlave").state(), orvi::data::DatasetState::Browse);
}

// An empty tax-rate list offers the tax-rate wizard when it closes; a chosen currency rewrites
// the words of the grand total.
TEST_F(InvoiceItemsCardTest, EmptyTaxListAndChosenCurrency)
{
    seedInvoice(false);
    open();
    showItems();
    auto* tax = widget<DBLookupComboBox>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
    // The expected question and its answer must be in place before the popup opens, because the
    // list closes, and asks, within that same call.
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Henüz KDV oranı yok.\r\nGerekiyorsa ve istiyorsanız KDV oranı girmek ister misiniz?"),
                    MessageAnswer::Yes);
    tax->showPopup();  // the empty list closes at once
    EXPECT_TRUE(dialogs.finished());
    // The answer Yes runs the wizard exactly once, on the tax rates card.
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddTaxRates on TabSheetInvoiceTaxRates")});

    auto& invoice = dm.dataset(u"IBDataSetInvoice");
    invoice.edit();
    // Set in the edit buffer and not posted: the words checked below have to come from the value
    // in the dataset, as the stored total is still 0.
    invoice.setValue(QStringLiteral("INV_GRAND_TOTAL"), 1325.5);
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    auto* currency = widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxINV_CUR_ID_FR"));
    // Only the seeded currency is in the list; with an empty list the index 0 below would select
    // nothing.
    ASSERT_EQ(currency->count(), 1);
    currency->setCurrentIndex(0);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it itself.
    emit currency->activated(0);
    EXPECT_EQ(invoice.value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(),
              QStringLiteral("//binüçyüzyirmibeşTLelliKR//"));
    // Drops the edit, so the test does not end with an unposted invoice.
    invoice.cancel();
}

// What the program computes is shown, never typed: the invoice's sums, tax and words, the item's
// amounts and the order total. Typing 999 into "Fatura Genel Toplamı" and pressing the
// navigator's ✓ stores nothing of it.
TEST_F(InvoiceItemsCardTest, ComputedAmountsCannotBeTypedOver)
{
    seedInvoice(true);
    // Gives the invoice the sums that fit its item, so the end of the test can tell an untouched
    // 354 from a stored 999.
    sql(QStringLiteral("update TBL_INVOICE set INV_TOTAL = 300, INV_TAX = 54, INV_GRAND_TOTAL = 354, "
                       "INV_GRAND_TOT_IN_WRITING = '//üçyüzellidörtTL//' where INVOICE_ID = 1"));
    open();
    // Each control is listed with its tab and card because isVisible is true only while the page
    // that holds it is in front.
    struct Computed {
        const char* mainTab;
        const char* card;
        const char* control;
    } const computed[] = {
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBEditINV_TOTAL"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBEditINV_TAX"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBEditINV_GRAND_TOTAL"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBMemoINV_GRAND_TOT_IN_WRITING"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceItems", "DBEditINV_ITEMS_GRSS_TOT"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceItems", "DBEditINV_ITEMS_TAX_TOTAL"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceItems", "DBEditINV_ITEMS_GRAND_TOTAL"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DBEditORD_TOTAL_PRICE"},
    };
    for (const Computed& c : computed) {
        SCOPED_TRACE(c.control);
        window.showPage(QString::fromLatin1(c.mainTab), QString::fromLatin1(c.card));
        QCoreApplication::processEvents();
        QWidget* control = widget(QString::fromLatin1(c.control));
        // Stops the test here when a name finds no control, before the pointer is used.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        // Visible but disabled: the user can read the amount, and Qt passes no mouse or keyboard
        // input to it.
        EXPECT_FALSE(control->isEnabled());
    }

    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    QApplication::setActiveWindow(&window);
    auto* total = widget(QStringLiteral("DBEditINV_GRAND_TOTAL"));
    // Tries focus, click and typing in turn, so the amount is shown to withstand each way of
    // getting at it.
    total->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(total, Qt::LeftButton);
    typeText(total, QStringLiteral("999"));
    window.navigator()->press(orvi::controls::DBNavigator::Button::Post);
    // Browse after the Post button means that no edit is left open; the stored total and words
    // below show that nothing of the 999 was posted.
    EXPECT_EQ(dm.dataset(u"IBDataSetInvoice").state(), orvi::data::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(stored("TBL_INVOICE", "INV_GRAND_TOTAL", "INVOICE_ID"), 354.0);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_INVOICE"), QStringLiteral("INV_GRAND_TOT_IN_WRITING"),
                          QStringLiteral("INVOICE_ID"), 1)
                  .toString(),
              QStringLiteral("//üçyüzellidörtTL//"));
}

} // namespace
