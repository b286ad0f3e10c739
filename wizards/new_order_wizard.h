#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// "Yeni Sipariş Ekleme Sihirbazı" (AC_AddNewOrder): the order, posted on the way to its files;
// then its files, translators, notaries and extra costs, each added through its own wizard.
// Leaving the page count computes the order total. Finish closes also when its posts fail;
// Cancel shows no message.
class NewOrderWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    NewOrderWizard(const WizardContext& context, QWidget* parent);
};

} // namespace orvi::wizards
