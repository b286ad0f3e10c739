/*
 * Wires the organizer's parts together and connects them to the main window. Double-clicks in the
 * views go to the appointment editing, alarms to the alarm handler, and calendar actions and date
 * fields to the functions below. The constructor builds and connects; firstShow() prepares the
 * views and only then switches the alarms on. The destructor takes back what was installed before
 * the members go.
 */
#include "organizer/organizer.h"

#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "data/dataset.h"
#include "forms/field_behaviours.h"
#include "forms/window_host.h"
#include "organizer/alarm_handler.h"
#include "organizer/appointment_editing.h"
#include "organizer/calendar_tab.h"
#include "organizer/date_prompts.h"
#include "organizer/day_view.h"
#include "organizer/month_view.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_bridge.h"
#include "organizer/schedule_manager.h"
#include "store/data_module.h"


namespace orvi::organizer {

namespace {

const QString appointmentHelp = QStringLiteral(
    "Lütfen randevu/hatırlatıcı/yıldönümü eklemek istediğiniz tarihi seçiniz ve ilgili saate çift tıklayınız!...");

struct CalendarAction {
    const char* name;
    Schedule schedule;
};
constexpr CalendarAction calendarActions[] = {
    {"AC_AddApptToTranslator", Schedule::Translators},
    {"AC_AddApptToPersonnel", Schedule::Personnel},
    {"AC_AddAnniversary", Schedule::Anniversaries},
};

} // namespace

// The parts are built in the order in which the class declares them, and several take references
// to earlier ones: the bridge needs the manager, the alarms and the busy flag, the editing needs
// the bridge and the calendar as well. A new member has to be declared after everything it uses.
Organizer::Organizer(store::TORVI_DM& dm, forms::WindowHost& host)
    : dm_(dm), host_(host), manager_(std::make_unique<ScheduleManager>()),
      alarms_(std::make_unique<AlarmComponent>(*manager_)), busy_(std::make_unique<OrganizerBusy>()),
      bridge_(std::make_unique<ScheduleBridge>(dm, *manager_, *alarms_, *busy_)),
      calendar_(new CalendarTab(*manager_, *alarms_, host)),
      editing_(std::make_unique<AppointmentEditing>(dm, *manager_, *bridge_, *alarms_, *calendar_, host)),
      alarmHandler_(std::make_unique<AlarmHandler>(*bridge_, *calendar_, *busy_, host))
{
    setObjectName(QStringLiteral("Organizer"));
    alarms_->setAlarmHandler([this](Appointment& a, int&, bool&) { alarmHandler_->alarm(a); });
    for (Schedule s : allSchedules)
        connect(&calendar_->dayView(s), &DayView::doubleClicked, this,
                guarded([this, s] { editing_->dayViewDoubleClicked(s); }));
    // The personnel month view works on the personnel day view's selection; the anniversaries'
    // month view opens the anniversaries' own wizard.
    connect(&calendar_->monthView(Schedule::Personnel), &MonthView::doubleClicked, this,
            guarded([this] { editing_->dayViewDoubleClicked(Schedule::Personnel); }));
    connect(&calendar_->monthView(Schedule::Anniversaries), &MonthView::doubleClicked, this,
            guarded([this] { editing_->dayViewDoubleClicked(Schedule::Anniversaries); }));
    for (const CalendarAction& a : calendarActions)
        host_.routeAction(QString::fromLatin1(a.name), [this, s = a.schedule] { showScheduleForAppointment(s); });
    host_.whenFirstShown([this] { firstShow(); });
    // Leaving one of the date fields that offer a reminder or an anniversary, on a card or in a
    // record wizard, asks whether to add it; switching tabs is no answer to the field.
    for (const DatePrompt& prompt : datePrompts())
        host_.fieldBehaviours().add(datePromptBehaviour(prompt.column), forms::FieldEvent::Left, *this,
                                    [this, column = prompt.column] {
                                        if (!host_.pageChanging())
                                            offerDatePrompt(column);
                                    });
    forms::installAlarmSwitch(this);
}

Organizer::~Organizer()
{
    // Only the organizer's own installation is withdrawn; a switch that another object installed
    // later stays.
    if (forms::alarmSwitch() == this)
        forms::installAlarmSwitch(nullptr);
    // alarmHandler_ is declared last and therefore destroyed first, while alarms_ still lives.
    // Without these two lines an alarm in between could reach a handler that is gone.
    alarms_->setEnabled(false);
    alarms_->setAlarmHandler({});
}

void Organizer::showScheduleForAppointment(Schedule schedule)
{
    calendar_->showSchedule(schedule, CalendarTab::Page::Daily);
    warn(appointmentHelp, MessageIcon::Warning, host_.window());
}

void Organizer::firstShow()
{
    // What the nine views ask for is loaded in one round.
    ScheduleManager::BatchScope oneRound(*manager_);
    // oneRound is declared outside both functions, so what moveAllViewsTo() asks for in the
    // cleanup falls into the same round as the preparation.
    withCleanup(
        [&] {
            for (Schedule s : allSchedules) {
                calendar_->prepareSchedule(s);
                calendar_->showSchedule(s, CalendarTab::Page::Daily);
                calendar_->dayView(s).setFocus();
            }
            calendar_->setPickerDate(today());
        },
        [&] {
            // The flag is cleared before the alarms go on, because the alarm handler skips an
            // alarm that arrives while it is set.
            busy_->clear();
            alarms_->setEnabled(true);
            calendar_->allPagesToFirst();
            calendar_->moveAllViewsTo(today());
            host_.showPage(QStringLiteral("TabSheetMainWelcome"), QStringLiteral("TabSheetWelcomeWelcome"));
        });
}

bool Organizer::offerDatePrompt(QStringView column)
{
    const DatePrompt* prompt = findDatePrompt(column);
    if (!prompt)
        return false;
    // Lives to the end of the function, so it covers the warning, the question and the wizard
    // alike.
    AlarmPause pause(*alarms_);
    // The bridge picks the person column of a new anniversary by this source, so a kind left by an
    // earlier prompt must not linger. The prompt's own source is handed to the wizard below.
    bridge_->setAnniversarySource(AnniversarySource::None);
    data::Dataset& record = dm_.dataset(prompt->dataset);
    // A closed dataset gives a null date and so ends in the same warning as an empty field.
    const QDate date = record.isActive() ? record.value(column.toString()).toDate() : QDate();
    if (!date.isValid()) {
        warn(enterAValidDate, MessageIcon::Warning, host_.window());
        return true;
    }
    // Where the prompt names a key column, a value of 0 or less means that nothing is chosen
    // there: no question is asked, yet the column counts as handled.
    if (!prompt->chosenKey.isEmpty() && record.value(prompt->chosenKey.toString()).toLongLong() <= 0)
        return true;
    if (!askYesNo(prompt->question.toString(), host_.window()))
        return true;
    // Stored before the wizard adds its appointment, so the record is not left half edited behind
    // it; the date was already read above.
    if (record.isActive() && record.hasUnpostedChanges())
        record.post();
    editing_->addForDateField(prompt->schedule, date, prompt->source);
    return true;
}

} // namespace orvi::organizer
