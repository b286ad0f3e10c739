#pragma once
// The "Raporlar" menu: each report action loads its template from reports/TUR/ beside the
// program, lays it out over the registered datasets and shows the preview.
//
// A report over dated records asks for a date range when the counted dataset holds 10 records or
// more (today to today + 30 days, or all records) and reads only the records within it, both days
// whole. The window's datasets are never moved or filtered: they keep all their records and their
// current rows, whatever happens in the report. The user-log report is for administrators.

#include "reporting/report_catalog.h"

#include <QString>
#include <functional>

namespace orvi::forms { class WindowHost; }
namespace orvi::store { class TORVI_DM; }

namespace orvi::reporting {

class ReportsModule {
public:
    // `requireAdministratorMode` asks for administrator mode when it is off (with its message)
    // and says whether it is on.
    ReportsModule(store::TORVI_DM& dm, forms::WindowHost& host, std::function<bool()> requireAdministratorMode);

    // Routes the report actions of the action catalog to this module.
    void join();
    void run(const ReportDef& report);

    // Where a report's template is read from: <program folder>reports/TUR/<name>.xml
    static QString templatePath(const ReportDef& report);

private:
    store::TORVI_DM& dm_;
    forms::WindowHost& host_;
    std::function<bool()> requireAdministratorMode_;
};

} // namespace orvi::reporting
