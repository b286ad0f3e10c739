#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace orvi::data {

class Dataset;

// A read-only table over a dataset for grids: one column per visible field, headed by its
// display label, one row per fetched row; the view asks for more rows as it scrolls. The model
// follows the dataset's current row (currentRowChanged) and moves it (setCurrentRow), so a grid
// and the data-aware fields beside it always show the same record.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetTableModel(Dataset& dataset, QObject* parent = nullptr);

    Dataset& dataset() const { return dataset_; }
    // Field index of a model column.
    int fieldOfColumn(int column) const { return columnFields_.at(size_t(column)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Makes the row current in the dataset (a grid click).
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void rebuildColumns();

    Dataset& dataset_;
    std::vector<int> columnFields_;
    int rows_ = 0;
};

} // namespace orvi::data
