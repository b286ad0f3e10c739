#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvi::data {

class Dataset;
struct FieldDef;

// A table over a dataset for grids and lists: one column per visible field (or per field named),
// headed by its display label, one row per fetched row; the view asks for more rows as it
// scrolls. The model follows the dataset's current row (currentRowChanged) and moves it
// (setCurrentRow), so a grid and the data-aware fields beside it always show the same record.
// It is read-only unless cells are made editable (setCellsEditable): those then say so to their
// view, whose editors write into the dataset themselves.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `fields`: the columns by field name; empty for every visible field in the dataset's order.
    explicit DatasetTableModel(Dataset& dataset, QObject* parent = nullptr, const QStringList& fields = {});

    Dataset& dataset() const { return dataset_; }
    // Field index of a model column.
    int fieldOfColumn(int column) const { return columnFields_.at(size_t(column)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Makes the row current in the dataset (a grid click).
    void setCurrentRow(int row);

    // Which fields' cells may be edited while the dataset can take an edit; null: none.
    using FieldEditable = std::function<bool(const FieldDef& field)>;
    void setCellsEditable(FieldEditable editable) { cellsEditable_ = std::move(editable); }

signals:
    void currentRowChanged(int row);

private:
    void rebuildColumns();

    Dataset& dataset_;
    QStringList fieldNames_;
    std::vector<int> columnFields_;
    FieldEditable cellsEditable_;
    void finishNotification();

    int rows_ = 0;
    bool notifying_ = false;     // inside a begin/end announcement of rows
    bool fetchPending_ = false;  // more rows were asked for during it
};

} // namespace orvi::data
