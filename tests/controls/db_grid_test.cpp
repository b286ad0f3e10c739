// The read-only grid of a card: its selected row and the dataset's current row are one.

#include "tests/controls/contract_card_fixture.h"

#include "data/dataset_table_model.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

using orvi::controls::DBGrid;
using orvi::data::DatasetState;
using orvi::test::ContractCardTest;
using orvi::test::seededContracts;

using GridTest = ContractCardTest;

int selectedRow(DBGrid* grid)
{
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

void clickRow(DBGrid* grid, int row)
{
    const QRect rect = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    QCoreApplication::processEvents();
}

TEST_F(GridTest, GridSelectsTheDatasetsCurrentRow)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    EXPECT_EQ(selectedRow(grid), 0);
    contracts().setCurrentIndex(2);
    EXPECT_EQ(selectedRow(grid), 2);
    QTest::mouseClick(navButton("nbPrior"), Qt::LeftButton);
    EXPECT_EQ(selectedRow(grid), 1);
    QTest::mouseClick(navButton("nbInsert"), Qt::LeftButton);
    EXPECT_EQ(selectedRow(grid), 1);   // the new row stands where the current one stood
    EXPECT_EQ(grid->model()->rowCount(), 4);
    QTest::mouseClick(navButton("nbCancel"), Qt::LeftButton);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(selectedRow(grid), 1);
}

TEST_F(GridTest, ClickingARowMakesItTheCurrentRecord)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    for (int row : {2, 1, 0}) {
        SCOPED_TRACE(row);
        clickRow(grid, row);
        EXPECT_EQ(contracts().currentIndex(), row);
        EXPECT_EQ(selectedRow(grid), row);
        EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString::fromUtf8(seededContracts()[size_t(row)].name));
    }
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(GridTest, ARowThatCannotBeLeftKeepsTheGridOnIt)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    retype(edit("DBEditCONT_SH_NAME"), QString());   // a required field emptied

    clickRow(grid, 2);

    EXPECT_EQ(errors, QStringList{QStringLiteral("EDatabaseError: Field 'İhalenin Kısa Adı' must have a value")});
    EXPECT_EQ(contracts().currentIndex(), 0);
    EXPECT_EQ(contracts().state(), DatasetState::Edit);
    EXPECT_EQ(selectedRow(grid), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(GridTest, ColumnsAreTheVisibleFieldsUnderTheirLabelsSizedToFit)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    QStringList titles;
    QStringList expected;
    for (int i = 0; i < contracts().fieldCount(); ++i)
        if (contracts().field(i).visible)
            expected << contracts().field(i).label;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        const int wanted = std::min(grid->horizontalHeader()->sectionSizeHint(c), DBGrid::maxColumnWidth);
        EXPECT_GE(grid->columnWidth(c), wanted) << c;
        EXPECT_LE(grid->columnWidth(c), DBGrid::maxColumnWidth) << c;
    }
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The first record of an empty list shows its whole name on one line: the column was sized for
// the field, not for the empty grid's title alone.
TEST_F(GridTest, ATextColumnShowsAShortValueWholeOnOneLine)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    auto& standards = dm.dataset(u"IBDataSetPageStandards");
    if (!standards.isActive())
        standards.open();
    ASSERT_TRUE(standards.isEmpty());
    grid->setDataSource(&dm.dataSource(u"DSPageStandards"));
    const QString name = QStringLiteral("1000 karakter (boşl");
    standards.insert();
    standards.setValue(QStringLiteral("PG_STD_NAME"), name);
    standards.post();

    auto* model = static_cast<orvi::data::DatasetTableModel*>(grid->model());
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (standards.field(model->fieldOfColumn(c)).name == u"PG_STD_NAME")
            column = c;
    ASSERT_GE(column, 0);
    EXPECT_GT(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(name));
    EXPECT_FALSE(grid->wordWrap());
}

// Columns are measured once the grid is shown with rows: reading the rows again leaves the widths
// as they are, and a hidden grid waits until it is shown.
TEST_F(GridTest, ColumnsAreMeasuredOnceAndOnlyWhenShown)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    const int nameColumn = 1;
    const int dragged = grid->horizontalHeader()->minimumSectionSize() + 3;   // as a person may drag it
    ASSERT_GT(grid->columnWidth(nameColumn), dragged);
    grid->setColumnWidth(nameColumn, dragged);
    contracts().reopen();
    EXPECT_EQ(grid->columnWidth(nameColumn), dragged);

    grid->hide();
    grid->setDataSource(&dm.dataSource(u"DSClients"));
    grid->setColumnWidth(nameColumn, dragged);
    clients().reopen();
    EXPECT_EQ(grid->columnWidth(nameColumn), dragged);   // not measured while hidden
    grid->show();
    EXPECT_GT(grid->columnWidth(nameColumn), dragged);
}

TEST_F(GridTest, RebindingShowsTheOtherDataSource)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    grid->setDataSource(&dm.dataSource(u"DSClients"));
    clients().setCurrentIndex(1);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(selectedRow(grid), 1);
    clickRow(grid, 2);
    EXPECT_EQ(clients().currentIndex(), 2);
    EXPECT_EQ(contracts().currentIndex(), 0);
}

// A grid scrolled down to its last rows, whose dataset is read again: the grid follows the new
// rows at once (measuring its columns against rows it has not yet taken in once never returned).
TEST_F(GridTest, AScrolledGridFollowsItsDatasetReadAgain)
{
    auto* grid = find<DBGrid>("DBGridContracts");
    grid->setFixedHeight(grid->horizontalHeader()->height() + grid->verticalHeader()->defaultSectionSize() + 4);
    QCoreApplication::processEvents();
    contracts().setCurrentIndex(2);
    QCoreApplication::processEvents();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0) << "the grid shows its last row only";
    contracts().reopen();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), contracts().fetchedCount());
    EXPECT_EQ(selectedRow(grid), 0);
    contracts().close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

} // namespace
