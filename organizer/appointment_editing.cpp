/*
 * Runs the appointment wizard for a double-click in a day view, a chosen anniversary type or a
 * date field. The entry points fill a Session and pass it to runWizard(), where prepare() sets the
 * texts and the person list, open() shows or makes the appointment and close() acts on the result.
 * The Session's flags carry the state between these steps, and the cleanup at the end of
 * runWizard() reads them to decide whether the appointment is kept, discarded or given back its
 * dates. A new appointment's update bracket is opened in open() and closed in close().
 */
#include "organizer/appointment_editing.h"

#include "common/clock.h"
#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "data/dataset.h"
#include "forms/window_host.h"
#include "organizer/alarm_component.h"
#include "organizer/anniversary_dates.h"
#include "organizer/anniversary_type_prompt.h"
#include "organizer/appointment_fields.h"
#include "organizer/appointment_wizard.h"
#include "organizer/calendar_tab.h"
#include "organizer/day_view.h"
#include "organizer/person_lookup.h"
#include "organizer/schedule_bridge.h"
#include "organizer/schedule_manager.h"
#include "store/data_module.h"

#include <QCheckBox>

namespace orvi::organizer {

namespace {

const QString confirmDelete = QStringLiteral("Bu randevuyu silmek istediğinizden emin misiniz?");
const QString chooseOneToDelete = QStringLiteral("Lütfen silecek bir randevu seçiniz!");

struct WizardTexts {
    QString welcome, fields, personLabel;
};

WizardTexts textsOf(Schedule schedule)
{
    switch (schedule) {
    case Schedule::Translators:
        return {QStringLiteral("Lütfen bu sihirbazla tercüman için randevu girin, düzenleyin ya da silin!.."),
                QStringLiteral("Tercüman randevusu giriniz, değiştiriniz ya da siliniz!..."),
                QStringLiteral("Tercümanın adı:")};
    case Schedule::Personnel:
        return {QStringLiteral("Lütfen bu sihirbazla personel için randevu girin, düzenleyin ya da silin!.."),
                QStringLiteral("Personel randevusu giriniz, değiştiriniz ya da siliniz!..."),
                QStringLiteral("Personelin adı:")};
    case Schedule::Anniversaries: break;
    }
    return {QStringLiteral("Lütfen bu sihirbazla yıldönümü girin, düzenleyin ya da silin!.."),
            QStringLiteral("Yıldönümü giriniz, değiştiriniz ya da siliniz!..."),
            QStringLiteral("Yıldönümü kişisinin adı:")};
}

// Where a wizard's person is chosen from, and what is said when none is.
struct PersonList {
    QStringView dataset;
    QStringView key;
    QStringView shown;
    QString message;   // the lookup's hint and the missing-person message
};

PersonList personListOf(Schedule schedule, AnniversarySource source, bool allContacts)
{
    if (schedule == Schedule::Translators)
        return {u"IBDataSetTranslators", u"TRANSLATOR_ID", u"TRNSLTR_NM", QStringLiteral("Lütfen tercümanı seçiniz!...")};
    if (schedule == Schedule::Personnel)
        return {u"IBDataSetUsers", u"USER_ID", u"USR_NM", QStringLiteral("Lütfen personeli seçiniz!...")};
    switch (source) {
    case AnniversarySource::Client:
        return {u"IBDataSetClients", u"CLIENT_ID", u"CLI_NAME", QStringLiteral("Lütfen müşteriyi seçiniz!...")};
    case AnniversarySource::ContactPerson:
        return {allContacts ? u"IBQueryClientPersonsLU" : u"IBDataSetClient_PersonSlave", u"CLIENT_CONTACT_ID",
                u"CLI_CNT_PRSN_NM", QStringLiteral("Lütfen müşteri temas kişisini seçiniz!...")};
    case AnniversarySource::Translator:
        return {u"IBDataSetTranslators", u"TRANSLATOR_ID", u"TRNSLTR_NM", QStringLiteral("Lütfen tercüman seçiniz!...")};
    case AnniversarySource::None: break;
    }
    // An empty dataset name tells prepare() to leave the person lookup without a list.
    return {};
}

// The person of the record a date field belongs to.
struct FieldPerson {
    QStringView dataset;
    QStringView column;
};

FieldPerson fieldPersonOf(Schedule schedule, AnniversarySource source)
{
    if (schedule == Schedule::Translators)
        return {u"IBDataSetOrdersTranslatorsSlave", u"ORD_ASSG_TR_ASSG_TR_ID_FR"};
    if (schedule == Schedule::Personnel)
        return {u"IBDataSetUsers", u"USER_ID"};
    switch (source) {
    case AnniversarySource::Client: return {u"IBDataSetClients", u"CLIENT_ID"};
    case AnniversarySource::ContactPerson: return {u"IBDataSetClient_PersonSlave", u"CLIENT_CONTACT_ID"};
    case AnniversarySource::Translator: return {u"IBDataSetTranslators", u"TRANSLATOR_ID"};
    case AnniversarySource::None: break;
    }
    return {};
}

// An anniversary shown on its stored date goes back to its day of this year, without a post.
void backToThisYear(Appointment& a)
{
    const ShownDates shown = shownDatesInYear(a.startDate(), a.endDate(), today().year());
    // While the flag is set, changed() returns before marking the appointment modified. The reset
    // sits in the cleanup part because setStartEnd() can throw.
    a.setDoNotPostTemporarily(true);
    withCleanup([&] { a.setStartEnd(shown.start, a.startTime(), shown.end, a.endTime()); },
                [&] { a.setDoNotPostTemporarily(false); });
}

} // namespace

// Lives for one opening of the wizard. `given` and `fromElsewhere` select the branch in open();
// with neither set, a new appointment is made from the day view's selection.
struct AppointmentEditing::Session {
    Schedule schedule;
    Appointment* appointment = nullptr;
    bool given = false;            // edit mode: the appointment selected in the day view
    bool adding = false;           // made for this opening
    bool fromElsewhere = false;    // opened from a date field
    // Set only after endUpdate() has returned; while it is false, the cleanup treats the opening
    // as cancelled.
    bool saved = false;
    bool storedDatesShown = false; // an anniversary shown on the event's own date
    QDate fieldDate;
    AnniversarySource source = AnniversarySource::None;
    // For contact persons, true picks IBQueryClientPersonsLU and false
    // IBDataSetClient_PersonSlave; the other kinds ignore it.
    bool allContacts = true;
    qint64 storedPerson = 0;       // an edited anniversary's person, from its row
};

AppointmentEditing::AppointmentEditing(store::TORVI_DM& dm, ScheduleManager& manager, ScheduleBridge& bridge,
                                       AlarmComponent& alarms, CalendarTab& calendar, forms::WindowHost& host)
    : dm_(dm), manager_(manager), bridge_(bridge), alarms_(alarms), calendar_(calendar), host_(host)
{
}

// ---- entry points ----------------------------------------------------------------------------

void AppointmentEditing::dayViewDoubleClicked(Schedule schedule)
{
    // Held here as well as in runWizard(), so that the pause also covers the type prompt and the
    // gaps between its wizards.
    AlarmPause pause(alarms_);
    DayView& day = calendar_.dayView(schedule);
    // Clears the kind a previous opening left in the bridge, even when the click then leads
    // nowhere.
    if (schedule == Schedule::Anniversaries)
        bridge_.setAnniversarySource(AnniversarySource::None);
    if (!day.hasValidSelection())
        return;
    Session session{.schedule = schedule};
    Appointment* selected = day.selectedAppointment();
    if (!selected) {
        if (schedule == Schedule::Anniversaries) {
            AnniversaryTypePrompt prompt([this](AnniversarySource source) { addAnniversaryOfType(source); }, host_.window());
            execDialog(prompt);
            return;
        }
        runWizard(session);
        return;
    }
    selected->setScheduleName(scheduleName(schedule));
    session.appointment = selected;
    session.given = true;
    if (schedule == Schedule::Anniversaries) {
        // An anniversary without a stored row is not opened, and its dates are still untouched at
        // this point.
        const auto stored = bridge_.storedAnniversary(selected->id());
        if (!stored)
            return;
        // The event's own dates are put in for display, so they must not be posted. Finish writes
        // the fields over them; otherwise the cleanup brings back this year's day.
        selected->setDoNotPostTemporarily(true);
        withCleanup(
            [&] { selected->setStartEnd(stored->fromDate, selected->startTime(), stored->toDate, selected->endTime()); },
            [&] { selected->setDoNotPostTemporarily(false); });
        session.storedDatesShown = true;
        session.source = stored->kind();
        // A kind that is neither client nor contact person takes the translator's id.
        session.storedPerson = session.source == AnniversarySource::Client          ? stored->client
                               : session.source == AnniversarySource::ContactPerson ? stored->contact
                                                                                    : stored->translator;
        bridge_.setAnniversarySource(session.source);
    }
    runWizard(session);
}

void AppointmentEditing::addAnniversaryOfType(AnniversarySource source)
{
    bridge_.setAnniversarySource(source);
    Session session{.schedule = Schedule::Anniversaries, .source = source, .allContacts = true};
    runWizard(session);
}

void AppointmentEditing::addForDateField(Schedule schedule, QDate fieldDate, AnniversarySource source)
{
    AlarmPause pause(alarms_);
    if (schedule == Schedule::Anniversaries)
        bridge_.setAnniversarySource(source);
    Session session{.schedule = schedule, .fromElsewhere = true, .fieldDate = fieldDate, .source = source,
                    .allContacts = false};
    runWizard(session);
}

// ---- one wizard ------------------------------------------------------------------------------

void AppointmentEditing::runWizard(Session& session)
{
    AlarmPause pause(alarms_);
    AppointmentWizard wizard(session.schedule, host_.window());
    withCleanup(
        [&] {
            prepare(wizard, session);
            open(wizard, session);
            // open() decides `adding`, so the caption can only be chosen after it.
            wizard.setWindowTitle(session.adding ? AppointmentWizard::addingCaption : AppointmentWizard::editingCaption);
            close(wizard, session, execDialog(wizard));
        },
        [&] {
            Appointment* a = session.appointment;
            if (!a || manager_.findAppointment(a->id()) != a)
                return;
            // Cancel, a failed write and a declined delete all end here for a new appointment.
            if (session.adding && !session.saved) {
                manager_.discard(*a);
                return;
            }
            if (session.storedDatesShown && !session.saved)
                backToThisYear(*a);
            // The protection given in open() ends here. An appointment that close() took out of
            // its last schedule has no place left and goes.
            a->setPersistent(false);
            if (a->schedules().isEmpty())
                manager_.discard(*a);
        });
}

void AppointmentEditing::prepare(AppointmentWizard& wizard, Session& session)
{
    const WizardTexts texts = textsOf(session.schedule);
    const PersonList list = personListOf(session.schedule, session.source, session.allContacts);
    wizard.setTexts(texts.welcome, texts.fields, texts.personLabel, list.message);
    wizard.setMissingPersonMessage(list.message);
    if (list.dataset.isEmpty())
        return;
    data::Dataset& people = dm_.dataset(list.dataset);
    // The contact query is run afresh at every opening; the other lists are opened only when not
    // yet active and are otherwise kept as they stand.
    if (list.dataset == u"IBQueryClientPersonsLU" || !people.isActive())
        people.reopen();
    wizard.person().setList(people, list.key.toString(), list.shown.toString());
}

void AppointmentEditing::open(AppointmentWizard& wizard, Session& session)
{
    AppointmentFields& fields = wizard.fields();
    wizard.deleteBox().setChecked(false);
    const QString name = scheduleName(session.schedule);
    if (session.given) {
        Appointment& a = *session.appointment;
        a.setPersistent(true);
        fields.showAppointment(a);
        wizard.person().setKey(session.schedule == Schedule::Anniversaries ? session.storedPerson : a.personId());
    } else if (session.fromElsewhere) {
        Appointment& a = manager_.createAppointment();
        session.appointment = &a;
        session.adding = true;
        a.setScheduleName(name);
        // It joins a schedule only at Finish, so without this mark a flush during the wizard could
        // remove it.
        a.setPersistent(true);
        const QDate date = session.fieldDate.isValid() ? session.fieldDate : today();
        fields.setStartEnd(QDateTime(date, QTime(9, 0)), QDateTime(date, QTime(9, 15)));
        const FieldPerson person = fieldPersonOf(session.schedule, session.source);
        // The person is read from the dataset's current record; without a dataset the key is 0.
        const qint64 personId = person.dataset.isEmpty()
                                    ? 0
                                    : dm_.dataset(person.dataset).value(person.column.toString()).toLongLong();
        wizard.person().setKey(personId);
        fields.alarmEnabled()->setChecked(true);
        // The bracket stays open until close(), so that these setters and those at Finish end in
        // one post.
        a.beginUpdate();
        a.setAlarmSeen(false);
        a.setAlarmEnabled(true);
        a.setAlarmAdvance(fields.advance());
        if (session.schedule == Schedule::Translators)
            a.setPersonId(personId);
        // Takes the dates back from the fields, so that appointment and wizard start out equal.
        a.setStartEnd(fields.start().date(), fields.start().time(), fields.end().date(), fields.end().time());
    } else {
        const DayView& day = calendar_.dayView(session.schedule);
        Appointment& a = manager_.createAppointment();
        session.appointment = &a;
        session.adding = true;
        a.setPersistent(true);
        a.beginUpdate();
        a.setAlarmSeen(false);
        a.setAlarmEnabled(true);
        a.setAlarmAdvance(fields.advance());
        a.setScheduleName(name);
        // The end is 15 minutes before selectionEnd(): 11:00 gives 10:45, and 00:00 wraps round to
        // 23:45 on the same date.
        a.setStartEnd(day.date(), day.selectionStart(), day.date(), day.selectionEnd().addSecs(-15 * 60));
        fields.showAppointment(a);
    }
    // showAppointment() leaves this box alone, so it is cleared for every mode; writeInto() then
    // resets the appointment's seen mark unless the user ticks it.
    fields.alarmSeen()->setChecked(false);
}

void AppointmentEditing::close(AppointmentWizard& wizard, Session& session, int result)
{
    Appointment* a = session.appointment;
    DayView& day = calendar_.dayView(session.schedule);
    // The tick is tested before the result, so it takes effect however the wizard was closed.
    if (wizard.deleteBox().isChecked()) {
        if (!a) {
            inform(chooseOneToDelete, host_.window());
            return;
        }
        if (askYesNo(confirmDelete, host_.window())) {
            if (Appointment* selected = day.selectedAppointment())
                manager_.deleteAppointment(*selected);
            if (manager_.findAppointment(a->id()) == a)
                a->removeSchedule(day.scheduleName());
        }
        // `saved` stays false after a confirmed or a declined delete, so the cleanup goes on as
        // for a cancel.
        return;
    }
    if (result != QDialog::Accepted)
        return;
    // A new appointment still has its bracket from open(). Opening a second one would bring the
    // count to 2, and the single endUpdate() below would lower it to 1 and post nothing.
    if (!a->isUpdating())
        a->beginUpdate();
    try {
        wizard.fields().writeInto(*a);
        a->setPersonId(wizard.person().key());
        // An edited anniversary counts too, since its kind was put into the bridge. Adding a
        // schedule it already has changes nothing, because addSchedule() skips duplicates.
        const bool elsewhere = session.fromElsewhere ||
                               (session.schedule == Schedule::Anniversaries &&
                                bridge_.anniversarySource() != AnniversarySource::None);
        if (elsewhere || session.adding) {
            a->addSchedule(day.scheduleName());
            a->setPersistent(false);
        }
    } catch (...) {
        // Drops the bracket so that nothing half-written is posted, and leaves `saved` false for
        // the cleanup.
        a->abandonUpdate();
        throw;
    }
    a->endUpdate();
    session.saved = true;
    // A date field's appointment may lie on another day than the one in view, which then keeps its
    // selection.
    if (a->occurrenceOn(day.date()).isValid())
        day.selectAppointment(*a);
}

} // namespace orvi::organizer
