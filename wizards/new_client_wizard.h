#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// "Yeni Müşteri Ekleme Sihirbazı" (AC_AddNewClient): the client's details, posted on the way to
// the contacts page, where contact persons are added through the contact wizard or deleted.
class NewClientWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    NewClientWizard(const WizardContext& context, QWidget* parent);
};

} // namespace orvi::wizards
