#pragma once
// The invoice arithmetic of the data module: the three computed amounts of the current item,
// the sums and the amount in words of the current invoice, and the money display formats that
// follow the current invoice's currency. The item and total calculations act only while the
// user is looking at the invoice items card.

#include "invoicing/amount_in_words.h"
#include "store/data_module_ports.h"

#include <functional>

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::invoicing {

class InvoiceCalculations : public store::InvoicingPort {
public:
    // `itemsCardShowing` tells whether the main window shows the invoice items card; `owner`
    // gives the window owning the calculations' messages.
    InvoiceCalculations(store::TORVI_DM& dm, std::function<bool()> itemsCardShowing,
                        std::function<QWidget*()> owner);

    // The current item's INV_ITEMS_GRSS_TOT, INV_ITEMS_TAX_TOTAL and INV_ITEMS_GRAND_TOTAL from its
    // quantity, unit price, tax rate and tax-included flag; the row is left unposted. Errors
    // are swallowed: what was written stays.
    void CalculateInvoiceItems();
    // The current invoice's INV_TOTAL, INV_TAX, INV_GRAND_TOTAL (sums over its stored items) and
    // INV_GRAND_TOT_IN_WRITING; posts the item and the invoice when they hold changes.
    void CalculateInvoiceTotals() override;
    // Reads the separator from the system locale and the symbols from the current invoice's
    // currency, and gives the seven money columns the format "#.00 <symbol>".
    void SetMoneyFormats() override;
    // The amount in words with the current invoice's currency (amount_in_words.h).
    QString AmountInWords(QWidget* owner, double amount);

    const MoneySettings& moneySettings() const { return settings_; }

private:
    store::TORVI_DM& dm_;
    std::function<bool()> itemsCardShowing_;
    std::function<QWidget*()> owner_;
    MoneySettings settings_;
};

} // namespace orvi::invoicing
