// The tax-rate, currency and bank-account wizards: they insert their row on entering the data
// page, drop it on going back to the welcome page, and store it at their own moment.
#include "controls/wizard.h"
#include "data/dataset.h"
#include "tests/wizards/wizard_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using orvi::controls::Wizard;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

class InvoiceParameterWizardsTest : public WizardFixture {
protected:
    orvi::data::Dataset& taxes() { return dm.dataset(u"IBDataSetInvoiceTaxSettings"); }
};

// Back to the welcome page drops the new row, forward starts one again; the tax rate is stored
// on the way to the last page, and the item lookup lists it at once.
TEST_F(InvoiceParameterWizardsTest, TaxRateIsStoredOnTheWayToTheLastPage)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddTaxRatesWizard"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Vergi Oranı Ekle"));
        EXPECT_EQ(taxes().state(), DatasetState::Browse) << "the action inserts nothing";
        press(d, "ButtonNext");
        EXPECT_EQ(taxes().state(), DatasetState::Insert);
        press(d, "ButtonBack");
        EXPECT_EQ(taxes().state(), DatasetState::Browse);
        press(d, "ButtonNext");
        EXPECT_EQ(taxes().state(), DatasetState::Insert);
        EXPECT_EQ(taxes().fetchedCount(), 1) << "exactly one new row";
        EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_TAX_SETTINGS")), 0);
        type(d, "DBEditINV_TAX_NAME", QStringLiteral("KDV"));
        type(d, "DBEditINV_TAX_RATE", QStringLiteral("18"));
        press(d, "ButtonNext");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_TAX_SETTINGS")), 1);
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddTaxRates"));
    EXPECT_TRUE(dialogs.finished());
    auto* lookup = widget<QComboBox>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"));
    EXPECT_EQ(lookup->count(), 1);
}

// The currency is stored when the user comes back from the last page (once) or on Finish; its
// buttons speak English.
TEST_F(InvoiceParameterWizardsTest, CurrencyIsStoredWhenComingBackFromTheLastPage)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddCurrencyWizard"), [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("ButtonNext"))->text(), QStringLiteral("&Next >"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->text(), QStringLiteral("Cancel"));
        press(d, "ButtonNext");
        type(d, "DBEditINV_CUR_NM", QStringLiteral("Türk Lirası"));
        type(d, "DBEditINV_CUR_SYMBOL", QStringLiteral("TL"));
        type(d, "DBEditINV_CUR_SMALL_SYMBOL", QStringLiteral("Kr"));
        press(d, "ButtonNext");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_CURRENCIES")), 0);
        press(d, "ButtonBack");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_CURRENCIES")), 1);
        press(d, "ButtonNext");
        press(d, "ButtonBack");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_CURRENCIES")), 1);
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddCurrency"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_INV_CURRENCIES")), 1);
}

// A bank account without its short name is refused on Finish and the dialog stays; Cancel drops
// the row without a word.
TEST_F(InvoiceParameterWizardsTest, BankAccountRefusedWithoutItsShortName)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddBankAccount"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        type(d, "DBEditBNK_INFO_FULL", QStringLiteral("TR00 0006 İş Bankası"));
        press(d, "ButtonNext");
        EXPECT_ANY_THROW(wizard->finish());
        EXPECT_TRUE(d.isVisible());
        return cancel(d);
    });
    window.executeAction(QStringLiteral("AC_AddBankAccount"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.dataset(u"IBDataSetInvoiceBanks").state(), DatasetState::Browse);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_BANKS")), 0);
}

} // namespace
