#pragma once

// Builds the content of one card of the main window from its description: the card's grid over
// its data source and, below it, every field of the card with its caption above it.

#include "forms/card_catalog.h"
#include "forms/field_form.h"

#include <QString>
#include <vector>

class QWidget;

namespace orvi::forms {

struct BuiltCard {
    controls::DBGrid* grid = nullptr;   // the card's own grid; null for a card without a data source
    std::vector<BuiltLookup> lookups;   // in the order they stand on the card
    std::vector<BuiltButton> buttons;   // for the window to join to its actions and handlers
};

// Fills the card's page (its tab page, without a layout yet): the card's grid over its data
// source and below it the card's fields (field_form.h), all disabled on a read-only card. A card
// without a data source is a row of grids, each under its caption. Fields naming a behaviour are
// joined to it through `behaviours`.
BuiltCard buildCard(const CardDef& card, store::TORVI_DM& dm, QWidget& page, FieldBehaviours& behaviours);

// The object name of a card's own grid: DBGrid followed by the card's name without "TabSheet".
QString cardGridName(const CardDef& card);

} // namespace orvi::forms
