#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// The wizards that take an order ("Siparişleri Faturaya Ekle") or an extra cost of an order
// ("Sipariş Ekstralarını Faturaya Ekle") over as an item of the current invoice: the user picks
// the order (and the extra), a new item is filled from it, and the user adds the code, description
// and tax. Leaving the tax controls computes and posts the item as on the items card. Finish
// posts nothing; Cancel drops the pending item.
class InvoiceItemWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    enum class Source { Order, Extra };
    InvoiceItemWizard(Source source, const WizardContext& context, QWidget* parent);

private:
    void buildOrderPages();
    void buildExtraPages();
    controls::WizardPage* addItemPage(const QString& objectName, const QString& title, const QString& subtitle);
    // The chosen order or extra is on an invoice already: true when the user adds it anyway.
    bool acceptDuplicate(const QString& itemColumn, const QVariant& key, const QString& question);
    void startItem();
    void cancelPendingItem();

    Source source_;
    controls::WizardPage* welcome_ = nullptr;
};

} // namespace orvi::wizards
