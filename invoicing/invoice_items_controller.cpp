/*
 * Reacts to edits of an invoice's items and currency. The bind functions find controls by object
 * name under a given area and connect them to the handlers, which work on the data module's
 * datasets and leave the arithmetic to InvoiceCalculations. Leaving a tax field takes the longest
 * path: compute, post, reread, return to the row. Choosing a currency only rewrites the words and
 * leaves the invoice unposted.
 */
#include "invoicing/invoice_items_controller.h"

#include "controls/db_check_box.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/dialogs.h"
#include "controls/field_link.h"
#include "data/dataset.h"
#include "forms/record_wizards.h"
#include "forms/window_host.h"
#include "invoicing/invoice_calculations.h"
#include "store/data_module.h"

#include <QPushButton>

namespace orvi::invoicing {
namespace {

const QString issuedInvoiceQuestion = QStringLiteral(
    "Bu fatura önceden kesilmiş bir fatura gibi görünüyor\r\n\r\nÖnceden kesilmiş bir faturayı değiştirmek üzere "
    "olabilirsiniz!...\r\nDevam etmek istiyor musunuz?");
const QString noTaxRatesQuestion =
    QStringLiteral("Henüz KDV oranı yok.\r\nGerekiyorsa ve istiyorsanız KDV oranı girmek ister misiniz?");
const QString noTaxRateWarning = QStringLiteral("KDV oranını girmediniz!");

} // namespace

InvoiceItemsController::InvoiceItemsController(store::TORVI_DM& dm, InvoiceCalculations& calculations,
                                               forms::WindowHost& host)
    : dm_(dm), calculations_(calculations), host_(host)
{
}

// A control missing under the area is skipped, so the same call serves different pages, but
// renaming a control in its form unbinds it without any message. Bind an area only once: a second
// call would connect the handlers again and run them twice for each exit.
void InvoiceItemsController::bindItemFields(QWidget& area)
{
    if (auto* tax = area.findChild<controls::DBLookupComboBox*>(QStringLiteral("DBLkupCmbBxINV_ITEMS_TAX_RATE"))) {
        connect(tax, &controls::DBLookupComboBox::closedUp, this, &InvoiceItemsController::taxRateListClosed);
        connect(&tax->link(), &controls::FieldLink::exited, this, &InvoiceItemsController::taxRateLeft);
    }
    if (auto* included = area.findChild<controls::DBCheckBox*>(QStringLiteral("DBCheckBoxINV_ITEMS_TAX_INCLUDED")))
        connect(&included->link(), &controls::FieldLink::exited, this, &InvoiceItemsController::taxRateLeft);
}

void InvoiceItemsController::bindInvoiceFields(QWidget& area)
{
    if (auto* currency = area.findChild<controls::DBLookupComboBox*>(QStringLiteral("DBLkpCmbBxINV_CUR_ID_FR")))
        connect(currency, &controls::DBLookupComboBox::entryChosen, this, &InvoiceItemsController::currencyChosen);
    if (auto* button = area.findChild<QPushButton*>(QStringLiteral("btnORD_EXT")))
        connect(button, &QPushButton::clicked, this, &InvoiceItemsController::ordersAndExtrasRequested);
}

void InvoiceItemsController::taxRateListClosed()
{
    // Emptiness counts only on an open dataset; a closed one asks nothing.
    data::Dataset& taxes = dm_.dataset(u"IBDataSetInvoiceTaxSettings");
    if (taxes.isActive() && taxes.recordCount() == 0 && askYesNo(noTaxRatesQuestion, host_.window()))
        host_.executeAction(QStringLiteral("AC_AddTaxRates"));
}

void InvoiceItemsController::taxRateLeft()
{
    if (host_.pageChanging())
        return;  // switching tabs is no answer to the item
    data::Dataset& items = dm_.dataset(u"IBDataSetInvoiceItemsSlave");
    if (!items.isActive() || items.isEmpty())
        return;
    // The position is taken before the post and the reopen, because rereading the rows may leave
    // another one current.
    const int row = items.currentIndex();
    // Only a null rate counts as missing; a rate of 0 is a valid answer and is computed and posted
    // like others.
    if (items.value(QStringLiteral("INV_ITEMS_TAX_RATE")).isNull()) {
        warn(noTaxRateWarning, MessageIcon::None, host_.window());
        return;
    }
    calculations_.CalculateInvoiceItems();
    // This covers what the user typed into the row as well as the computed amounts. A row without
    // pending changes is neither posted nor reread.
    if (items.hasUnpostedChanges()) {
        // The post has to come first: the reopen reads the stored rows, and these must already
        // hold the new amounts.
        items.post();
        items.reopen();
        if (row >= 0)
            items.setCurrentIndex(row);
    }
}

void InvoiceItemsController::currencyChosen()
{
    data::Dataset& invoice = dm_.dataset(u"IBDataSetInvoice");
    if (!invoice.isActive() || invoice.isEmpty())
        return;
    // A null grand total is put into words as 0.0.
    const QVariant total = invoice.value(QStringLiteral("INV_GRAND_TOTAL"));
    const QString words = calculations_.AmountInWords(host_.window(), total.isNull() ? 0.0 : total.toDouble());
    invoice.edit();
    invoice.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), words);
}

// Orders and their extras are taken over as items through the item prompt; an item that came
// from an order already marks an invoice issued before, which is changed only after a Yes.
void InvoiceItemsController::ordersAndExtrasRequested()
{
    data::Dataset& items = dm_.dataset(u"IBDataSetInvoiceItemsSlave");
    if (!items.isActive())
        return;
    // An item with a key and an order number asks first; one with a null order number, one without
    // a key yet, or an empty list goes straight to the prompt.
    const bool takenFromOrder = !items.isEmpty() && !items.value(QStringLiteral("INV_ITEMS_ID")).isNull() &&
                                !items.value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).isNull();
    if (takenFromOrder && !askYesNo(issuedInvoiceQuestion, host_.window()))
        return;
    // The prompt is looked up by its action name; when none is registered the click does nothing.
    if (const forms::RecordWizard* prompt = forms::recordWizard(QStringLiteral("AC_AddInvoiceItemsToInvoice")))
        (*prompt)(host_.window());
}

} // namespace orvi::invoicing
