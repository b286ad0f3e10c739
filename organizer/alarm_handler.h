#pragma once
// The program's alarm handler: what happens when the alarm component raises an appointment.
//
// The schedules' date picker goes to the appointment's start date (a yearly anniversary's: that of
// its occurrence nearest today). When the appointment is due
// (now is after its start less the advance), its alarm is on and not seen, its schedule comes
// into view on its date with the start time's row at the top, and the alarm dialog
// (TfrmAlarmWindow) opens with it; an anniversary is shown there on its stored date. Nothing opens
// while an alarm dialog is open or the organizer is busy (the busy flag is then cleared).

#include <QDate>

#include <memory>

namespace orvi::forms {
class WindowHost;
}

namespace orvi::organizer {

class Appointment;
class CalendarTab;
class OrganizerBusy;
class ScheduleBridge;
class TfrmAlarmWindow;

class AlarmHandler {
public:
    AlarmHandler(ScheduleBridge& bridge, CalendarTab& calendar, OrganizerBusy& busy, forms::WindowHost& host);
    ~AlarmHandler();

    void alarm(Appointment& appointment);
    // The dialog while it is open; null otherwise.
    TfrmAlarmWindow* dialog() const { return dialog_.get(); }

private:
    // Shows the appointment's schedule on the day (a yearly one's occurrence).
    void bringIntoView(Appointment& appointment, QDate shownOn);

    ScheduleBridge& bridge_;
    CalendarTab& calendar_;
    OrganizerBusy& busy_;
    forms::WindowHost& host_;
    std::unique_ptr<TfrmAlarmWindow> dialog_;
};

} // namespace orvi::organizer
