// The new-order wizard with its four detail pages, the order total it computes, and the small
// wizards that add a file, a translator, a notary or an extra cost to the current order.
#include "controls/wizard.h"
#include "data/dataset.h"
#include "tests/wizards/wizard_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

// Runs the new-order wizard and its small detail wizards through the main window's actions and
// checks the dataset state on screen against the rows stored in the database. Each test seeds its
// tables, calls open(), scripts the expected dialogs and messages on the fixture's dialogs object,
// and only then executes the action, because the scripted handlers run while the action is under
// way. Inner dialogs are scripted inside the outer handler, just before the press that opens them.
// A handler's return value is the dialog's result.
class OrderWizardsTest : public WizardFixture {
protected:
    orvi::data::Dataset& orders() { return dm.dataset(u"IBDataSetOrders"); }
    const QString startNow = QStringLiteral("İşe hemen başlıyor musunuz?");
};

// The order page: the total follows the page count (not the price); Next posts the order; the
// detail pages add rows through the small wizards for that order and delete them after a Yes;
// Cancel at the end keeps everything posted and says nothing.
TEST_F(OrderWizardsTest, NewOrderWithItsDetails)
{
    // One row for each lookup the wizard uses, so that index 0 always has something to choose.
    // TBL_ORDERS is left empty on purpose: that is why the wizard opens in Browse instead of
    // Insert.
    sql(QStringLiteral("insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                       "CLI_PHONE_1) values (1, 'ALFA', 'Alfa Ltd', 'A', 'B', 'C', 'D')"));
    sql(QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (1, 'EN-TR')"));
    sql(QStringLiteral("insert into TBL_PG_STD (PG_STD_ID, PG_STD_NAME) values (1, 'A4')"));
    sql(QStringLiteral("insert into TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) values (1, 'Çevirmen')"));
    open();
    // Nothing in this handler runs until executeAction below. It captures by reference, so the
    // locals it uses must outlive that call.
    dialogs.dialog(QStringLiteral("frmAddNewOrderWizard"), [&](QDialog& d) {
        press(d, "ButtonNext");
        EXPECT_EQ(orders().state(), DatasetState::Browse) << "no order yet: the first edit starts it";
        // Scripted here and not before the dialog, because with no orders the question comes with
        // the first edit, which is the client choice on the next line.
        dialogs.message(QStringLiteral("Dikkat"), startNow, MessageAnswer::Yes);
        choose(d, "DBLkpCmbBxORD_CLI_ID_FR", 0);
        EXPECT_EQ(orders().state(), DatasetState::Insert);
        // The Yes given to the question is what fills the start date.
        EXPECT_FALSE(orders().value(QStringLiteral("ORD_START_DATE")).isNull());
        choose(d, "DBLkpCmbBxORD_LANG_PAIR_ID_FR", 0);
        choose(d, "DBLkpCmbBxORD_PG_STD_ID_FR", 0);
        type(d, "DBEditORD_PRICE", QStringLiteral("12.5"));
        EXPECT_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 0.0) << "the price alone computes nothing";
        // Changing the page count triggers the calculation: 8 pages at 12.5 give 100.
        type(d, "DBEditORD_TOT_NUM_OF_PG", QStringLiteral("8"));
        EXPECT_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 100.0);
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("DBEditORD_TOTAL_PRICE"))->isEnabled());
        // Next posts the order, taking the dataset from Insert to Browse. The detail rows need
        // this, since they refer to the stored ORDER_ID read below.
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageOrderFiles"));
        EXPECT_EQ(orders().state(), DatasetState::Browse);
        const qint64 order = orders().value(QStringLiteral("ORDER_ID")).toLongLong();

        // Must be scripted before btnAddFile is pressed, as that press does not return until the
        // inner wizard has closed.
        dialogs.dialog(QStringLiteral("frmAddFileToTheOrder"), [&](QDialog& f) {
            press(f, "ButtonNext");
            EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("btnGozAt"))->isEnabled()) << "runs AC_File_Browse";
            type(f, "DBEditORD_FILE_PATH", QStringLiteral("/belgeler/sözleşme.docx"));
            type(f, "DBEditORD_FILE_NMBR_OF_PGS", QStringLiteral("4"));
            press(f, "ButtonNext");
            press(f, "ButtonFinish");
            return f.result();
        });
        press(d, "btnAddFile");
        // Filtering by the order's key proves that the file row was linked to this order, not
        // merely stored.
        EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_FILES where ORD_FILE_ORD_ID_FR = %1").arg(order)), 1);
        // The row just added is the only one in the table, so it is the one the deletion applies
        // to.
        dialogs.message(QStringLiteral("Dikkat"),
                        QStringLiteral("Aşağıdaki tabloda seçili olan dosyayı bu siparişten silmek istiyor musunuz?\r\n"
                                       "Bu işlem geri alınamaz!"),
                        MessageAnswer::Yes);
        press(d, "btnDeleteFile");
        EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_FILES")), 0);

        press(d, "ButtonNext");
        dialogs.dialog(QStringLiteral("frmAddTranslatorToOrder"), [&](QDialog& t) {
            press(t, "ButtonNext");
            choose(t, "DBLkpCmbBxORD_ASSG_TR_ASSG_TR_ID_FR", 0);
            choose(t, "DBlkpCmbBxORD_ASSG_TR_LANG_PAIR_ID_FR", 0);
            type(t, "DBEditORD_ASSG_TR_NMBR_OF_PGS", QStringLiteral("8"));
            press(t, "ButtonNext");  // posts on the way to the closing page
            // Counted before Finish: the row is already stored by Next, and Finish must not add a
            // second one, which the last count of the test confirms.
            EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_ASSIGNED_TRANS")), 1);
            press(t, "ButtonFinish");
            return t.result();
        });
        press(d, "btnAddTranslator");
        // Translator 1 is the seeded one, picked by index 0 in the lookup.
        EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_ASSIGNED_TRANS where ORD_ASSG_TR_ORD_ID_FR = %1 "
                                        "and ORD_ASSG_TR_ASSG_TR_ID_FR = 1")
                             .arg(order)),
                  1);
        // The first Next reaches a detail page that is passed without adding anything, the second
        // the page with the extra costs.
        press(d, "ButtonNext");
        press(d, "ButtonNext");
        dialogs.dialog(QStringLiteral("frmAddExtraCostToTheOrder"), [&](QDialog& e) {
            press(e, "ButtonNext");
            type(e, "DBEditORD_EXT_AMOUNT", QStringLiteral("150"));
            return cancel(e);  // no message
        });
        // The amount was typed but the inner wizard was cancelled, so the table must stay empty.
        press(d, "btnAddExtraCost");
        EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_EXTRAS")), 0);
        // The order and its translator are already posted, so this Cancel has nothing pending to
        // drop; the counts after the action rely on that.
        return cancel(d);
    });
    window.executeAction(QStringLiteral("AC_AddNewOrder"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    // Selecting by the total shows that the computed 100 was stored with the order and not just
    // displayed.
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORDERS where ORD_TOTAL_PRICE = 100")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_ASSIGNED_TRANS")), 1);
}

// An empty page count counts as 0.
TEST_F(OrderWizardsTest, AnEmptyPageCountGivesATotalOfZero)
{
    seedOffice();
    open();
    // The question is scripted ahead of the dialog here: with orders present the action itself
    // starts the insert, so the question comes before the wizard.
    dialogs.message(QStringLiteral("Dikkat"), startNow, MessageAnswer::No)
        .dialog(QStringLiteral("frmAddNewOrderWizard"), [&](QDialog& d) {
            press(d, "ButtonNext");
            EXPECT_EQ(orders().state(), DatasetState::Insert) << "the orders hold rows: the action inserted";
            type(d, "DBEditORD_PRICE", QStringLiteral("40"));
            auto* pages = d.findChild<QLineEdit*>(QStringLiteral("DBEditORD_TOT_NUM_OF_PG"));
            // The tab focus reason matters: a line edit selects its whole text on it, so one
            // Backspace empties the field whatever its length.
            pages->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pages, Qt::Key_Backspace);  // the whole text was selected on entry
            // The field is read only after the edit has lost the focus and the pending events have
            // run, so that the emptied text has reached the dataset.
            pages->clearFocus();
            QCoreApplication::processEvents();
            // The field itself stays null while the total comes out as 0, even with a price of 40.
            EXPECT_TRUE(orders().value(QStringLiteral("ORD_TOT_NUM_OF_PG")).isNull());
            EXPECT_EQ(orders().value(QStringLiteral("ORD_TOTAL_PRICE")).toDouble(), 0.0);
            return cancel(d);
        });
    window.executeAction(QStringLiteral("AC_AddNewOrder"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    // Unlike the first test, the order was never posted, so Cancel has to end the insert.
    EXPECT_EQ(orders().state(), DatasetState::Browse);
}

// A detail wizard for the current order: the notary wizard asks before opening the notary wizard
// when there is none, and Finish stores the row for that order.
TEST_F(OrderWizardsTest, NotaryForTheCurrentOrder)
{
    seedOffice();
    open();
    // The action works on the current order, so the test stops here if order 2 cannot be made
    // current; the final count looks for that key.
    ASSERT_TRUE(orders().locate(QStringLiteral("ORDER_ID"), 2));
    dialogs.dialog(QStringLiteral("frmAddNotaryToTheOrder"), [&](QDialog& d) {
        press(d, "ButtonNext");
        // The message and the dialog are answered in this order: Yes to the question opens the
        // notary wizard.
        dialogs.message(QStringLiteral("Dikkat"),
                        QStringLiteral("Henüz noter yok.\r\nGerekiyorsa ve istiyorsanız noter girmek ister misiniz?"),
                        MessageAnswer::Yes)
            .dialog(QStringLiteral("frmAddNewNotary"), [&](QDialog& n) {
                press(n, "ButtonNext");
                // One text serves for all five fields, since the test later asks only whether a
                // notary key was set.
                for (const char* field : {"DBEditNTRY_NM", "DBEditNTRY_ADDR", "DBEditNTRY_PHONE_1", "DBEditNTRY_PHONE_2",
                                          "DBEditNTRY_FAX"})
                    type(n, field, QStringLiteral("Şişli"));
                press(n, "ButtonNext");
                press(n, "ButtonFinish");
                return n.result();
            });
        // Index -1 selects nothing but brings up the question about the empty list. Once the
        // nested wizard has stored a notary, index 0 picks it.
        choose(d, "DBLkpCmbBxORD_NOTARY_FORE_KEY", -1);
        choose(d, "DBLkpCmbBxORD_NOTARY_FORE_KEY", 0);
        type(d, "DBMemoORD_NOT_NOTES", QStringLiteral("Onaylı"));
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNotaryToTheOrder"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    // The new notary's key is not known in advance, so it is only checked for not being null.
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_ORD_NOTARIES where ORD_NOT_ORD_ID_FR = 2 and "
                                    "ORD_NOT_NOT_ID_FR is not null")),
              1);
}

} // namespace
