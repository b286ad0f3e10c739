/*
 * Brings an order or an extra into one common form, ItemSource, and writes that into an invoice
 * item, so the writing is the same for both.
 */
#include "invoicing/item_source.h"

#include "data/dataset.h"
#include "forms/text_copy.h"

namespace orvi::invoicing {

ItemSource orderAsItem(const data::Dataset& order)
{
    // extraId is not set and stays null, which is how fillItem recognises an order.
    return {.orderId = order.value(QStringLiteral("ORDER_ID")),
            .quantity = Quantity::fromColumn(order.value(QStringLiteral("ORD_TOT_NUM_OF_PG"))),
            .unitPrice = Money::fromColumn(order.value(QStringLiteral("ORD_PRICE"))),
            .description = order.value(QStringLiteral("ORD_NOTES")).toString()};
}

ItemSource extraAsItem(const data::Dataset& extra)
{
    // The item refers to the order the extra belongs to as well as to the extra. An amount of 250
    // becomes 1 x 250.
    return {.orderId = extra.value(QStringLiteral("ORD_EXT_ORD_ID_FR")),
            .extraId = extra.value(QStringLiteral("ORD_EXTRA_ID")),
            .quantity = Quantity::fromUnits(decimal::scale),
            .unitPrice = Money::fromColumn(extra.value(QStringLiteral("ORD_EXT_AMOUNT"))),
            .description = extra.value(QStringLiteral("ORD_EXT_NOTES")).toString()};
}

void fillItem(data::Dataset& item, const ItemSource& source, QWidget* owner)
{
    item.setValue(QStringLiteral("INV_ITEMS_ORD_ID_FR"), source.orderId);
    // For an order the extra's column is left untouched, not overwritten with null.
    if (!source.extraId.isNull())
        item.setValue(QStringLiteral("INV_ITEMS_ORD_EXT_ID_FR"), source.extraId);
    item.setValue(QStringLiteral("INV_ITEMS_QTY"), source.quantity.toDouble());
    item.setValue(QStringLiteral("INV_ITEMS_UNIT_PRICE"), source.unitPrice.toDouble());
    // An amount beyond what money holds stays empty: the post then says the item lacks it.
    if (const std::optional<Money> gross = source.gross())
        item.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), gross->toDouble());
    // Comes last, so the numbers are already in the row if the user is told of a cut description.
    forms::copyTextInto(item, QStringLiteral("INV_ITEMS_DESCR"), source.description, owner);
}

} // namespace orvi::invoicing
