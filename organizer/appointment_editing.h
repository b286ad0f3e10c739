#pragma once
// Adding, changing and deleting appointments through the appointment wizards: the double-click
// handling of the day views, the anniversary-type prompt, and the opening from a date field.
//
// A double-click on a day view opens the schedule's wizard on the appointment selected there
// (edit mode), or on a new one over the selected rows (add mode: from the first row's start to
// the last row's end less 15 minutes). For anniversaries an edit shows the stored date of the
// event, and adding asks first which kind of anniversary it is. A date field opens the wizard on
// a new appointment dated as the field, 09:00 to 09:15, for the field's person
// (comes-from-elsewhere mode).
//
// Closing the wizard: with "Bu randevuyu sil!..." ticked, after a confirmation, the appointment
// selected in the day view is deleted; with Finish the fields go into the appointment inside one
// update bracket, which posts it, and the appointment joins the day view's schedule; otherwise an
// appointment made for this opening is discarded and an anniversary goes back to its day of this
// year. The alarms stay off while any of this is open.

#include "organizer/schedule_tables.h"

#include <QDate>

namespace orvi::forms {
class WindowHost;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::organizer {

class AlarmComponent;
class Appointment;
class AppointmentWizard;
class CalendarTab;
class ScheduleBridge;
class ScheduleManager;

class AppointmentEditing {
public:
    AppointmentEditing(store::TORVI_DM& dm, ScheduleManager& manager, ScheduleBridge& bridge, AlarmComponent& alarms,
                       CalendarTab& calendar, forms::WindowHost& host);

    // The double-click handling of a schedule, on its day view's selection.
    void dayViewDoubleClicked(Schedule schedule);
    // The wizard on a new appointment for a date field's date (today when it has none) and
    // person; for anniversaries `source` says whose.
    void addForDateField(Schedule schedule, QDate fieldDate, AnniversarySource source);

private:
    struct Session;
    void runWizard(Session& session);
    void prepare(AppointmentWizard& wizard, Session& session);
    void open(AppointmentWizard& wizard, Session& session);
    void close(AppointmentWizard& wizard, Session& session, int result);
    void bindPersonList(AppointmentWizard& wizard, Schedule schedule, AnniversarySource source, bool allContacts);
    qint64 personOfField(Schedule schedule, AnniversarySource source) const;
    void addAnniversaryOfType(AnniversarySource source);

    store::TORVI_DM& dm_;
    ScheduleManager& manager_;
    ScheduleBridge& bridge_;
    AlarmComponent& alarms_;
    CalendarTab& calendar_;
    forms::WindowHost& host_;
};

} // namespace orvi::organizer
