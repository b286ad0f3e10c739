#pragma once
// The main window on the test database with the organizer joined to it, the clock standing still.

#include "common/clock.h"
#include "forms/quiet_alarms.h"
#include "organizer/alarm_component.h"
#include "organizer/appointment_fields.h"
#include "organizer/calendar_tab.h"
#include "organizer/day_view.h"
#include "organizer/organizer.h"
#include "organizer/schedule_bridge.h"
#include "organizer/schedule_manager.h"
#include "tests/main_window/main_window_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimeEdit>
#include <QtTest/QTest>

#include <memory>

namespace orvi::test {

class OrganizerWindowFixture : public MainWindowFixture {
protected:
    // Whole flows: the data module with its generic events, as the program runs.
    OrganizerWindowFixture() : MainWindowFixture(store::DataModuleSetup{}) {}

    void SetUp() override
    {
        at(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
        MainWindowFixture::SetUp();
        seedOffice();
        sql(QStringLiteral("insert into TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) values (5, 'AYSE', 'x', 0)"));
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        organizer.reset();
        EXPECT_EQ(forms::alarmSwitch(), nullptr);   // an organizer that ended switches nothing
        setFixedDateTime(std::nullopt);
    }

    static void at(const QDateTime& moment) { setFixedDateTime(moment); }

    // The organizer joined to the window, then the window opened and shown (its first show runs).
    void openWithOrganizer()
    {
        organizer = std::make_unique<organizer::Organizer>(dm, window);
        open();
    }

    organizer::DayView& dayView(organizer::Schedule s) const { return organizer->calendar().dayView(s); }

    // Double-clicks the row of the time on a schedule's day view (its card brought forward first).
    void doubleClickAt(organizer::Schedule s, QTime time)
    {
        organizer->calendar().showSchedule(s);
        organizer::DayView& day = dayView(s);
        day.scrollToTime(time);
        const int row = organizer::DayView::rowOfTime(time);
        const QPoint p(day.viewport()->width() - 20, row * day.rowHeight() - day.verticalScrollBar()->value() + day.rowHeight() / 2);
        QTest::mouseDClick(day.viewport(), Qt::LeftButton, {}, p);
    }

    // Clicks on the appointment on its day view, which selects it.
    void select(organizer::Schedule s, organizer::Appointment& a)
    {
        organizer::DayView& day = dayView(s);
        day.goToDate(a.startDate());
        day.selectAppointment(a);
    }

    // A stored translator appointment.
    void storeTranslatorAppointment(int row, const QString& id, const QDate& date, QTime from, QTime to, int alarm,
                                    int advance, int seen = 0)
    {
        sql(QStringLiteral("insert into TBL_SCHEDULE_ORG (SCHDL_ORG_ID, SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, "
                           "SCHDL_ORG_APPT_ID, SCHDL_ORG_FROM_DATE, SCHDL_ORG_FROM_TIME, SCHDL_ORG_TO_DATE, "
                           "SCHDL_ORG_TO_TIME, SCHDL_ORG_ALARM, SCHDL_ORG_ALARM_SEEN, SCHDL_ORG_ALARM_ADVANCE, "
                           "SCHDL_ORG_NOTE) values (%1, 5, 7, '%2', '%3', '%4', '%3', '%5', %6, %7, %8, 'Teslim')")
                .arg(row)
                .arg(id, date.toString(Qt::ISODate), from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                .arg(alarm)
                .arg(seen)
                .arg(advance));
    }

    template <typename T = QWidget>
    static T* in(QWidget& parent, const char* name)
    {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<organizer::Organizer> organizer;
};

} // namespace orvi::test
