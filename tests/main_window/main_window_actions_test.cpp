// The actions of the main window: the add-record sequence, the contact action's check of the
// clients, the lookup guards on empty lists, the parameter-card actions, and what the window
// leaves to its modules.
#include "controls/db_lookup_combo_box.h"
#include "tests/main_window/main_window_fixture.h"

#include <QApplication>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::controls::DBLookupComboBox;
using orvi::data::DatasetState;
using orvi::test::MainWindowFixture;

class MainWindowActionsTest : public MainWindowFixture {};

const QString noClients = QStringLiteral("Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!");

// An add action brings its card forward with its data on the navigator, starts an insert only
// on a dataset holding rows, then opens the action's wizard.
TEST_F(MainWindowActionsTest, AddRecordBringsTheCardForwardAndInsertsOnlyWhenThereAreRows)
{
    sql(QStringLiteral("insert into TBL_PG_STD (PG_STD_ID, PG_STD_NAME) values (1, 'A4')"));
    open();
    auto& clients = dm.dataset(u"IBDataSetClients");
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddNewClient on TabSheetClientsClients")});
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSClients"));
    EXPECT_EQ(clients.state(), DatasetState::Browse) << "an empty dataset: the wizard's first edit starts the row";

    // Always inserts, also on an empty dataset.
    window.executeAction(QStringLiteral("AC_AddNotaryToTheTranslator"));
    EXPECT_EQ(dm.dataset(u"IBDataSetTranslatorsNotariesIntermediate").state(), DatasetState::Insert);
    dm.dataset(u"IBDataSetTranslatorsNotariesIntermediate").cancel();

    window.executeAction(QStringLiteral("AC_AddNewPageStandard"));
    EXPECT_EQ(dm.dataset(u"IBDataSetPageStandards").state(), DatasetState::Insert);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetWelcomePageStandards"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSPageStandards"));
    dm.dataset(u"IBDataSetPageStandards").cancel();
}

// With no clients the contact action warns and runs the new-client action; no contact follows
// while there is still no client.
TEST_F(MainWindowActionsTest, ContactForTheClientNeedsAClient)
{
    open();
    dialogs.message(QStringLiteral("Dikkat"), noClients);
    window.executeAction(QStringLiteral("AC_AddContactForTheClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddNewClient on TabSheetClientsClients")});
}

TEST_F(MainWindowActionsTest, ContactForTheClientInsertsForTheCurrentClient)
{
    seedOffice();
    open();
    window.executeAction(QStringLiteral("AC_AddContactForTheClient"));
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddContactForTheClient on TabSheetClientsPersons")});
    EXPECT_EQ(dm.dataset(u"IBDataSetClient_PersonSlave").state(), DatasetState::Insert);
    dm.dataset(u"IBDataSetClient_PersonSlave").cancel();
}

// An empty lookup list runs its guard when the lookup is clicked and when it gets the focus.
TEST_F(MainWindowActionsTest, EmptyLookupsRunTheirGuardOnClickAndOnFocus)
{
    open();
    struct Case {
        const char* tab;
        const char* card;
        const char* lookup;
        const char* message;      // "" none
        MessageAnswer answer;
        const char* wizard;       // "" none
    } const cases[] = {
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DBLkpCmbBxORD_CLIENT_NAME_LU",
         "Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!", MessageAnswer::Ok,
         "AC_AddNewClient on TabSheetClientsClients"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DBLkpCmbBxORDER_LANGUAGE_PAIR", "", MessageAnswer::Ok,
         "AC_AddNewLanguage on TabSheetLanguagePairsLanguagePairs"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DBLkpCmbBxORDER_CONTRACT_ID_FORE",
         "Hiç ihale yok.\r\nGerekiyorsa ve istiyorsanız ihale bilgileri girmek ister misiniz?", MessageAnswer::Yes,
         "AC_AddNewContract on TabSheetContractsContracts"},
        {"TabSheetMainOrders", "TabSheetOrdersOrders", "DBLkpCmbBxORDER_CONTRACT_ID_FORE",
         "Hiç ihale yok.\r\nGerekiyorsa ve istiyorsanız ihale bilgileri girmek ister misiniz?", MessageAnswer::No, ""},
        {"TabSheetMainClients", "TabSheetClientsClients", "DBLkpCmbBxAGREEMENT_SH_NM", "", MessageAnswer::Ok,
         "AC_AddNewAgreement on TabSheetWelcomeAgreementTexts"},
        {"TabSheetMainTranslators", "TabSheetTranslatorNotaries", "DBLkpCmbBxTRA_NOT_NOT_ID_FR",
         "Henüz noter yok.\r\nGerekiyorsa ve istiyorsanız noter girmek ister misiniz?", MessageAnswer::Yes,
         "AC_AddNewNotary on TabSheetNotariesNotaries"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBLkpCmbBxINV_BANK_ID_FR",
         "Hiç banka hesabı yok.\r\nGerekiyorsa ve istiyorsanız banka hesabı bilgileri girmek ister misiniz?",
         MessageAnswer::Yes, "AC_AddBankAccount on TabSheetInvoiceBanks"},
        {"TabSheetMainInvoicing", "TabSheetInvoiceInvoice", "DBLkpCmbBxINV_CUR_ID_FR", "", MessageAnswer::Ok,
         "AC_AddCurrency on TabSheetInvoiceCurrencies"},
    };
    for (const bool byClick : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.lookup) + (byClick ? " click" : " focus"));
            window.showPage(QString::fromLatin1(c.tab), QString::fromLatin1(c.card));
            QCoreApplication::processEvents();
            auto* box = widget<DBLookupComboBox>(QString::fromLatin1(c.lookup));
            ASSERT_TRUE(box->isVisible()) << visibleCard().toStdString() << " " << wizardsRun.join(QStringLiteral(",")).toStdString() << " " << dialogs.log().join(QStringLiteral(",")).toStdString();
            wizardsRun.clear();
            if (*c.message)
                dialogs.message(QStringLiteral("Dikkat"), QString::fromUtf8(c.message), c.answer);
            if (byClick) {
                QTest::mouseClick(box, Qt::LeftButton);
                box->hidePopup();
            } else {
                box->setFocus(Qt::TabFocusReason);
            }
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs.finished());
            EXPECT_EQ(wizardsRun, *c.wizard ? QStringList{QString::fromLatin1(c.wizard)} : QStringList{});
            // Out of the lookup, so that showing its card again does not enter it.
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
        }
    }
}

// A list with rows: clicking or entering the lookup does nothing more.
TEST_F(MainWindowActionsTest, LookupsWithRowsRunNoGuard)
{
    seedOffice();
    open();
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersOrders"));
    QCoreApplication::processEvents();
    for (const char* name : {"DBLkpCmbBxORD_CLIENT_NAME_LU", "DBLkpCmbBxORDER_CONTRACT_ID_FORE"}) {
        auto* box = widget<DBLookupComboBox>(QString::fromLatin1(name));
        box->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(box, Qt::LeftButton);
        box->hidePopup();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogs.log(), QStringList{});
    EXPECT_EQ(wizardsRun, QStringList{});
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetOrdersOrders"));
}

// The parameter cards come forward inside the invoicing tab without bringing it to the front.
// (The calendar actions belong to the organizer, tests/organizer/calendar_tab_test.cpp.)
TEST_F(MainWindowActionsTest, ParameterCards)
{
    open();
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersOrders"));
    window.executeAction(QStringLiteral("AC_Taxes"));
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetOrdersOrders"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSOrders"));
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QString());
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetInvoiceTaxRates"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSInvoiceTaxSettings"));
    window.executeAction(QStringLiteral("AC_BankAccounts"));
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetInvoiceBanks"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSInvoiceBanks"));
}

// The data module reaches the pages and actions through its port.
TEST_F(MainWindowActionsTest, TheDataModulesPortReachesPagesAndActions)
{
    open();
    orvi::store::MainWindowPort& port = window;
    port.showPage(QStringLiteral("TabSheetMainTranslators"), QStringLiteral("TabSheetTranslatorOrdersDetail"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSORDERS_BY_TRANSLATOR_ID"));
    port.executeAction(QStringLiteral("AC_AddNewOrder"));
    EXPECT_EQ(wizardsRun, QStringList{QStringLiteral("AC_AddNewOrder on TabSheetOrdersOrders")});
}

} // namespace

namespace {

// The buttons of the invoice items card: "Vergi Oranları" brings the tax card forward at once;
// "Sipariş ve Ekstraları" opens the item prompt, asking first when the current item came from an
// order (the invoice looks issued already).
class InvoiceItemButtonsTest : public MainWindowFixture {
protected:
    void seedInvoice(bool withItem)
    {
        seedOffice();
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
                           "INV_GRAND_TOT_IN_WRITING) values (1, 1, 'Adres 1', '2024-03-01', 0, 'Sıfır')"));
        if (withItem)
            sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                               "INV_ITEMS_DESCR, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_RATE, "
                               "INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) values (1, 1, 1, 'Tercüme', 20, 20, 18, 3.6, 23.6)"));
    }
    void clickOrdersAndExtras()
    {
        window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceItems"));
        QTest::mouseClick(widget(QStringLiteral("btnORD_EXT")), Qt::LeftButton);
    }
    const QString prompt = QStringLiteral("AC_AddInvoiceItemsToInvoice on TabSheetInvoiceItems");
    const QString issuedQuestion = QStringLiteral(
        "Bu fatura önceden kesilmiş bir fatura gibi görünüyor\r\n\r\nÖnceden kesilmiş bir faturayı değiştirmek üzere "
        "olabilirsiniz!...\r\nDevam etmek istiyor musunuz?");
};

TEST_F(InvoiceItemButtonsTest, TaxRatesButtonBringsTheTaxCardForward)
{
    seedInvoice(false);
    open();
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceItems"));
    QTest::mouseClick(widget(QStringLiteral("btnTaxRates")), Qt::LeftButton);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetInvoiceTaxRates"));
    EXPECT_EQ(navigatorSource(), QStringLiteral("DSInvoiceTaxSettings"));
}

TEST_F(InvoiceItemButtonsTest, WithoutItemsThePromptOpensAtOnce)
{
    seedInvoice(false);
    open();
    clickOrdersAndExtras();
    EXPECT_EQ(wizardsRun, QStringList{prompt});
}

TEST_F(InvoiceItemButtonsTest, AnItemFromAnOrderAsksFirst)
{
    seedInvoice(true);
    open();
    dialogs.message(QStringLiteral("Dikkat"), issuedQuestion, MessageAnswer::No);
    clickOrdersAndExtras();
    EXPECT_TRUE(dialogs.finished());
    EXPECT_TRUE(wizardsRun.isEmpty());

    dialogs.message(QStringLiteral("Dikkat"), issuedQuestion, MessageAnswer::Yes);
    clickOrdersAndExtras();
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(wizardsRun, QStringList{prompt});
}

TEST_F(InvoiceItemButtonsTest, ClosedItemsShowNothing)
{
    seedInvoice(true);
    open();
    dm.dataset(u"IBDataSetInvoiceItemsSlave").close();
    clickOrdersAndExtras();
    EXPECT_TRUE(dialogs.finished());
    EXPECT_TRUE(wizardsRun.isEmpty());
}

// The design entry is the print-out module's alone: the window itself has nothing to run for it
// (it once asked the design question on a path of its own, beside the module's), and an action
// takes no second route.
TEST_F(MainWindowActionsTest, TheDesignEntryIsLeftToThePrintoutModule)
{
    open();
    window.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_EQ(dialogs.log(), QStringList{}) << "no question from the window itself";
    bool ran = false;
    window.routeAction(QStringLiteral("AC_DesignInvoice"), [&ran] { ran = true; });
    window.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_TRUE(ran);
    EXPECT_THROW(window.routeAction(QStringLiteral("AC_DesignInvoice"), [] {}), std::logic_error);
    EXPECT_THROW(window.routeAction(QStringLiteral("AC_About"), [] {}), std::logic_error);
}

} // namespace
