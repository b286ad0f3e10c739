// Benchmark of the reports on the large database: a report laid out over every row of its
// dataset (or the rows of its first N days) and written to PDF, with the time of each step,
// pages per second and the peak memory. Run by report_bench.sh.
//
//   report_bench <server>:<database> <template name> [<days>]   (SYSDBA password on standard input)
#include "common/clock.h"
#include "reporting/database_report_data.h"
#include "reporting/report_catalog.h"
#include "reporting/reports_module.h"
#include "scripts/bench/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <iostream>

namespace {

// Processor time of this process so far (user and system), in milliseconds: on a machine shared
// with other work the elapsed time says less.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: report_bench <server>:<database> <template name> [<days>] < password\n";
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    using namespace orvi;
    setDialogPresenter(std::make_unique<bench::AnswerNo>());
    bench::NoToEveryQuestion questions;
    store::TORVI_DM dm(questions);
    bench::connectAsSysdba(dm, argv[1], password);
    dm.session().userAdminFlag = 1;
    dm.MakeConnection();

    const QString name = QString::fromLocal8Bit(argv[2]);
    const reporting::ReportDef* report = nullptr;
    for (const reporting::ReportDef& r : reporting::reportCatalog())
        if (r.templateName == name)
            report = &r;
    if (!report) {
        std::cerr << "no report with the template " << argv[2] << "\n";
        return 2;
    }
    // The first N days of the data, from the earliest date on (the large database's orders run
    // over ten years from 2011-01-02); without N every row.
    std::optional<reporting::DateRestriction> range;
    if (argc > 3)
        range = reporting::DateRestriction{.column = report->dateColumn.toString(),
                                           .from = QDate(2011, 1, 1),
                                           .to = QDate(2011, 1, 1).addDays(QString::fromLocal8Bit(argv[3]).toInt()),
                                           .timestamp = report->dateColumn == u"OP_TIMESTAMP"};
    const reporting::ReportTemplate layout = reporting::loadReportTemplate(reporting::ReportsModule::templatePath(*report));
    const reporting::ReportSources sources = reporting::collectReportSources(dm, report->countedDataset.toString(), range);
    std::cout << name.toStdString() << (range ? " over " + std::string(argv[3]) + " days" : std::string(" over every row"))
              << std::endl;
    bench::report("opened the data module", 0);

    QElapsedTimer timer;
    timer.start();
    double cpu = cpuMs();
    const auto prepared = reporting::prepareFromDatabase(layout, sources, currentDateTime(), nullptr);
    const double layoutMs = double(timer.nsecsElapsed()) / 1e6;
    std::cout << "pages: " << prepared->pageCount() << ", kept in a temporary file of "
              << prepared->storedBytes() / (1024 * 1024) << " MiB" << std::endl;
    bench::report("read and laid out", layoutMs);
    std::cout << "  (processor time " << cpuMs() - cpu << " ms)" << std::endl;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    timer.restart();
    cpu = cpuMs();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !reporting::writePdf(*prepared, file) || !file.commit()) {
        std::cerr << "the PDF could not be written\n";
        return 1;
    }
    const double pdfMs = double(timer.nsecsElapsed()) / 1e6;
    bench::report("written to PDF", pdfMs);
    std::cout << "  (processor time " << cpuMs() - cpu << " ms)" << std::endl;
    std::cout << "PDF: " << QFileInfo(path).size() / (1024 * 1024) << " MiB; "
              << "pages per second: laying out " << int(prepared->pageCount() / (layoutMs / 1000)) << ", writing "
              << int(prepared->pageCount() / (pdfMs / 1000)) << ", both "
              << int(prepared->pageCount() / ((layoutMs + pdfMs) / 1000)) << std::endl;
    return 0;
}
