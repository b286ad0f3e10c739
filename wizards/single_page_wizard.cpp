#include "wizards/single_page_wizard.h"

namespace orvi::wizards {

SinglePageWizard::SinglePageWizard(const SinglePageWizardDef& def, const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, def.objectName.toString(), def.caption.toString(), def.wizardName.toString(),
                         parent)
{
    addWelcomePage(def.welcomePage.toString(), def.welcomeTitle.toString(), def.welcomeSubtitle.toString());
    addDataPage(def.dataPage.toString(), def.dataTitle.toString(), def.dataSubtitle.toString(), def.fields,
                def.dataSource);
    addClosingPage(def.closingPage.toString());
    setFinishPosts({def.dataset}, def.closeWhenFinishFails);
    setCancelDrops({def.dataset}, {def.cancelMessage.toString()});
}

} // namespace orvi::wizards
