// The tables the reports are made of resolve: every registered dataset names a data source of
// the data module and its aliases name its fields, every report's counted dataset and date column
// exist, and every shipped template reads only datasets and fields that are there.
#include "reporting/database_report_data.h"
#include "reporting/report_catalog.h"
#include "reporting/report_datasets.h"
#include "reporting/report_renderer.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/source_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace orvi::reporting;

TEST(ReportCatalog, RegisteredDatasetsAndTheirAliasesResolve)
{
    orvi::store::TORVI_DM dm(orvi::test::dialogQuestions());
    const ReportSources sources = collectReportSources(dm);
    ASSERT_EQ(sources.sources.size(), reportDatasets().size());
    EXPECT_EQ(reportDatasets().size(), 23u) << "the table of registered datasets lists 23";
    QStringList unresolved;
    for (const ReportDatasetDef& registered : reportDatasets()) {
        const ReportSource& source = sources.sources[size_t(&registered - reportDatasets().data())];
        EXPECT_EQ(source.userName, registered.userName.toString());
        QStringList fields;
        for (const ReportSourceField& f : source.fields)
            fields << f.name;
        const QHash<QString, QString> aliases = fieldAliases(registered);
        for (auto a = aliases.cbegin(); a != aliases.cend(); ++a)
            if (!fields.contains(a.key()))
                unresolved << registered.userName.toString() + QLatin1Char('.') + a.key();
    }
    unresolved.sort();
    // Aliases given for lookups the dataset calls otherwise: the orders of a translator name the
    // client's and the language pair's lookups as the client's orders do (it has ORD_CLI_NAME_LU
    // and ORD_LANG_PAIR_NM_LU), and the translators of a notary share the translators' aliases
    // while showing the agreement's short name (TRNSLTR_AGREE_NM_LU). Such an alias names nothing.
    EXPECT_EQ(unresolved, (QStringList{QStringLiteral("frxDBDatasetNotariesTranslatorsByNotaries.TRNSLTR_AGREE_TXT_LU"),
                                       QStringLiteral("frxDBDatasetTranslatorsOrderDetails.ORD_CLIENT_NAME_LU"),
                                       QStringLiteral("frxDBDatasetTranslatorsOrderDetails.ORD_LANG_PAIR_NAME_LU")}));
}

TEST(ReportCatalog, ReportsNameTheirDatasetsDateColumnsAndTemplates)
{
    ASSERT_EQ(reportCatalog().size(), 17u);
    for (const ReportDef& r : reportCatalog()) {
        SCOPED_TRACE(r.action.toString().toStdString());
        if (r.countedDataset.isEmpty()) {
            EXPECT_TRUE(r.dateColumn.isEmpty());
            continue;
        }
        const orvi::store::DatasetDef* counted = orvi::store::findDatasetDef(r.countedDataset);
        ASSERT_NE(counted, nullptr);
        EXPECT_NE(reportDatasetOfSource(counted->dataSource), nullptr) << "a template can read it";
        const orvi::store::TableDef* table = orvi::store::findTable(counted->table);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table->column(r.dateColumn), nullptr);
    }
}

// Every shipped template reads, and reads only what the registered datasets have.
TEST(ReportCatalog, TheShippedTemplatesFitTheRegisteredDatasets)
{
    orvi::store::TORVI_DM dm(orvi::test::dialogQuestions());
    const ReportSources sources = collectReportSources(dm);
    fb::Connection unused;   // names are checked, nothing is read
    DatabaseReportData data(sources, unused);
    for (const ReportDef& r : reportCatalog()) {
        SCOPED_TRACE(r.templateName.toString().toStdString());
        const QString path = orvi::test::sourcePath(templateFolder) + r.templateName.toString() + templateExtension;
        try {
            const ReportTemplate layout = loadReportTemplate(path);
            checkedTemplate(layout, data);
            EXPECT_FALSE(layout.title.isEmpty());
        } catch (const ReportTemplateError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
