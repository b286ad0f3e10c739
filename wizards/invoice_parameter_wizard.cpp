/*
 * Builds three short wizards from one table, each with a welcome page, a data page and a last
 * page. A definition names the texts, fields and dataset and says when the row is posted; the
 * constructor turns it into page handlers. The row lives from entering the data page to a post or
 * a cancel, and the direction of each page change decides which of these happens.
 */
#include "wizards/invoice_parameter_wizard.h"

#include "data/dataset.h"
#include "forms/field_list.h"

#include <QPushButton>

namespace orvi::wizards {
namespace {

// The currency card's fields with the small symbol before the notes.
std::span<const forms::CardField> currencyFields()
{
    // Static, because the table below keeps only a span over these fields.
    static const forms::FieldList fields =
        forms::FieldList(u"TabSheetInvoiceCurrencies").movedBefore(u"INV_CUR_SMALL_SYMBOL", u"INV_CUR_NOTES");
    return fields;
}

// The entries differ in when the row is posted: a tax rate on the way to the last page, a currency
// on coming back from the last page, and a bank account by neither, which leaves it to Finish.
// Flags not named in an entry are false.
const InvoiceParameterWizardDef wizards[] = {
    {.action = u"AC_AddTaxRates", .objectName = u"frmAddTaxRatesWizard", .caption = u"Vergi Oranı Ekle",
     .wizardName = u"JvWizardAddTaxItems", .welcomePage = u"JvWizardAddTaxItemsWelcomeORVI",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu sihirbazla vergi kalemleri giriniz!..",
     .dataPage = u"JvWizardInteriorPageTaxItems", .dataTitle = u"Vergi kalemleri giriliyor!...",
     .dataSubtitle = u"Vergi kalemlerini giriniz!...", .lastPage = u"JvWizardWelcomePageSon",
     .lastSubtitle = u"Tamam!...", .fields = forms::cardFields(u"TabSheetInvoiceTaxRates"),
     .dataSource = u"DSInvoiceTaxSettings",
     .dataset = u"IBDataSetInvoiceTaxSettings", .postWhenMovingToLast = true},
    {.action = u"AC_AddCurrency", .objectName = u"frmAddCurrencyWizard", .caption = u"Para Birimi Ekle",
     .wizardName = u"JvWizardAddCurrency", .welcomePage = u"JvWizardWelcomePageAddCurrency",
     .welcomeTitle = u"Hoş Geldiniz!...", .welcomeSubtitle = u"Lütfen para birimi ekleyin!...",
     .dataPage = u"JvWizardInteriorPageAddCurrency", .dataTitle = u"Para birimi ekleniyor!...",
     .dataSubtitle = u"Para birimi ekleniyor!...", .lastPage = u"JvWizardEndPageAddCurrency", .lastSubtitle = u"Tamam!..",
     .fields = currencyFields(), .dataSource = u"DSInvoiceCurrencies", .dataset = u"IBDataSetInvoiceCurrencies",
     .postWhenBackFromLast = true, .englishButtons = true},
    {.action = u"AC_AddBankAccount", .objectName = u"frmAddBankAccount", .caption = u"Banka Hesabı Ekle",
     .wizardName = u"JvWizardAddBankAccounts", .welcomePage = u"JvWizardAddBankAccountsWelcomeORVI",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu sihirbazla banka hesapları giriniz!..",
     .dataPage = u"JvWizardInteriorPageBankAccounts", .dataTitle = u"Banka hesapları giriliyor!...",
     .dataSubtitle = u"Banka hesaplarını giriniz!...", .lastPage = u"JvWizardWelcomePageSon", .lastSubtitle = u"Tamam!...",
     .fields = forms::cardFields(u"TabSheetInvoiceBanks"), .dataSource = u"DSInvoiceBanks",
     .dataset = u"IBDataSetInvoiceBanks"},
};

} // namespace

// The span points into the static table, so callers may keep it, and references to its entries,
// for as long as the program runs.
std::span<const InvoiceParameterWizardDef> invoiceParameterWizards() { return wizards; }

InvoiceParameterWizard::InvoiceParameterWizard(const InvoiceParameterWizardDef& def, const WizardContext& context,
                                               QWidget* parent)
    : RecordWizardDialog(context, def.objectName.toString(), def.caption.toString(), def.wizardName.toString(),
                         parent)
{
    controls::WizardPage* welcome =
        addWelcomePage(def.welcomePage.toString(), def.welcomeTitle.toString(), def.welcomeSubtitle.toString());
    controls::WizardPage* data = addDataPage(def.dataPage.toString(), def.dataTitle.toString(),
                                             def.dataSubtitle.toString(), def.fields, def.dataSource);
    controls::WizardPage* last = wizard().addWelcomePage(def.lastPage.toString(), QStringLiteral("İşlem"),
                                                         def.lastSubtitle.toString());
    // A pointer, so that the handlers can copy it; the dataset belongs to the data module.
    data::Dataset* row = &dataset(def.dataset);

    // The flag is copied into the handler, which therefore does not depend on def after the
    // constructor. Only the welcome page leads to an insert: coming back from the last page finds
    // the row still there and must not start a second one.
    data->setEnterHandler([=, postBack = def.postWhenBackFromLast](controls::WizardPage* from) {
        if (from == welcome)
            row->insert();
        else if (from == last && postBack && row->hasUnpostedChanges())
            row->post();
    });
    // Going back cancels the row, which pairs with the insert on entering: welcome, data, welcome,
    // data inserts twice but leaves one row pending. Any other target keeps the row, posted or
    // not.
    data->setExitHandler([=, postOnward = def.postWhenMovingToLast](controls::WizardPage* to) {
        if (to == welcome) {
            // A row that was posted before is not in editing, and going back does not remove it.
            if (row->isEditing())
                row->cancel();
        } else if (to == last && postOnward && row->hasUnpostedChanges()) {
            row->post();  // a failure throws: the page stays
        }
        return true;
    });
    // Takes what the page changes have not posted, which for a bank account is the whole row.
    setFinishPosts({def.dataset});
    // The empty second list means that no cancel message is given.
    setCancelDrops({def.dataset}, {});

    // Replaces the button texts of this wizard only; the others keep those they were built with.
    if (def.englishButtons) {
        wizard().backButton()->setText(QStringLiteral("< &Back"));
        wizard().nextButton()->setText(QStringLiteral("&Next >"));
        wizard().finishButton()->setText(QStringLiteral("&Finish"));
        wizard().cancelButton()->setText(QStringLiteral("Cancel"));
    }
}

} // namespace orvi::wizards
