// The invoice wizards: the new invoice with its items page, the item prompt, and the wizards that
// take an order or an order's extra cost over as an item, with their duplicate and zero-amount
// questions.
#include "controls/db_lookup_combo_box.h"
#include "data/dataset.h"
#include "invoicing/invoice_controller.h"
#include "tests/wizards/wizard_fixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <cmath>
#include <vector>

namespace {

using orvi::MessageAnswer;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

class InvoiceWizardsTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        dm.setInvoicingPort(&invoiceController);
        seedOffice();  // orders 1 (2 pages x 10) and 2 (3 x 20)
        sql(QStringLiteral("insert into TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_NAME, INV_TAX_RATE) "
                           "values (1, 'KDV', 18)"));
        sql(QStringLiteral("insert into TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_AMOUNT, ORD_EXT_NOTES, ORD_EXT_DATE_SPENT) "
                           "values (1, 2, 75, 'Noter onayı', '2024-04-01')"));
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, "
                           "INV_GRAND_TOTAL, INV_GRAND_TOT_IN_WRITING) values (1, 1, 'A', '2024-05-01', 0, 'x')"));
    }
    orvi::data::Dataset& items() { return dm.dataset(u"IBDataSetInvoiceItemsSlave"); }
    // Chooses the order in the orders-for-items list, as a click in its grid does.
    void chooseOrder(const char* list, qint64 orderId)
    {
        ASSERT_TRUE(dm.dataset(QString::fromLatin1(list)).locate(QStringLiteral("ORDER_ID"), orderId));
    }
    // Picks the tax rate and leaves the lookup: the item is computed and posted.
    static void chooseTaxAndLeave(QDialog& d, int row = 0)
    {
        choose(d, "DBLkupCmbBxINV_ITEMS_TAX_RATE", row);
        auto* tax = d.findChild<QWidget*>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
        QApplication::setActiveWindow(&d);
        tax->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(tax, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Ticks "KDV Dahil" with a click and leaves it with Tab, as a person does.
    static void tickTaxIncludedAndLeave(QDialog& d)
    {
        auto* box = d.findChild<QWidget*>(QStringLiteral("DBCheckBoxINV_ITEMS_TAX_INCLUDED"));
        ASSERT_NE(box, nullptr);
        QApplication::setActiveWindow(&d);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));  // on the box, not beside its text
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The row of the tax-rate list holding the rate.
    int taxRow(int rate) { return dm.dataset(u"IBDataSetInvoiceTaxSettings").rowOfValue(QStringLiteral("INV_TAX_RATE"), rate); }
    // What the item page shows as the item's number.
    static QString shownItemNumber(QDialog& d)
    {
        auto* number = d.findChild<QLineEdit*>(QStringLiteral("DBEditINV_ITEMS_ID"));
        return number ? number->text() : QStringLiteral("<no field>");
    }
};

// An order becomes an item: quantity, price and description from the order; the tax chosen and
// left computes and posts it and the invoice; Finish posts nothing more; Close ends the prompt.
TEST_F(InvoiceWizardsTest, OrderTakenOverAsAnItem)
{
    open();
    ASSERT_TRUE(dm.dataset(u"IBDataSetInvoice").locate(QStringLiteral("INVOICE_ID"), 1));
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 2);
            press(d, "ButtonNext");
            EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageAddOtherOrderInfo"));
            EXPECT_EQ(items().state(), DatasetState::Insert);
            EXPECT_DOUBLE_EQ(items().value(QStringLiteral("INV_ITEMS_QTY")).toDouble(), 3.0);
            EXPECT_DOUBLE_EQ(items().value(QStringLiteral("INV_ITEMS_UNIT_PRICE")).toDouble(), 20.0);
            EXPECT_DOUBLE_EQ(items().value(QStringLiteral("INV_ITEMS_GRSS_TOT")).toDouble(), 60.0);
            // Back drops the row; forward again makes exactly one.
            press(d, "ButtonBack");
            EXPECT_EQ(items().state(), DatasetState::Browse);
            press(d, "ButtonNext");
            EXPECT_EQ(items().fetchedCount(), 1);
            type(d, "DBMemoINV_ITEMS_DESCR", QStringLiteral("Tercüme hizmeti"));
            chooseTaxAndLeave(d);
            EXPECT_EQ(items().state(), DatasetState::Browse);
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrders");
        press(prompt, "btnClose");
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR = 1 and "
                                         "INV_ITEMS_ORD_ID_FR = 2 and INV_ITEMS_GRAND_TOTAL = 70.8")),
              1);
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("TBL_INVOICE"), QStringLiteral("INV_GRAND_TOTAL"),
                                 QStringLiteral("INVOICE_ID"), 1)
                         .toDouble(),
                     70.8);
}

// An order whose notes are longer than an item's description can still be invoiced: what fits is
// taken, the user is told before the item is posted, and the item is stored with the first 200.
TEST_F(InvoiceWizardsTest, AFourHundredCharacterOrderNoteIsInvoiced)
{
    const QString note = QString(QStringLiteral("Çeviri ve redaksiyon. ")).repeated(19).left(400);
    ASSERT_EQ(note.size(), 400);
    sql(QStringLiteral("update TBL_ORDERS set ORD_NOTES = '%1' where ORDER_ID = 2").arg(note));
    open();
    ASSERT_TRUE(dm.dataset(u"IBDataSetInvoice").locate(QStringLiteral("INVOICE_ID"), 1));
    const orvi::data::FieldDef& description = items().field(QStringLiteral("INV_ITEMS_DESCR"));
    ASSERT_EQ(description.size, 200);
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 2);
            dialogs.message(QStringLiteral("Bilgi"),
                            QStringLiteral("Aktarılan metin 400 karakter; '%1' alanı en çok 200 karakter alabildiği "
                                           "için metnin yalnızca ilk 200 karakteri alındı.\r\nGerekiyorsa "
                                           "kaydetmeden önce metni düzeltiniz.")
                                .arg(description.label));
            press(d, "ButtonNext");
            EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageAddOtherOrderInfo"));
            EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_DESCR")).toString(), note.left(200));
            chooseTaxAndLeave(d);
            EXPECT_EQ(items().state(), DatasetState::Browse);
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrders");
        press(prompt, "btnClose");
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_INV_ITEMS"), QStringLiteral("INV_ITEMS_DESCR"),
                          QStringLiteral("INV_ITEMS_ORD_ID_FR"), 2)
                  .toString(),
              note.left(200));
}

// Going from "KDV Dahil" to the tax-rate list is how the rate is chosen: the first click opens the
// list without a warning. Leaving the list for another field without a rate still warns.
TEST_F(InvoiceWizardsTest, TheFirstClickOnTheTaxRateListOpensIt)
{
    open();
    ASSERT_TRUE(dm.dataset(u"IBDataSetInvoice").locate(QStringLiteral("INVOICE_ID"), 1));
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 2);
            press(d, "ButtonNext");
            auto* taxIncluded = d.findChild<QWidget*>(QStringLiteral("DBCheckBoxINV_ITEMS_TAX_INCLUDED"));
            auto* tax = d.findChild<QComboBox*>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
            auto* description = d.findChild<QWidget*>(QStringLiteral("DBMemoINV_ITEMS_DESCR"));
            EXPECT_TRUE(taxIncluded && tax && description);
            if (!taxIncluded || !tax || !description)
                return cancel(d);
            QApplication::setActiveWindow(&d);
            taxIncluded->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::mouseClick(tax, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(dialogs.log().join(QLatin1Char('\n')).contains(QStringLiteral("KDV oranını")))
                << dialogs.log().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(tax->view()->isVisible());
            tax->hidePopup();
            QCoreApplication::processEvents();

            // The list closed without a choice and left for another field: the rate is missing.
            EXPECT_TRUE(tax->hasFocus());
            dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("KDV oranını girmediniz!"));
            description->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();

            type(d, "DBMemoINV_ITEMS_DESCR", QStringLiteral("Tercüme hizmeti"));
            chooseTaxAndLeave(d);
            EXPECT_EQ(items().state(), DatasetState::Browse);
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrders");
        press(prompt, "btnClose");
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
}

// An order already on an invoice asks first (No stays); the prompt's Close drops an item still
// pending.
TEST_F(InvoiceWizardsTest, AnOrderOnAnInvoiceAsksFirstAndCloseDropsAPendingItem)
{
    sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                       "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, "
                       "INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) values (1, 1, 1, 'Önceki', 10, 20, 18, 3.6, 23.6)"));
    sql(QStringLiteral("update TBL_ORDERS set ORD_PRICE = 0.25 where ORDER_ID = 2"));  // 3 x 0.25 = 0.75 -> 1
    open();
    const QString duplicate = QStringLiteral(
        "Aynı sipariş başka bir faturaya dahil edilmiş gibi görünüyor.\r\nBu siparişi eklemek istediğinizden emin "
        "misiniz?");
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 1);
            dialogs.message(QStringLiteral("Dikkat"), duplicate, MessageAnswer::No);
            press(d, "ButtonNext");
            EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem"));

            chooseOrder("IBQueryOrdersForLU", 2);
            press(d, "ButtonNext");  // 3 x 0.25 rounds to 1: no question
            EXPECT_EQ(items().state(), DatasetState::Insert);
            EXPECT_EQ(items().fetchedCount(), 2) << "the stored item and one new one (the action's)";
            EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).toLongLong(), 2);
            return d.result();  // closed with the item pending
        });
        press(prompt, "btnAddOrders");
        EXPECT_EQ(items().state(), DatasetState::Insert);
        press(prompt, "btnClose");
        EXPECT_EQ(items().state(), DatasetState::Browse) << "Close drops the pending item";
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_ITEMS")), 1);
}

// An order whose amount rounds to nothing asks before it becomes an item; No drops the row and
// stays on the order page.
TEST_F(InvoiceWizardsTest, AnOrderWorthNothingAsksBeforeItBecomesAnItem)
{
    sql(QStringLiteral("update TBL_ORDERS set ORD_PRICE = 0.125 where ORDER_ID = 2"));  // 3 x 0.125 = 0.375 -> 0
    open();
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 2);
            dialogs.message(QStringLiteral("Dikkat"),
                            QStringLiteral("Siparişin toplam tutarı sıfır!....\r\nBu siparişi girmek istediğinizden "
                                           "emin misiniz?"),
                            MessageAnswer::No);
            press(d, "ButtonNext");
            EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem"));
            EXPECT_EQ(items().state(), DatasetState::Browse);
            return cancel(d);
        });
        press(prompt, "btnAddOrders");
        press(prompt, "btnClose");
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_ITEMS")), 0);
}

// An extra becomes an item after its confirmation: quantity 1, its amount as price; leaving the
// item page stores it.
TEST_F(InvoiceWizardsTest, ExtraTakenOverAsAnItem)
{
    open();
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderdExtrasToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersWithExtras", 2);
            press(d, "ButtonNext");
            EXPECT_EQ(dm.dataset(u"IBQueryOrdersExtraForLU").fetchedCount(), 1);
            dialogs.message(QStringLiteral("Dikkat"),
                            QStringLiteral("Seçili sipariş ekstralarını faturaya eklemek istiyor musunuz?"),
                            MessageAnswer::Yes);
            press(d, "ButtonNext");
            EXPECT_EQ(items().state(), DatasetState::Insert);
            EXPECT_DOUBLE_EQ(items().value(QStringLiteral("INV_ITEMS_QTY")).toDouble(), 1.0);
            EXPECT_DOUBLE_EQ(items().value(QStringLiteral("INV_ITEMS_UNIT_PRICE")).toDouble(), 75.0);
            EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_DESCR")).toString(), QStringLiteral("Noter onayı"));
            chooseTaxAndLeave(d);  // computed and stored
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrderExtras");
        press(prompt, "btnClose");
        return prompt.result();
    });
    window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_ORD_EXT_ID_FR = 1 and "
                                         "INV_ITEMS_ORD_ID_FR = 2")),
              1);
}

// The new invoice: the chosen client fills the header, Next posts it, and its items page starts
// empty with the item prompt one button away.
TEST_F(InvoiceWizardsTest, NewInvoiceIsPostedOnTheWayToItsItems)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewInvoice"), [&](QDialog& d) {
        press(d, "ButtonNext");
        auto* client = d.findChild<orvi::controls::DBLookupComboBox*>(QStringLiteral("DBLookupComboBoxINV_CLI_FR"));
        const int beta = client->findText(QStringLiteral("Beta AŞ"));
        choose(d, "DBLookupComboBoxINV_CLI_FR", beta);
        auto& invoice = dm.dataset(u"IBDataSetInvoice");
        EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ADDR")).toString(), QStringLiteral("Adres 2"));
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageInvoiceItems"));
        EXPECT_EQ(invoice.state(), DatasetState::Browse);
        EXPECT_EQ(items().fetchedCount(), 0);
        dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
            press(prompt, "btnClose");
            return prompt.result();
        });
        press(d, "btnAddInvoiceItem");
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_INVOICE where INV_CLI_ID_FR = 2 and "
                                         "INV_CLI_ADDR = 'Adres 2'")),
              1);
}

// An invoice of two items gets an order and an extra through one prompt opened on the items
// card, "KDV Dahil" ticked after each rate. The wizard keeps showing the item it adds, the two
// old items stay as they were, and every stored amount is the one computed by hand.
TEST_F(InvoiceWizardsTest, ItemsAddedThroughOnePromptKeepTheirOwnRows)
{
    sql(QStringLiteral("insert into TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_NAME, INV_TAX_RATE) "
                       "values (2, 'KDV8', 8)"));
    sql(QStringLiteral("insert into TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_NAME, INV_TAX_RATE) "
                       "values (3, 'KDV1', 1)"));
    sql(QStringLiteral("update TBL_ORDERS set ORD_PRICE = 100, ORD_TOT_NUM_OF_PG = 1, ORD_NOTES = 'Çeviri' "
                       "where ORDER_ID = 2"));
    sql(QStringLiteral("update TBL_ORD_EXTRAS set ORD_EXT_AMOUNT = 1.52 where ORD_EXTRA_ID = 1"));
    sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                       "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_TAX_INCLUDED, INV_ITEMS_TAX_RATE, "
                       "INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) "
                       "values (1, 1, 1, 'Önceki', 3, 100, 1, 18, 254.2373, 45.7627, 300)"));
    sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                       "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_TAX_INCLUDED, INV_ITEMS_TAX_RATE, "
                       "INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) "
                       "values (2, 1, 1, 'Sonraki', 2, 50, 0, 18, 100, 18, 118)"));
    sql(QStringLiteral("update TBL_INVOICE set INV_TOTAL = 354.2373, INV_TAX = 63.7627, INV_GRAND_TOTAL = 418 "
                       "where INVOICE_ID = 1"));
    open();
    ASSERT_TRUE(dm.dataset(u"IBDataSetInvoice").locate(QStringLiteral("INVOICE_ID"), 1));
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceItems"));
    ASSERT_EQ(items().recordCount(), 2);

    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Bu fatura önceden kesilmiş bir fatura gibi görünüyor\r\n\r\nÖnceden kesilmiş bir "
                                   "faturayı değiştirmek üzere olabilirsiniz!...\r\nDevam etmek istiyor musunuz?"),
                    MessageAnswer::Yes);
    dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
        dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersForLU", 2);
            press(d, "ButtonNext");
            EXPECT_EQ(shownItemNumber(d), QString()) << "a new item has no number yet";
            chooseTaxAndLeave(d, taxRow(8));
            EXPECT_EQ(shownItemNumber(d), QStringLiteral("1001")) << "the item just stored stays in view";
            EXPECT_EQ(items().value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).toLongLong(), 2);
            tickTaxIncludedAndLeave(d);
            EXPECT_EQ(shownItemNumber(d), QStringLiteral("1001"));
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrders");
        dialogs.dialog(QStringLiteral("frmAddOrderdExtrasToInvoiceItemsWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            chooseOrder("IBQueryOrdersWithExtras", 2);
            press(d, "ButtonNext");
            dialogs.message(QStringLiteral("Dikkat"),
                            QStringLiteral("Seçili sipariş ekstralarını faturaya eklemek istiyor musunuz?"),
                            MessageAnswer::Yes);
            press(d, "ButtonNext");
            EXPECT_EQ(shownItemNumber(d), QString()) << "the extra is a new item, not an old one";
            chooseTaxAndLeave(d, taxRow(1));
            EXPECT_EQ(shownItemNumber(d), QStringLiteral("1002"));
            tickTaxIncludedAndLeave(d);
            EXPECT_EQ(shownItemNumber(d), QStringLiteral("1002"));
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        press(prompt, "btnAddOrderExtras");
        press(prompt, "btnClose");
        return prompt.result();
    });
    press(window, "btnORD_EXT");
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();

    // Worked out by hand: 100 at 8 % with the tax inside is 100 / 1.08 = 92.59259... -> 92.5926 and
    // 0.08 x 92.5926 = 7.407408 -> 7.4074; 1.52 at 1 % is 1.52 / 1.01 = 1.50495... -> 1.5050 and
    // 0.01 x 1.5050 = 0.01505 -> 0.0150 (the tie goes to the even neighbour).
    struct Stored {
        qint64 id;
        const char* description;
        double quantity, price;
        int included, rate;
        double gross, tax, grand;
    } const expected[] = {
        {1, "Önceki", 3, 100, 1, 18, 254.2373, 45.7627, 300},
        {2, "Sonraki", 2, 50, 0, 18, 100, 18, 118},
        {1001, "Çeviri", 1, 100, 1, 8, 92.5926, 7.4074, 100},
        {1002, "Noter onayı", 1, 1.52, 1, 1, 1.505, 0.015, 1.52},
    };
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_INV_ID_FR = 1")), 4);
    const auto stored = [&](qint64 id, const char* column) {
        return storedValue(QStringLiteral("TBL_INV_ITEMS"), QString::fromLatin1(column), QStringLiteral("INV_ITEMS_ID"),
                           id);
    };
    for (const Stored& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(stored(e.id, "INV_ITEMS_DESCR").toString(), QString::fromUtf8(e.description));
        EXPECT_DOUBLE_EQ(stored(e.id, "INV_ITEMS_QTY").toDouble(), e.quantity);
        EXPECT_DOUBLE_EQ(stored(e.id, "INV_ITEMS_UNIT_PRICE").toDouble(), e.price);
        EXPECT_EQ(stored(e.id, "INV_ITEMS_TAX_INCLUDED").toInt(), e.included);
        EXPECT_EQ(stored(e.id, "INV_ITEMS_TAX_RATE").toInt(), e.rate);
        EXPECT_DOUBLE_EQ(stored(e.id, "INV_ITEMS_GRSS_TOT").toDouble(), e.gross);
        EXPECT_DOUBLE_EQ(stored(e.id, "INV_ITEMS_TAX_TOTAL").toDouble(), e.tax);
        EXPECT_DOUBLE_EQ(stored(e.id, "INV_ITEMS_GRAND_TOTAL").toDouble(), e.grand);
    }
    const auto invoiceTotal = [&](const char* column) {
        return storedValue(QStringLiteral("TBL_INVOICE"), QString::fromLatin1(column), QStringLiteral("INVOICE_ID"), 1)
            .toDouble();
    };
    EXPECT_NEAR(invoiceTotal("INV_TOTAL"), 254.2373 + 100 + 92.5926 + 1.505, 1e-9);
    EXPECT_NEAR(invoiceTotal("INV_TAX"), 45.7627 + 18 + 7.4074 + 0.015, 1e-9);
    EXPECT_NEAR(invoiceTotal("INV_GRAND_TOTAL"), 519.52, 1e-9);
}

// An item's stored amounts follow its stored flag and rate, in whatever order the rate is chosen
// and "KDV Dahil" clicked, as a person clicks them: the rate chosen with the mouse (the focus stays
// in the list), "KDV Dahil" clicked straight away or first, ticked and unticked again, then
// "Sonraki" and "Son". The wizard shows the item it adds after every click, never an item of
// another order. The amounts expected are worked out here on their own: q x p, with the tax inside
// divided by (100 + rate) / 100, each product and quotient rounded to ten-thousandths.
TEST_F(InvoiceWizardsTest, TheStoredAmountsFollowTheFlagWhateverTheOrderOfTheClicks)
{
    sql(QStringLiteral("insert into TBL_INV_TAX_SETTINGS (INV_TAX_SETTINGS_ID, INV_TAX_NAME, INV_TAX_RATE) "
                       "values (2, 'KDV8', 8)"));
    // An item of another order already on the invoice: what a wrong row would show.
    sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                       "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_TAX_INCLUDED, INV_ITEMS_TAX_RATE, "
                       "INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) "
                       "values (1, 1, 1, 'Önceki', 2, 10, 0, 18, 20, 3.6, 23.6)"));

    enum class Move { ChooseRate, ClickTaxIncluded, Leave };
    using enum Move;
    const struct Case {
        const char* clicks;
        double quantity, price;
        int rate;
        std::vector<Move> moves;
        bool included;
    } cases[] = {
        {"rate, then KDV Dahil at once", 1, 100, 8, {ChooseRate, ClickTaxIncluded}, true},
        {"KDV Dahil, then rate", 1, 100, 8, {ClickTaxIncluded, ChooseRate}, true},
        {"rate, KDV Dahil ticked, unticked and ticked again", 3, 33.35, 18,
         {ChooseRate, ClickTaxIncluded, ClickTaxIncluded, ClickTaxIncluded}, true},
        {"rate left, KDV Dahil ticked and left, unticked and left", 3, 33.35, 18,
         {ChooseRate, Leave, ClickTaxIncluded, Leave, ClickTaxIncluded, Leave}, false},
        {"KDV Dahil, rate, KDV Dahil unticked", 1, 100, 8, {ClickTaxIncluded, ChooseRate, ClickTaxIncluded}, false},
    };
    // Each case takes over an order of its own.
    qint64 order = 10;
    for (const Case& c : cases)
        sql(QStringLiteral("insert into TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CLI_CONT_ID_FR, ORD_LANG_PAIR_ID_FR, "
                           "ORD_PG_STD_ID_FR, ORD_PRICE, ORD_DATE, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_NOTES) "
                           "values (%1, 1, 1, 1, 1, %2, '2024-03-01', %3, %4, 'Sipariş %1')")
                .arg(++order)
                .arg(c.price)
                .arg(c.quantity)
                .arg(c.price * c.quantity));
    open();
    ASSERT_TRUE(dm.dataset(u"IBDataSetInvoice").locate(QStringLiteral("INVOICE_ID"), 1));

    const auto tenThousandths = [](long double v) { return double(std::nearbyintl(v * 10000) / 10000); };
    order = 10;
    double grossSum = 20, taxSum = 3.6, grandSum = 23.6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        ++order;
        QStringList shownOrders;
        dialogs.dialog(QStringLiteral("frmPromptForAddingOrdersandOrderItems"), [&](QDialog& prompt) {
            dialogs.dialog(QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard"), [&](QDialog& d) {
                press(d, "ButtonNext");
                chooseOrder("IBQueryOrdersForLU", order);
                press(d, "ButtonNext");
                auto* tax = d.findChild<QComboBox*>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
                auto* box = d.findChild<QWidget*>(QStringLiteral("DBCheckBoxINV_ITEMS_TAX_INCLUDED"));
                auto* shownOrder = d.findChild<QLineEdit*>(QStringLiteral("DBEditINV_ITEMS_ORD_ID_FR"));
                EXPECT_TRUE(tax && box && shownOrder);
                if (!tax || !box || !shownOrder)
                    return cancel(d);
                QApplication::setActiveWindow(&d);
                for (const Move move : c.moves) {
                    switch (move) {
                    case ChooseRate: {
                        QTest::mouseClick(tax, Qt::LeftButton);  // takes the focus and opens the list
                        const int row = taxRow(c.rate);
                        tax->hidePopup();
                        tax->setCurrentIndex(row);
                        emit tax->activated(row);
                        break;
                    }
                    case ClickTaxIncluded:
                        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                        break;
                    case Leave:
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        break;
                    }
                    QCoreApplication::processEvents();
                    QApplication::setActiveWindow(&d);  // back from the list's own window
                    shownOrders << shownOrder->text();
                }
                press(d, "ButtonNext");
                press(d, "ButtonFinish");
                return d.result();
            });
            press(prompt, "btnAddOrders");
            press(prompt, "btnClose");
            return prompt.result();
        });
        window.executeAction(QStringLiteral("AC_AddInvoiceItemsToInvoice"));
        EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shownOrders, QStringList(qsizetype(c.moves.size()), QString::number(order)));

        const long double amount = (long double)c.quantity * c.price;
        const double gross = tenThousandths(c.included ? amount * 100 / (100 + c.rate) : amount);
        const double tax = tenThousandths((long double)gross * c.rate / 100);
        ASSERT_EQ(storedCount(QStringLiteral("select count(*) from TBL_INV_ITEMS where INV_ITEMS_ORD_ID_FR = %1")
                                  .arg(order)),
                  1);
        const auto stored = [&](const char* column) {
            return storedValue(QStringLiteral("TBL_INV_ITEMS"), QString::fromLatin1(column),
                               QStringLiteral("INV_ITEMS_ORD_ID_FR"), order);
        };
        EXPECT_EQ(stored("INV_ITEMS_TAX_INCLUDED").toInt(), c.included ? 1 : 0);
        EXPECT_EQ(stored("INV_ITEMS_TAX_RATE").toInt(), c.rate);
        EXPECT_DOUBLE_EQ(stored("INV_ITEMS_QTY").toDouble(), c.quantity);
        EXPECT_DOUBLE_EQ(stored("INV_ITEMS_UNIT_PRICE").toDouble(), c.price);
        EXPECT_DOUBLE_EQ(stored("INV_ITEMS_GRSS_TOT").toDouble(), gross);
        EXPECT_DOUBLE_EQ(stored("INV_ITEMS_TAX_TOTAL").toDouble(), tax);
        EXPECT_DOUBLE_EQ(stored("INV_ITEMS_GRAND_TOTAL").toDouble(), gross + tax);
        grossSum += gross;
        taxSum += tax;
        grandSum += gross + tax;
    }
    // The item of the other order is as it was, and the invoice sums every stored item.
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("TBL_INV_ITEMS"), QStringLiteral("INV_ITEMS_GRAND_TOTAL"),
                                 QStringLiteral("INV_ITEMS_ID"), 1)
                         .toDouble(),
                     23.6);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_INV_ITEMS"), QStringLiteral("INV_ITEMS_TAX_INCLUDED"),
                          QStringLiteral("INV_ITEMS_ID"), 1)
                  .toInt(),
              0);
    const auto invoiceTotal = [&](const char* column) {
        return storedValue(QStringLiteral("TBL_INVOICE"), QString::fromLatin1(column), QStringLiteral("INVOICE_ID"), 1)
            .toDouble();
    };
    EXPECT_NEAR(invoiceTotal("INV_TOTAL"), grossSum, 1e-9);
    EXPECT_NEAR(invoiceTotal("INV_TAX"), taxSum, 1e-9);
    EXPECT_NEAR(invoiceTotal("INV_GRAND_TOTAL"), grandSum, 1e-9);
}

// The new invoice's sums, tax and words are the items' business: shown, never typed, in the wizard
// as on the card. Choosing a currency here leaves the words alone (the card rewrites them); the
// bank account adds its details to the notes as on the card.
TEST_F(InvoiceWizardsTest, NewInvoiceShowsItsTotalsWithoutTakingThem)
{
    sql(QStringLiteral("insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                       "INV_CUR_SMALL_SYMBOL) values (1, 'Türk Lirası', 'TL', 'KR')"));
    sql(QStringLiteral("insert into TBL_BANKS (BANKS_ID, BNK_NM_SHRT, BNK_INFO_FULL) values (1, 'ZIRAAT', "
                       "'TR00 0001 Ankara')"));
    open();
    dialogs.dialog(QStringLiteral("frmAddNewInvoice"), [&](QDialog& d) {
        press(d, "ButtonNext");
        for (const char* name : {"DBEditINV_TOTAL", "DBEditINV_TAX", "DBEditINV_GRAND_TOTAL",
                                 "DBMemoINV_GRAND_TOT_IN_WRITING"}) {
            auto* control = d.findChild<QWidget*>(QString::fromLatin1(name));
            EXPECT_TRUE(control && control->isVisible() && !control->isEnabled()) << name;
        }
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("DBEditINV_CLI_ADDR"))->isEnabled());
        auto& invoice = dm.dataset(u"IBDataSetInvoice");
        invoice.setValue(QStringLiteral("INV_GRAND_TOTAL"), 1325.5);  // words of their own on the card
        choose(d, "DBLkpCmbBxINV_CUR_ID_FR", 0);
        EXPECT_EQ(invoice.value(QStringLiteral("INV_CUR_ID_FR")).toLongLong(), 1);
        EXPECT_EQ(invoice.value(QStringLiteral("INV_GRAND_TOT_IN_WRITING")).toString(), QStringLiteral("BİR DEĞER GİRİNİZ"));
        choose(d, "DBLkpCmbBxINV_BANK_ID_FR", 0);
        EXPECT_EQ(invoice.value(QStringLiteral("INV_NOTES")).toString(), QStringLiteral("TR00 0001 Ankara"));
        return cancel(d);
    });
    window.executeAction(QStringLiteral("AC_AddNewInvoice"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
}

} // namespace
