#pragma once
// What a new invoice item takes over from the order or the order's extra it is made of, as the
// item wizards fill it in.

#include "common/money.h"

#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace orvi::data {
class Dataset;
}

namespace orvi::invoicing {

struct ItemSource {
    QVariant orderId;
    QVariant extraId;   // null for an order itself
    Quantity quantity;
    Money unitPrice;
    QString description;

    // quantity x unit price; nothing when out of range.
    std::optional<Money> gross() const { return unitPrice.times(quantity); }
    // The gross rounds to a whole 0, a half going to the even neighbour (0.5 does, 0.6 does not).
    bool worthNothing() const { return gross() && gross()->wholeRoundingToEven() == 0; }
};

// The current order of an order list (IBQueryOrdersForLU): its page count as quantity, its price,
// its notes as description; an empty number counts 0.
ItemSource orderAsItem(const data::Dataset& order);
// The current extra of an extras list (IBQueryOrdersExtraForLU): quantity 1, its amount as price,
// its notes as description.
ItemSource extraAsItem(const data::Dataset& extra);

// Writes the source into the current item, which is being inserted or edited: order (and extra)
// number, quantity, unit price, INV_ITEMS_GRSS_TOT = quantity x unit price and the description.
// A description longer than the item's column is cut to it and the user told (owned by `owner`),
// so the item can still be posted and its text corrected first.
void fillItem(data::Dataset& item, const ItemSource& source, QWidget* owner);

} // namespace orvi::invoicing
