#pragma once
// The behaviour of an invoice's items wherever they are edited: on the items card and in the
// item wizards alike. The card and the wizards only bind their controls to it.

#include <QObject>

class QWidget;

namespace orvi::forms {
class WindowHost;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::invoicing {

class InvoiceCalculations;

class InvoiceItemsController : public QObject {
    Q_OBJECT
public:
    InvoiceItemsController(store::TORVI_DM& dm, InvoiceCalculations& calculations, forms::WindowHost& host);

    // Joins the item's tax-rate lookup and "KDV Dahil" check box found under `area` (the items
    // card or a wizard page) to the handlers below.
    void bindItemFields(QWidget& area);
    // Joins the invoice's currency lookup and the "Sipariş ve Ekstraları" button under `area`.
    void bindInvoiceFields(QWidget& area);

    // The item tax-rate list closed: with no tax rate at all, offers the tax-rate wizard.
    void taxRateListClosed();
    // The focus left the item's tax rate or "KDV Dahil" (not for a page change): the item is
    // computed and posted, which recomputes the invoice; without a tax rate a warning instead.
    void taxRateLeft();
    // A currency chosen on the invoice: the amount in words follows it (posted with the invoice).
    void currencyChosen();
    // "Sipariş ve Ekstraları" on the invoice items: the item prompt, after a question when the
    // current item was taken over from an order.
    void ordersAndExtrasRequested();

private:
    store::TORVI_DM& dm_;
    InvoiceCalculations& calculations_;
    forms::WindowHost& host_;
};

} // namespace orvi::invoicing
