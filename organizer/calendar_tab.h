#pragma once
// The calendar tab ("Takvim"): the day, week and month views of the three schedules on their
// cards, and above them the date panel with "Önceki Tarih", "Bugün", "Sonraki Tarih" and the
// schedules' date picker (DTPForSchedules), which move all nine views together. Before a day view
// changes its date, what is modified is posted. When a schedule's card comes into view, its day
// view scrolls to the current time and selects its row.

#include "organizer/schedule_names.h"

#include <QDate>
#include <QObject>

class QDateEdit;
class QTabWidget;
class QWidget;

namespace orvi::forms {
class WindowHost;
}

namespace orvi::organizer {

class AlarmComponent;
class DayView;
class MonthView;
class OrganizerBusy;
class ScheduleManager;
class WeekView;

// Object names of a schedule's card and views.
struct ScheduleViewNames {
    Schedule schedule;
    QStringView card;      // TabSheetSchedulesSchedulesFor...
    QStringView pages;     // the card's page control: "Günlük", "Haftalık", "Aylık"
    QStringView daily, weekly, monthly;
    QStringView dayView, weekView, monthView;
};
const ScheduleViewNames& scheduleViewNames(Schedule schedule);

inline constexpr QStringView calendarTab = u"TabSheetMainScheduleForTranslatorsandPersonnel";
inline constexpr QStringView calendarPages = u"JvPageControlScheduleForTranslatorsAndPersonnel";

class CalendarTab : public QObject {
    Q_OBJECT
public:
    enum class Page { Daily, Weekly, Monthly };

    // Fills the three schedule cards of the host's calendar tab.
    CalendarTab(ScheduleManager& manager, AlarmComponent& alarms, forms::WindowHost& host);

    DayView& dayView(Schedule schedule) const;
    WeekView& weekView(Schedule schedule) const;
    MonthView& monthView(Schedule schedule) const;
    QDateEdit& datePicker() const { return *picker_; }

    // The day view shows today of the schedule; the week and month views show the schedule.
    void prepareSchedule(Schedule schedule);
    // "Takvim", the schedule's card and one of its pages come forward (the window's page change
    // runs, and with it the scroll to the current time).
    void showSchedule(Schedule schedule, Page page = Page::Daily);
    // The calendar's page control and the cards' page controls on their first pages.
    void allPagesToFirst();

    // ---- date navigation (all nine views)
    void goToToday();                 // "Bugün"
    void goToNextDate();              // "Sonraki Tarih"
    void goToPreviousDate();          // "Önceki Tarih"
    void datePicked();                // the date picker changed
    // Sets the date picker without moving the views.
    void setPickerDate(QDate date);
    // The day views go to the date, the week and month views follow.
    void moveAllViewsTo(QDate date);

    // The day view's top row shows the time of day, and the time's row is selected.
    void scrollDayViewTo(Schedule schedule, QTime time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Views {
        DayView* day;
        WeekView* week;
        MonthView* month;
        QTabWidget* pages;
        QWidget* card;
    };
    void buildDatePanel(QWidget& calendarCard);
    void buildCard(Schedule schedule, QWidget& card);
    void weekAndMonthFollowDayViews();

    ScheduleManager& manager_;
    AlarmComponent& alarms_;
    forms::WindowHost& host_;
    QDateEdit* picker_ = nullptr;
    Views views_[3] = {};
};

} // namespace orvi::organizer
