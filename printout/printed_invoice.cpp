/*
 * Turns the current invoice row, the client's name and the item rows into the strings a printed
 * invoice shows. Each column goes through one of two helpers, one for plain text and one for
 * numbers, and both give an empty string when the dataset is not active. The invoice row is read
 * first, then the items dataset is walked from its first row. Nothing is laid out or drawn here.
 */
#include "printout/printed_invoice.h"

#include "data/dataset.h"
#include "store/data_module.h"

namespace orvi::printout {
namespace {

QString text(const data::Dataset& d, const char* column)
{
    return d.isActive() ? d.value(QString::fromLatin1(column)).toString() : QString();
}

// Empty when the column holds nothing, else the value written by `format`.
template <typename Format>
QString amount(const data::Dataset& d, const char* column, Format format)
{
    const QVariant v = d.isActive() ? d.value(QString::fromLatin1(column)) : QVariant();
    return v.isNull() ? QString() : format(v.toDouble());
}

} // namespace

QString numberText(double value, const QLocale& locale) { return locale.toString(value, 'f', 2); }

PrintedInvoice readPrintedInvoice(store::TORVI_DM& dm, const QString& currency, const QLocale& locale)
{
    const data::Dataset& invoice = dm.dataset(u"IBDataSetInvoice");
    data::Dataset& clients = dm.dataset(u"IBDataSetClients");
    data::Dataset& items = dm.dataset(u"IBDataSetInvoiceItemsSlave");
    const auto withCurrency = [&](double v) { return numberText(v, locale) + QLatin1Char(' ') + currency; };
    const auto plainNumber = [&](double v) { return numberText(v, locale); };

    PrintedInvoice p;
    // The name is looked up among the clients by the id in the invoice row, while the address and
    // tax fields come from the invoice row itself. Without an id or an active clients dataset the
    // name stays empty.
    const QVariant clientId = invoice.isActive() ? invoice.value(QStringLiteral("INV_CLI_ID_FR")) : QVariant();
    if (!clientId.isNull() && clients.isActive())
        p.clientName = clients.lookupValue(QStringLiteral("CLIENT_ID"), clientId, QStringLiteral("CLI_NAME")).toString();
    p.clientAddress = text(invoice, "INV_CLI_ADDR");
    p.taxOffice = text(invoice, "INV_CLI_TAX_OFF");
    p.taxNumber = text(invoice, "INV_CLI_TAX_ID");
    const QVariant date = invoice.isActive() ? invoice.value(QStringLiteral("INV_DATE")) : QVariant();
    if (!date.isNull())
        p.date = locale.toString(date.toDate(), QLocale::ShortFormat);
    p.amountInWords = text(invoice, "INV_GRAND_TOT_IN_WRITING");
    p.subtotal = amount(invoice, "INV_TOTAL", withCurrency);
    p.tax = amount(invoice, "INV_TAX", withCurrency);
    p.grandTotal = amount(invoice, "INV_GRAND_TOTAL", withCurrency);
    p.notes = text(invoice, "INV_NOTES");

    // The loop below reads a row before it tests for the end, so it needs at least one row.
    // Returning here leaves lastItemIncomplete at its initial true.
    if (!items.isActive() || items.isEmpty())
        return p;
    items.first();
    while (true) {
        p.items.push_back({.description = text(items, "INV_ITEMS_DESCR"),
                           .quantity = amount(items, "INV_ITEMS_QTY", plainNumber),
                           .unitPrice = amount(items, "INV_ITEMS_UNIT_PRICE", withCurrency),
                           .amount = amount(items, "INV_ITEMS_GRSS_TOT", withCurrency)});
        // Overwritten on each pass, so the value left after the loop speaks of the last row. A
        // unit price of 0 is not null and makes the row count as complete.
        p.lastItemIncomplete = items.value(QStringLiteral("INV_ITEMS_DESCR")).toString().isEmpty() &&
                               items.value(QStringLiteral("INV_ITEMS_UNIT_PRICE")).isNull();
        items.next();
        if (items.eof())
            break;
    }
    return p;
}

} // namespace orvi::printout
