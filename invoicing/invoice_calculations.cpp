/*
 * Recomputes the amounts of an invoice item and, from the stored items, those of the invoice, and
 * writes them into the datasets. CalculateInvoiceItems works on the current item row in
 * fixed-point ten-thousandths; CalculateInvoiceTotals sums the columns in the database and posts
 * what is unposted. Both do nothing while itemsCardShowing_ says no. Spelling a grand total other
 * than zero first refreshes settings_ through SetMoneyFormats, which also renews the display
 * formats of the money columns.
 */
#include "invoicing/invoice_calculations.h"

#include "data/dataset.h"
#include "fb/statement.h"
#include "invoicing/fixed_point.h"
#include "store/data_module.h"

#include <QLocale>

namespace orvi::invoicing {
namespace {

FixedPoint amount(const data::Dataset& d, const char* field)
{
    // A null counts as 0, so a row not filled in yet still computes.
    const QVariant v = d.value(QString::fromLatin1(field));
    return FixedPoint::fromDouble(v.isNull() ? 0.0 : v.toDouble());
}

// The sum of one computed item column over the stored items of the invoice; 0 when it has none.
double storedItemSum(store::TORVI_DM& dm, const char* column, const QVariant& invoiceId)
{
    // The column name goes into the text because an identifier cannot be a parameter; the callers
    // pass literals. A sum over no rows still yields one row, holding null, which becomes 0.
    fb::Statement sum(dm.IBDBORVI(),
                      QStringLiteral("select sum(\"TBL_INV_ITEMS\".\"%1\") as \"TOTAL\" from \"TBL_INV_ITEMS\" "
                                     "where \"TBL_INV_ITEMS\".\"INV_ITEMS_INV_ID_FR\" = :INVOICE_ID")
                          .arg(QString::fromLatin1(column)));
    sum.setParam(QStringLiteral("INVOICE_ID"), invoiceId);
    sum.execute();
    const QVariant total = sum.next() ? sum.value(0) : QVariant();
    return total.isNull() ? 0.0 : total.toDouble();
}

const char* const moneyColumns[][2] = {
    {"IBDataSetInvoice", "INV_TOTAL"},
    {"IBDataSetInvoice", "INV_TAX"},
    {"IBDataSetInvoice", "INV_GRAND_TOTAL"},
    {"IBDataSetInvoiceItemsSlave", "INV_ITEMS_UNIT_PRICE"},
    {"IBDataSetInvoiceItemsSlave", "INV_ITEMS_GRSS_TOT"},
    {"IBDataSetInvoiceItemsSlave", "INV_ITEMS_TAX_TOTAL"},
    {"IBDataSetInvoiceItemsSlave", "INV_ITEMS_GRAND_TOTAL"},
};

} // namespace

InvoiceCalculations::InvoiceCalculations(store::TORVI_DM& dm, std::function<bool()> itemsCardShowing,
                                         std::function<QWidget*()> owner)
    : dm_(dm), itemsCardShowing_(std::move(itemsCardShowing)), owner_(std::move(owner))
{
}

void InvoiceCalculations::CalculateInvoiceItems()
{
    if (!itemsCardShowing_())
        return;
    data::Dataset& item = dm_.dataset(u"IBDataSetInvoiceItemsSlave");
    try {
        // A row already being inserted or edited keeps its state; only a browsed one has to be put
        // into editing first.
        if (item.isActive() && item.state() == data::DatasetState::Browse)
            item.edit();
        const FixedPoint gross = amount(item, "INV_ITEMS_QTY") * amount(item, "INV_ITEMS_UNIT_PRICE");
        // The percentage becomes a fraction of four decimals: 18 gives 0.1800, and 18.125 gives
        // 0.18125, a tie that goes to the even 0.1812.
        const FixedPoint rate = amount(item, "INV_ITEMS_TAX_RATE") / FixedPoint::fromUnits(100 * FixedPoint::scale);
        const FixedPoint one = FixedPoint::fromUnits(FixedPoint::scale);
        const bool taxIncluded = item.value(QStringLiteral("INV_ITEMS_TAX_INCLUDED")).toInt() == 1;
        // Quantity 2 at 118 and 18 percent: with tax included, 236 / 1.18 gives net 200 and tax
        // 36, together 236; otherwise net is 236 and tax 42.48, together 278.48.
        const FixedPoint net = taxIncluded ? gross / (rate + one) : gross;
        const FixedPoint tax = rate * net;
        item.setValue(QStringLiteral("INV_ITEMS_GRSS_TOT"), net.toDouble());
        item.setValue(QStringLiteral("INV_ITEMS_TAX_TOTAL"), tax.toDouble());
        item.setValue(QStringLiteral("INV_ITEMS_GRAND_TOTAL"), (net + tax).toDouble());
    } catch (...) {
        // A value that cannot be stored leaves the row as far as it got, without a message.
    }
}

void InvoiceCalculations::CalculateInvoiceTotals()
{
    if (!itemsCardShowing_())
        return;
    data::Dataset& invoice = dm_.dataset(u"IBDataSetInvoice");
    data::Dataset& items = dm_.dataset(u"IBDataSetInvoiceItemsSlave");
    const QVariant invoiceId = invoice.value(QStringLiteral("INVOICE_ID"));
    // The sums come from the database, so changes of an item not posted yet are missing until the
    // post below.
    const double gross = storedItemSum(dm_, "INV_ITEMS_GRSS_TOT", invoiceId);
    const double tax = storedItemSum(dm_, "INV_ITEMS_TAX_TOTAL", invoiceId);
    const double grand = storedItemSum(dm_, "INV_ITEMS_GRAND_TOTAL", invoiceId);
    invoice.edit();
    invoice.setValue(QStringLiteral("INV_TOTAL"), gross);
    invoice.setValue(QStringLiteral("INV_TAX"), tax);
    invoice.setValue(QStringLiteral("INV_GRAND_TOTAL"), grand);
    invoice.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), AmountInWords(owner_(), grand));
    // Noted before the posts, which may move the items' cursor, and set again once the invoice is
    // posted; a negative index means there is no row to return to.
    const int itemRow = items.currentIndex();
    // Posting the item recomputes the totals once more through its after-post event, now with
    // the item stored, and posts the invoice.
    if (items.hasUnpostedChanges())
        items.post();
    if (invoice.hasUnpostedChanges()) {
        invoice.post();
        if (itemRow >= 0 && items.isActive())
            items.setCurrentIndex(itemRow);
    }
}

void InvoiceCalculations::SetMoneyFormats()
{
    const QLocale system = QLocale::system();
    settings_.decimalSeparator = system.decimalPoint().isEmpty() ? QLatin1Char('.') : system.decimalPoint().front();
    data::Dataset& invoice = dm_.dataset(u"IBDataSetInvoice");
    const QVariant currencyId = invoice.isActive() ? invoice.value(QStringLiteral("INV_CUR_ID_FR")) : QVariant();
    if (currencyId.isNull()) {
        settings_.currency = system.currencySymbol(QLocale::CurrencySymbol);
    } else {
        data::Dataset& currencies = dm_.dataset(u"IBDataSetInvoiceCurrencies");
        // locate moves the cursor, so it is tried only while browsing, not over a currency row
        // being edited. When it is not tried or finds nothing, both symbols stay as they were.
        if (currencies.isActive() && currencies.state() == data::DatasetState::Browse &&
            currencies.locate(QStringLiteral("INV_CURRENCIES_ID"), currencyId)) {
            settings_.currency = currencies.value(QStringLiteral("INV_CUR_SYMBOL")).toString();
            settings_.smallCurrency = currencies.value(QStringLiteral("INV_CUR_SMALL_SYMBOL")).toString();
        }
    }
    const QString format = QStringLiteral("#.00 ") + settings_.currency;
    // A dataset not opened yet gets its formats when its first row comes (after-scroll).
    for (const auto& [name, column] : moneyColumns) {
        data::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (d.fieldIndex(QString::fromLatin1(column)) >= 0)
            d.setDisplayFormat(QString::fromLatin1(column), format);
    }
}

QString InvoiceCalculations::AmountInWords(QWidget* owner, double value)
{
    // Exactly 0 is answered without a currency, so the formats are not refreshed for it.
    if (value == 0.0)
        return noAmountWords;
    SetMoneyFormats();
    return amountInWords(value, settings_, owner);
}

} // namespace orvi::invoicing
