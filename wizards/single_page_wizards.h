#pragma once

#include "wizards/single_page_wizard.h"

#include <span>

namespace orvi::wizards {

// Every one-page record wizard of the program.
std::span<const SinglePageWizardDef> singlePageWizards();

} // namespace orvi::wizards
