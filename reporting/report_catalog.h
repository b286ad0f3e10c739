#pragma once
// The reports of the "Raporlar" menu: for each action, its template under reports/TUR/ and, for
// the reports over dated records, the dataset whose records are counted and the date column
// that restricts them. Menus and captions are in the action catalog (forms/action_catalog.cpp).

#include <QString>
#include <QStringView>
#include <span>

namespace orvi::reporting {

struct ReportDef {
    QStringView action;          // AC_..._Report
    QStringView templateName;    // base name of the template file, spelled as it ships
    QStringView countedDataset;  // "" for the reports without a date range
    QStringView dateColumn;      // "" for the reports without a date range
    bool administratorOnly = false;
};

std::span<const ReportDef> reportCatalog();
const ReportDef* findReport(QStringView action);

// Templates are XML files of this extension (reports/README.md describes their format).
inline const QString templateExtension = QStringLiteral(".xml");
// The folder of the templates under the program folder.
inline const QString templateFolder = QStringLiteral("reports/TUR/");

} // namespace orvi::reporting
