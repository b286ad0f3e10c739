#pragma once

// Builds the content of one card of the main window from its description: the card's grid over
// its data source and, below it, every field of the card with its caption above it.

#include "shell/card_catalog.h"

#include <QString>
#include <vector>

class QPushButton;
class QWidget;

namespace orvi::controls {
class DBGrid;
class DBLookupComboBox;
} // namespace orvi::controls
namespace orvi::store { class TORVI_DM; }

namespace orvi::shell {

struct BuiltLookup {
    const CardField* field;
    controls::DBLookupComboBox* box;
};

struct BuiltButton {
    const CardField* field;
    QPushButton* button;
};

struct BuiltCard {
    controls::DBGrid* grid = nullptr;   // the card's own grid; null for a card without a data source
    std::vector<BuiltLookup> lookups;   // in the order they stand on the card
    std::vector<BuiltButton> buttons;   // for the window to join to its actions and handlers
};

// Fills the card's page (its tab page, without a layout yet). Controls per field:
//   - Edit: a date edit for date, time and timestamp columns, a number edit for numbers, a text
//     edit otherwise, named DBEdit<COLUMN>;
//   - Memo: DBMemo<COLUMN>; Check: DBCheckBox<COLUMN> carrying the caption itself;
//   - Lookup: a lookup combo box under the field's own object name, listing its list source;
//   - Grid: a further grid under its own object name with its caption above it;
//   - Button: a push button under its own object name; the window gives it its work.
// Identifiers and reference numbers are shown disabled, and so is every field of a read-only card.
// Controls are made in the order of the fields, which is also the order in which lookups keep
// their lists positioned when the card's dataset moves.
BuiltCard buildCard(const CardDef& card, store::TORVI_DM& dm, QWidget& page);

// The object name of a card's own grid: DBGrid followed by the card's name without "TabSheet".
QString cardGridName(const CardDef& card);

} // namespace orvi::shell
