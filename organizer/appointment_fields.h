#pragma once
// The fields of one appointment, as the appointment wizards and the alarm dialog show them:
// "&Başlangıç Tarihi/Saati", "Bitiş T&arihi/Saati", "&Hatırlatıcı", the advance in a read-only
// edit with an up-down from 0 to 60 ("dakika önce"), "&Tanım:" and "&Görüldü".
//
// Changing the start time puts the end time 15 minutes after it; in the wizards changing the start
// date also puts the end date on it. Filling the fields from an appointment changes nothing else.

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTimeEdit;

namespace orvi::organizer {

class Appointment;
class UpDown;

class AppointmentFields : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultAdvance = 15;

    enum class EndDate { FollowsStartDate, Independent };
    AppointmentFields(EndDate endDate, QWidget* parent = nullptr);

    // Start and end, alarm switch, advance and description (the seen mark is filled apart).
    void showAppointment(const Appointment& appointment);
    void setStartEnd(const QDateTime& start, const QDateTime& end);
    QDateTime start() const;
    QDateTime end() const;
    void setAdvance(int minutes);
    // The edit's text as a number.
    int advance() const;
    // Start and end, alarm switch, advance, description and seen mark into the appointment;
    // EScheduleError when the start and end do not fit.
    void writeInto(Appointment& appointment) const;

    QDateEdit* startDate() const { return startDate_; }
    QTimeEdit* startTime() const { return startTime_; }
    QDateEdit* endDate() const { return endDate_; }
    QTimeEdit* endTime() const { return endTime_; }
    QCheckBox* alarmEnabled() const { return alarmEnabled_; }
    QLineEdit* advanceEdit() const { return advance_; }
    UpDown* advanceUpDown() const { return upDown_; }
    QLineEdit* description() const { return description_; }
    QCheckBox* alarmSeen() const { return alarmSeen_; }
    // Room for controls of the form under the fields (the wizards' person and delete box).
    QGridLayout* grid() const { return grid_; }

private:
    QDateEdit* startDate_;
    QTimeEdit* startTime_;
    QDateEdit* endDate_;
    QTimeEdit* endTime_;
    QCheckBox* alarmEnabled_;
    QLineEdit* advance_;
    UpDown* upDown_;
    QLineEdit* description_;
    QCheckBox* alarmSeen_;
    QGridLayout* grid_;
};

} // namespace orvi::organizer
