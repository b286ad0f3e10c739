#pragma once
// What the feature modules, the record wizards and the lookup guards see of the main window:
// its actions by name, its pages, the field behaviours of its cards and the window that owns
// their messages. The main window is the one implementation; nothing below it knows its class.

#include "store/data_module_ports.h"

#include <QStringView>
#include <functional>

class QAction;
class QWidget;

namespace orvi::forms {

class FieldBehaviours;

class WindowHost : public store::MainWindowPort {
public:
    // The action itself (to follow its enabled state); null when the window has none of that name.
    virtual QAction* findAction(const QString& action) = 0;
    // Owner of the messages and dialogs the modules show.
    virtual QWidget* window() = 0;
    // True while a page control is changing its page: the focus that leaves a control then is
    // no answer to that control.
    virtual bool pageChanging() const = 0;

    // The action of this name (action_catalog.h) runs `handler` from now on.
    virtual void routeAction(const QString& action, std::function<void()> handler) = 0;
    // The page of a card (TabSheet...) for the module that fills it; null for an unknown card.
    virtual QWidget* cardPage(QStringView card) = 0;
    // `step` runs when the window is shown for the first time, after its own first-show steps.
    virtual void whenFirstShown(std::function<void()> step) = 0;
    // The window's file-open dialog (JvOpenDialogMainBrowse): the chosen file's path, "" when
    // the user cancels.
    virtual QString chooseFile() = 0;
    // Where modules register what their fields do; the cards and the wizard pages join it.
    virtual FieldBehaviours& fieldBehaviours() = 0;
    // Whether the card (TabSheet...) is the one in view: its main tab and itself current.
    virtual bool cardInView(QStringView card) const = 0;
};

} // namespace orvi::forms
