#include "invoicing/invoice_controller.h"

#include "controls/dialogs.h"
#include "data/dataset.h"
#include "forms/field_behaviours.h"
#include "forms/quiet_alarms.h"
#include "forms/record_wizards.h"
#include "forms/window_host.h"
#include "invoicing/invoice_fill_in.h"
#include "invoicing/item_amounts.h"
#include "store/data_module.h"

#include <QApplication>
#include <QWidget>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace orvi::invoicing {
namespace {

constexpr QStringView itemsCard = u"TabSheetInvoiceItems";

const QString itemKey = QStringLiteral("INV_ITEMS_ID");
const QString itemRate = QStringLiteral("INV_ITEMS_TAX_RATE");

const QString issuedInvoiceQuestion = QStringLiteral(
    "Bu fatura önceden kesilmiş bir fatura gibi görünüyor\r\n\r\nÖnceden kesilmiş bir faturayı değiştirmek üzere "
    "olabilirsiniz!...\r\nDevam etmek istiyor musunuz?");
const QString noTaxRatesQuestion =
    QStringLiteral("Henüz KDV oranı yok.\r\nGerekiyorsa ve istiyorsanız KDV oranı girmek ister misiniz?");
const QString noTaxRateWarning = QStringLiteral("KDV oranını girmediniz!");

} // namespace

InvoiceController::InvoiceController(store::TORVI_DM& dm, forms::WindowHost& host)
    : dm_(dm), host_(host), formats_(dm)
{
    using forms::FieldEvent;
    forms::FieldBehaviours& behaviours = host.fieldBehaviours();
    behaviours.add(u"invoiceItem.taxRate", FieldEvent::ClosedUp, *this, [this] { taxRateListClosed(); });
    behaviours.add(u"invoiceItem.taxRate", FieldEvent::Left, *this, [this] { taxRateLeft(); });
    behaviours.add(u"invoiceItem.taxIncluded", FieldEvent::Left, *this, [this] { taxRateLeft(); });
    behaviours.add(u"invoiceItem.ordersAndExtras", FieldEvent::Clicked, *this, [this] { ordersAndExtrasRequested(); });
    behaviours.add(u"invoice.client", FieldEvent::Chosen, *this, [this] { clientChosen(); });
    behaviours.add(u"invoice.client", FieldEvent::Stepped, *this, [this] { clientChosen(); });
    behaviours.add(u"invoice.bankAccount", FieldEvent::Chosen, *this, [this] { bankAccountChosen(); });
    behaviours.add(u"invoice.currency", FieldEvent::Chosen, *this, [this] { currencyChosen(); });
}

data::Dataset& InvoiceController::items() const { return dm_.dataset(u"IBDataSetInvoiceItemsSlave"); }

data::Dataset& InvoiceController::invoice() const { return dm_.dataset(u"IBDataSetInvoice"); }

// ---- the items

void InvoiceController::taxRateListClosed()
{
    data::Dataset& taxes = dm_.dataset(u"IBDataSetInvoiceTaxSettings");
    if (taxes.isActive() && taxes.isEmpty() && askYesNo(noTaxRatesQuestion, host_.window()))
        host_.executeAction(QStringLiteral("AC_AddTaxRates"));
}

void InvoiceController::taxRateLeft()
{
    if (host_.pageChanging())
        return;  // switching tabs is no answer to the item
    const forms::QuietAlarms quiet;  // no alarm dialog between the item's post and the invoice's
    data::Dataset& item = items();
    if (!item.isActive() || item.isEmpty())
        return;
    if (item.value(itemRate).isNull()) {
        // Leaving "KDV Dahil" for the tax-rate list itself is the way to choose the rate, no omission.
        if (!host_.fieldBehaviours().joins(u"invoiceItem.taxRate", QApplication::focusWidget()))
            warn(noTaxRateWarning, MessageIcon::None, host_.window());
        return;
    }
    computeCurrentItem();
    if (item.hasUnpostedChanges())
        postItem();
}

void InvoiceController::postItem()
{
    data::Dataset& item = items();
    {
        const QScopedValueRollback posting(postingItem_, true);
        item.post();
    }
    const QVariant key = item.value(itemKey);
    updateTotals();
    rereadItems(key);
}

void InvoiceController::rereadItems(const QVariant& key)
{
    // The fields bound to the items look on only once the item is current again: a dataset closed
    // for a moment would disable them, and the one with the focus would hand it on to the next
    // control (the click that took the focus to "KDV Dahil" would then tick it after the item was
    // stored, and leaving it would no longer compute and store the item).
    data::Dataset& item = items();
    const auto announce = qScopeGuard([&item] { item.announceReread(); });
    const QSignalBlocker quiet(item);
    item.reopen();  // what was stored meanwhile comes too
    returnToItem(key);
}

void InvoiceController::computeCurrentItem()
{
    data::Dataset& item = items();
    if (!item.isActive())
        return;
    const std::optional<ItemAmounts> amounts =
        computeItem(Quantity::fromColumn(item.value(QStringLiteral("INV_ITEMS_QTY"))),
                    Money::fromColumn(item.value(QStringLiteral("INV_ITEMS_UNIT_PRICE"))),
                    TaxRate{item.value(itemRate).toInt()},
                    item.value(QStringLiteral("INV_ITEMS_TAX_INCLUDED")).toInt() == 1);
    // Amounts out of reach (a rate of -100 % with the tax included, sums beyond 900 trillion)
    // leave what the row holds, without a word, as they always did; the post then stores it.
    if (!amounts)
        return;
    if (item.state() == data::DatasetState::Browse)
        item.edit();
    item.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), amounts->gross.toDouble());
    item.setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), amounts->tax.toDouble());
    item.setValue(QStringLiteral("INV_ITEMS_GRAND_TOTAL"), amounts->total.toDouble());
}

// Orders and their extras are taken over as items through the item prompt; an item that came
// from an order already marks an invoice issued before, which is changed only after a Yes.
void InvoiceController::ordersAndExtrasRequested()
{
    data::Dataset& item = items();
    if (!item.isActive())
        return;
    const bool takenFromOrder = !item.isEmpty() && !item.value(itemKey).isNull() &&
                                !item.value(QStringLiteral("INV_ITEMS_ORD_ID_FR")).isNull();
    if (takenFromOrder && !askYesNo(issuedInvoiceQuestion, host_.window()))
        return;
    if (const forms::RecordWizard* prompt = forms::recordWizard(QStringLiteral("AC_AddInvoiceItemsToInvoice")))
        (*prompt)(host_.window());
}

// ---- the invoice

void InvoiceController::clientChosen() { fillInvoiceFromClient(dm_); }

void InvoiceController::bankAccountChosen() { addBankDetailsToInvoice(dm_, host_.window()); }

void InvoiceController::currencyChosen()
{
    data::Dataset& bill = invoice();
    if (!bill.isActive() || bill.isEmpty())
        return;
    const AmountWords words = grandTotalInWords(Money::fromColumn(bill.value(QStringLiteral("INV_GRAND_TOTAL"))));
    warnWhenTooLarge(words);
    bill.edit();
    bill.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), words.text);
}

void InvoiceController::updateTotals()
{
    data::Dataset& bill = invoice();
    if (!bill.isActive() || bill.isEmpty())
        return;
    const QVariant invoiceId = bill.value(QStringLiteral("INVOICE_ID"));
    const double gross = storedSum(u"IBQueryInvoiceGrossTotal", invoiceId);
    const double tax = storedSum(u"IBQueryInvoiceTaxTotal", invoiceId);
    const double grand = storedSum(u"IBQueryInvoiceTaxIncludedTotal", invoiceId);
    const AmountWords words = grandTotalInWords(Money::fromDouble(grand));
    warnWhenTooLarge(words);

    const QVariant key = items().value(itemKey);
    const bool wasBrowsing = bill.state() == data::DatasetState::Browse;
    bill.edit();
    bill.setValue(QStringLiteral("INV_TOTAL"), gross);
    bill.setValue(QStringLiteral("INV_TAX"), tax);
    bill.setValue(QStringLiteral("INV_GRAND_TOTAL"), grand);
    bill.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), words.text);
    if (bill.hasUnpostedChanges()) {
        bill.post();
        returnToItem(key);
    } else if (wasBrowsing) {
        bill.cancel();  // nothing changed: the invoice goes back to browsing as it was
    }
}

double InvoiceController::storedSum(QStringView query, const QVariant& invoiceId) const
{
    data::Dataset& sum = dm_.dataset(query);
    sum.setParam(QStringLiteral("INVOICE_ID"), invoiceId);
    sum.reopen();
    const QVariant total = sum.isEmpty() ? QVariant() : sum.value(QStringLiteral("TOTAL"));
    return total.isNull() ? 0.0 : total.toDouble();
}

void InvoiceController::returnToItem(const QVariant& key)
{
    data::Dataset& item = items();
    if (key.isNull() || !item.isActive() || item.value(itemKey) == key)
        return;
    item.locate(itemKey, key);
}

AmountWords InvoiceController::grandTotalInWords(Money total)
{
    if (total.isZero())
        return {noAmountWords};
    formats_.apply();  // the words take the symbols of the currency the invoice has now
    return amountInWords(total, formats_.settings());
}

void InvoiceController::warnWhenTooLarge(const AmountWords& words)
{
    if (words.tooLarge)
        warn(tooLargeWarning, MessageIcon::None, host_.window());
}

// ---- store::InvoicingPort

void InvoiceController::CalculateInvoiceTotals()
{
    if (postingItem_ || !host_.cardInView(itemsCard))
        return;
    updateTotals();
}

void InvoiceController::SetMoneyFormats() { formats_.apply(); }

} // namespace orvi::invoicing
