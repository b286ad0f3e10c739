#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// The short wizards for the invoices' reference rows (tax rate, currency, bank account). Unlike
// the other record wizards they start their row themselves: entering the data page from the
// welcome page inserts it, going back to the welcome page drops it. Finish posts it when it holds
// changes; Cancel drops it without a message.
struct InvoiceParameterWizardDef {
    QStringView action;
    QStringView objectName;
    QStringView caption;
    QStringView wizardName;
    QStringView welcomePage;
    QStringView welcomeTitle;
    QStringView welcomeSubtitle;
    QStringView dataPage;
    QStringView dataTitle;
    QStringView dataSubtitle;
    QStringView lastPage;
    QStringView lastSubtitle;          // the last page's title is "İşlem"
    std::span<const forms::CardField> fields;
    QStringView dataSource;
    QStringView dataset;
    bool postWhenMovingToLast = false;    // leaving the data page for the last page posts the row
    bool postWhenBackFromLast = false;    // coming back from the last page posts the row
    bool englishButtons = false;          // the button bar in English
};

class InvoiceParameterWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    InvoiceParameterWizard(const InvoiceParameterWizardDef& def, const WizardContext& context, QWidget* parent);
};

// The tax-rate, currency and bank-account wizards.
std::span<const InvoiceParameterWizardDef> invoiceParameterWizards();

} // namespace orvi::wizards
