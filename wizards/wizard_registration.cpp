/*
 * Ties action names to dialogs by handing the forms code one callback per record wizard, which
 * takes an owner widget and shows the wizard. No wizard is built during registration; that happens
 * when a callback runs.
 */
#include "wizards/wizard_registration.h"

#include "forms/record_wizards.h"
#include "wizards/invoice_item_prompt.h"
#include "wizards/invoice_parameter_wizard.h"
#include "wizards/new_client_wizard.h"
#include "wizards/new_invoice_wizard.h"
#include "wizards/new_order_wizard.h"
#include "wizards/new_translator_wizard.h"
#include "wizards/single_page_wizards.h"

namespace orvi::wizards {
namespace {

template <class Wizard>
void add(const QString& action, const WizardContext& context)
{
    // The context is captured by copy, so the callback does not depend on the caller's reference
    // staying valid.
    forms::registerRecordWizard(action, [context](QWidget* owner) { showRecordWizard<Wizard>(context, owner); });
}

} // namespace

void registerRecordWizards(const WizardContext& context)
{
    add<NewClientWizard>(QStringLiteral("AC_AddNewClient"), context);
    add<NewTranslatorWizard>(QStringLiteral("AC_AddNewTranslator"), context);
    add<NewOrderWizard>(QStringLiteral("AC_AddNewOrder"), context);
    add<NewInvoiceWizard>(QStringLiteral("AC_AddNewInvoice"), context);
    add<InvoiceItemPrompt>(QStringLiteral("AC_AddInvoiceItemsToInvoice"), context);
    // Each callback keeps a reference to the definition the span points at, so that storage must
    // outlive the registered callbacks.
    for (const SinglePageWizardDef& def : singlePageWizards())
        forms::registerRecordWizard(def.action.toString(), [&def, context](QWidget* owner) {
            SinglePageWizard wizard(def, context, owner);
            execDialog(wizard);
        });
    for (const InvoiceParameterWizardDef& def : invoiceParameterWizards())
        forms::registerRecordWizard(def.action.toString(), [&def, context](QWidget* owner) {
            // A new wizard is built on each run and destroyed once execDialog returns.
            InvoiceParameterWizard wizard(def, context, owner);
            execDialog(wizard);
        });
}

} // namespace orvi::wizards
