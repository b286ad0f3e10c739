#pragma once
// The behaviour of an order wherever it is edited, on the orders card and in the new-order
// wizard: the total follows the price and the page count, and a chosen tender brings its client.
// The fields name these behaviours ("order.totalInput", "order.tender"); this module registers
// them with the window's field behaviours.

#include <QObject>

namespace orvi::forms {
class WindowHost;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::orders {

class OrdersController : public QObject {
    Q_OBJECT
public:
    OrdersController(store::TORVI_DM& dm, forms::WindowHost& host);

    // The price or the page count was left: ORD_TOTAL_PRICE = ORD_PRICE x ORD_TOT_NUM_OF_PG of the
    // current order (order_total.h), an empty value counting 0. A browsing order goes into edit
    // mode (an insert under way stays an insert); an order whose stored total is right already is
    // left as it is, so that merely passing through the fields starts no edit. Nothing while the
    // orders are closed or there is no order.
    void totalInputLeft();
    // A tender chosen on the order: the tender's client becomes the order's client and the tender
    // the order's tender (the lookup has moved the tenders to the chosen one).
    void tenderChosen();

private:
    store::TORVI_DM& dm_;
};

} // namespace orvi::orders
