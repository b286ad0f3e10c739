/*
 * Puts the catalogued reports on the window's actions and carries each run from the click to the
 * preview. A run passes its checks in order: administrator mode, the template file, then the date
 * range where one applies. Only then is the template loaded, the sources gathered from the data
 * module and the pages prepared in a background job. A template problem ends the run with a
 * warning, while a refused administrator mode or an unfinished job ends it without a message from
 * here.
 */
#include "reporting/reports_module.h"

#include "common/clock.h"
#include "common/program_folder.h"
#include "controls/dialogs.h"
#include "forms/window_host.h"
#include "reporting/background_job.h"
#include "reporting/choose_date_range_dialog.h"
#include "reporting/database_report_data.h"
#include "reporting/report_preview.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "store/schema_catalog.h"

#include <QDir>
#include <QFileInfo>

namespace orvi::reporting {
namespace {

// A dated report asks for its range only from this many records on.
constexpr int recordsThatAskForDates = 10;
constexpr int defaultRangeDays = 30;

// A dataset, table or column that the catalogs do not know gives false, so its range is handled as
// one over a column without a time of day.
bool isTimestamp(QStringView dataset, QStringView column)
{
    const store::DatasetDef* def = store::findDatasetDef(dataset);
    const store::TableDef* table = def ? store::findTable(def->table) : nullptr;
    const store::ColumnDef* c = table ? table->column(column) : nullptr;
    return c && c->type == store::ColumnType::Timestamp;
}

} // namespace

ReportsModule::ReportsModule(store::TORVI_DM& dm, forms::WindowHost& host, std::function<bool()> requireAdministratorMode)
    : dm_(dm), host_(host), requireAdministratorMode_(std::move(requireAdministratorMode))
{
}

void ReportsModule::join()
{
    // The handlers keep `this` and a reference to the catalog entry, so the module and the catalog
    // must both outlive the routed actions.
    for (const ReportDef& report : reportCatalog())
        host_.routeAction(report.action.toString(), [this, &report] { run(report); });
}

QString ReportsModule::templatePath(const ReportDef& report)
{
    // The parts are joined with no separator added, so programFolder() has to end with one.
    return programFolder() + templateFolder + report.templateName.toString() + templateExtension;
}

void ReportsModule::run(const ReportDef& report)
{
    QWidget* owner = host_.window();
    if (report.administratorOnly && !requireAdministratorMode_())
        return;

    // A missing template is said at once, naming the file, before any question is asked.
    const QString path = templatePath(report);
    if (!QFileInfo::exists(path)) {
        warn(QStringLiteral("Rapor şablonu bulunamadı:\r\n%1").arg(QDir::toNativeSeparators(path)), MessageIcon::Warning,
             owner);
        return;
    }

    std::optional<DateRestriction> restriction;
    if (!report.dateColumn.isEmpty()) {
        data::Dataset& counted = dm_.dataset(report.countedDataset);
        // With 9 records nothing is asked and `restriction` stays empty, so the report covers them
        // all; with 10 the dialog opens.
        if (counted.recordCount() >= recordsThatAskForDates) {
            TfrmChooseDateRange dialog(owner);
            const QDate today = orvi::today();
            // Opened on 1 March, the dialog proposes 1 March to 31 March.
            dialog.setRange(today, today.addDays(defaultRangeDays));
            execDialog(dialog);   // however it is closed, its dates count
            if (!dialog.reportAll())
                restriction = DateRestriction{.column = report.dateColumn.toString(),
                                              .from = dialog.startDate(),
                                              .to = dialog.endDate(),
                                              .timestamp = isTimestamp(report.countedDataset, report.dateColumn)};
        }
    }

    ReportTemplate layout;
    try {
        layout = loadReportTemplate(path);
    } catch (const ReportTemplateError& e) {
        warn(QStringLiteral("Rapor şablonu okunamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), e.message()),
             MessageIcon::Warning, owner);
        return;
    }
    // Gathered on the calling thread before the job starts; the job's own code names only the
    // layout, these sources, the time and its result, not the data module.
    const ReportSources sources = collectReportSources(dm_, report.countedDataset.toString(), restriction);
    const QDateTime preparedAt = orvi::currentDateTime();
    std::unique_ptr<PreparedReport> prepared;
    try {
        // The job works on these locals by reference, so they must stay alive until it has ended.
        const bool done = runInBackground(
            owner, QStringLiteral("Rapor"),
            [](const JobProgress& p) { return QStringLiteral("Rapor hazırlanıyor... %1 sayfa").arg(p.done()); },
            [&](JobProgress& p) { prepared = prepareFromDatabase(layout, sources, preparedAt, &p); });
        if (!done || !prepared)
            return;
    } catch (const ReportTemplateError& e) {
        warn(QStringLiteral("Rapor şablonu okunamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), e.message()),
             MessageIcon::Warning, owner);
        return;
    }
    // `prepared` is declared before the preview and so destroyed after it, which keeps the pages
    // alive as long as the dialog.
    TfrmReportPreview preview(*prepared, owner);
    execDialog(preview);
}

} // namespace orvi::reporting
