#pragma once

// What a lookup does when its list is empty: it runs the action that adds a row to that list
// (at once, after a warning, or when the user says Yes to a question). The guard runs when the
// list is dropped down (a click) and when the lookup is entered from the keyboard; coming back
// to it from a dialog or a popup is no new entry. The main window and the record wizards guard
// their lookups with it; the actions are the main window's.

#include "forms/card_catalog.h"

#include <QHash>
#include <QObject>

class QWidget;

namespace orvi::controls {
class DBLookupComboBox;
}
namespace orvi::store {
class MainWindowPort;
class TORVI_DM;
} // namespace orvi::store

namespace orvi::forms {

class LookupGuards : public QObject {
    Q_OBJECT
public:
    // `owner` owns the warnings and questions; `actions` runs the add actions by name.
    LookupGuards(store::TORVI_DM& dm, store::MainWindowPort& actions, QWidget& owner);

    // Guards the lookup (a guard of kind None is ignored). The guard must outlive the lookup.
    void watch(controls::DBLookupComboBox& box, const LookupGuard& guard);
    // Runs the guard now when its list dataset is open and empty; a guard running already (its
    // action may move the focus) starts no second one.
    void run(const LookupGuard& guard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::TORVI_DM& dm_;
    store::MainWindowPort& actions_;
    QWidget& owner_;
    QHash<QObject*, const LookupGuard*> guarded_;
    bool running_ = false;
};

} // namespace orvi::forms
