/*
 * Builds the wizard for a new invoice: a data page for the invoice itself, then a detail page that
 * lists its items. Items are added through the action named in the page definition, which opens
 * its own dialog over the same items dataset. Moving on posts the row of the page being left,
 * Finish posts both datasets, and Cancel drops what is pending in them.
 */
#include "wizards/new_invoice_wizard.h"

#include "forms/field_list.h"
#include "wizards/invoice_item_fields.h"

namespace orvi::wizards {
namespace {

std::span<const forms::CardField> invoiceFields()
{
    // The currency lookup stays on the page but loses the behaviour it has on the invoice card.
    // Static, because the page gets only a span.
    static const forms::FieldList fields =
        forms::FieldList(u"TabSheetInvoiceInvoice").withoutBehaviour(u"DBLkpCmbBxINV_CUR_ID_FR");
    return fields;
}

// invoiceItemFields() is called while this constant is initialised; its list is a static inside
// that function and so exists from the first call, whichever source file is initialised first.
// There is no addQuestion here, unlike on the contacts page.
const DetailPageDef itemsPage{
    .objectName = u"JvWizardInteriorPageInvoiceItems",
    .title = u"Fatura Kalemi Ekle!",
    .subtitle = u"Lütfen faturaya fatura kalemi ekleyiniz!...",
    .dataSource = u"DSInvoiceItemsSlave",
    .gridName = u"DBGridInvoiceItems",
    .gridSelectable = false,
    .fields = invoiceItemFields(),
    .note = u"Sipariş Kalemi ve/veya Ekstrası Ekle",
    .addButton = u"btnAddInvoiceItem",
    .addText = u"Fatura Kalemi Ekle",
    .addHint = u"Faturaya fatura kalemi ekle!...",
    .addAction = u"AC_AddInvoiceItemsToInvoice",
    .deleteButton = u"btnDeleteInvoiceItem",
    .deleteText = u"Fatura Kalemini Sil",
    .deleteHint = u"Faturadan fatura kalemi sil!...",
    .deleteQuestion = u"Aşağıdaki tabloda seçili olan fatura kalemini bu siparişten silmek istiyor musunuz?\r\nBu "
                      u"işlem geri alınamaz!",
};

} // namespace

NewInvoiceWizard::NewInvoiceWizard(const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, QStringLiteral("frmAddNewInvoice"), QStringLiteral("Yeni Fatura Oluşturma Shiribazı"),
                         QStringLiteral("JvWizardAddNewInvoice"), parent)
{
    addWelcomePage(QStringLiteral("JvWizardWelcomePagePageStandards"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda yeni fatura oluşturunuz!.."));
    controls::WizardPage* invoicePage =
        addDataPage(QStringLiteral("JvWizardInteriorPageAddNewInvoice"), QStringLiteral("Fatura oluştur!"),
                    QStringLiteral("Lütfen yeni fatura oluşturunuz!..."), invoiceFields(), u"DSInvoice");
    controls::WizardPage* items = addDetailPage(itemsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonAddNewInvoice"));
    // The invoice is posted on leaving its page, so it is stored before items are added to it.
    postWhenMovingOn(invoicePage, u"IBDataSetInvoice");
    postWhenMovingOn(items, u"IBDataSetInvoiceItemsSlave");
    // Covers a row changed after its page was left or not yet posted. The invoice is named before
    // the items that belong to it.
    setFinishPosts({u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave"});
    // No messages are passed, so an invoice is cancelled silently, unlike a new client.
    setCancelDrops({u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave"}, {});
}

} // namespace orvi::wizards
