#pragma once
// The band engine: runs a template over the report data and lays the bands out on pages.
//
// Per page section of the template: the report title once, the page header at the top of every
// page, then each top-level data band over its rows (its header before the first row, group
// headers and footers where a group's value changes, each row followed by its detail data, its
// footer after the last row), the summary, and the page footer at the bottom of every page.
// A band is never split: one that does not fit in what is left of a page goes to the next page.
// Rows are read one at a time and each page is handed to the sink when it is full, so memory
// holds one page and one row per running band, whatever the number of rows.

#include "reporting/job_progress.h"
#include "reporting/page_content.h"
#include "reporting/report_data.h"
#include "reporting/report_template.h"

#include <QDateTime>

namespace orvi::reporting {

// Checks the template's datasets and fields against the data (aliases become column names) and
// where aggregates stand. Throws ReportTemplateError naming what is wrong.
ReportTemplate checkedTemplate(const ReportTemplate& report, const ReportData& data);

// Lays the report out into `pages`. Returns the number of pages, or -1 when `progress` was
// cancelled (the pages made so far stay in the sink). `preparedAt` is what [Date] and [Time]
// print. Throws ReportTemplateError for a template that does not fit the data; errors of the
// data (e.g. from the database) pass through.
int renderReport(const ReportTemplate& report, ReportData& data, PageSink& pages, const QDateTime& preparedAt,
                 JobProgress* progress = nullptr);

} // namespace orvi::reporting
