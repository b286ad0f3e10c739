#pragma once

class QWidget;

namespace orvi::admin {

// The administration tab of the main window follows administrator mode: shown, enabled and in
// the tab order while the mode is on; otherwise disabled, out of the tab order and hidden, with
// the welcome tab brought forward (and focused when the window is visible). Looks the page
// control (JvPageControlMain) and its tabs (TabSheetMainAdmin, TabSheetMainWelcome) up under
// the given window; does nothing when they are not there.
void showAdministrationTab(QWidget* mainWindow, bool administratorMode);

} // namespace orvi::admin
