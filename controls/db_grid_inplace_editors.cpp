/*
 * Picks the data-aware control that edits a grid cell and hands it to the view as the cell's
 * editor. The view calls createEditor, which finds the dataset field behind the column and lets
 * editorFor build the control on the grid's own data source. From then on values travel between
 * control and dataset through the control's field link, so the two delegate hooks that normally
 * copy data to and from the model are empty.
 */
#include "controls/db_grid_inplace_editors.h"

#include "common/unhandled_errors.h"
#include "controls/db_date_edit.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/db_number_edit.h"
#include "controls/field_link.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "data/dataset_table_model.h"

namespace orvi::controls {
namespace {

QWidget* editorFor(const data::FieldDef& field, data::DataSource* source, QWidget* parent)
{
    if (field.isLookup) {
        // The list is the dataset the lookup reads its value from.
        auto* list = new data::DataSource(QString(), field.lookup.source);
        // The box is bound to the key field, not to the lookup field itself: it shows resultField
        // of the list row but stores that row's sourceKeyField.
        auto* box = new DBLookupComboBox(
            source, field.lookup.keyField,
            LookupList{.source = list, .keyField = field.lookup.sourceKeyField, .shownFields = {field.lookup.resultField}},
            parent);
        // The box needs the list source in its constructor, so the source exists first and is
        // parented afterwards; from here on it is deleted with the editor.
        list->setParent(box);
        return box;
    }
    switch (field.type) {
    case fb::ColumnType::Date:
    case fb::ColumnType::Time:
    case fb::ColumnType::Timestamp:
        return new DBDateEdit(source, field.name, parent);
    case fb::ColumnType::SmallInt:
    case fb::ColumnType::Integer:
    case fb::ColumnType::BigInt:
    case fb::ColumnType::Double:
        return new DBNumberEdit(source, field.name, parent);
    default:
        return new DBEdit(source, field.name, parent);
    }
}

} // namespace

DBGridInplaceEditors::DBGridInplaceEditors(DBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* DBGridInplaceEditors::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const data::DatasetTableModel* model = grid_.datasetModel();
    if (!model || !index.isValid())
        return nullptr;
    // Stays null when finding the field or building the control throws, and the view then opens no
    // editor.
    QWidget* editor = nullptr;
    // Called by the view while it handles an event: an error is reported here.
    reportingErrors([&] {
        const data::FieldDef& field = model->dataset().field(model->fieldOfColumn(index.column()));
        editor = editorFor(field, grid_.dataSource(), parent);
        editor->setObjectName(QStringLiteral("DBGridInplaceEdit") + field.name);
    });
    return editor;
}

void DBGridInplaceEditors::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editor shows its field's value through its own binding.
}

void DBGridInplaceEditors::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // The editor writes into the dataset through its own binding (see DBGrid::commitData).
}

FieldLink* DBGridInplaceEditors::linkOf(const QWidget* editor)
{
    return editor ? editor->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString DBGridInplaceEditors::writtenField(const data::FieldDef& field)
{
    // Has to name the same field that editorFor binds the control to.
    return field.isLookup ? field.lookup.keyField : field.name;
}

} // namespace orvi::controls
