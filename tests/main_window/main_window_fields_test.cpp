// The main window's fields: lookups kept on their rows, the handlers of the order card, the
// translators by language, the users card, Enter in memos and an edit posted with the navigator.
#include "common/clock.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "admin/administration_tab.h"
#include "controls/db_memo.h"
#include "tests/main_window/main_window_fixture.h"

#include <QApplication>
#include <QtTest/QTest>

namespace {

using orvi::controls::DBLookupComboBox;
using orvi::controls::DBNavigator;
using orvi::test::MainWindowFixture;

class MainWindowFieldsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seedOffice();
        open();
    }
    orvi::data::Dataset& orders() { return dm.dataset(u"IBDataSetOrders"); }
    void showOrders() { window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersOrders")); }
    // Focuses the field of the orders card, replaces its text by typing, and leaves it with Tab.
    void retype(const QString& field, const QString& text)
    {
        auto* edit = widget(QStringLiteral("TabSheetOrdersOrders"))->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), edit) << field.toStdString();
    }
};

// Moving through the orders moves the clients to each order's client, and the contact lookup
// lists that client's contacts.
TEST_F(MainWindowFieldsTest, OrdersMoveTheClientsAndTheContactList)
{
    showOrders();
    auto* contact = widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxCLIENT_CONTACT_ID"));
    auto* client = widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxORD_CLIENT_NAME_LU"));
    struct Row {
        qint64 order, client;
        const char* shortName;
        const char* name;
        const char* contact;
    } const rows[] = {{2, 2, "BETA", "Beta AŞ", "Mehmet"}, {1, 1, "ALFA", "Alfa Ltd", "Ayşe"}, {2, 2, "BETA", "Beta AŞ", "Mehmet"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.order);
        ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), r.order));
        EXPECT_EQ(dm.dataset(u"IBDataSetClients").value(QStringLiteral("CLIENT_ID")).toLongLong(), r.client);
        EXPECT_EQ(client->currentText(), QString::fromUtf8(r.shortName));
        EXPECT_EQ(contact->currentText(), QString::fromUtf8(r.contact));
        EXPECT_EQ(contact->count(), 1) << "only the order's client's contacts";
        EXPECT_EQ(widget<QLineEdit>(QStringLiteral("DBEditCLI_NAME"))->text(), QString::fromUtf8(r.name));
    }
}

// Choosing a tender makes the tender's client the order's client.
TEST_F(MainWindowFieldsTest, ChoosingATenderSetsTheOrdersClient)
{
    showOrders();
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), 1));
    auto* tender = widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxORDER_CONTRACT_ID_FORE"));
    const int row = tender->findText(QStringLiteral("IHALE-B"));
    ASSERT_GE(row, 0);
    tender->setCurrentIndex(row);
    emit tender->activated(row);   // the user picks the entry in the open list
    EXPECT_EQ(orders().value(QStringLiteral("ORD_CONTR_ID_FR")).toLongLong(), 1);
    EXPECT_EQ(orders().value(QStringLiteral("ORD_CLI_ID_FR")).toLongLong(), 2);
    EXPECT_EQ(widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxORD_CLIENT_NAME_LU"))->currentText(),
              QStringLiteral("BETA"));
    window.navigator()->press(DBNavigator::Button::Post);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_ORDERS"), QStringLiteral("ORD_CLI_ID_FR"), QStringLiteral("ORDER_ID"), 1)
                  .toLongLong(),
              2);
}

// Choosing the invoice's client, or moving through the list with the arrow keys, copies the
// client's address, tax office and tax number into the invoice and stamps it with now.
TEST_F(MainWindowFieldsTest, ChoosingTheInvoiceClientFillsTheInvoice)
{
    orvi::setFixedDateTime(QDateTime(QDate(2021, 6, 7), QTime(14, 5, 0)));
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    orvi::data::Dataset& invoice = dm.dataset(u"IBDataSetInvoice");
    invoice.insert();
    auto* client = widget<DBLookupComboBox>(QStringLiteral("DBLookupComboBoxINV_CLI_FR"));
    const int row = client->findText(QStringLiteral("Beta AŞ"));
    ASSERT_GE(row, 0);
    client->setCurrentIndex(row);
    emit client->activated(row);
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ID_FR")).toLongLong(), 2);
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ADDR")).toString(), QStringLiteral("Adres 2"));
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_TAX_OFF")).toString(), QStringLiteral("Beşiktaş"));
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_TAX_ID")).toString(), QStringLiteral("222"));
    EXPECT_EQ(invoice.value(QStringLiteral("INV_DATE")).toDate(), QDate(2021, 6, 7));
    EXPECT_EQ(invoice.value(QStringLiteral("INV_TIME")).toTime(), QTime(14, 5, 0));

    // An arrow key released in the lookup takes the client the clients dataset stands on.
    ASSERT_TRUE(dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), 1));
    QTest::keyRelease(client, Qt::Key_Up);
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_ADDR")).toString(), QStringLiteral("Adres 1"));
    EXPECT_EQ(invoice.value(QStringLiteral("INV_CLI_TAX_OFF")).toString(), QStringLiteral("Kadıköy"));
    orvi::setFixedDateTime(std::nullopt);
    invoice.cancel();
}

// A bank account chosen on the invoice adds its details to the notes, after a blank when there
// are notes already; choosing it twice adds them twice.
TEST_F(MainWindowFieldsTest, ChoosingABankAccountAddsItsDetailsToTheNotes)
{
    orvi::data::Dataset& banks = dm.dataset(u"IBDataSetInvoiceBanks");
    banks.insert();
    banks.setValue(QStringLiteral("BNK_NM_SHRT"), QStringLiteral("ZIRAAT"));
    banks.setValue(QStringLiteral("BNK_INFO_FULL"), QStringLiteral("TR00 0001 Ankara"));
    banks.post();
    const qint64 bankId = banks.value(QStringLiteral("BANKS_ID")).toLongLong();
    window.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    orvi::data::Dataset& invoice = dm.dataset(u"IBDataSetInvoice");
    invoice.insert();
    auto* bank = widget<DBLookupComboBox>(QStringLiteral("DBLkpCmbBxINV_BANK_ID_FR"));
    ASSERT_EQ(bank->count(), 1);
    ASSERT_TRUE(bank->isEnabled());
    for (const char* expected : {"TR00 0001 Ankara", "TR00 0001 Ankara TR00 0001 Ankara"}) {
        bank->setCurrentIndex(0);
        emit bank->activated(0);
        EXPECT_EQ(invoice.value(QStringLiteral("INV_NOTES")).toString(), QString::fromLatin1(expected));
    }
    EXPECT_EQ(invoice.value(QStringLiteral("INV_BANK_ID_FR")).toLongLong(), bankId);
    invoice.cancel();
}

// Leaving the unit price or the page count recomputes the total: 12.5 x 8 = 100; an empty page
// count counts as 0.
TEST_F(MainWindowFieldsTest, LeavingPriceOrPagesRecomputesTheTotal)
{
    showOrders();
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), 1));
    retype(QStringLiteral("DBEditORD_TOT_NUM_OF_PG"), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 80.0) << "10 x 8";
    retype(QStringLiteral("DBEditORD_PRICE"), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(orders().value(QStringLiteral("ORD_PRICE")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 100.0);
    window.navigator()->press(DBNavigator::Button::Post);
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("TBL_ORDERS"), QStringLiteral("ORD_TOTAL_PRICE"),
                                 QStringLiteral("ORDER_ID"), 1)
                         .toDouble(),
                     100.0);

    retype(QStringLiteral("DBEditORD_TOT_NUM_OF_PG"), QString());
    EXPECT_TRUE(orders().isNull(QStringLiteral("ORD_TOT_NUM_OF_PG")));
    EXPECT_DOUBLE_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 0.0);
    window.navigator()->press(DBNavigator::Button::Cancel);
}

// Enter in a notes memo moves on to the next field; the memo keeps its text.
TEST_F(MainWindowFieldsTest, EnterInAMemoMovesTheFocus)
{
    showOrders();
    auto* notes = widget<orvi::controls::DBMemo>(QStringLiteral("DBMemoORD_NOTES"));
    notes->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), notes);
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), QString());
    EXPECT_EQ(orders().state(), orvi::data::DatasetState::Browse);
}

// An edit made on a card and posted with the navigator reaches the database.
TEST_F(MainWindowFieldsTest, AnEditPostedWithTheNavigatorIsStored)
{
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    ASSERT_TRUE(dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), 1));
    auto* name = widget<QLineEdit>(QStringLiteral("DBEditCLI_NAME"));
    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    typeText(name, QStringLiteral("Çağrı İşçi Şirketi"));
    EXPECT_EQ(window.navigator()->dataSource()->objectName(), QStringLiteral("DSClients"));
    window.navigator()->press(DBNavigator::Button::Post);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_NAME"), QStringLiteral("CLIENT_ID"), 1)
                  .toString(),
              QStringLiteral("Çağrı İşçi Şirketi"));
}

// Clicking a translator under a language moves the translators to it.
TEST_F(MainWindowFieldsTest, ClickingATranslatorByLanguageShowsHimOnTheTranslatorsTab)
{
    auto& translators = dm.dataset(u"IBDataSetTranslators");
    ASSERT_TRUE(translators.locate(QStringLiteral("TRANSLATOR_ID"), 7));
    window.showPage(QStringLiteral("TabSheetMainLanguagePairs"), QStringLiteral("TabSheetLanguagePairsTranslators"));
    QCoreApplication::processEvents();
    auto* grid = widget<orvi::controls::DBGrid>(QStringLiteral("DBGridanguageTranslatorDetail"));
    ASSERT_GE(grid->model()->rowCount(), 1);
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(translators.value(QStringLiteral("TRANSLATOR_ID")).toLongLong(), 8);
}

// The edits of the users card only warn: users are managed in the user wizard.
TEST_F(MainWindowFieldsTest, ClickingTheUsersEditsWarns)
{
    dm.session().administratorMode = true;
    orvi::admin::showAdministrationTab(&window, true);
    window.showPage(QStringLiteral("TabSheetMainAdmin"), QStringLiteral("TabSheetAdminUsers"));
    const QString warning = QStringLiteral(
        "Kullanıcıları buradan değiştiremezsiniz!...\r\n\r\nKullanıcıları yönetmek için \"Kullanıcı Sihirbazına\" "
        "gidiniz!...");
    for (const char* name : {"DBEditUSR_NM", "DBEditUSR_PW"}) {
        dialogs.message(QStringLiteral("Dikkat"), warning);
        QTest::mouseClick(widget(QString::fromLatin1(name)), Qt::LeftButton);
        EXPECT_TRUE(dialogs.finished()) << name;
    }
    QTest::mouseClick(widget(QStringLiteral("DBCheckBoxUSR_ADMIN")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.finished()) << "the check box does not warn";
}

} // namespace
