#include "controls/lookup_list_model.h"

#include "data/dataset.h"
#include "data/display_format.h"
#include "data/value_rules.h"

namespace orvi::controls {
namespace {
constexpr int fetchBatch = 100;
}

LookupListModel::LookupListModel(data::Dataset& list, const QString& keyField, const QStringList& shownFields,
                                 QObject* parent)
    : QAbstractTableModel(parent), list_(&list), keyField_(keyField), shownFields_(shownFields)
{
    using data::Dataset;
    rebuild();
    connect(&list, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    // Fetched rows are reported once appended; inserted and removed rows before and after.
    connect(&list, &Dataset::rowsFetched, this, [this](int first, int last) {
        if (first != rows_) {  // a re-read fetched its first row: the old rows are gone
            beginResetModel();
            rows_ = list_->fetchedCount();
            endResetModel();
            return;
        }
        beginInsertRows(QModelIndex(), first, last);
        rows_ = last + 1;
        endInsertRows();
    });
    connect(&list, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(&list, &Dataset::rowInserted, this, [this] {
        ++rows_;
        endInsertRows();
    });
    connect(&list, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(&list, &Dataset::rowRemoved, this, [this] {
        --rows_;
        endRemoveRows();
    });
    connect(&list, &Dataset::rowValuesChanged, this, [this](int row) {
        if (row >= 0 && row < rows_ && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void LookupListModel::rebuild()
{
    fieldIndexes_.clear();
    for (const QString& name : shownFields_)
        fieldIndexes_.push_back(list_->fieldIndex(name));
    keyIndex_ = list_->fieldIndex(keyField_);
    rows_ = list_->fetchedCount();
}

QVariant LookupListModel::keyAt(int row) const
{
    if (!list_ || keyIndex_ < 0 || row < 0 || row >= list_->fetchedCount())
        return QVariant();
    return list_->value(row, keyIndex_);
}

int LookupListModel::rowOfKey(const QVariant& key)
{
    if (!list_ || key.isNull() || keyIndex_ < 0 || !list_->isActive())
        return -1;
    return list_->rowOfValue(keyField_, key);
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int LookupListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shownFields_.size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!list_ || !index.isValid() || index.row() >= list_->fetchedCount() || index.column() >= columnCount())
        return QVariant();
    const int field = fieldIndexes_[size_t(index.column())];
    if (field < 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return data::displayText(list_->field(field), list_->value(index.row(), field));
    if (role == Qt::EditRole)
        return list_->value(index.row(), field);
    return QVariant();
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !list_ || section < 0 ||
        section >= columnCount())
        return QVariant();
    const int field = fieldIndexes_[size_t(section)];
    return field < 0 ? QVariant(shownFields_[section]) : QVariant(list_->field(field).label);
}

bool LookupListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && list_ && list_->isActive() && !list_->allFetched();
}

void LookupListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && list_)
        list_->fetchMore(fetchBatch);
}

} // namespace orvi::controls
