/*
 * Turns a list of field definitions into data-bound controls laid out on a form. For each
 * definition buildFields finds the schema column, creates the control that fits the kind and
 * column type, decides whether it is enabled, joins it to its behaviour and hands it to the layout
 * helper. Lookups and buttons are also returned with their definitions, since their guards and
 * actions are not applied while building. The schema also decides which cells of an editable grid
 * can be changed.
 */
#include "forms/field_form.h"

#include "controls/db_check_box.h"
#include "controls/db_date_edit.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/db_memo.h"
#include "controls/db_number_edit.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "forms/field_behaviours.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "store/schema_catalog.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace orvi::forms {
namespace {

constexpr int fieldColumns = 3;
constexpr int memoHeight = 64;
constexpr int extraGridHeight = 110;

// The schema column shown by a field of the dataset: first in the dataset's own table, then in
// any table (the columns carry their table's prefix, so a name belongs to one table).
const store::ColumnDef* columnOf(QStringView datasetName, QStringView column)
{
    // A dataset without a definition, or a column outside its own table, falls through to the
    // search over all tables. The result is null when no table has the column, and the callers
    // accept that.
    if (const store::DatasetDef* def = store::findDatasetDef(datasetName))
        if (const store::TableDef* table = store::findTable(def->table))
            if (const store::ColumnDef* c = table->column(column))
                return c;
    for (const store::TableDef& table : store::tables())
        if (const store::ColumnDef* c = table.column(column))
            return c;
    return nullptr;
}

// Identifiers and the numbers of other tables' rows are display only.
bool isKeyOrReference(const store::ColumnDef* column)
{
    return column && (column->key || column->isReference());
}

// Whatever is returned here must derive from DBEdit, because buildFields casts it without a check.
// A column missing from the schema is edited as text.
QWidget* editFor(const store::ColumnDef* column, data::DataSource* source, const QString& name, QWidget* parent)
{
    using store::ColumnType;
    const ColumnType type = column ? column->type : ColumnType::String;
    switch (type) {
    case ColumnType::Date:
    case ColumnType::Time:
    case ColumnType::Timestamp:
        return new controls::DBDateEdit(source, name, parent);
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Double:
        return new controls::DBNumberEdit(source, name, parent);
    case ColumnType::String:
        break;
    }
    return new controls::DBEdit(source, name, parent);
}

// Lays the fields out in rows of three cells, caption above control; memos and grids take a
// whole row of their own.
class FieldGrid {
public:
    // The layout belongs to the area and outlives this helper, which only tracks the next free
    // place. The area must not have a layout yet.
    explicit FieldGrid(QWidget& area) : layout_(new QGridLayout(&area))
    {
        layout_->setHorizontalSpacing(12);
        layout_->setVerticalSpacing(2);
        for (int c = 0; c < fieldColumns; ++c)
            layout_->setColumnStretch(c, 1);
    }

    void addCell(QLabel* caption, QWidget* control)
    {
        // The row changes only when a further cell arrives, so a full last row leaves no empty one
        // behind. Each form row uses two layout rows: cells one to three have captions in row 0
        // and controls in row 1, and the fourth starts at row 2, column 0.
        if (column_ == fieldColumns)
            newRow();
        if (caption)
            layout_->addWidget(caption, row_, column_);
        layout_->addWidget(control, row_ + 1, column_, Qt::AlignTop);
        ++column_;
    }

    void addWide(QLabel* caption, QWidget* control)
    {
        // A partly filled row is closed first. After two cells in rows 0 and 1, the wide control
        // takes rows 2 and 3.
        if (column_ > 0)
            newRow();
        if (caption)
            layout_->addWidget(caption, row_, 0, 1, fieldColumns);
        layout_->addWidget(control, row_ + 1, 0, 1, fieldColumns);
        // Marks the row as full, so whatever comes next starts below the wide control.
        column_ = fieldColumns;
    }

    // The empty row under the last control takes all spare height; otherwise the field rows would
    // be spread apart.
    void finish() { layout_->setRowStretch(row_ + 2, 1); }

private:
    void newRow()
    {
        row_ += 2;
        column_ = 0;
    }

    QGridLayout* layout_;
    int row_ = 0;
    int column_ = 0;
};

} // namespace

controls::DBGrid* gridOver(data::DataSource* source, const QString& objectName, QWidget* parent, bool editable)
{
    auto* grid = new controls::DBGrid(source, parent);
    grid->setObjectName(objectName);
    if (editable && source && source->dataset()) {
        const QString datasetName = source->dataset()->name();
        const store::DatasetDef* def = store::findDatasetDef(datasetName);
        const QString masterLink = def ? def->linkColumn.toString() : QString();
        // The names are captured by value because the grid calls this after gridOver has returned.
        // A lookup cell is editable unless its key is the column linking the rows to their master,
        // where another choice would move the row to a different master. Other cells are closed
        // when they hold keys or references.
        grid->setEditableInPlace([datasetName, masterLink](const data::FieldDef& field) {
            if (field.isLookup)
                return masterLink.isEmpty() || field.lookup.keyField.compare(masterLink, Qt::CaseInsensitive) != 0;
            return !isKeyOrReference(columnOf(datasetName, field.name));
        });
    }
    return grid;
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(false);
    return label;
}

ScrolledFields buildScrolledFields(std::span<const CardField> fields, data::DataSource* source, store::TORVI_DM& dm,
                                   QWidget* parent, bool readOnly, FieldBehaviours* behaviours)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* area = new QWidget(scroll);
    BuiltFields built = buildFields(fields, source, dm, *area, readOnly, behaviours);
    // The area is handed over after its layout has been filled, as QScrollArea requires the layout
    // to exist before setWidget.
    scroll->setWidget(area);
    return {scroll, std::move(built)};
}

void joinButtonToAction(QPushButton& button, QAction* action)
{
    // Without an action the button stays disabled for good.
    button.setEnabled(action && action->isEnabled());
    if (!action)
        return;
    QObject::connect(&button, &QPushButton::clicked, action, &QAction::trigger);
    // The button is the context object, so the lambda is disconnected when the button is destroyed
    // before the action.
    QObject::connect(action, &QAction::changed, &button, [&button, action] { button.setEnabled(action->isEnabled()); });
}

BuiltFields buildFields(std::span<const CardField> fieldDefs, data::DataSource* source, store::TORVI_DM& dm,
                        QWidget& area, bool readOnly, FieldBehaviours* behaviours)
{
    BuiltFields built;
    // The source itself must not be null, but it may have no dataset; columns are then looked up
    // by name alone.
    const QString datasetName = source->dataset() ? source->dataset()->name() : QString();
    FieldGrid fields(area);
    for (const CardField& f : fieldDefs) {
        const QString column = f.column.toString();
        const store::ColumnDef* def = columnOf(datasetName, f.column);
        QLabel* caption = f.caption.isEmpty() ? nullptr : captionLabel(f.caption.toString(), &area);
        QWidget* control = nullptr;
        bool wide = false;
        // Each kind must set control, which is dereferenced right after the switch.
        switch (f.kind) {
        case FieldKind::Edit: {
            auto* edit = static_cast<controls::DBEdit*>(editFor(def, source, column, &area));
            edit->setObjectName(QStringLiteral("DBEdit") + column);
            // An input mask already fixes the length, so the limit applies only to edits without
            // one.
            if (f.maxLength > 0 && edit->inputMask().isEmpty())
                edit->setMaxLength(f.maxLength);
            if (f.masked) {
                edit->setEchoMode(QLineEdit::Password);
                // 42 is the character code of "*".
                edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
            }
            control = edit;
            // Only this kind is locked by the schema. A lookup over a reference column stays
            // enabled, since choosing a row is how that number gets stored.
            control->setEnabled(!isKeyOrReference(def));
            break;
        }
        case FieldKind::Memo:
            control = new controls::DBMemo(source, column, &area);
            control->setObjectName(QStringLiteral("DBMemo") + column);
            control->setFixedHeight(memoHeight);
            wide = true;
            break;
        case FieldKind::Check:
            control = new controls::DBCheckBox(source, column, f.caption.toString(), &area);
            control->setObjectName(QStringLiteral("DBCheckBox") + column);
            // The check box carries the caption as its own text, so the label above it would
            // repeat it.
            delete caption;
            caption = captionLabel(QString(), &area);  // keeps the box level with its neighbours' edits
            break;
        case FieldKind::Lookup: {
            QStringList shown;
            for (QStringView s : f.listShown.split(u' ', Qt::SkipEmptyParts))
                shown << s.toString();
            auto* box = new controls::DBLookupComboBox(
                source, column, controls::LookupList{&dm.dataSource(f.listSource), f.listKey.toString(), shown}, &area);
            box->setObjectName(f.objectName.toString());
            // The address of the definition is kept, so the array behind fieldDefs must outlive
            // the returned BuiltFields.
            built.lookups.push_back({&f, box});
            control = box;
            break;
        }
        case FieldKind::Grid:
            control = gridOver(&dm.dataSource(f.listSource), f.objectName.toString(), &area, f.gridEditable);
            control->setFixedHeight(extraGridHeight);
            wide = true;
            break;
        case FieldKind::Button: {
            auto* button = new QPushButton(f.buttonText.toString(), &area);
            button->setObjectName(f.objectName.toString());
            // Keeps the button at the width of its text instead of stretching it over the cell.
            button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            if (!caption)
                caption = captionLabel(QString(), &area);  // level with the neighbours' edits
            built.buttons.push_back({&f, button});
            control = button;
            break;
        }
        }
        if (!f.hint.isEmpty())
            control->setToolTip(f.hint.toString());
        // This can only disable, so a key or reference locked above is never enabled again by its
        // definition.
        if (readOnly || f.disabled)
            control->setEnabled(false);
        // Read-only forms get no behaviours, while a single disabled field on an editable form is
        // still joined. This comes after the control is built, because joining looks for its type
        // and child objects.
        if (behaviours && !readOnly)
            behaviours->join(f, *control);
        if (wide)
            fields.addWide(caption, control);
        else
            fields.addCell(caption, control);
    }
    fields.finish();
    return built;
}

} // namespace orvi::forms
