#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// Registers every record wizard with the main window's add-record actions (record_wizards.h).
void registerRecordWizards(const WizardContext& context);

} // namespace orvi::wizards
