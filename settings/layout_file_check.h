#pragma once
// Completeness of the invoice layout file "InvoiceLayout.ini" beside the program: the invoice
// designer stores the position and size of 14 labels in its section frmInvoicePrintOut, and
// start-up offers the designer when any of them is missing.

#include <QString>
#include <QStringList>

namespace orvi::settings {

inline const QString layoutFileName = QStringLiteral("InvoiceLayout.ini");
inline const QString layoutSection = QStringLiteral("frmInvoicePrintOut");

// Program folder + "InvoiceLayout.ini".
QString layoutFilePath();

// The 56 keys "<label>_<property>" in the order they are checked: the labels lbLAciklama ...
// lblYaziyla, each with Height, Left, Top, Width.
QStringList layoutKeys();

// The keys of layoutKeys() that the file lacks, in the same order. A key present with an empty
// value is missing too; a file that does not exist lacks all 56.
QStringList missingLayoutKeys(const QString& path);

} // namespace orvi::settings
