/*
 * Switches the main window's administration page on or off in one call. The widgets are found by
 * object name each time, so renaming the page control or that page turns the call into a no-op.
 */
#include "admin/administration_tab.h"

#include <QTabWidget>

namespace orvi::admin {

void showAdministrationTab(QWidget* mainWindow, bool administratorMode)
{
    if (!mainWindow)
        return;
    auto* pages = mainWindow->findChild<QTabWidget*>(QStringLiteral("JvPageControlMain"));
    auto* admin = mainWindow->findChild<QWidget*>(QStringLiteral("TabSheetMainAdmin"));
    if (!pages || !admin)
        return;
    // The index is -1 when the widget found is not a page of this tab control.
    const int index = pages->indexOf(admin);
    if (index < 0)
        return;
    admin->setEnabled(administratorMode);
    admin->setFocusPolicy(administratorMode ? Qt::TabFocus : Qt::NoFocus);
    pages->setTabEnabled(index, administratorMode);
    pages->setTabVisible(index, administratorMode);
    if (administratorMode)
        return;
    if (auto* welcome = mainWindow->findChild<QWidget*>(QStringLiteral("TabSheetMainWelcome"))) {
        pages->setCurrentWidget(welcome);
        if (mainWindow->isVisible())
            welcome->setFocus();
    }
}

} // namespace orvi::admin
