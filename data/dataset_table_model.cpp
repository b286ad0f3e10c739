/*
 * Presents a dataset through Qt's item model interface: cell reads go to the dataset by row and
 * field index, and the dataset's signals become the insert, remove, reset and data-change
 * announcements that views expect. The model keeps its own row count, which changes in step with
 * those announcements rather than with the dataset itself. A request for more rows that arrives
 * during an announcement is noted and carried out when it ends.
 */
#include "data/dataset_table_model.h"

#include "data/dataset.h"
#include "data/display_format.h"

namespace orvi::data {

namespace {
constexpr int fetchBatch = 100;
}

// The dataset is held by reference, so it must outlive the use of this model. Rows it holds
// already are counted here, since no signal will report them again.
DatasetTableModel::DatasetTableModel(Dataset& dataset, QObject* parent, const QStringList& fields)
    : QAbstractTableModel(parent), dataset_(dataset), fieldNames_(fields)
{
    rebuildColumns();
    rows_ = dataset_.fetchedCount();
    connect(&dataset_, &Dataset::rowsReset, this, [this] {
        notifying_ = true;
        beginResetModel();
        // Columns are stored as field indexes, which a reopened dataset may number differently, so
        // they are looked up again inside the reset, before a view can ask for a cell.
        rebuildColumns();
        rows_ = dataset_.fetchedCount();
        endResetModel();
        finishNotification();
    });
    // Fetched rows are appended and reported once they are there; inserted and removed rows are
    // announced before and after the dataset changes. A view that asks for more rows while it
    // hears of others is put off until the announcement is over (see fetchMore).
    connect(&dataset_, &Dataset::rowsFetched, this, [this](int first, int last) {
        // Appended rows start exactly at the count known here. With 40 rows shown, a row fetched
        // at 40 is an insert and makes 41; one fetched at 0 cannot follow them, so the model is
        // reset.
        if (first != rows_) {  // a re-read fetched its first row: the old rows are gone
            notifying_ = true;
            beginResetModel();
            rows_ = dataset_.fetchedCount();
            endResetModel();
            finishNotification();
            return;
        }
        notifying_ = true;
        beginInsertRows(QModelIndex(), first, last);
        rows_ = last + 1;
        endInsertRows();
        finishNotification();
    });
    // The count stays as it was until rowInserted, because Qt expects the old row count when an
    // insert begins and the new one when it ends. Removal follows the same order.
    connect(&dataset_, &Dataset::rowAboutToBeInserted, this, [this](int row) {
        notifying_ = true;
        beginInsertRows(QModelIndex(), row, row);
    });
    connect(&dataset_, &Dataset::rowInserted, this, [this] {
        ++rows_;
        endInsertRows();
        finishNotification();
    });
    connect(&dataset_, &Dataset::rowAboutToBeRemoved, this, [this](int row) {
        notifying_ = true;
        beginRemoveRows(QModelIndex(), row, row);
    });
    connect(&dataset_, &Dataset::rowRemoved, this, [this] {
        --rows_;
        endRemoveRows();
        finishNotification();
    });
    connect(&dataset_, &Dataset::rowValuesChanged, this, [this](int row) {
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    const auto everyValueChanged = [this] {
        if (rows_ > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    };
    // A list a lookup reads has changed: only the lookup columns may read differently.
    connect(&dataset_, &Dataset::lookupsChanged, this, [this] {
        // One signal goes out for each lookup column, as a signal covers a rectangle of cells and
        // lookup columns need not be adjacent.
        for (int c = 0; c < columnCount(); ++c)
            if (rows_ > 0 && dataset_.field(fieldOfColumn(c)).isLookup)
                emit dataChanged(index(0, c), index(rows_ - 1, c));
    });
    connect(&dataset_, &Dataset::displayFormatsChanged, this, everyValueChanged);
    connect(&dataset_, &Dataset::currentRowChanged, this, &DatasetTableModel::currentRowChanged);
}

// Names the dataset does not know are skipped, so a column number can differ from the place in the
// name list: of A, X, C with X unknown, column 1 is C. Named fields are taken even when not
// visible.
void DatasetTableModel::rebuildColumns()
{
    columnFields_.clear();
    if (!fieldNames_.isEmpty()) {
        for (const QString& name : fieldNames_) {
            const int i = dataset_.fieldIndex(name);
            if (i >= 0)
                columnFields_.push_back(i);
        }
        return;
    }
    for (int i = 0; i < dataset_.fieldCount(); ++i)
        if (dataset_.field(i).visible)
            columnFields_.push_back(i);
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnFields_.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return QVariant();
    const int fieldIndex = columnFields_[size_t(index.column())];
    const FieldDef& field = dataset_.field(fieldIndex);
    if (role == Qt::DisplayRole)
        return displayText(field, dataset_.value(index.row(), fieldIndex));
    if (role == Qt::EditRole)
        return dataset_.value(index.row(), fieldIndex);
    if (role == Qt::TextAlignmentRole) {
        const bool number = field.type == fb::ColumnType::Double || field.type == fb::ColumnType::BigInt ||
                            field.type == fb::ColumnType::Integer || field.type == fb::ColumnType::SmallInt;
        // A lookup column keeps the view's default alignment even if its field type is numeric.
        return number && !field.isLookup ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    return QVariant();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Rows are numbered from 1 by their place among the rows held, which in a windowed dataset
    // need not be their place in the whole result.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return QVariant();
    return dataset_.field(columnFields_[size_t(section)]).label;
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The test for a null function comes first because calling an empty std::function throws; the
    // column test keeps fieldOfColumn within its range.
    if (!cellsEditable_ || !index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return flags;
    if (dataset_.isActive() && (dataset_.isEditing() || dataset_.canModify()) &&
        cellsEditable_(dataset_.field(fieldOfColumn(index.column()))))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset_.isActive() && !dataset_.allFetched();
}

void DatasetTableModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // A view may ask for more while it hears of other rows; the rows it asked for are fetched
    // once that announcement is over, never inside it.
    if (notifying_) {
        fetchPending_ = true;
        return;
    }
    // The dataset reports each row as it is fetched, so one batch can reach the view as up to 100
    // single-row inserts.
    dataset_.fetchMore(fetchBatch);
}

// Both flags are cleared before fetching: with notifying_ still set the request would only be put
// off again, and the rows it brings end in this method too.
void DatasetTableModel::finishNotification()
{
    notifying_ = false;
    if (fetchPending_) {
        fetchPending_ = false;
        fetchMore(QModelIndex());
    }
}

void DatasetTableModel::setCurrentRow(int row)
{
    // Asking for the row already current does nothing, so a view that answers currentRowChanged by
    // calling back here starts no new move.
    if (row != dataset_.currentIndex())
        dataset_.setCurrentIndex(row);
}

} // namespace orvi::data
