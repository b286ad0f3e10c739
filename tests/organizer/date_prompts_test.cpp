/*
 * Checks the offers to add a reminder or an anniversary after a date is entered in a record. A
 * test leaves a dataset in edit or insert with the date set, scripts the expected messages and
 * wizard, and then calls offerDatePrompt() with the column name or tabs out of the field itself.
 * The script has to come first because the dialogs are answered inside that call. On No the record
 * stays unposted; on Yes a wizard opens filled from the record, and accepting it stores an
 * appointment in the table of its schedule.
 */
#include "data/dataset.h"
#include "organizer/appointment_wizard.h"
#include "organizer/date_prompts.h"
#include "organizer/person_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include "tests/organizer/organizer_window_fixture.h"

namespace orvi::organizer {
namespace {

// The window title that the scripted messages are matched with.
const QString attention = QStringLiteral("Dikkat");

// Adds shortcuts for putting a dataset in edit and for reaching the wizard behind a scripted
// dialog. The organizer, the window and the seeded records come from the base fixture.
class DatePromptsTest : public test::OrganizerWindowFixture {
protected:
    // The record of a dataset being edited with a date in one of its fields.
    data::Dataset& editDate(const char* dataset, const char* column, const QDate& date)
    {
        data::Dataset& d = dm.dataset(QString::fromLatin1(dataset));
        // Works on whichever record is current, so a test that needs a certain one must locate it
        // first. The record is left in edit, unposted.
        d.edit();
        // An invalid date is written as an empty QVariant, not as a QVariant holding an invalid
        // QDate, so passing QDate() clears the field.
        d.setValue(QString::fromLatin1(column), date.isValid() ? QVariant(date) : QVariant());
        return d;
    }
    // The cast is unchecked. Call it only inside a dialog step whose scripted name belongs to an
    // appointment wizard.
    static AppointmentWizard& wizardOf(QDialog& d) { return static_cast<AppointmentWizard&>(d); }
};

TEST_F(DatePromptsTest, NoAndAnEmptyDateLeaveTheAlarmsWorking)
{
    openWithOrganizer();
    editDate("IBDataSetTranslators", "TRNSLTR_DOB", QDate(1970, 4, 1));
    dialogs.message(attention, QStringLiteral("Doğum günü girdiğiniz tercüman için yıldönümü eklemek ister misiniz?"),
                    MessageAnswer::No);
    // True means that the column has a prompt, not that the user agreed: it is returned after No
    // and after an empty date too. The column at the end of this test has no prompt and gives
    // false.
    EXPECT_TRUE(organizer->offerDatePrompt(u"TRNSLTR_DOB"));
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    EXPECT_TRUE(dm.dataset(u"IBDataSetTranslators").hasUnpostedChanges());   // No posts nothing

    // The dataset is still in edit from the first half, since No posted nothing; this call
    // replaces 1 April 1970 with an empty value.
    editDate("IBDataSetTranslators", "TRNSLTR_DOB", QDate());
    dialogs.message(attention, QStringLiteral("Lütfen geçerli bir tarih giriniz!"));
    EXPECT_TRUE(organizer->offerDatePrompt(u"TRNSLTR_DOB"));
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
    EXPECT_TRUE(dialogs.finished());
    EXPECT_FALSE(organizer->offerDatePrompt(u"ORD_DATE"));   // a date that offers nothing
}

// The question comes from the field itself: leaving the bid date on the tenders card asks, and
// No leaves the tender as typed, unposted.
TEST_F(DatePromptsTest, LeavingTheBidDateOnTheTendersCardAsks)
{
    openWithOrganizer();
    window.showPage(QStringLiteral("TabSheetMainContract"), QStringLiteral("TabSheetContractsContracts"));
    QCoreApplication::processEvents();
    auto* card = widget(QStringLiteral("TabSheetContractsContracts"));
    auto* date = card->findChild<QLineEdit*>(QStringLiteral("DBEditCONT_BID_DATE"));
    ASSERT_NE(date, nullptr);
    // Has to be scripted before the Tab key below, which raises the question.
    dialogs.message(attention, QStringLiteral("İhale teklif tarihi için hatırlatıcı eklemek ister misiniz?"),
                    MessageAnswer::No);
    date->setFocus(Qt::TabFocusReason);
    // Selects the old content so that the typed digits replace it.
    date->selectAll();
    // Day, month and year without separators: 20062024 must arrive in the dataset as 20 June 2024.
    typeText(date, QStringLiteral("20062024"));
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.finished());
    data::Dataset& tenders = dm.dataset(u"IBDataSetContracts");
    EXPECT_TRUE(tenders.hasUnpostedChanges());
    EXPECT_EQ(tenders.value(QStringLiteral("CONT_BID_DATE")).toDate(), QDate(2024, 6, 20));
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
}

TEST_F(DatePromptsTest, ADeliveryDateWithoutATranslatorAsksNothing)
{
    openWithOrganizer();
    data::Dataset& assigned = dm.dataset(u"IBDataSetOrdersTranslatorsSlave");
    // The new assignment gets a delivery date but no translator, so there is nobody to make a
    // reminder for. The call still returns true, and the dialog log stays empty.
    assigned.insert();
    assigned.setValue(QStringLiteral("ORD_ASSG_TR_TAR_DEL_DATE"), QDate(2024, 6, 20));
    EXPECT_TRUE(organizer->offerDatePrompt(u"ORD_ASSG_TR_TAR_DEL_DATE"));
    EXPECT_TRUE(dialogs.log().isEmpty());
    // Drops the inserted record, which was never posted.
    assigned.cancel();
}

TEST_F(DatePromptsTest, ADeliveryDateOfAChosenTranslatorPostsTheAssignmentAndAddsItsReminder)
{
    openWithOrganizer();
    data::Dataset& assigned = dm.dataset(u"IBDataSetOrdersTranslatorsSlave");
    assigned.insert();
    // Translator 8 is the key expected again in the wizard's person and in the stored reminder.
    assigned.setValue(QStringLiteral("ORD_ASSG_TR_ASSG_TR_ID_FR"), 8);
    assigned.setValue(QStringLiteral("ORD_ASSG_TR_LANG_PAIR_ID_FR"), 1);
    assigned.setValue(QStringLiteral("ORD_ASSG_TR_TAR_DEL_DATE"), QDate(2024, 6, 20));
    // Two dialogs in order: the question, answered Yes, and then the wizard, whose step runs while
    // it is open.
    dialogs.message(attention, QStringLiteral("Siparişe eklediğiniz tercüman için randevu/hatırlatıcı eklemek ister misiniz?"),
                    MessageAnswer::Yes)
        .dialog(QStringLiteral("TfrmAddEditApptForTranslatorWizard"), [&](QDialog& d) {
            AppointmentWizard& w = wizardOf(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Randevu/Hatırlatıcı ekle"));
            // The wizard proposes a quarter of an hour on the delivery date, 9:00 to 9:15, with
            // the alarm switched on.
            EXPECT_EQ(w.fields().start(), QDateTime(QDate(2024, 6, 20), QTime(9, 0)));
            EXPECT_EQ(w.fields().end(), QDateTime(QDate(2024, 6, 20), QTime(9, 15)));
            EXPECT_TRUE(w.fields().alarmEnabled()->isChecked());
            EXPECT_EQ(w.person().key(), 8);
            // The alarm timer rests while the wizard is open; the last check of this test sees it
            // running again.
            EXPECT_FALSE(organizer->alarms().isTimerRunning());
            w.fields().description()->setText(QStringLiteral("Teslim: sipariş 1"));
            return int(QDialog::Accepted);
        });
    EXPECT_TRUE(organizer->offerDatePrompt(u"ORD_ASSG_TR_TAR_DEL_DATE"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_ORD_ASSIGNED_TRANS")), 1);   // posted before the wizard
    // storedCount() takes a whole select as well as a bare table name. This one finds the reminder
    // by translator, date and start time.
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_SCHEDULE_ORG where SCHDL_ORG_TRA_ID_FR = 8 "
                                         "and SCHDL_ORG_FROM_DATE = '2024-06-20' and SCHDL_ORG_FROM_TIME = '09:00:00'")),
              1);
    EXPECT_TRUE(organizer->alarms().isTimerRunning());
}

TEST_F(DatePromptsTest, ABidDateAddsAReminderForTheCurrentUser)
{
    openWithOrganizer();
    editDate("IBDataSetContracts", "CONT_BID_DATE", QDate(2024, 7, 1));
    dialogs.message(attention, QStringLiteral("İhale teklif tarihi için hatırlatıcı eklemek ister misiniz?"),
                    MessageAnswer::Yes)
        .dialog(QStringLiteral("TfrmAddEditApptWizardForPersonnel"), [&](QDialog& d) {
            AppointmentWizard& w = wizardOf(d);
            EXPECT_EQ(w.fields().start(), QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
            // User 5 is the one SetUp adds to TBL_USR; a bid date has no person of its own, so the
            // reminder goes to the current user.
            EXPECT_EQ(w.person().key(), 5);
            EXPECT_EQ(w.personLabel().text(), QStringLiteral("Personelin adı:"));
            w.fields().description()->setText(QStringLiteral("İhale teklifi"));
            return int(QDialog::Accepted);
        });
    organizer->offerDatePrompt(u"CONT_BID_DATE");
    EXPECT_TRUE(dialogs.finished());
    // Read from the database, not the dataset, to show that Yes also posted the tender and its new
    // date.
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CONTRACTS"), QStringLiteral("CONT_BID_DATE"), QStringLiteral("CONTRACT_ID"), 1)
                  .toDate(),
              QDate(2024, 7, 1));
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_SCHEDULE_APPT where SCHDL_APPT_USER_ID_FR = 5 "
                                         "and SCHDL_APPT_FROM_DATE = '2024-07-01'")),
              1);
}

TEST_F(DatePromptsTest, AFoundingDateAddsTheClientsAnniversaryWithItsYear)
{
    openWithOrganizer();
    data::Dataset& clients = dm.dataset(u"IBDataSetClients");
    // editDate() changes the current record, so client 2 must be current before it; the wizard is
    // expected to pick up the same key.
    clients.locate(QStringLiteral("CLIENT_ID"), 2);
    editDate("IBDataSetClients", "CLI_DOB_OR_ESTB", QDate(1995, 3, 10));
    dialogs.message(attention, QStringLiteral("Kuruluş/Doğum günü girdiğiniz müşteri için yıldönümü eklemek ister misiniz?"),
                    MessageAnswer::Yes)
        .dialog(QStringLiteral("TfrmAddEditApptWizardForAnniversaries"), [&](QDialog& d) {
            AppointmentWizard& w = wizardOf(d);
            // The wizard starts on the founding date itself, with its year 1995, and not on this
            // year's return of the day.
            EXPECT_EQ(w.fields().startDate()->date(), QDate(1995, 3, 10));
            EXPECT_EQ(w.person().list()->name(), QStringLiteral("IBDataSetClients"));
            EXPECT_EQ(w.person().key(), 2);
            w.fields().description()->setText(QStringLiteral("Beta AŞ kuruluş yıldönümü"));
            return int(QDialog::Accepted);
        });
    organizer->offerDatePrompt(u"CLI_DOB_OR_ESTB");
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_SCHEDULE_ANNV where SCHDL_ANNV_CLIENT_ID_FR = 2 "
                                         "and SCHDL_ANNV_FROM_DATE = '1995-03-10'")),
              1);
    // One row dated 10 March 1995 is stored, yet the manager also finds it on 10 March 2024: an
    // anniversary comes back each year.
    EXPECT_EQ(organizer->manager().appointmentsOn(QStringLiteral("ANNIVERSARIES"), QDate(2024, 3, 10)).size(), 1u);
}

} // namespace
} // namespace orvi::organizer
