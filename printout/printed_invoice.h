#pragma once
// The texts an invoice prints, read from the current rows of the data module, and the number
// and currency formats they are written in.

#include <QLocale>
#include <QString>
#include <vector>

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::printout {

struct PrintedItem {
    QString description;  // lbLAciklama
    QString quantity;     // lblAdet
    QString unitPrice;    // lblBirimFiyati
    QString amount;       // lblTutari
};

struct PrintedInvoice {
    QString clientName, clientAddress, taxOffice, taxNumber, date;
    QString amountInWords, subtotal, tax, grandTotal, notes;
    // One entry an item, in the items' order.
    std::vector<PrintedItem> items;
    // The last item has neither a description nor a unit price (so also: there is no item).
    bool lastItemIncomplete = true;
};

// Thousands grouping and exactly two decimals with the locale's separators: 2345.5 gives
// "2.345,50" under Turkish settings.
QString numberText(double value, const QLocale& locale = QLocale());

// The current invoice of `dm` as printed. `currency` is the money settings' currency string
// for this invoice (SetMoneyFormats). Every amount of the form (the totals, and the unit price
// and amount of every item) is written one way: the number format, a space and that string, so
// an invoice in euros prints every row in euros. Moves IBDataSetInvoiceItemsSlave through the
// items; it ends on the last one. A value that is not there (an empty column) prints nothing.
PrintedInvoice readPrintedInvoice(store::TORVI_DM& dm, const QString& currency, const QLocale& locale = QLocale());

} // namespace orvi::printout
