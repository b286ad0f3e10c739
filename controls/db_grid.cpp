#include "controls/db_grid.h"

#include "common/unhandled_errors.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "data/dataset_table_model.h"

#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace orvi::controls {
namespace {

// How many of the first rows a column's width takes into account: more than a grid shows.
constexpr int measuredRows = 100;

// The widest value of the column among the first rows the model holds now. Measured here rather
// than by QTableView::sizeHintForColumn, which starts from the row headers' scroll position: in
// the middle of a reset, before the view has taken it in, those still hold the old rows and it
// never returns (a grid scrolled down whose dataset is read again).
int widestValue(const QTableView& grid, const QAbstractItemModel& model, int column)
{
    int widest = 0;
    const int rows = std::min(model.rowCount(), measuredRows);
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, grid.sizeHintForIndex(model.index(row, column)).width());
    return widest > 0 && grid.showGrid() ? widest + 1 : widest;
}

} // namespace

DBGrid::DBGrid(data::DataSource* source, QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);  // one line per record; a long value is elided
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setDataSource(source);
}

DBGrid::~DBGrid()
{
    tellDatasetShown(false);
}

void DBGrid::tellDatasetShown(bool shown)
{
    if (data::Dataset* d = source_ ? source_->dataset() : nullptr)
        d->setShownBy(this, shown);
}

void DBGrid::setDataSource(data::DataSource* source)
{
    tellDatasetShown(false);
    source_ = source;
    data::DatasetTableModel* old = model_;
    model_ = nullptr;
    if (data::Dataset* d = source ? source->dataset() : nullptr) {
        model_ = new data::DatasetTableModel(*d, this);
        connect(model_, &data::DatasetTableModel::currentRowChanged, this, guarded([this] { followDataset(); }));
        connect(model_, &QAbstractItemModel::modelReset, this, guarded([this] {
            followDataset();
            fitColumnsWhenDue();
        }));
        // The first record of an empty grid: the widths of its values count now.
        connect(model_, &QAbstractItemModel::rowsInserted, this, guarded([this](const QModelIndex&, int first) {
            if (first == 0)
                fitColumnsWhenDue();
        }));
    }
    // The view makes a new selection model for the new model; the old ones go.
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(model_);
    delete oldSelection;
    delete old;
    columnsMeasured_ = -1;
    if (isVisible())
        tellDatasetShown(true);
    followDataset();
    fitColumnsWhenDue();
}

void DBGrid::fitColumnsWhenDue()
{
    if (!model_ || !isVisible())
        return;   // measured when shown
    if (columnsMeasured_ == model_->columnCount())
        return;
    fitColumns();
}

void DBGrid::followDataset()
{
    if (!model_ || !selectionModel())
        return;
    QScopedValueRollback<bool> guard(following_, true);
    const int row = model_->dataset().currentIndex();
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
        selectionModel()->clear();
        return;
    }
    const int column = std::clamp(currentIndex().column(), 0, model_->columnCount() - 1);
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !model_ || !current.isValid())
        return;
    // Called through the selection model's signal: the error is reported here.
    try {
        model_->setCurrentRow(current.row());
    } catch (const ExitRequested&) {
        throw;
    } catch (...) {
        // The dataset stayed where it was: so does the selection, once this change is over.
        QMetaObject::invokeMethod(this, guarded([this] { followDataset(); }), Qt::QueuedConnection);
        reportUnhandled(std::current_exception());
    }
}

void DBGrid::fitColumns()
{
    if (!model_)
        return;
    const data::Dataset& dataset = model_->dataset();
    const int characterWidth = fontMetrics().averageCharWidth();
    for (int column = 0; column < model_->columnCount(); ++column) {
        // A text column is as wide as a good part of what the field can hold, whatever the rows
        // in view hold now.
        const data::FieldDef& field = dataset.field(model_->fieldOfColumn(column));
        const int forField =
            field.type == fb::ColumnType::String ? std::min(field.size, textColumnCharacters) * characterWidth + 8 : 0;
        const int wanted =
            std::max({horizontalHeader()->sectionSizeHint(column), widestValue(*this, *model_, column), forField});
        setColumnWidth(column, std::min(wanted, maxColumnWidth));
    }
    columnsMeasured_ = model_->rowCount() > 0 ? model_->columnCount() : -1;
}

void DBGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    reportingErrors([this] {
        tellDatasetShown(true);
        fitColumnsWhenDue();
    });
}

void DBGrid::hideEvent(QHideEvent* event)
{
    QTableView::hideEvent(event);
    tellDatasetShown(false);
}

} // namespace orvi::controls
