/*
 * Copies the current row of a lookup dataset into the current invoice: client data with a fresh
 * date and time, or bank details appended to the notes. Neither function posts, so the invoice is
 * left in edit mode with its changes pending.
 */
#include "invoicing/invoice_fill_in.h"

#include "common/clock.h"
#include "data/dataset.h"
#include "forms/text_copy.h"
#include "store/data_module.h"

namespace orvi::invoicing {

void fillInvoiceFromClient(store::TORVI_DM& dm)
{
    data::Dataset& invoice = dm.dataset(u"IBDataSetInvoice");
    data::Dataset& clients = dm.dataset(u"IBDataSetClients");
    if (!invoice.isActive() || !clients.isActive() || clients.isEmpty())
        return;
    invoice.edit();
    invoice.setValue(QStringLiteral("INV_CLI_ADDR"), clients.value(QStringLiteral("CLI_ADDR")));
    invoice.setValue(QStringLiteral("INV_CLI_TAX_OFF"), clients.value(QStringLiteral("CLI_TAX_OFF")));
    invoice.setValue(QStringLiteral("INV_CLI_TAX_ID"), clients.value(QStringLiteral("CLI_TAX_ID")));
    // One clock reading serves both columns; two readings around midnight could pair the old day
    // with a time of 00:00.
    const QDateTime now = currentDateTime();
    invoice.setValue(QStringLiteral("INV_DATE"), now.date());
    invoice.setValue(QStringLiteral("INV_TIME"), now.time());
}

void addBankDetailsToInvoice(store::TORVI_DM& dm, QWidget* owner)
{
    data::Dataset& invoice = dm.dataset(u"IBDataSetInvoice");
    data::Dataset& banks = dm.dataset(u"IBDataSetInvoiceBanks");
    if (!invoice.isActive() || !banks.isActive() || banks.isEmpty())
        return;
    const QString details = banks.value(QStringLiteral("BNK_INFO_FULL")).toString();
    const QString notes = invoice.value(QStringLiteral("INV_NOTES")).toString();
    invoice.edit();
    // Notes "A" and details "B" give "A B"; empty or null notes give just "B", without a leading
    // blank.
    forms::copyTextInto(invoice, QStringLiteral("INV_NOTES"), notes.isEmpty() ? details : notes + QLatin1Char(' ') + details,
                        owner);
}

} // namespace orvi::invoicing
