#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// "Yeni Fatura Oluşturma Shiribazı" (AC_AddNewInvoice): the invoice header, posted on the way to
// the items page, where items are taken over from orders and extras through the item prompt or
// deleted. The invoice card's fields: the client and bank-account lookups behave as on the card,
// except that choosing a currency does not rewrite the amount in words here.
class NewInvoiceWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    NewInvoiceWizard(const WizardContext& context, QWidget* parent);
};

} // namespace orvi::wizards
