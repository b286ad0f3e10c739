/*
 * Builds the three-page wizard for one of three schedules and guards the step from the fields page
 * to the last page. The schedule only chooses the object name and caption; the pages and controls
 * are the same for each. The opener supplies the texts afterwards through setTexts and the
 * missing-person message, and reads the result from the controls. The page's exit handler leads to
 * fieldsPageLeft, which decides whether the user may go on.
 */
#include "organizer/appointment_wizard.h"

#include "controls/dialogs.h"
#include "organizer/appointment_fields.h"
#include "organizer/person_lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvi::organizer {

namespace {

struct WizardForm {
    const char* objectName;
    QString caption;
};

WizardForm formOf(Schedule schedule)
{
    switch (schedule) {
    case Schedule::Translators:
        return {"TfrmAddEditApptForTranslatorWizard", QStringLiteral("Tercüman Randevusu Ekle, Değiştir ya da Sil!...")};
    case Schedule::Personnel:
        return {"TfrmAddEditApptWizardForPersonnel", QStringLiteral("Personel Randevusu Ekle, Değiştir ya da Sil!...")};
    case Schedule::Anniversaries: break;
    }
    // Anniversaries leave the switch by break and are answered here, so the function returns a
    // form for a value outside the three cases too.
    return {"TfrmAddEditApptWizardForAnniversaries", QStringLiteral("Yıldönümü Ekle, Değiştir ya da Sil!...")};
}

const QString fillThisIn = QStringLiteral("Lütfen bu alanı doldurunuz!...");

} // namespace

// The base class needs the name and the caption before any member exists, so both come from the
// free function formOf, called once for each.
AppointmentWizard::AppointmentWizard(Schedule schedule, QWidget* parent)
    : WizardDialog(QString::fromLatin1(formOf(schedule).objectName), formOf(schedule).caption,
                   QStringLiteral("JvWizardAddEditAppt"), parent)
{
    resize(620, 420);
    controls::Wizard& w = wizard();
    welcomePage_ = w.addWelcomePage(QStringLiteral("JvWizardAddEditApptWelcomeORVI"), QStringLiteral("Hoş Geldiniz!"));
    fieldsPage_ = w.addInteriorPage(QStringLiteral("JvWizardInteriorPageAddEditDeleteAppt"),
                                    QStringLiteral("Randevu/Hatırlatıcı"));
    lastPage_ = w.addWelcomePage(QStringLiteral("JvWizardWelcomePageSon"), QStringLiteral("İşlem"),
                                 QStringLiteral("Tamam!..."));

    auto* layout = new QVBoxLayout(fieldsPage_->content());
    fields_ = new AppointmentFields(AppointmentFields::EndDate::FollowsStartDate, fieldsPage_->content());
    layout->addWidget(fields_);
    // The person row and the delete box are children of the fields widget and sit in its own grid,
    // which keeps them aligned with the appointment's fields.
    personLabel_ = new QLabel(fields_);
    personLabel_->setObjectName(QStringLiteral("LabelName"));
    person_ = new PersonLookup(fields_);
    personLabel_->setBuddy(person_);
    delete_ = new QCheckBox(QStringLiteral("Bu randevuyu sil!..."), fields_);
    delete_->setObjectName(QStringLiteral("CheckBoxDelete"));
    fields_->grid()->addWidget(personLabel_, 4, 0);
    fields_->grid()->addWidget(person_, 4, 1);
    fields_->grid()->addWidget(delete_, 5, 1);
    layout->addStretch(1);

    fieldsPage_->setExitHandler([this](controls::WizardPage* to) { return fieldsPageLeft(to); });
}

void AppointmentWizard::setTexts(const QString& welcomeSubtitle, const QString& fieldsSubtitle,
                                 const QString& personLabel, const QString& lookupHint)
{
    welcomePage_->setSubtitle(welcomeSubtitle);
    fieldsPage_->setSubtitle(fieldsSubtitle);
    personLabel_->setText(personLabel);
    person_->setToolTip(lookupHint);
}

bool AppointmentWizard::fieldsPageLeft(controls::WizardPage* toPage)
{
    // Only the way to the last page is checked. Going back to the welcome page is allowed with the
    // fields still empty.
    if (toPage != lastPage_)
        return true;
    if (fields_->description()->text().isEmpty()) {
        warn(fillThisIn, MessageIcon::Warning, this);
        fields_->description()->setFocus();
        return false;
    }
    // Key 0 stands for no person chosen. The step is refused even when no message was set; then
    // only the focus moves to the lookup.
    if (person_->key() == 0) {
        if (!missingPerson_.isEmpty())
            warn(missingPerson_, MessageIcon::Warning, this);
        person_->setFocus();
        return false;
    }
    return true;
}

} // namespace orvi::organizer
