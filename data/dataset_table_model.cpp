#include "data/dataset_table_model.h"

#include "data/dataset.h"
#include "data/display_format.h"

namespace orvi::data {

namespace {
constexpr int fetchBatch = 100;
}

DatasetTableModel::DatasetTableModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
    rebuildColumns();
    rows_ = dataset_.fetchedCount();
    connect(&dataset_, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        rows_ = dataset_.fetchedCount();
        endResetModel();
    });
    // The dataset reports changes after making them; the model announces them the same moment.
    connect(&dataset_, &Dataset::rowsFetched, this, [this](int first, int last) {
        beginInsertRows(QModelIndex(), first, last);
        rows_ = dataset_.fetchedCount();
        endInsertRows();
    });
    connect(&dataset_, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows(QModelIndex(), row, row);
        rows_ = dataset_.fetchedCount();
        endInsertRows();
    });
    connect(&dataset_, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_ = dataset_.fetchedCount();
        endRemoveRows();
    });
    connect(&dataset_, &Dataset::rowValuesChanged, this, [this](int row) {
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&dataset_, &Dataset::lookupsChanged, this, [this] {
        if (rows_ > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    });
    connect(&dataset_, &Dataset::currentRowChanged, this, &DatasetTableModel::currentRowChanged);
}

void DatasetTableModel::rebuildColumns()
{
    columnFields_.clear();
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
    if (!index.isValid() || index.row() >= dataset_.fetchedCount() || index.column() >= columnCount())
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
        return number && !field.isLookup ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    return QVariant();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return QVariant();
    return dataset_.field(columnFields_[size_t(section)]).label;
}

bool DatasetTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset_.isActive() && !dataset_.allFetched();
}

void DatasetTableModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        dataset_.fetchMore(fetchBatch);
}

void DatasetTableModel::setCurrentRow(int row)
{
    if (row != dataset_.currentIndex())
        dataset_.setCurrentIndex(row);
}

} // namespace orvi::data
