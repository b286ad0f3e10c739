#pragma once
// What the report engine reads: rows of the registered datasets, by their user names. The engine
// knows nothing of databases; the program gives it the datasets of the data module
// (database_report_data.h), tests give it rows of their own.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvi::reporting {

// Rows of one dataset, read forward once.
class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    // The current row's values, in the order of fields().
    virtual const std::vector<QVariant>& row() const = 0;
    // Field names in row order.
    virtual const QStringList& fields() const = 0;
};

// A row of a data band that is running while another band's rows are read: a detail's rows
// follow it (the detail's link takes the master row's value of the same field name).
struct EnclosingRow {
    QString dataset;
    const QStringList* fields = nullptr;
    const std::vector<QVariant>* values = nullptr;

    QVariant value(const QString& field) const
    {
        const qsizetype i = fields->indexOf(field);
        return i < 0 ? QVariant() : (*values)[size_t(i)];
    }
};

class ReportData {
public:
    virtual ~ReportData() = default;
    // The field's column name when the dataset is registered and has a field of that name or
    // alias; an empty text otherwise.
    virtual QString resolveField(const QString& dataset, const QString& fieldOrAlias) const = 0;
    virtual bool hasDataset(const QString& dataset) const = 0;
    // The rows of a data band, ordered by `sort` when given; `enclosing` are the rows of the
    // bands around it, outermost first.
    virtual std::unique_ptr<ReportCursor> open(const QString& dataset, const QStringList& sort,
                                               const std::vector<EnclosingRow>& enclosing) = 0;
    // A field of a dataset that no running band reads: its value in the row the window stands on.
    virtual QVariant currentValue(const QString& dataset, const QString& field) const = 0;
};

} // namespace orvi::reporting
