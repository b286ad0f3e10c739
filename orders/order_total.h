#pragma once

namespace orvi::data {
class Dataset;
}

namespace orvi::orders {

// The order total: ORD_TOTAL_PRICE = ORD_PRICE x ORD_TOT_NUM_OF_PG of the current order, both read
// as numbers, an empty value counting 0, no rounding. A browsing order goes into edit mode (an
// insert under way stays an insert); an order whose stored total is right already is left as it
// is, so that merely passing through the fields does not start an edit. Nothing happens while
// the orders are closed or there is no order.
void computeOrderTotal(data::Dataset& orders);

} // namespace orvi::orders
