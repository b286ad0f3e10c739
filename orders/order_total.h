#pragma once
// The order total: unit price times page count. Values in, amount out.

#include "common/money.h"

#include <optional>

namespace orvi::orders {

// ORD_TOTAL_PRICE = ORD_PRICE x ORD_TOT_NUM_OF_PG, to the ten-thousandth (ties to even); nothing
// when it is out of range.
inline std::optional<Money> orderTotal(Money unitPrice, Quantity pages) { return unitPrice.times(pages); }

} // namespace orvi::orders
