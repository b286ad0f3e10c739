/*
 * Computes the amounts as a chain in which a failed step ends with nothing.
 */
#include "invoicing/item_amounts.h"

namespace orvi::invoicing {

std::optional<ItemAmounts> computeItem(Quantity quantity, Money unitPrice, TaxRate rate, bool taxIncluded)
{
    const std::optional<Money> gross = unitPrice.times(quantity);
    if (!gross)
        return std::nullopt;
    // 2 x 59 with 18 % included: 118 x 100 / 118 = 100, then tax 18, total 118.
    const std::optional<Money> line = taxIncluded ? gross->scaled(100, 100 + rate.percent) : gross;
    if (!line)
        return std::nullopt;
    const std::optional<Money> tax = line->scaled(rate.percent, 100);
    if (!tax)
        return std::nullopt;
    return ItemAmounts{*line, *tax, *line + *tax};
}

} // namespace orvi::invoicing
