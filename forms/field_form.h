#pragma once

// The data-aware fields of a card or of a wizard page, laid out from their descriptions: rows of
// three cells with the caption above each control; memos and grids take a whole row.

#include "forms/card_catalog.h"

#include <span>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QString;
class QWidget;

namespace orvi::controls {
class DBGrid;
class DBLookupComboBox;
}
namespace orvi::data {
class DataSource;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::forms {

class FieldBehaviours;

struct BuiltLookup {
    const CardField* field;
    controls::DBLookupComboBox* box;
};

struct BuiltButton {
    const CardField* field;
    QPushButton* button;
};

struct BuiltFields {
    std::vector<BuiltLookup> lookups;   // in the order they stand
    std::vector<BuiltButton> buttons;   // for the owner to give their work
};

// Fills `area` (a widget without a layout yet) with the fields over `source` (not null). Controls
// per field:
//   - Edit: a date edit for date, time and timestamp columns, a number edit for numbers, a text
//     edit otherwise, named DBEdit<COLUMN>;
//   - Memo: DBMemo<COLUMN>; Check: DBCheckBox<COLUMN> carrying the caption itself;
//   - Lookup: a lookup combo box under the field's own object name, listing its list source;
//   - Grid: a further grid under its own object name with its caption above it (edited in
//     place when the field says so);
//   - Button: a push button under its own object name.
// Identifiers and reference numbers are shown disabled, and so is every field when `readOnly`.
// Controls are made in the order of the fields, which is also the order in which lookups keep
// their lists positioned when the dataset moves. Each control whose field names a behaviour is
// joined to it through `behaviours` (not when `readOnly`: display-only fields do nothing).
BuiltFields buildFields(std::span<const CardField> fields, data::DataSource* source, store::TORVI_DM& dm,
                        QWidget& area, bool readOnly = false, FieldBehaviours* behaviours = nullptr);

// The same fields in a scroll area made under `parent`: a long form scrolls rather than stretching
// its window.
struct ScrolledFields {
    QScrollArea* scroll;
    BuiltFields built;
};
ScrolledFields buildScrolledFields(std::span<const CardField> fields, data::DataSource* source, store::TORVI_DM& dm,
                                   QWidget* parent, bool readOnly = false, FieldBehaviours* behaviours = nullptr);

// The button runs the action and is enabled with it; without an action it stays disabled.
void joinButtonToAction(QPushButton& button, QAction* action);

// A grid over the data source, under the object name; read-only, or edited in place when
// `editable`: every cell but the identifiers and the numbers of other tables' rows, a lookup as a
// drop-down list, unless the lookup shows the master row the list belongs to.
controls::DBGrid* gridOver(data::DataSource* source, const QString& objectName, QWidget* parent,
                           bool editable = false);
// The caption of a field, on one line.
QLabel* captionLabel(const QString& text, QWidget* parent);

} // namespace orvi::forms
