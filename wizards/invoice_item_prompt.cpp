/*
 * Shows a small dialog with two buttons that each run an item wizard, for orders or for extras,
 * and a third that closes it. The wizards work on the same invoice items dataset as this dialog,
 * so an item may still be pending in it when the user closes.
 */
#include "wizards/invoice_item_prompt.h"

#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "data/dataset.h"
#include "store/data_module.h"
#include "wizards/invoice_item_wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::wizards {

InvoiceItemPrompt::InvoiceItemPrompt(const WizardContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("frmPromptForAddingOrdersandOrderItems"));
    setWindowTitle(QStringLiteral("Sipariş ve Sipariş Ekstrasını BİRLİKTE Ekle Ya da SADECE Sipariş Ekstrası Ekle"));
    resize(544, 152);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Lütfen Eklemek İstediğiniz Tüm Sipariş ve/veya Sipariş Ekstralarını Ekleyiniz!..."),
                   this));
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // In a QDialog push buttons are auto-default, and Enter would press one of them; here a
        // button has to be chosen deliberately.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* orders = addButton(QStringLiteral("btnAddOrders"), QStringLiteral("Faturaya S&ipariş Ekle"));
    QPushButton* extras = addButton(QStringLiteral("btnAddOrderExtras"), QStringLiteral("Faturaya Sipariş E&kstrası Ekle"));
    QPushButton* close = addButton(QStringLiteral("btnClose"), QStringLiteral("C&lose"));
    layout->addLayout(buttons);

    // Each click builds a fresh wizard, so its lists are read again and it starts on its welcome
    // page. It lives on the stack until execDialog returns. The slots copy this lambda, because
    // the local one is gone once the constructor ends.
    const auto open = [this](InvoiceItemWizard::Source source) {
        InvoiceItemWizard wizard(source, context_, this);
        execDialog(wizard);
    };
    connect(orders, &QPushButton::clicked, this, guarded([open] { open(InvoiceItemWizard::Source::Order); }));
    connect(extras, &QPushButton::clicked, this, guarded([open] { open(InvoiceItemWizard::Source::Extra); }));
    connect(close, &QPushButton::clicked, this, &InvoiceItemPrompt::reject);
}

// The close button and Esc both end up here, so the pending item is dropped whichever way is used.
// Items already posted are not in editing and stay.
void InvoiceItemPrompt::reject()
{
    data::Dataset& items = context_.dm.dataset(u"IBDataSetInvoiceItemsSlave");
    if (items.isEditing())
        items.cancel();
    QDialog::reject();
}

} // namespace orvi::wizards
