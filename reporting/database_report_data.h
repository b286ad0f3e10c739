#pragma once
// The registered datasets as the report engine reads them from the database.
//
// A report never moves or filters the window's datasets: it reads the same rows with statements
// of its own on a connection of its own (so that it can run off the user-interface thread). What
// the window shows is taken from the data module first, on the user-interface thread: each
// dataset's select statement and fields, the row it stands on, and the row its master stands on
// (whose key the dataset's select takes). A detail band nested in a master band takes the master
// row's key instead, so an order's files follow each order of the report.

#include "fb/connection.h"
#include "reporting/prepared_report.h"
#include "reporting/report_data.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <map>
#include <optional>

namespace fb { class Connection; class Statement; }
namespace orvi::store { class TORVI_DM; }

namespace orvi::reporting {

struct ReportSourceField {
    QString name;
    QString alias;
    // A lookup: the value of resultColumn in the row of lookupTable whose lookupKey equals
    // this dataset's referenceColumn. A printed name is printed whole: the window's
    // 20-character cut of its lookup fields is for its narrow grid columns, while a report's
    // columns are laid out for the names.
    bool isLookup = false;
    QString referenceColumn, lookupTable, lookupKey, resultColumn;
};

// Records kept by their date column: from `from` to `to`, both days whole.
struct DateRestriction {
    QString column;
    QDate from, to;
    bool timestamp = false;
};

struct ReportSource {
    QString userName;
    QString select;                      // the dataset's own select statement
    QString orderBy;                     // the column the dataset orders by ("" none)
    std::vector<ReportSourceField> fields;
    QHash<QString, QVariant> current;    // the window's current row
    QHash<QString, QVariant> master;     // the current row of the dataset's master
    std::optional<DateRestriction> restriction;
};

struct ReportSources {
    QString database;                    // connection string of the main connection
    fb::Credentials credentials;         // the signed-in user's account and role
    std::vector<ReportSource> sources;
    QString dateRange;                   // what the report covers: "05.03.2024 - 04.04.2024" or "Tüm kayıtlar"
};

// Besides the registered datasets a template may read facts of the report itself, outside the
// data bands: [ReportInfo."DATE_RANGE"] prints the date range a dated report covers.
inline const QString reportInfoDataset = QStringLiteral("ReportInfo");
inline const QString reportInfoDateRange = QStringLiteral("DATE_RANGE");

// Takes the registered datasets from the data module (user-interface thread). The dataset
// named `restricted` (IBDataSet... or IBQuery...) is read only within `restriction`.
ReportSources collectReportSources(store::TORVI_DM& dm, const QString& restricted = {},
                                   const std::optional<DateRestriction>& restriction = {});

// The statement a report runs for a source: its select with the lookups joined, the date
// restriction and the order. Every name in it is quoted; values are parameters.
QString reportSelect(const ReportSource& source, const QStringList& sort);

// The parameters the date restriction binds.
inline const QString restrictionFrom = QStringLiteral("ORVI_REPORT_FROM");
inline const QString restrictionUntil = QStringLiteral("ORVI_REPORT_UNTIL");

class DatabaseReportData : public ReportData {
public:
    // `connection` must stay open while the data is read; statements are prepared on first use
    // and run again for every master row.
    DatabaseReportData(const ReportSources& sources, fb::Connection& connection);
    ~DatabaseReportData() override;

    QString resolveField(const QString& dataset, const QString& fieldOrAlias) const override;
    bool hasDataset(const QString& dataset) const override;
    std::unique_ptr<ReportCursor> open(const QString& dataset, const QStringList& sort,
                                       const std::vector<EnclosingRow>& enclosing) override;
    QVariant currentValue(const QString& dataset, const QString& field) const override;

private:
    class Cursor;
    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        bool inUse = false;
    };
    const ReportSource* source(const QString& dataset) const;
    QVariant lookedUp(const ReportSourceField& field, const QVariant& key) const;

    const ReportSources& sources_;
    fb::Connection& connection_;
    std::map<QString, Prepared> statements_;   // by statement text
    mutable QHash<QString, QVariant> currentLookups_;   // report-only lookups of the current rows
};

// Opens a connection of its own with the sources' parameters, lays the report out from it and
// closes it. Meant for a worker thread (one connection per thread). Null when cancelled.
std::unique_ptr<PreparedReport> prepareFromDatabase(const ReportTemplate& report, const ReportSources& sources,
                                                    const QDateTime& preparedAt, JobProgress* progress);

} // namespace orvi::reporting
