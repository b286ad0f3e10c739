// Exports every report of the "Raporlar" menu to PDF from a database, as the menu would show it
// with "Tamamını Raporla" ticked: the window's datasets stand on their first rows, every record is
// reported. Run by export_sample_reports.sh.
//
//   sample_reports_export <server>:<database> <output folder>   (SYSDBA password on standard input)
#include "common/clock.h"
#include "reporting/database_report_data.h"
#include "reporting/report_catalog.h"
#include "reporting/reports_module.h"
#include "scripts/bench/bench_support.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: sample_reports_export <server>:<database> <output folder> < password\n";
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);

    using namespace orvi;
    orvi::setDialogPresenter(std::make_unique<bench::AnswerNo>());
    bench::NoToEveryQuestion questions;
    store::TORVI_DM dm(questions);
    bench::connectAsSysdba(dm, argv[1], password);
    dm.session().userAdminFlag = 1;   // the activity log opens for an administrator
    dm.MakeConnection();

    int failures = 0;
    for (const reporting::ReportDef& report : reporting::reportCatalog()) {
        const QString name = report.templateName.toString();
        try {
            const reporting::ReportTemplate layout =
                reporting::loadReportTemplate(reporting::ReportsModule::templatePath(report));
            const reporting::ReportSources sources = reporting::collectReportSources(dm);
            const auto prepared = reporting::prepareFromDatabase(layout, sources, currentDateTime(), nullptr);
            QSaveFile file(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            if (!file.open(QIODevice::WriteOnly) || !reporting::writePdf(*prepared, file) || !file.commit())
                throw std::runtime_error("cannot write " + file.fileName().toStdString());
            std::cout << name.toStdString() << ".pdf: " << prepared->pageCount() << " page(s)" << std::endl;
        } catch (const std::exception& e) {
            std::cerr << name.toStdString() << ": " << e.what() << std::endl;
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
