#include "controls/db_grid.h"

#include "common/unhandled_errors.h"
#include "controls/db_grid_inplace_editors.h"
#include "controls/field_link.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "data/dataset_table_model.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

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
        model_->setCellsEditable(editable_);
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
    // The dataset moves first: leaving its row posts it, with what a cell editor holds.
    if (!following_ && model_ && current.isValid()) {
        // Called through the selection model's signal: the error is reported here.
        try {
            model_->setCurrentRow(current.row());
        } catch (const ExitRequested&) {
            throw;
        } catch (...) {
            // The dataset stayed where it was: so does the selection, once this change is over,
            // and a cell editor on its row stays open with what was typed.
            QMetaObject::invokeMethod(this, guarded([this] { followDataset(); }), Qt::QueuedConnection);
            reportUnhandled(std::current_exception());
            return;
        }
    }
    QTableView::currentChanged(current, previous);
}

void DBGrid::setEditableInPlace(FieldEditable editable)
{
    editable_ = std::move(editable);
    if (model_)
        model_->setCellsEditable(editable_);
    if (editable_ && !qobject_cast<DBGridInplaceEditors*>(itemDelegate()))
        setItemDelegate(new DBGridInplaceEditors(*this));
    setEditTriggers(editable_ ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!editable_ || !model_ || !index.isValid() || index.column() >= model_->columnCount())
        return QTableView::edit(index, trigger, event);
    // An editor works on the dataset's current row: no other row is edited.
    data::Dataset& d = model_->dataset();
    if (index.row() != d.currentIndex())
        return false;
    // Taken before the editor opens: a key that opens it is typed into it at once.
    OpenCell cell;
    cell.field = DBGridInplaceEditors::writtenField(d.field(model_->fieldOfColumn(index.column())));
    cell.valueBefore = d.value(cell.field);
    cell.rowWasEditing = d.isEditing();
    // A key that opens the editor replaces the cell's text: the editor opens without it, its text
    // selected, and then gets the key.
    const bool typed = trigger == AnyKeyPressed && event;
    if (!QTableView::edit(index, trigger, typed ? nullptr : event))
        return false;
    QWidget* editor = indexWidget(index);
    if (editor && editor != openCell_.editor) {
        cell.editor = editor;
        openCell_ = cell;
        editor->installEventFilter(this);   // before the delegate's: a failed write keeps it open
    }
    if (editor && typed) {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QCoreApplication::sendEvent(editor, event);
    }
    return true;
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* editor = openCell_.editor;
    if (!editor || watched != editor)
        return QTableView::eventFilter(watched, event);
    bool leaving = false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        for (const QWidget* w = now; w; w = w->parentWidget())
            if (w == editor)
                return false;   // into its own drop-down list
        // A click into the grid: the row or cell clicked writes the cell (see currentChanged).
        if (reason == Qt::MouseFocusReason && (now == this || now == viewport()))
            return true;
        leaving = true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        leaving = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    // A failed write keeps the event from the delegate, which would close the editor.
    return leaving && !writeOrKeepEditor(editor);
}

void DBGrid::commitData(QWidget* editor)
{
    writeOrKeepEditor(editor);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool escaped = hint == QAbstractItemDelegate::RevertModelCache;
    if (editor && editor == keptEditor_ && !escaped)
        return;   // its text was not stored: it stays
    keptEditor_ = nullptr;
    if (escaped && editor && editor == openCell_.editor)
        reportingErrors([this] { revertCell(); });
    QTableView::closeEditor(editor, hint);
}

bool DBGrid::writeOrKeepEditor(QWidget* editor)
{
    try {
        if (FieldLink* link = DBGridInplaceEditors::linkOf(editor))
            link->writePendingEdit();
    } catch (const ExitRequested&) {
        throw;
    } catch (...) {
        keptEditor_ = editor;
        // Later: the focus change under way must finish first.
        QTimer::singleShot(0, editor, [editor] {
            if (editor->isVisible())
                editor->setFocus(Qt::OtherFocusReason);
        });
        reportUnhandled(std::current_exception());
        return false;
    }
    if (editor == keptEditor_)
        keptEditor_ = nullptr;
    return true;
}

void DBGrid::revertCell()
{
    if (FieldLink* link = DBGridInplaceEditors::linkOf(openCell_.editor))
        link->reset();   // what was typed and not written yet goes
    if (!model_)
        return;
    data::Dataset& d = model_->dataset();
    if (!d.isEditing())
        return;
    if (!openCell_.rowWasEditing)
        d.cancel();   // the row's edit began in this cell
    else if (d.value(openCell_.field) != openCell_.valueBefore)
        d.setValue(openCell_.field, openCell_.valueBefore);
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
