#pragma once
// The organizer as the main window hosts it: the schedule manager with its bridge to the three
// schedule tables, the alarm component with the program's alarm handler, the calendar tab with
// its nine views, and the appointment wizards. It joins the window through forms::WindowHost:
//
//   - the cards of the "Takvim" tab get the views and the date panel;
//   - AC_AddApptToTranslator, AC_AddApptToPersonnel and AC_AddAnniversary bring the schedule's
//     day view forward and say how to add an appointment there;
//   - the window's first show prepares the three schedules, sets the date picker and the nine
//     views to today, clears the busy flag, switches the alarms on and shows the welcome tab again.
//
// Other parts of the program reach it through two entries: offerDatePrompt() for the date fields
// that offer a reminder or an anniversary (date_prompts.h), and the alarm switch it installs for
// forms::QuietAlarms, which handlers of other modules hold so that no alarm dialog interrupts them
// (pauseAlarms() is the same for code that knows the organizer).

#include "forms/quiet_alarms.h"
#include "organizer/alarm_component.h"
#include "organizer/schedule_names.h"

#include <QObject>
#include <QStringView>

#include <memory>

namespace orvi::forms {
class WindowHost;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::organizer {

class AlarmHandler;
class AppointmentEditing;
class CalendarTab;
class OrganizerBusy;
class ScheduleBridge;
class ScheduleManager;

class Organizer : public QObject, public forms::AlarmSwitch {
    Q_OBJECT
public:
    Organizer(store::TORVI_DM& dm, forms::WindowHost& host);
    ~Organizer() override;

    // Leaving a date field: the question of its column (date_prompts.h) and, on Yes, the wizard.
    // False when the column offers nothing.
    bool offerDatePrompt(QStringView column);
    // Keeps the alarms off while the returned pause lives.
    AlarmPause pauseAlarms() { return AlarmPause(*alarms_); }
    // ---- forms::AlarmSwitch
    void holdOff() override { alarms_->pause(); }
    void letGo() override { alarms_->resume(); }

    // The calendar actions: the schedule's day view and how to add an appointment there.
    void showScheduleForAppointment(Schedule schedule);
    // The organizer's part of the main window's first show.
    void firstShow();

    ScheduleManager& manager() const { return *manager_; }
    ScheduleBridge& bridge() const { return *bridge_; }
    AlarmComponent& alarms() const { return *alarms_; }
    OrganizerBusy& busy() const { return *busy_; }
    CalendarTab& calendar() const { return *calendar_; }
    AppointmentEditing& editing() const { return *editing_; }
    AlarmHandler& alarmHandler() const { return *alarmHandler_; }

private:
    store::TORVI_DM& dm_;
    forms::WindowHost& host_;
    std::unique_ptr<ScheduleManager> manager_;
    std::unique_ptr<AlarmComponent> alarms_;
    std::unique_ptr<OrganizerBusy> busy_;
    std::unique_ptr<ScheduleBridge> bridge_;
    CalendarTab* calendar_;
    std::unique_ptr<AppointmentEditing> editing_;
    std::unique_ptr<AlarmHandler> alarmHandler_;
};

} // namespace orvi::organizer
