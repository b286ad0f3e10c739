#include "orders/orders_controller.h"

#include "data/dataset.h"
#include "forms/field_behaviours.h"
#include "forms/quiet_alarms.h"
#include "forms/window_host.h"
#include "orders/order_total.h"
#include "store/data_module.h"

namespace orvi::orders {

OrdersController::OrdersController(store::TORVI_DM& dm, forms::WindowHost& host) : dm_(dm)
{
    using forms::FieldEvent;
    forms::FieldBehaviours& behaviours = host.fieldBehaviours();
    behaviours.add(u"order.totalInput", FieldEvent::Left, *this, [this] { totalInputLeft(); });
    behaviours.add(u"order.tender", FieldEvent::Chosen, *this, [this] { tenderChosen(); });
}

void OrdersController::totalInputLeft()
{
    const forms::QuietAlarms quiet;  // no alarm dialog in the middle of the order's change
    data::Dataset& orders = dm_.dataset(u"IBDataSetOrders");
    if (!orders.isActive())
        return;
    const bool browsing = orders.state() == data::DatasetState::Browse;
    if (browsing && orders.isEmpty())
        return;  // no order to compute; leaving an empty card starts no new one
    const std::optional<Money> total = orderTotal(Money::fromColumn(orders.value(QStringLiteral("ORD_PRICE"))),
                                                  Quantity::fromColumn(orders.value(QStringLiteral("ORD_TOT_NUM_OF_PG"))));
    if (!total)
        return;  // beyond what an amount can hold (900 trillion): the total stays as it was
    const QVariant stored = orders.value(QStringLiteral("ORD_TOTAL_PRICE"));
    if (browsing && !stored.isNull() && Money::fromColumn(stored) == *total)
        return;  // nothing changes: merely passing through the fields leaves the order browsing
    if (browsing)
        orders.edit();
    orders.setValue(QStringLiteral("ORD_TOTAL_PRICE"), total->toDouble());
}

void OrdersController::tenderChosen()
{
    data::Dataset& orders = dm_.dataset(u"IBDataSetOrders");
    data::Dataset& tenders = dm_.dataset(u"IBDataSetContracts");
    if (!orders.isActive() || !tenders.isActive() || tenders.isEmpty())
        return;
    if (orders.state() == data::DatasetState::Browse)
        orders.edit();
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), tenders.value(QStringLiteral("CONT_CLI_ID_FR")));
    orders.setValue(QStringLiteral("ORD_CONTR_ID_FR"), tenders.value(QStringLiteral("CONTRACT_ID")));
}

} // namespace orvi::orders
