#include "wizards/new_invoice_wizard.h"

#include "controls/db_lookup_combo_box.h"
#include "invoicing/invoice_fill_in.h"
#include "wizards/invoice_item_fields.h"

#include <QKeyEvent>

namespace orvi::wizards {
namespace {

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
                    QStringLiteral("Lütfen yeni fatura oluşturunuz!..."), forms::cardFields(u"TabSheetInvoiceInvoice"),
                    u"DSInvoice");
    controls::WizardPage* items = addDetailPage(itemsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonAddNewInvoice"));
    postWhenMovingOn(invoicePage, u"IBDataSetInvoice");
    postWhenMovingOn(items, u"IBDataSetInvoiceItemsSlave");
    setFinishPosts({u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave"});
    setCancelDrops({u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave"}, {});

    store::TORVI_DM& data = dm();
    if (auto* client = invoicePage->findChild<controls::DBLookupComboBox*>(QStringLiteral("DBLookupComboBoxINV_CLI_FR"))) {
        connect(client, &controls::DBLookupComboBox::entryChosen, this,
                [&data] { invoicing::fillInvoiceFromClient(data); });
        clientLookup_ = client;
        client->installEventFilter(this);  // the arrow keys released in it fill the invoice too
    }
    if (auto* bank = invoicePage->findChild<controls::DBLookupComboBox*>(QStringLiteral("DBLkpCmbBxINV_BANK_ID_FR")))
        connect(bank, &controls::DBLookupComboBox::entryChosen, this,
                [&data] { invoicing::addBankDetailsToInvoice(data); });
}

bool NewInvoiceWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clientLookup_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            invoicing::fillInvoiceFromClient(dm());
    }
    return RecordWizardDialog::eventFilter(watched, event);
}

} // namespace orvi::wizards
