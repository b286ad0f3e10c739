/*
 * Builds a day, a week and a month view on each schedule card the host provides, and one date
 * panel that steers them. The day views lead: a move goes to them first, and the week and month
 * views then take over their date. The buttons set the picker with its signal held back, so only a
 * change made in the picker itself comes back through datePicked, which also restarts the alarms.
 * Moves run inside a batch scope of the shared manager. When a card is shown, its day view goes to
 * the current time.
 */
#include "organizer/calendar_tab.h"

#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "forms/window_host.h"
#include "organizer/alarm_component.h"
#include "organizer/day_view.h"
#include "organizer/month_view.h"
#include "organizer/schedule_manager.h"
#include "organizer/week_view.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvi::organizer {

namespace {

// The order of the rows must match the values of Schedule: scheduleViewNames uses the value as
// index into this table, and views_ is indexed the same way.
constexpr ScheduleViewNames viewNames[] = {
    {.schedule = Schedule::Translators, .card = u"TabSheetSchedulesSchedulesForTranslators",
     .pages = u"JvPageControlForScheduleForTranslatorsPages", .daily = u"TabSheetScheduleScheduleForTranslatorsDaily",
     .weekly = u"TabSheetScheduleScheduleForTranslatorsWeekly", .monthly = u"TabSheetScheduleScheduleForTranslatorsMonthly",
     .dayView = u"JvTFDaysForTranslators", .weekView = u"JvTFWeeksForTranslators", .monthView = u"JvTFMonthsForTranslators"},
    {.schedule = Schedule::Personnel, .card = u"TabSheetSchedulesSchedulesForPersonnel",
     .pages = u"JvPageControlForScheduleForPersonnelPages", .daily = u"TabSheetScheduleScheduleForPersonnelDaily",
     .weekly = u"TabSheetScheduleScheduleForPersonnelWeekly", .monthly = u"TabSheetScheduleScheduleForPersonnelMonthly",
     .dayView = u"JvTFDaysForPersonnel", .weekView = u"JvTFWeeksForPersonnel", .monthView = u"JvTFMonthsForPersonnel"},
    {.schedule = Schedule::Anniversaries, .card = u"TabSheetSchedulesSchedulesForAnniversaries",
     .pages = u"JvPageControlForScheduleForAnniversariesPages",
     .daily = u"TabSheetScheduleScheduleForAnniversariesDaily",
     .weekly = u"TabSheetScheduleScheduleForAnniversariesWeekly",
     .monthly = u"TabSheetScheduleScheduleForAnniversariesMonthly", .dayView = u"JvTFDaysForAnniversaries",
     .weekView = u"JvTFWeeksForAnniversaries", .monthView = u"JvTFMonthsForAnniversaries"},
};

QString text(QStringView s) { return s.toString(); }

} // namespace

const ScheduleViewNames& scheduleViewNames(Schedule schedule) { return viewNames[int(schedule)]; }

// The tab object is a child of the host's window and goes with it. The cards are filled first,
// because the date panel looks for its place starting from a finished card.
CalendarTab::CalendarTab(ScheduleManager& manager, AlarmComponent& alarms, forms::WindowHost& host)
    : QObject(host.window()), manager_(manager), alarms_(alarms), host_(host)
{
    setObjectName(QStringLiteral("CalendarTab"));
    for (const ScheduleViewNames& names : viewNames) {
        QWidget* card = host_.cardPage(names.card);
        if (!card)
            continue;
        buildCard(names.schedule, *card);
    }
    if (QWidget* first = views_[0].card)
        buildDatePanel(*first);
}

void CalendarTab::buildCard(Schedule schedule, QWidget& card)
{
    const ScheduleViewNames& names = scheduleViewNames(schedule);
    auto* pages = new QTabWidget(&card);
    pages->setObjectName(text(names.pages));
    // The views are created without a parent and handed to their page here, so the page owns them
    // from then on. The order of the calls below must follow the enum Page, whose value
    // showSchedule uses as tab index.
    auto addPage = [&](QStringView pageName, const QString& caption, QWidget* view) {
        auto* page = new QWidget(pages);
        page->setObjectName(text(pageName));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        view->setParent(page);
        layout->addWidget(view);
        pages->addTab(page, caption);
    };
    Views& v = views_[int(schedule)];
    v.day = new DayView(text(names.dayView), manager_);
    v.week = new WeekView(text(names.weekView), manager_);
    v.month = new MonthView(text(names.monthView), manager_);
    v.pages = pages;
    v.card = &card;
    addPage(names.daily, QStringLiteral("Günlük"), v.day);
    addPage(names.weekly, QStringLiteral("Haftalık"), v.week);
    addPage(names.monthly, QStringLiteral("Aylık"), v.month);
    // The day view runs this while it still holds the old date, so changes are posted before
    // another day is requested.
    v.day->setBeforeDateChange([this] { manager_.postAll(); });
    auto* layout = new QVBoxLayout(&card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    // The filter lets eventFilter see the card's Show event without a widget class of its own for
    // the card.
    card.installEventFilter(this);
}

// The panel goes above the calendar's page control, on the tab that holds it.
void CalendarTab::buildDatePanel(QWidget& calendarCard)
{
    // Climbs from the card to the calendar tab by object name. If the tab isn't found, or its
    // layout is no box layout, the panel becomes a child of the card instead.
    QWidget* tab = calendarCard.parentWidget();
    while (tab && tab->objectName() != calendarTab)
        tab = tab->parentWidget();
    auto* tabLayout = tab ? qobject_cast<QBoxLayout*>(tab->layout()) : nullptr;
    QWidget* owner = tabLayout ? tab : &calendarCard;

    auto* panel = new QWidget(owner);
    panel->setObjectName(QStringLiteral("JvPanelSchedulesTop"));
    panel->setFixedHeight(41);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    // The three buttons differ only in name, caption and the member function run on a click, so
    // the handler is passed as a member pointer.
    const auto button = [&](const char* name, const QString& caption, void (CalendarTab::*handler)()) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
        row->addWidget(b);
    };
    button("ButtonPreviousDate", QStringLiteral("Önceki Tarih"), &CalendarTab::goToPreviousDate);
    button("ButtonToday", QStringLiteral("Bugün"), &CalendarTab::goToToday);
    button("ButtonNextDate", QStringLiteral("Sonraki Tarih"), &CalendarTab::goToNextDate);
    picker_ = new QDateEdit(today(), panel);
    picker_->setObjectName(QStringLiteral("DTPForSchedules"));
    picker_->setCalendarPopup(true);
    picker_->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // The width is measured on a sample somewhat longer than a date such as 01.05.2024, with 40
    // pixels more for the frame and the drop-down button.
    picker_->setMinimumWidth(picker_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    connect(picker_, &QDateEdit::dateChanged, this, guarded([this] { datePicked(); }));
    row->addWidget(picker_);
    row->addStretch(1);
    // Position 0 puts the panel above what the layout already holds. In the second case that is
    // the page control buildCard has added, so buildCard must have run before.
    if (tabLayout)
        tabLayout->insertWidget(0, panel);
    else if (auto* cardLayout = qobject_cast<QBoxLayout*>(calendarCard.layout()))
        cardLayout->insertWidget(0, panel);
}

DayView& CalendarTab::dayView(Schedule schedule) const { return *views_[int(schedule)].day; }
WeekView& CalendarTab::weekView(Schedule schedule) const { return *views_[int(schedule)].week; }
MonthView& CalendarTab::monthView(Schedule schedule) const { return *views_[int(schedule)].month; }

// The day view gets its date together with the name; the week and month views get only the name
// and keep the date they have.
void CalendarTab::prepareSchedule(Schedule schedule)
{
    const Views& v = views_[int(schedule)];
    const QString name = scheduleName(schedule);
    v.day->setSchedule(name, today());
    v.week->setScheduleNames({name});
    v.month->setScheduleNames({name});
}

void CalendarTab::showSchedule(Schedule schedule, Page page)
{
    const Views& v = views_[int(schedule)];
    // The page is chosen before the card comes forward, so the card appears with the right view
    // already on top.
    v.pages->setCurrentIndex(int(page));
    host_.showPage(text(calendarTab), text(scheduleViewNames(schedule).card));
}

void CalendarTab::allPagesToFirst()
{
    // A schedule whose card the host did not provide has no page control and is passed over.
    for (const Views& v : views_)
        if (v.pages)
            v.pages->setCurrentIndex(0);
    if (auto* pages = host_.window()->findChild<QTabWidget*>(text(calendarPages)))
        pages->setCurrentIndex(0);
}

// ---- navigation ------------------------------------------------------------------------------

void CalendarTab::weekAndMonthFollowDayViews()
{
    for (const Views& v : views_) {
        v.week->setDisplayDate(v.day->date());
        v.month->setDisplayDate(v.day->date());
    }
}

void CalendarTab::moveAllViewsTo(QDate date)
{
    // Each goToDate requests its day and calls processBatches by itself. The scope opens before
    // the first of them and lasts to the end of the function, so the week and month views' changes
    // fall within it too.
    ScheduleManager::BatchScope oneRound(manager_);
    for (const Views& v : views_)
        v.day->goToDate(date);
    weekAndMonthFollowDayViews();
}

void CalendarTab::setPickerDate(QDate date)
{
    // Without the blocker, setDate would emit dateChanged and run datePicked, which would move the
    // views a second time and restart the alarms.
    const QSignalBlocker quiet(picker_);
    picker_->setDate(date);
}

void CalendarTab::goToToday()
{
    setPickerDate(today());
    moveAllViewsTo(today());
}

void CalendarTab::goToNextDate()
{
    // The picker counts from its own date and each day view is told to step by itself; the
    // picker's date is not passed on to the views here.
    setPickerDate(picker_->date().addDays(1));
    ScheduleManager::BatchScope oneRound(manager_);
    for (const Views& v : views_)
        v.day->nextDate();
    weekAndMonthFollowDayViews();
}

void CalendarTab::goToPreviousDate()
{
    setPickerDate(picker_->date().addDays(-1));
    ScheduleManager::BatchScope oneRound(manager_);
    for (const Views& v : views_)
        v.day->prevDate();
    weekAndMonthFollowDayViews();
}

void CalendarTab::datePicked()
{
    // The picker already shows the new date, so only the views have to move. Of the navigation
    // handlers, this one alone restarts the alarms.
    moveAllViewsTo(picker_->date());
    alarms_.restart();
}

void CalendarTab::scrollDayViewTo(Schedule schedule, QTime time)
{
    DayView& day = dayView(schedule);
    // The two calls do not disturb each other: scrolling sets the wanted top row, and selecting
    // marks the row and drops a selected appointment without scrolling.
    day.scrollToTime(time);
    day.selectTime(time);
}

bool CalendarTab::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous Show events come from the window system, for example when a minimized window is
    // restored. They are passed over so that the user's scroll position and selection survive.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        for (Schedule s : allSchedules)
            if (views_[int(s)].card == watched)
                scrollDayViewTo(s, timeNow());
    }
    // The event is passed on in either case; the filter only watches and never holds back the
    // card's own handling.
    return QObject::eventFilter(watched, event);
}

} // namespace orvi::organizer
