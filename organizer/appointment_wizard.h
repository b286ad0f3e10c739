#pragma once
// The appointment wizards: TfrmAddEditApptForTranslatorWizard, TfrmAddEditApptWizardForPersonnel
// and TfrmAddEditApptWizardForAnniversaries. A welcome page, the page with the appointment's fields,
// its person and "Bu randevuyu sil!...", and the last page "İşlem" / "Tamam!...". Finish closes
// the dialog as accepted, Cancel as rejected; what that means for the appointment is decided by
// the one who opened it (appointment_editing.h).
//
// The fields page lets the user on to the last page only with a description ("Lütfen bu alanı
// doldurunuz!...") and a person (the person message given by the opener).

#include "controls/wizard.h"
#include "organizer/schedule_names.h"

class QCheckBox;
class QLabel;

namespace orvi::organizer {

class AppointmentFields;
class PersonLookup;

class AppointmentWizard : public controls::WizardDialog {
    Q_OBJECT
public:
    AppointmentWizard(Schedule schedule, QWidget* parent = nullptr);

    // The texts each opening sets: the two subtitles, the person's label and the lookup's hint.
    void setTexts(const QString& welcomeSubtitle, const QString& fieldsSubtitle, const QString& personLabel,
                  const QString& lookupHint);
    // Shown when the fields page is left without a person; "" shows nothing.
    void setMissingPersonMessage(const QString& message) { missingPerson_ = message; }

    AppointmentFields& fields() const { return *fields_; }
    PersonLookup& person() const { return *person_; }
    QLabel& personLabel() const { return *personLabel_; }
    QCheckBox& deleteBox() const { return *delete_; }
    controls::WizardPage* fieldsPage() const { return fieldsPage_; }
    controls::WizardPage* lastPage() const { return lastPage_; }

    static inline const QString addingCaption = QStringLiteral("Randevu/Hatırlatıcı ekle");
    static inline const QString editingCaption = QStringLiteral("Randevuyu/Hatırlatıcıyı düzenle");

private:
    bool fieldsPageLeft(controls::WizardPage* toPage);

    AppointmentFields* fields_;
    PersonLookup* person_;
    QLabel* personLabel_;
    QCheckBox* delete_;
    controls::WizardPage* welcomePage_;
    controls::WizardPage* fieldsPage_;
    controls::WizardPage* lastPage_;
    QString missingPerson_;
};

} // namespace orvi::organizer
