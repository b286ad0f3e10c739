#pragma once

#include "wizards/record_wizard_dialog.h"

#include <QDialog>

namespace orvi::wizards {

// "Sipariş ve Sipariş Ekstrasını BİRLİKTE Ekle Ya da SADECE Sipariş Ekstrası Ekle": opens the order
// or the extras item wizard, as often as the user likes; Close (or Esc) drops an item still
// pending and closes.
class InvoiceItemPrompt : public QDialog {
    Q_OBJECT
public:
    InvoiceItemPrompt(const WizardContext& context, QWidget* parent);

    void reject() override;

private:
    WizardContext context_;
};

} // namespace orvi::wizards
