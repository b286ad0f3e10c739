/*
 * Turns one SinglePageWizardDef into a welcome page, a data page and a closing page, with its
 * dataset posted on Finish and dropped on Cancel.
 */
#include "wizards/single_page_wizard.h"

namespace orvi::wizards {

SinglePageWizard::SinglePageWizard(const SinglePageWizardDef& def, const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, def.objectName.toString(), def.caption.toString(), def.wizardName.toString(),
                         parent)
{
    addWelcomePage(def.welcomePage.toString(), def.welcomeTitle.toString(), def.welcomeSubtitle.toString());
    controls::WizardPage* dataPage = addDataPage(def.dataPage.toString(), def.dataTitle.toString(),
                                                 def.dataSubtitle.toString(), def.fields, def.dataSource);
    // Without this, moving to the closing page leaves the record pending until Finish.
    if (def.postOnNext)
        postWhenMovingOn(dataPage, def.dataset);
    addClosingPage(def.closingPage.toString());
    setFinishPosts({def.dataset}, def.closeWhenFinishFails);
    // An empty text must become an empty list, otherwise Cancel would show a blank message.
    setCancelDrops({def.dataset},
                   def.cancelMessage.isEmpty() ? QStringList() : QStringList{def.cancelMessage.toString()});
}

} // namespace orvi::wizards
