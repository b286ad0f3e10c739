#pragma once

// The record wizards the add-record actions of the main window open, found by the action's
// object name. A wizard module registers itself here; an add action whose wizard is not
// registered brings its card forward and starts the insert, and the user completes the record
// on the card and posts it with the navigator.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvi::forms {

// Shows the wizard modally over `owner`; it posts or cancels the record it fills and frees itself.
using RecordWizard = std::function<void(QWidget* owner)>;

void registerRecordWizard(const QString& action, RecordWizard wizard);
// Null when no wizard is registered for the action.
const RecordWizard* recordWizard(const QString& action);
// The actions that have a wizard, in name order.
QStringList registeredRecordWizards();

} // namespace orvi::forms
