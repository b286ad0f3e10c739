#pragma once

#include "data/data_source.h"
#include "data/dataset.h"

#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <functional>

namespace orvi::data {
class DatasetTableModel;
struct FieldDef;
}

namespace orvi::controls {

// A grid over a data source: every visible field of the dataset as a column under its display
// label, in the dataset's field order. The selected row is the dataset's current row, both ways:
// moving the dataset selects its row, clicking a row makes it the current one (a dataset that
// refuses to move, e.g. because posting its edit failed, keeps the grid on its row).
//
// It is read-only unless made editable in place (setEditableInPlace): then a double-click, F2 or
// typing opens the cell's data-aware editor (db_grid_inplace_editors.h) on the current row, and
// what is typed goes into the dataset as on a card. Leaving the cell (Tab, Enter, another control)
// writes it; leaving the row, the navigator or any other post posts it through the dataset's
// rules. An edit that cannot be stored is told once and keeps its editor open with the typed text
// (a row that cannot be posted keeps the grid on it); Escape gives the cell's value back, and
// drops the row's edit when it began in that cell.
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

    // Which fields' cells may be edited in place (while the dataset can take an edit); null makes
    // the grid read-only again.
    using FieldEditable = std::function<bool(const data::FieldDef& field)>;
    void setEditableInPlace(FieldEditable editable);
    bool isEditableInPlace() const { return bool(editable_); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Writes what the editor holds into the dataset. When that fails, the error is reported and
    // the editor stays open with its text and gets the focus back; returns false then.
    bool writeOrKeepEditor(QWidget* editor);
    // Escape: the cell's value as it was when the editor opened.
    void revertCell();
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
    FieldEditable editable_;
    // The cell being edited in place.
    struct OpenCell {
        QPointer<QWidget> editor;
        QString field;             // the field it writes
        QVariant valueBefore;      // the field's value when it opened
        bool rowWasEditing = false;
    } openCell_;
    QPointer<QWidget> keptEditor_;   // its write failed: it is not to close
};

} // namespace orvi::controls
