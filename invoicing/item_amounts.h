#pragma once
// The three amounts an invoice item carries, from its quantity, unit price, tax rate and whether
// the price has the tax in it. Values in, amounts out: no dataset, no message.

#include "common/money.h"

#include <optional>

namespace orvi::invoicing {

struct ItemAmounts {
    Money gross;   // the line without tax (INV_ITEMS_GRSS_TOT)
    Money tax;     // the tax of the line (INV_ITEMS_TAX_TOTAL)
    Money total;   // the line with its tax (INV_ITEMS_GRAND_TOTAL)
    friend constexpr bool operator==(const ItemAmounts&, const ItemAmounts&) = default;
};

// gross = quantity x unit price; with the tax included the line is the tax-free share of it,
// gross x 100 / (100 + rate), otherwise gross itself; tax = line x rate / 100; total = line + tax.
// Each product and quotient is rounded to ten-thousandths (ties to even), so with the tax
// included the total may differ from quantity x unit price by a ten-thousandth. Nothing when the
// amounts cannot be computed (a rate of -100 % with the tax included, amounts out of range).
std::optional<ItemAmounts> computeItem(Quantity quantity, Money unitPrice, TaxRate rate, bool taxIncluded);

} // namespace orvi::invoicing
