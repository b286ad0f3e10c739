/*
 * Works out the decimal separator and currency symbols for the current invoice, then stamps one
 * display format on a fixed table of dataset columns. The symbols have to be settled first,
 * because the format string is built from the result.
 */
#include "invoicing/money_formats.h"

#include "data/dataset.h"
#include "store/data_module.h"

#include <QLocale>

namespace orvi::invoicing {
namespace {

constexpr QStringView moneyColumns[][2] = {
    {u"IBDataSetInvoice", u"INV_TOTAL"},
    {u"IBDataSetInvoice", u"INV_TAX"},
    {u"IBDataSetInvoice", u"INV_GRAND_TOTAL"},
    {u"IBDataSetInvoiceItemsSlave", u"INV_ITEMS_UNIT_PRICE"},
    {u"IBDataSetInvoiceItemsSlave", u"INV_ITEMS_GRSS_TOT"},
    {u"IBDataSetInvoiceItemsSlave", u"INV_ITEMS_TAX_TOTAL"},
    {u"IBDataSetInvoiceItemsSlave", u"INV_ITEMS_GRAND_TOTAL"},
};

} // namespace

void MoneyFormats::apply()
{
    const QLocale system = QLocale::system();
    settings_.decimalSeparator = system.decimalPoint().isEmpty() ? QLatin1Char('.') : system.decimalPoint().front();
    data::Dataset& invoice = dm_.dataset(u"IBDataSetInvoice");
    const QVariant currencyId = invoice.isActive() ? invoice.value(QStringLiteral("INV_CUR_ID_FR")) : QVariant();
    if (currencyId.isNull()) {
        settings_.currency = system.currencySymbol(QLocale::CurrencySymbol);
    } else {
        // The lookup moves the currencies dataset to the matching row, and the two reads below
        // depend on that position, so it is tried only while that dataset is browsing. If it is
        // closed, being edited or has no such row, both symbols keep their earlier values.
        data::Dataset& currencies = dm_.dataset(u"IBDataSetInvoiceCurrencies");
        if (currencies.isActive() && currencies.state() == data::DatasetState::Browse &&
            currencies.locate(QStringLiteral("INV_CURRENCIES_ID"), currencyId)) {
            settings_.currency = currencies.value(QStringLiteral("INV_CUR_SYMBOL")).toString();
            settings_.smallCurrency = currencies.value(QStringLiteral("INV_CUR_SMALL_SYMBOL")).toString();
        }
    }
    // With the symbol "€" this gives "#.00 €".
    const QString format = QStringLiteral("#.00 ") + settings_.currency;
    // A dataset not opened yet gets its formats when its first row comes (after-scroll).
    for (const auto& [name, column] : moneyColumns) {
        data::Dataset& d = dm_.dataset(name);
        if (d.fieldIndex(column.toString()) >= 0)
            d.setDisplayFormat(column.toString(), format);
    }
}

} // namespace orvi::invoicing
