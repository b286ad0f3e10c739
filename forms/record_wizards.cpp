/*
 * Keeps the wizards in one ordered map keyed by action name; registering an empty function removes
 * the entry, and registering again replaces it.
 */
#include "forms/record_wizards.h"

#include <map>

namespace orvi::forms {
namespace {

std::map<QString, RecordWizard>& wizards()
{
    // Built on first use, so a module may register even during static initialization.
    static std::map<QString, RecordWizard> registered;
    return registered;
}

} // namespace

void registerRecordWizard(const QString& action, RecordWizard wizard)
{
    if (wizard)
        wizards()[action] = std::move(wizard);
    else
        wizards().erase(action);
}

const RecordWizard* recordWizard(const QString& action)
{
    // The pointer returned leads into the map and stays valid until this action's entry is
    // removed, whatever happens to others.
    const auto found = wizards().find(action);
    return found == wizards().end() ? nullptr : &found->second;
}

QStringList registeredRecordWizards()
{
    QStringList actions;
    for (const auto& [action, wizard] : wizards())
        actions << action;
    return actions;
}

} // namespace orvi::forms
