#include "orders/order_total.h"

#include "data/dataset.h"

namespace orvi::orders {

void computeOrderTotal(data::Dataset& orders)
{
    if (!orders.isActive())
        return;
    const bool browsing = orders.state() == data::DatasetState::Browse;
    if (browsing && orders.isEmpty())
        return;  // no order to compute; leaving an empty card starts no new one
    auto number = [&](const char* field) {
        const QVariant v = orders.value(QString::fromLatin1(field));
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const double total = number("ORD_PRICE") * number("ORD_TOT_NUM_OF_PG");
    const QVariant stored = orders.value(QStringLiteral("ORD_TOTAL_PRICE"));
    if (browsing && !stored.isNull() && stored.toDouble() == total)
        return;  // nothing changes: merely passing through the fields leaves the order browsing
    if (browsing)
        orders.edit();
    orders.setValue(QStringLiteral("ORD_TOTAL_PRICE"), total);
}

} // namespace orvi::orders
