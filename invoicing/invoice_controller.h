#pragma once
// The behaviour of an invoice and its items wherever they are edited: on the invoice and items
// cards, in the new-invoice wizard and in the item wizards alike. The fields name what they do
// ("invoiceItem.taxRate", "invoice.client", ...) and this module registers those behaviours with
// the window's field behaviours; nobody else computes or fills in an invoice.
//
// One item's way when its tax rate or "KDV Dahil" is left: its inputs are read, its three amounts
// computed (item_amounts.h) and written, the item posted, the invoice's sums read from the data
// module's sum queries and posted with the grand total in words, the items read again. The item
// stays the current one all the way.

#include "invoicing/money_formats.h"
#include "store/data_module_ports.h"

#include <QObject>
#include <QVariant>

namespace orvi::data {
class Dataset;
}
namespace orvi::forms {
class WindowHost;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::invoicing {

class InvoiceController : public QObject, public store::InvoicingPort {
    Q_OBJECT
public:
    InvoiceController(store::TORVI_DM& dm, forms::WindowHost& host);

    // ---- the items, on the items card and in the item wizards
    // The tax-rate list closed: with no tax rate at all, offers the tax-rate wizard.
    void taxRateListClosed();
    // The focus left the item's tax rate or "KDV Dahil" (not for a page change): the item is
    // computed, posted and the invoice with it; without a tax rate a warning instead.
    void taxRateLeft();
    // "Sipariş ve Ekstraları": the item prompt, after a question when the current item was taken
    // over from an order (the invoice looks issued).
    void ordersAndExtrasRequested();

    // ---- the invoice, on the invoice card and in the new-invoice wizard
    // The chosen client's address, tax office and tax number, and the date and time of now.
    void clientChosen();
    // The chosen bank account's details added to the invoice's notes.
    void bankAccountChosen();
    // The words of the grand total follow the chosen currency (posted with the invoice).
    void currencyChosen();

    // The three computed amounts of the current item from its quantity, unit price, tax rate and
    // tax-included flag, written into the row (put into edit mode, left unposted). Amounts that
    // cannot be computed leave the row as it is.
    void computeCurrentItem();
    // The current invoice's INV_TOTAL, INV_TAX and INV_GRAND_TOTAL (the sums over its stored
    // items) and INV_GRAND_TOT_IN_WRITING, posted when they changed; a grand total too large for
    // words is told to the user. The current item stays current.
    void updateTotals();

    // ---- store::InvoicingPort
    // The data module says an item was posted or deleted. One posted by taxRateLeft is that
    // handler's own business. Otherwise (the navigator, a wizard's Finish, a delete button) the
    // invoice follows its items while the user works on them on the items card; a change made with
    // another card in view leaves the totals until the next change made there.
    void CalculateInvoiceTotals() override;
    // The invoice or item moved: the money formats follow the invoice's currency.
    void SetMoneyFormats() override;

    const MoneySettings& moneySettings() const { return formats_.settings(); }

private:
    data::Dataset& items() const;
    data::Dataset& invoice() const;
    // Posts the current item, then the invoice's totals; the items are read again.
    void postItem();
    // The sum of a sum query over the invoice's stored items; 0 when it has none.
    double storedSum(QStringView query, const QVariant& invoiceId) const;
    // The items read again, the item with this key the current one, before the views hear of it.
    void rereadItems(const QVariant& key);
    // The item with this key becomes the current one again when something moved the items.
    void returnToItem(const QVariant& key);
    AmountWords grandTotalInWords(Money total);
    void warnWhenTooLarge(const AmountWords& words);

    store::TORVI_DM& dm_;
    forms::WindowHost& host_;
    MoneyFormats formats_;
    bool postingItem_ = false;
};

} // namespace orvi::invoicing
