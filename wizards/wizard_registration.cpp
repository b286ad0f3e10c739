#include "wizards/wizard_registration.h"

#include "shell/record_wizards.h"
#include "wizards/new_client_wizard.h"
#include "wizards/new_translator_wizard.h"
#include "wizards/single_page_wizards.h"

namespace orvi::wizards {

void registerRecordWizards(const WizardContext& context)
{
    shell::registerRecordWizard(QStringLiteral("AC_AddNewClient"),
                                [context](QWidget* owner) { showRecordWizard<NewClientWizard>(context, owner); });
    shell::registerRecordWizard(QStringLiteral("AC_AddNewTranslator"),
                                [context](QWidget* owner) { showRecordWizard<NewTranslatorWizard>(context, owner); });
    for (const SinglePageWizardDef& def : singlePageWizards())
        shell::registerRecordWizard(def.action.toString(), [&def, context](QWidget* owner) {
            SinglePageWizard wizard(def, context, owner);
            execDialog(wizard);
        });
}

} // namespace orvi::wizards
