#pragma once

#include "data/data_source.h"
#include "data/dataset.h"

#include <QPointer>
#include <QTableView>

namespace orvi::data { class DatasetTableModel; }

namespace orvi::controls {

// A read-only grid over a data source: every visible field of the dataset as a column under its
// display label, in the dataset's field order. The selected row is the dataset's current row,
// both ways: moving the dataset selects its row, clicking a row makes it the current one (a
// dataset that refuses to move, e.g. because posting its edit failed, keeps the grid on its row).
// Columns are as wide as their titles, the rows in view and (for text) the field size need, up to
// maxColumnWidth; a row is one line.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 300;
    // A text column is made wide enough for this many characters of its field (fewer if the
    // field is shorter).
    static constexpr int textColumnCharacters = 24;

    explicit DBGrid(data::DataSource* source, QWidget* parent = nullptr);

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    // The model over the bound dataset; null while no data source is bound.
    data::DatasetTableModel* datasetModel() const { return model_; }
    // Sizes every column to its title and the rows in view.
    void fitColumns();

protected:
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followDataset();

    QPointer<data::DataSource> source_;
    data::DatasetTableModel* model_ = nullptr;
    bool following_ = false;
};

} // namespace orvi::controls
