/*
 * Plays a user at the appointment wizards: a test queues scripts for the dialogs to come,
 * double-clicks in a day view, and compares the database, the manager's appointments and the views
 * with what was entered. The scripts run inside the double-click, so a message or a nested dialog
 * has to be queued before the action that opens it. Accept, cancel and delete are followed through
 * to the tables, and the alarm timer is checked to be off under a wizard and on again afterwards.
 */
#include "data/dataset.h"
#include "organizer/anniversary_type_prompt.h"
#include "organizer/appointment_editing.h"
#include "organizer/appointment_wizard.h"
#include "organizer/person_lookup.h"
#include "organizer/schedule_error.h"
#include "organizer/up_down.h"
#include "tests/organizer/organizer_window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace orvi::organizer {
namespace {

const QString attention = QStringLiteral("Dikkat");
const QString confirmDelete = QStringLiteral("Bu randevuyu silmek istediğinizden emin misiniz?");

// Holds helpers alone; the window, the database and the dialog script belong to the fixture.
class AppointmentWizardTest : public test::OrganizerWindowFixture {
protected:
    // Stores a one-day anniversary from 09:00 to 09:15 under the fixed key 1. The person column
    // decides what kind of person the number refers to, for example SCHDL_ANNV_CLIENT_ID_FR with 2
    // for a client.
    void storeAnniversary(const char* id, const char* date, const char* personColumn, int person)
    {
        sql(QStringLiteral("insert into TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, %1, SCHDL_ANNV_APPT_ID, SCHDL_ANNV_FROM_DATE, "
                           "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_TO_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_APPT_ALARM, "
                           "SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                           "values (1, %2, '%3', '%4', '09:00:00', '%4', '09:15:00', 1, 0, 30, 'Doğum günü')")
                .arg(QString::fromLatin1(personColumn))
                .arg(person)
                .arg(QString::fromLatin1(id), QString::fromLatin1(date)));
    }
    // Unchecked, so it is for the wizard dialogs alone; the prompt for the kind of anniversary
    // must not be passed here.
    static AppointmentWizard& wizardOf(QDialog& d) { return static_cast<AppointmentWizard&>(d); }
    int rowsOf(const char* table) { return int(storedCount(QString::fromLatin1(table))); }
};

TEST_F(AppointmentWizardTest, ADoubleClickAtTenAddsTenToTenFourteenFiftyNineWithTheAlarmOn)
{
    openWithOrganizer();
    dialogs.dialog(QStringLiteral("TfrmAddEditApptForTranslatorWizard"), [&](QDialog& d) {
        AppointmentWizard& w = wizardOf(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Randevu/Hatırlatıcı ekle"));
        EXPECT_EQ(w.fields().start(), QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
        // A new appointment fills its quarter of an hour less one second, 10:00 + 15 min - 1 s =
        // 10:14:59, so it does not touch one starting at 10:15.
        EXPECT_EQ(w.fields().end(), QDateTime(QDate(2024, 6, 3), QTime(10, 14, 59)));
        EXPECT_TRUE(w.fields().alarmEnabled()->isChecked());
        EXPECT_EQ(w.fields().advanceEdit()->text(), QStringLiteral("15"));
        EXPECT_FALSE(w.fields().alarmSeen()->isChecked());
        EXPECT_FALSE(w.deleteBox().isChecked());
        EXPECT_EQ(w.personLabel().text(), QStringLiteral("Tercümanın adı:"));
        EXPECT_EQ(w.person().toolTip(), QStringLiteral("Lütfen tercümanı seçiniz!..."));
        EXPECT_EQ(w.fieldsPage()->subtitle(), QStringLiteral("Tercüman randevusu giriniz, değiştiriniz ya da siliniz!..."));
        EXPECT_FALSE(organizer->alarms().isTimerRunning());   // no alarm over the wizard
        EXPECT_TRUE(w.wizard().next());
        // Onwards only with a description and a translator.
        dialogs.message(attention, QStringLiteral("Lütfen bu alanı doldurunuz!..."));
        // The message opens during next(), so it is queued beforehand. The description is checked
        // before the translator: with both missing, the first refusal is about the description,
        // and the second comes once that is filled in.
        EXPECT_FALSE(w.wizard().next());
        w.fields().description()->setText(QStringLiteral("Çeviri teslimi"));
        dialogs.message(attention, QStringLiteral("Lütfen tercümanı seçiniz!..."));
        EXPECT_FALSE(w.wizard().next());
        w.person().setKey(8);
        EXPECT_EQ(w.person().currentText(), QStringLiteral("İkinci"));
        EXPECT_TRUE(w.wizard().next());
        return int(QDialog::Accepted);
    });
    doubleClickAt(Schedule::Translators, QTime(10, 0));
    EXPECT_TRUE(dialogs.finished());
    ASSERT_EQ(rowsOf("TBL_SCHEDULE_ORG"), 1);
    const auto stored = [&](const char* column) {
        // The row added by this test gets the key 1001, which is how it is found again.
        return storedValue(QStringLiteral("TBL_SCHEDULE_ORG"), QString::fromLatin1(column), QStringLiteral("SCHDL_ORG_ID"), 1001);
    };
    EXPECT_EQ(stored("SCHDL_ORG_FROM_TIME").toTime(), QTime(10, 0));
    EXPECT_EQ(stored("SCHDL_ORG_TO_TIME").toTime(), QTime(10, 14, 59));
    EXPECT_EQ(stored("SCHDL_ORG_TRA_ID_FR").toInt(), 8);
    EXPECT_EQ(stored("SCHDL_ORG_ALARM").toInt(), 1);
    EXPECT_EQ(stored("SCHDL_ORG_ALARM_ADVANCE").toInt(), 15);
    EXPECT_EQ(stored("SCHDL_ORG_NOTE").toString(), QStringLiteral("Çeviri teslimi"));
    const auto shown = organizer->manager().appointmentsOn(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 3));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.front()->isPersistent());
    EXPECT_EQ(dayView(Schedule::Translators).selectedAppointment(), shown.front());
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
}

TEST_F(AppointmentWizardTest, CancelLeavesNoAppointmentBehind)
{
    openWithOrganizer();
    // Taken after opening, since opening may load appointments, and compared after the cancel, so
    // that an appointment made for the wizard and left behind would show.
    const int held = organizer->manager().appointmentCount();
    dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForPersonnel"), [&](QDialog& d) {
        wizardOf(d).fields().description()->setText(QStringLiteral("vazgeçildi"));
        return int(QDialog::Rejected);
    });
    doubleClickAt(Schedule::Personnel, QTime(15, 0));
    EXPECT_EQ(organizer->manager().appointmentCount(), held);
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_APPT"), 0);
    // Without a selection a double-click opens nothing.
    dayView(Schedule::Personnel).clearSelection();
    // Called directly because doubleClickAt takes a time to click at, while the point here is that
    // no time is selected.
    organizer->editing().dayViewDoubleClicked(Schedule::Personnel);
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(AppointmentWizardTest, EditingShowsTheStoredAdvanceAndTheUpDownCountsOnFromIt)
{
    storeTranslatorAppointment(1, QStringLiteral("E1"), QDate(2024, 6, 3), QTime(11, 0), QTime(12, 0), 1, 30, 1);
    openWithOrganizer();
    dialogs.dialog(QStringLiteral("TfrmAddEditApptForTranslatorWizard"), [&](QDialog& d) {
        AppointmentWizard& w = wizardOf(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Randevuyu/Hatırlatıcıyı düzenle"));
        EXPECT_EQ(w.fields().advanceEdit()->text(), QStringLiteral("30"));
        EXPECT_FALSE(w.fields().alarmSeen()->isChecked());   // never filled from the appointment
        EXPECT_EQ(w.person().key(), 7);
        EXPECT_EQ(w.fields().start(), QDateTime(QDate(2024, 6, 3), QTime(11, 0)));
        // One click adds one to the number shown, so 30 becomes 31. A counter that kept a value of
        // its own would not land there.
        QTest::mouseClick(w.fields().advanceUpDown()->upButton(), Qt::LeftButton);
        EXPECT_EQ(w.fields().advanceEdit()->text(), QStringLiteral("31"));
        // The start time moves the end time along.
        w.fields().startTime()->setTime(QTime(11, 30));
        // The end is set to a quarter of an hour after the new start, 11:30 + 15 min = 11:45; the
        // old length of one hour is not kept.
        EXPECT_EQ(w.fields().endTime()->time(), QTime(11, 45));
        return int(QDialog::Accepted);
    });
    doubleClickAt(Schedule::Translators, QTime(11, 0));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_ORG"), 1);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ORG"), QStringLiteral("SCHDL_ORG_ALARM_ADVANCE"),
                          QStringLiteral("SCHDL_ORG_ID"), 1).toInt(), 31);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ORG"), QStringLiteral("SCHDL_ORG_TO_TIME"),
                          QStringLiteral("SCHDL_ORG_ID"), 1).toTime(), QTime(11, 45));
    // The seen box opens unticked and the script leaves it so, and accepting writes 0 whatever the
    // row held before.
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ORG"), QStringLiteral("SCHDL_ORG_ALARM_SEEN"),
                          QStringLiteral("SCHDL_ORG_ID"), 1).toInt(), 0);
}

TEST_F(AppointmentWizardTest, DeletingAsksForConfirmationAlsoOnCancel)
{
    storeTranslatorAppointment(1, QStringLiteral("D1"), QDate(2024, 6, 3), QTime(11, 0), QTime(12, 0), 0, 15);
    openWithOrganizer();
    // The cancel result is deliberate: a ticked delete box counts even when the wizard is left
    // with cancel.
    const auto tickDeleteAndCancel = [&](QDialog& d) {
        wizardOf(d).deleteBox().setChecked(true);
        return int(QDialog::Rejected);
    };
    // The question comes after the wizard has closed, hence the order of the queue. No keeps both
    // the row and the appointment.
    dialogs.dialog(QStringLiteral("TfrmAddEditApptForTranslatorWizard"), tickDeleteAndCancel)
        .message(attention, confirmDelete, MessageAnswer::No);
    doubleClickAt(Schedule::Translators, QTime(11, 0));
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_ORG"), 1);
    ASSERT_EQ(organizer->manager().appointmentsOn(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 3)).size(), 1u);

    // Yes removes the row, the place in the schedule and the appointment itself, which the checks
    // below look at one by one.
    dialogs.dialog(QStringLiteral("TfrmAddEditApptForTranslatorWizard"), tickDeleteAndCancel)
        .message(attention, confirmDelete, MessageAnswer::Yes);
    doubleClickAt(Schedule::Translators, QTime(11, 0));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_ORG"), 0);
    EXPECT_TRUE(organizer->manager().appointmentsOn(QStringLiteral("TRANSLATORS"), QDate(2024, 6, 3)).empty());
    EXPECT_EQ(organizer->manager().findAppointment(QStringLiteral("D1")), nullptr);
}

TEST_F(AppointmentWizardTest, AnAnniversaryIsEditedOnItsStoredDateAndShownThisYearAgainAfterCancel)
{
    storeAnniversary("MAY15", "1980-05-15", "SCHDL_ANNV_CLIENT_ID_FR", 2);
    openWithOrganizer();
    DayView& day = dayView(Schedule::Anniversaries);
    // 15 May lies outside June, the month of the fixture's day, so the view goes there before the
    // appointment is looked up and selected.
    day.goToDate(QDate(2024, 5, 15));
    Appointment* a = organizer->manager().findAppointment(QStringLiteral("MAY15"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->startDate(), QDate(2024, 5, 15));
    day.selectAppointment(*a);
    dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForAnniversaries"), [&](QDialog& d) {
        AppointmentWizard& w = wizardOf(d);
        EXPECT_EQ(w.fields().startDate()->date(), QDate(1980, 5, 15));
        EXPECT_EQ(w.fields().startTime()->time(), QTime(9, 0));
        // The filled person column decides which list the box offers, and the stored 2 is a key in
        // that list.
        EXPECT_EQ(w.person().list()->name(), QStringLiteral("IBDataSetClients"));
        EXPECT_EQ(w.person().currentText(), QStringLiteral("Beta AŞ"));
        EXPECT_EQ(w.personLabel().text(), QStringLiteral("Yıldönümü kişisinin adı:"));
        return int(QDialog::Rejected);
    });
    organizer->editing().dayViewDoubleClicked(Schedule::Anniversaries);
    // The wizard worked on the date of 1980. After a cancel the appointment has to be back in 2024
    // without counting as modified, and listed once on its day; a move left half undone would show
    // in one of these checks.
    EXPECT_EQ(a->startDate(), QDate(2024, 5, 15));
    EXPECT_FALSE(a->isModified());
    EXPECT_FALSE(a->isPersistent());
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("ANNIVERSARIES"), QDate(2024, 5, 15)).size(), 1u);

    // Saved: the table keeps the year of the event, the view shows this year.
    dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForAnniversaries"), [&](QDialog& d) {
        wizardOf(d).fields().description()->setText(QStringLiteral("Kuruluş yıldönümü"));
        return int(QDialog::Accepted);
    });
    day.selectAppointment(*a);
    organizer->editing().dayViewDoubleClicked(Schedule::Anniversaries);
    // The date in 2024 is for display. Were it posted, the table would lose the year 1980 and with
    // it the event's own date.
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ANNV"), QStringLiteral("SCHDL_ANNV_FROM_DATE"),
                          QStringLiteral("SCHDL_ANNV_ID"), 1).toDate(), QDate(1980, 5, 15));
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ANNV"), QStringLiteral("SCHDL_ANNV_CLIENT_ID_FR"),
                          QStringLiteral("SCHDL_ANNV_ID"), 1).toInt(), 2);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ANNV"), QStringLiteral("SCHDL_ANNV_NOTE"),
                          QStringLiteral("SCHDL_ANNV_ID"), 1).toString(), QStringLiteral("Kuruluş yıldönümü"));
    EXPECT_EQ(a->startDate(), QDate(2024, 5, 15));
    EXPECT_TRUE(dialogs.finished());
}

TEST_F(AppointmentWizardTest, TheTypePromptStaysOpenAfterItsWizard)
{
    openWithOrganizer();
    organizer->calendar().showSchedule(Schedule::Anniversaries);
    dayView(Schedule::Anniversaries).selectTime(QTime(10, 0));
    dialogs.dialog(QStringLiteral("TfrmPromptForAddingAnniversary"), [&](QDialog& prompt) {
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Yıldönümü Ekle"));
        EXPECT_TRUE(in<QRadioButton>(prompt, "RadioButtonClientAnniversary")->isChecked());
        // The chosen kind leads to the translators' list in the wizard and to SCHDL_ANNV_TRANSL_ID
        // in the table.
        in<QRadioButton>(prompt, "RadioButtonTranslatorBirthday")->setChecked(true);
        // Queued from within the prompt's script, since the OK click below opens the wizard while
        // the prompt is still running, one dialog over the other.
        dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForAnniversaries"), [&](QDialog& d) {
            AppointmentWizard& w = wizardOf(d);
            EXPECT_EQ(w.person().list()->name(), QStringLiteral("IBDataSetTranslators"));
            EXPECT_EQ(w.person().toolTip(), QStringLiteral("Lütfen tercüman seçiniz!..."));
            EXPECT_EQ(w.fields().start(), QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
            EXPECT_FALSE(organizer->alarms().isTimerRunning());
            w.fields().description()->setText(QStringLiteral("Doğum günü"));
            w.person().setKey(8);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(in<QPushButton>(prompt, "ButtonOK"), Qt::LeftButton);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_FALSE(organizer->alarms().isTimerRunning());   // still off while the prompt is open
        // Closing the prompt with cancel does not undo what its wizard saved, as the row count
        // below shows.
        return int(QDialog::Rejected);
    });
    organizer->editing().dayViewDoubleClicked(Schedule::Anniversaries);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_ANNV"), 1);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_SCHEDULE_ANNV"), QStringLiteral("SCHDL_ANNV_TRANSL_ID"),
                          QStringLiteral("SCHDL_ANNV_ID"), 1001).toInt(), 8);
    // The client column has to stay null; otherwise the row would name a client as well as
    // translator 8.
    EXPECT_TRUE(storedValue(QStringLiteral("TBL_SCHEDULE_ANNV"), QStringLiteral("SCHDL_ANNV_CLIENT_ID_FR"),
                            QStringLiteral("SCHDL_ANNV_ID"), 1001).isNull());
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("ANNIVERSARIES"), QDate(2024, 6, 3)).size(), 1u);
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
}

TEST_F(AppointmentWizardTest, StartAndEndThatDoNotFitAreRefusedAndNothingIsPosted)
{
    openWithOrganizer();
    organizer->calendar().showSchedule(Schedule::Personnel);
    dayView(Schedule::Personnel).selectTime(QTime(16, 0));
    dialogs.dialog(QStringLiteral("TfrmAddEditApptWizardForPersonnel"), [&](QDialog& d) {
        AppointmentWizard& w = wizardOf(d);
        w.fields().description()->setText(QStringLiteral("Ters"));
        w.person().setKey(5);
        // The end becomes 2 June while the start is 3 June at 16:00, so the appointment would end
        // before it begins. The dialog is accepted all the same, and the refusal reaches the
        // caller as an exception.
        w.fields().endDate()->setDate(QDate(2024, 6, 2));
        return int(QDialog::Accepted);
    });
    const int held = organizer->manager().appointmentCount();
    try {
        organizer->editing().dayViewDoubleClicked(Schedule::Personnel);
        ADD_FAILURE() << "accepted";
    } catch (const EScheduleError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid start and end dates"));
    }
    // The exception must leave no trace: no row, no extra appointment in the manager, and a timer
    // that runs again, so the pause has to end also when editing is left by an exception.
    EXPECT_EQ(rowsOf("TBL_SCHEDULE_APPT"), 0);
    EXPECT_EQ(organizer->manager().appointmentCount(), held);
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
}

} // namespace
} // namespace orvi::organizer
