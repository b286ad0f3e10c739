#pragma once
// The datasets the report templates can read, each registered under a user name and bound to a
// data source of the data module, with the aliases under which a template author sees its
// fields. One table for every template: the templates name datasets and fields, nothing else.

#include <QHash>
#include <QString>
#include <QStringView>
#include <span>

namespace orvi::reporting {

struct ReportDatasetDef {
    QStringView userName;     // what a template calls it, e.g. frxDBDatasetOrders
    QStringView dataSource;   // the data module's data source, e.g. DSOrders
    QStringView shared;       // aliases shared with other datasets ("FIELD=Alias;...")
    QStringView without;      // a shared alias this dataset leaves out
    QStringView aliases;      // its own aliases; they win over the shared ones
};

// Fields the reports read beyond those of the window's dataset: the name of a record that the
// dataset holds only by its number (a tender's client, an invoice's currency, an appointment's
// person). They are looked up in `table` by its key and printed whole.
struct ReportLookupDef {
    QStringView userName;
    QStringView name;
    QStringView alias;
    QStringView referenceColumn;
    QStringView table;
    QStringView tableKey;
    QStringView resultColumn;
};

std::span<const ReportDatasetDef> reportDatasets();
const ReportDatasetDef* findReportDataset(QStringView userName);
// The registered dataset bound to a data source; null when none is.
const ReportDatasetDef* reportDatasetOfSource(QStringView dataSource);
// Field -> alias, the dataset's own aliases over the shared ones.
QHash<QString, QString> fieldAliases(const ReportDatasetDef& dataset);

std::span<const ReportLookupDef> reportLookups();

} // namespace orvi::reporting
