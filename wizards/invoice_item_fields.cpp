#include "wizards/invoice_item_fields.h"

namespace orvi::wizards {
namespace {

using enum forms::FieldKind;

constexpr forms::CardField fields[] = {
    {u"Sıra No", u"INV_ITEMS_ID"},
    {u"Fatura No", u"INV_ITEMS_INV_ID_FR"},
    {u"İlgili Sipariş No", u"INV_ITEMS_ORD_ID_FR"},
    {u"İlgili Extra Sıra No", u"INV_ITEMS_ORD_EXT_ID_FR"},
    {u"Kod No (Varsa)", u"INV_ITEMS_CODE_NO"},
    {u"Malın Tanımı", u"INV_ITEMS_DESCR", Memo},
    {.caption = u"Miktar", .column = u"INV_ITEMS_QTY", .disabled = true},
    {.caption = u"Birim Fiyat", .column = u"INV_ITEMS_UNIT_PRICE", .disabled = true},
    {.caption = u"Brüt Toplam", .column = u"INV_ITEMS_GRSS_TOT", .disabled = true},
    {u"KDV Dahil", u"INV_ITEMS_TAX_INCLUDED", Check},
    {.caption = u"KDV Oranı", .column = u"INV_ITEMS_TAX_RATE", .kind = Lookup,
     .objectName = u"DBLkupCmbBxINV_ITEMS_TAX_RATE", .listSource = u"DSInvoiceTaxSettings", .listKey = u"INV_TAX_RATE",
     .listShown = u"INV_TAX_NAME INV_TAX_RATE"},
    {.kind = Button, .objectName = u"btnTaxRates", .buttonText = u"Vergi Oranları"},
    {.caption = u"KDV Tutarı", .column = u"INV_ITEMS_TAX_TOTAL", .disabled = true},
    {.caption = u"Net Toplam (+KDV)", .column = u"INV_ITEMS_GRAND_TOTAL", .disabled = true},
};

} // namespace

std::span<const forms::CardField> invoiceItemFields() { return fields; }

} // namespace orvi::wizards
