/*
 * Builds a modal-style question from a text, a check box and two buttons, and stores the check box
 * when it closes. Both buttons go through QDialog's accept and reject, which end in done, so that
 * override is the one place that writes the setting. The stored value is not read here: the box
 * starts unticked each time.
 */
#include "invoicing/invoice_setting_question_dialog.h"

#include "controls/enter_moves_focus.h"
#include "settings/settings_file.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::invoicing {

InvoiceSettingQuestionDialog::InvoiceSettingQuestionDialog(settings::SettingsFile& settings, QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmInvoiceSettingQuestionDialog"));
    setWindowTitle(QStringLiteral("Dikkat"));

    auto* text = new QLabel(QStringLiteral(
        "Bu uygulamayı ilk defa çalıştırıyorsunuz!...\n\n"
        "Dolayısıyla:\n"
        "Firebird sunucusunu ilgili makineye kurduğunuzdan;\n"
        "Eğer bu uygulama ile fatura kesecekseniz taranan fatura görüntüsünün hazır olduğundan;\n"
        "Emin misiniz?\n\n"
        "Daha sonra menülerden \"Yönetim -> Fatura tasarımla\" seçeneğini seçerek tekrar bu diyaloğa "
        "ulaşabilirsiniz!...\n"), this);
    text->setObjectName(QStringLiteral("LabelQuestion"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    dontShowAgain_ = new QCheckBox(QStringLiteral("Bu diyaloğu bir daha gösterme!..."), this);
    dontShowAgain_->setObjectName(QStringLiteral("CheckBoxDontShowAgain"));

    auto* yes = new QPushButton(QStringLiteral("Evet"), this);
    yes->setObjectName(QStringLiteral("BtnEvet"));
    auto* no = new QPushButton(QStringLiteral("Hayır"), this);
    no->setObjectName(QStringLiteral("BtnHayir"));
    // Push buttons in a QDialog are auto-default, so Enter would press one of them even from the
    // check box. Switching that off leaves Enter to the focus handling installed below.
    for (QPushButton* button : {yes, no})
        button->setAutoDefault(false);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor gives extra height to the text, keeping the check box and buttons at the
    // bottom.
    layout->addWidget(text, 1);
    layout->addWidget(dontShowAgain_);
    layout->addLayout(buttons);

    controls::installEnterMovesFocus(this);
    resize(487, 272);
}

// The setting is written before the base class hides the dialog and emits its finished signals, so
// whoever reacts to them finds the new value. An unticked box writes "0" over an earlier "1".
void InvoiceSettingQuestionDialog::done(int result)
{
    settings_.setValue(settings::DontShowInvoiceDialog,
                       dontShowAgain_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}

} // namespace orvi::invoicing
