#pragma once
// The alarm dialog (TfrmAlarmWindow, caption "Alarm", then the schedule's name): the due
// appointment's start and end, "&Hatırlatıcı", the advance, "&Tanım:" and "&Görüldü".
//
// "Tamam" writes the fields into the appointment inside one update bracket, which posts it; the
// seen mark goes with it. "İptal" (or Esc) changes nothing, except that an anniversary, which the
// dialog shows on its stored date, is put back on its day of this year. Either way the organizer
// busy flag is cleared.

#include <QDialog>

namespace orvi::organizer {

class Appointment;
class AppointmentFields;
class OrganizerBusy;

class TfrmAlarmWindow : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmWindow(OrganizerBusy& busy, QWidget* parent = nullptr);

    // Fills the fields from the appointment and keeps it until the dialog closes.
    void setAppointment(Appointment* appointment);
    Appointment* appointment() const { return appointment_; }
    AppointmentFields& fields() const { return *fields_; }

    // What closing does, for the result the dialog closed with (QDialog::Accepted for "Tamam").
    void closeWith(int result);

private:
    OrganizerBusy& busy_;
    AppointmentFields* fields_;
    Appointment* appointment_ = nullptr;
};

} // namespace orvi::organizer
