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
// Columns are as wide as their titles, the first rows and (for text) the field size need, up to
// maxColumnWidth; a row is one line. They are measured once the grid is shown and holds rows (a
// grid on a hidden tab waits until it is shown), not again each time the rows are read anew.
// The grid tells its dataset while it is shown, so that a read put off until the rows are shown
// (Dataset::reopenWhenShown) happens when the grid appears.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int maxColumnWidth = 300;
    // A text column is made wide enough for this many characters of its field (fewer if the
    // field is shorter).
    static constexpr int textColumnCharacters = 24;

    explicit DBGrid(data::DataSource* source, QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    // The model over the bound dataset; null while no data source is bound.
    data::DatasetTableModel* datasetModel() const { return model_; }
    // Sizes every column to its title and the first rows.
    void fitColumns();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followDataset();
    // Measures the columns when the grid is shown and has not measured them with rows yet.
    void fitColumnsWhenDue();
    // Tells the bound dataset whether this grid shows its rows now.
    void tellDatasetShown(bool shown);

    QPointer<data::DataSource> source_;
    data::DatasetTableModel* model_ = nullptr;
    bool following_ = false;
    // How many columns were measured with rows in the model (their widths stand); -1: none yet.
    int columnsMeasured_ = -1;
};

} // namespace orvi::controls
