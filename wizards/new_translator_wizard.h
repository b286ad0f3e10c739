#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// "Yeni Tercüman Ekleme Sihirbazı" (AC_AddNewTranslator): the translator's details, posted on the
// way to the notaries page; then the notaries he is sworn at and the language pairs he works in,
// each added through its own wizard. Finish closes also when its posts fail.
class NewTranslatorWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    NewTranslatorWizard(const WizardContext& context, QWidget* parent);
};

} // namespace orvi::wizards
