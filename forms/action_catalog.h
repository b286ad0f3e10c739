#pragma once

// The main window's actions described as data, in menu order: the menus holding each entry, its
// object name (AC_...), caption, shortcut and hint. The main window makes its action list and its
// menus from this table; what an action does is routed to it by name (window_host.h), by the
// window itself or by the module that owns the behaviour.
//
// Menu titles and captions carry their Alt mnemonic as "&" before the letter (an ASCII letter,
// one of its own among the entries of the same menu; the menu bar's shares the Alt letters with
// the main tabs, card_catalog.h). Without the "&" they read as described.

#include <QStringView>
#include <array>
#include <span>

namespace orvi::forms {

struct ActionDef {
    // Titles of the menus holding the entry, outermost first; unused places stay empty. An
    // action without a menu is run from buttons or by name.
    std::array<QStringView, 3> menu;
    QStringView name;
    QStringView caption;
    QStringView shortcut;   // in the portable form of QKeySequence ("F1"); "" for none
    // "<tool tip>|<status tip>"; "" for none. The window adds the shortcut to the tool tip.
    QStringView hint;
};

std::span<const ActionDef> actionCatalog();
// Null when no action has this name.
const ActionDef* findActionDef(QStringView name);

} // namespace orvi::forms
