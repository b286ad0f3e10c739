/*
 * Asks which kind of anniversary to add and passes the answer to a callback given at construction.
 * The radio buttons hold the only state: choice() reads them when "Tamam" is clicked, and showing
 * the dialog sets them back to the client option.
 */
#include "organizer/anniversary_type_prompt.h"

#include "controls/enter_moves_focus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvi::organizer {

AnniversaryTypePrompt::AnniversaryTypePrompt(std::function<void(AnniversarySource)> chosen, QWidget* parent)
    : QDialog(parent), chosen_(std::move(chosen))
{
    setObjectName(QStringLiteral("TfrmPromptForAddingAnniversary"));
    setWindowTitle(QStringLiteral("Yıldönümü Ekle"));
    auto* group = new QGroupBox(QStringLiteral("Lütfen Yıldönümü Tipini Seçiniz"), this);
    group->setObjectName(QStringLiteral("RadioGroupAnniversaryType"));
    auto* choices = new QVBoxLayout(group);
    // The buttons share the group box as parent, which makes them mutually exclusive in Qt, so
    // checking one unchecks the others.
    const auto radio = [&](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, group);
        r->setObjectName(QString::fromLatin1(name));
        choices->addWidget(r);
        return r;
    };
    client_ = radio("RadioButtonClientAnniversary", QStringLiteral("Müşteri yıldönümü"));
    contact_ = radio("RadioButtonContactBirthday", QStringLiteral("Müşteri temas kişisi doğum günü"));
    translator_ = radio("RadioButtonTranslatorBirthday", QStringLiteral("Tercüman doğum günü"));
    client_->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // The click hands over the choice without calling accept(), so closing the dialog is left to
    // the callback. With an empty callback the click passes nothing on.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (chosen_)
            chosen_(choice());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    controls::installEnterMovesFocus(this);
}

AnniversarySource AnniversaryTypePrompt::choice() const
{
    if (contact_->isChecked())
        return AnniversarySource::ContactPerson;
    if (translator_->isChecked())
        return AnniversarySource::Translator;
    // The client option is also the answer if no button is checked.
    return AnniversarySource::Client;
}

void AnniversaryTypePrompt::showEvent(QShowEvent* event)
{
    // A dialog object that is shown again would otherwise still carry the last choice; the
    // exclusive group clears the other buttons.
    client_->setChecked(true);
    QDialog::showEvent(event);
}

} // namespace orvi::organizer
