/*
 * Checks that a Qt table model laid over a dataset stays in step with it in both directions. Each
 * test empties the tables, seeds them by plain SQL, connects a data module and only then builds
 * the model on an open dataset. The model's row count is what the dataset has fetched so far, not
 * what the table holds. Moves, inserts, cancels and edits are then compared with the model's
 * counts, texts and signals.
 */
#include "data/dataset_table_model.h"
#include "data/display_format.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using orvi::data::DatasetTableModel;
using orvi::store::TORVI_DM;

// A fresh database holding only the given number of tax rates named "KDV 1", "KDV 2", ...
void seedTaxRates(int count)
{
    orvi::test::emptyAllTables();
    auto c = orvi::test::sharedDatabase().connectAsSysdba();
    // Ids and names run together from 1, so the row at zero-based index 4 reads KDV 5.
    for (int i = 1; i <= count; ++i)
        fb::executeSql(*c, QStringLiteral("insert into \"TBL_INV_TAX_SETTINGS\" values (:I, 18, :N, null)"),
                       {{QStringLiteral("I"), i}, {QStringLiteral("N"), QStringLiteral("KDV %1").arg(i)}});
}

TEST(DatasetTableModel, ShowsVisibleFieldsUnderTheirLabelsAndFollowsTheCurrentRow)
{
    // The price text expected at the end has dots between thousands and a comma before the
    // decimals, the Turkish form; the default locale is global to the process.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    seedTaxRates(300);
    TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::connectDataModule(dm);
    auto& taxes = dm.dataset(u"IBDataSetInvoiceTaxSettings");
    taxes.open();
    DatasetTableModel model(taxes);

    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vergi Sıra No"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Vergi Adı"));
    // Opening fetches a single row; one fetchMore() adds 100, giving 101 of the 300 seeded rows.
    EXPECT_EQ(model.rowCount(), 1);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 101);
    EXPECT_EQ(model.data(model.index(4, 2)).toString(), QStringLiteral("KDV 5"));

    int followed = -1;
    QObject::connect(&model, &DatasetTableModel::currentRowChanged, [&](int row) { followed = row; });
    // First the dataset moves and the model must report it; then the model is moved and the
    // dataset must follow, index 3 holding KDV 4.
    taxes.setCurrentIndex(7);
    EXPECT_EQ(followed, 7);
    model.setCurrentRow(3);
    EXPECT_EQ(taxes.currentIndex(), 3);
    EXPECT_EQ(taxes.value(QStringLiteral("INV_TAX_NAME")).toString(), QStringLiteral("KDV 4"));

    // A row inserted and cancelled appears and disappears in the model.
    taxes.insert();
    EXPECT_EQ(model.rowCount(), 102);
    taxes.cancel();
    EXPECT_EQ(model.rowCount(), 101);
    // Reopening drops the 101 fetched rows and starts again from one, so the model has to shrink
    // too.
    taxes.reopen();
    EXPECT_EQ(model.rowCount(), 1);

    // Hidden columns stay out; money formats show grouped thousands and decimals.
    auto& orders = dm.dataset(u"IBDataSetOrders");
    orders.open();
    orders.mutableField(QStringLiteral("ORD_PRICE")).displayFormat = QStringLiteral("#,##0.00 TL");
    DatasetTableModel orderModel(orders);
    QStringList headers;
    for (int c = 0; c < orderModel.columnCount(); ++c)
        headers << orderModel.headerData(c, Qt::Horizontal).toString();
    EXPECT_FALSE(headers.contains(QStringLiteral("Siparişin Notları")));
    EXPECT_TRUE(headers.contains(QStringLiteral("Sipariş Fiyatı")));
    // Formatting needs only the field definition, not an order row: 1234567.5 is padded to two
    // decimals and the literal TL follows.
    orvi::data::FieldDef price = orders.field(QStringLiteral("ORD_PRICE"));
    EXPECT_EQ(orvi::data::displayText(price, 1234567.5), QStringLiteral("1.234.567,50 TL"));
}

// Qt's own model checker watches every signal while the dataset is re-read, fetched, inserted
// into, cancelled and moved by its master; the model must always count what the dataset holds.
TEST(DatasetTableModel, SignalsStayConsistentThroughRereadsAndFetches)
{
    seedTaxRates(250);
    TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::connectDataModule(dm);
    auto& taxes = dm.dataset(u"IBDataSetInvoiceTaxSettings");
    taxes.open();
    DatasetTableModel model(taxes);
    // In Fatal mode a broken model contract ends the test program at once instead of only being
    // logged.
    QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto consistent = [&] { EXPECT_EQ(model.rowCount(), taxes.fetchedCount()); };

    consistent();
    taxes.reopen();
    consistent();
    // Index 150 needs 151 rows, so the dataset fetches here without the model having asked through
    // fetchMore().
    taxes.setCurrentIndex(150);
    consistent();
    taxes.insert();
    consistent();
    taxes.cancel();
    consistent();
    taxes.reopen();
    consistent();
    model.fetchMore(QModelIndex());
    consistent();
    taxes.last();
    consistent();
    EXPECT_EQ(model.rowCount(), 250);
}

// A list that a lookup reads has changed: the lookup column is shown anew, the other columns
// are not touched.
TEST(DatasetTableModel, AChangedLookupListRepaintsTheLookupColumnsOnly)
{
    orvi::test::emptyAllTables();
    auto c = orvi::test::sharedDatabase().connectAsSysdba();
    fb::executeSql(*c, QStringLiteral("insert into \"TBL_CLIENTS\" (\"CLIENT_ID\", \"CLI_SH_NM\", \"CLI_NAME\", "
                                      "\"CLI_ADDR\", \"CLI_TAX_OFF\", \"CLI_TAX_ID\", \"CLI_PHONE_1\") "
                                      "values (1, 'Kısa', 'Uzun Ad', 'Adres', 'Vergi', '1', '2')"));
    fb::executeSql(*c, QStringLiteral("insert into \"TBL_CLIENT_CONTACTS\" (\"CLIENT_CONTACT_ID\", "
                                      "\"CLI_CNT_CLI_FR_ID\", \"CLI_CNT_PRSN_NM\") values (1, 1, 'Ayşe')"));
    c->close();
    TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(dm);
    auto& contacts = dm.dataset(u"IBQueryClientPersonsLU");
    contacts.reopen();
    DatasetTableModel model(contacts);
    ASSERT_EQ(model.rowCount(), 1);
    int lookupColumn = -1;
    // Hidden fields get no column, so column and field numbers can differ and fieldOfColumn() has
    // to translate.
    for (int col = 0; col < model.columnCount(); ++col)
        if (contacts.field(model.fieldOfColumn(col)).isLookup)
            lookupColumn = col;
    ASSERT_GE(lookupColumn, 0);
    EXPECT_EQ(model.data(model.index(0, lookupColumn)).toString(), QStringLiteral("Kısa"));

    QList<int> repainted;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        // Each signal is unrolled into its columns, so a repaint of the whole row, or of the same
        // column twice, would not equal the single expected entry.
        for (int col = from.column(); col <= to.column(); ++col)
            repainted << col;
    });
    auto& clients = dm.dataset(u"IBDataSetClients");
    // The only client is the one the contact refers to, so no positioning is needed before the
    // edit.
    clients.edit();
    clients.setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yeni Kısa"));
    clients.post();
    EXPECT_EQ(repainted, QList<int>{lookupColumn});
    EXPECT_EQ(model.data(model.index(0, lookupColumn)).toString(), QStringLiteral("Yeni Kısa"));
}

} // namespace
