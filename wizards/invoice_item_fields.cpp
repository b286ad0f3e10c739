/*
 * Derives the field list of the invoice item pages from the items card's own list, once for the
 * whole program.
 */
#include "wizards/invoice_item_fields.h"

#include "forms/field_list.h"

namespace orvi::wizards {

std::span<const forms::CardField> invoiceItemFields()
{
    // Static, so the returned span stays valid. Each move puts its field directly before the code
    // number, which gives the order ORD_ID, ORD_EXT_ID, CODE_NO.
    static const forms::FieldList fields = forms::FieldList(u"TabSheetInvoiceItems")
                                               .without(u"btnORD_EXT")
                                               .withoutAction(u"btnTaxRates")
                                               .movedBefore(u"INV_ITEMS_ORD_ID_FR", u"INV_ITEMS_CODE_NO")
                                               .movedBefore(u"INV_ITEMS_ORD_EXT_ID_FR", u"INV_ITEMS_CODE_NO");
    return fields;
}

} // namespace orvi::wizards
