// Benchmark of the organizer on a database with about 100,000 appointments over five years and
// 20,000 anniversaries (see fill_schedules.sql): the main window's first show with the three
// schedules, the day views moved to a busy day of a month not loaded yet (all nine views follow),
// each beside a bare client running the same schedule reads (the statement texts the step ran, on
// the same connection, every row fetched and nothing built), "Sonraki Tarih" within a loaded
// month, the week and month views shown, a post of a changed and of a new appointment, and alarm
// ticks over 2,000 appointments in watched days. Each step runs several times; the best and the
// median time are reported, since the machine is shared.
// Usage: organizer_bench "<server>:<path>" (SYSDBA password on standard input).
#include "common/clock.h"
#include "common/local_zone.h"
#include "fb/execution_log.h"
#include "fb/statement.h"
#include "organizer/anniversary_dates.h"
#include "organizer/alarm_component.h"
#include "organizer/calendar_tab.h"
#include "organizer/day_view.h"
#include "organizer/month_view.h"
#include "organizer/organizer.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_bridge.h"
#include "organizer/schedule_manager.h"
#include "organizer/week_view.h"
#include "scripts/bench/bench_support.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "store/data_module.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

using namespace orvi::organizer;

namespace {

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

void settleAndPaint(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// The processor time this program has used so far, in milliseconds (the server's is not in it).
double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs `step` for each round (given its number), times it, and prints the best and the median
// time, and the processor time the program itself spent in the best round.
void timed(const std::string& what, int rounds, const std::function<void(int)>& step)
{
    std::vector<std::pair<double, double>> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        const double cpu = processorMs();
        timer.start();
        step(i);
        ms.emplace_back(msSince(timer), processorMs() - cpu);
    }
    std::sort(ms.begin(), ms.end());
    std::cout << std::fixed << std::setprecision(2) << what << ": best " << ms.front().first << " ms (program "
              << ms.front().second << " ms), median " << ms[ms.size() / 2].first << " ms (" << rounds
              << " runs), peak RSS " << orvi::bench::peakMiB() << " MiB" << std::endl;
}

// The schedule reads among the statements a step ran.
QStringList scheduleReads(const fb::ExecutionLog& log)
{
    QStringList reads;
    for (const QString& sql : log.executed())
        if (sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && sql.contains(QLatin1String("TBL_SCHEDULE_")))
            reads << sql;
    return reads;
}

struct Days {
    QDate first, last;
    QString name;   // the batch's schedule
};

// Runs a step's reads as a bare client: the statement text of each table (from the step's log)
// prepared and run once for each batch of the step whose days no earlier batch held (as the
// bridge reads), the anniversaries also for the alarm days when given, every row fetched and
// nothing built. Returns the rows fetched.
qint64 runBare(fb::Connection& connection, const QStringList& reads, const std::vector<Days>& batches,
               std::optional<Days> alarmDays = std::nullopt)
{
    qint64 rows = 0;
    for (const char* table : {"TBL_SCHEDULE_ORG\"", "TBL_SCHEDULE_APPT\"", "TBL_SCHEDULE_ANNV\""}) {
        const QStringList texts = reads.filter(QLatin1String(table));
        if (texts.isEmpty())
            continue;
        std::vector<Days> ranges = batches;
        if (alarmDays && QLatin1String(table) == QLatin1String("TBL_SCHEDULE_ANNV\""))
            ranges.push_back(*alarmDays);
        std::vector<Days> done;
        for (const Days& days : ranges) {
            if (std::any_of(done.begin(), done.end(),
                            [&](const Days& d) { return d.first <= days.first && days.last <= d.last; }))
                continue;
            done.push_back(days);
            const std::vector<MonthDays> runs = monthDaysShown(days.first, days.last);
            fb::Statement s(connection, texts.front());
            s.prepare();
            for (const QString& name : s.paramNames()) {
                if (name == u"D1")
                    s.setParam(name, days.first);
                else if (name == u"D2")
                    s.setParam(name, days.last);
                else if (name == u"FIRST_DAY")
                    s.setParam(name, runs.front().first);
                else if (name == u"LAST_DAY")
                    s.setParam(name, runs.front().last);
                else if (name == u"FIRST_DAY_2")
                    s.setParam(name, runs.size() > 1 ? runs.back().first : 0);
                else if (name == u"LAST_DAY_2")
                    s.setParam(name, runs.size() > 1 ? runs.back().last : 0);
            }
            s.execute();
            while (s.next())
                ++rows;
            s.close();
        }
    }
    return rows;
}

qint64 rowsRead(const ScheduleBridge& bridge)
{
    return bridge.rowsRead(Schedule::Translators) + bridge.rowsRead(Schedule::Personnel) +
           bridge.rowsRead(Schedule::Anniversaries);
}

} // namespace

int main(int argc, char** argv)
{
    orvi::nameLocalZoneOnce();   // as the program does
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    std::string password;
    std::getline(std::cin, password);
    orvi::setDialogPresenter(std::make_unique<orvi::bench::AnswerNo>());
    orvi::setFixedDateTime(QDateTime(QDate(2022, 6, 15), QTime(10, 0)));

    QTemporaryDir folder;
    orvi::settings::SettingsFile settings(folder.filePath(QStringLiteral("ORVI2021.ini")));
    orvi::bench::NoToEveryQuestion questions;
    orvi::store::TORVI_DM dm(questions);
    orvi::shell::TfrmMain window(settings);
    dm.setMainWindowPort(&window);
    window.useDataModule(dm);
    Organizer organizer(dm, window);
    orvi::bench::connectAsSysdba(dm, argv[1], password);
    dm.MakeConnection();
    dm.dataset(u"IBDataSetUsers").open();
    window.resize(1280, 900);
    ScheduleManager& manager = organizer.manager();
    CalendarTab& calendar = organizer.calendar();
    ScheduleBridge& bridge = organizer.bridge();
    // The batches of a step, for the bare client, and the time spent in them (reading the rows and
    // building the appointments).
    std::vector<Days> batches;
    double batchMs = 0;
    manager.setEvents({
        .loadBatch = [&](const QString& name, QDate first, QDate last) {
            batches.push_back({first, last, name});
            QElapsedTimer timer;
            timer.start();
            bridge.loadBatch(name, first, last);
            batchMs += msSince(timer);
        },
        .post = [&](Appointment& a) { bridge.post(a); },
        .remove = [&](Appointment& a) { bridge.remove(a); },
        .refresh = [&](Appointment& a) { bridge.refresh(a); },
    });

    QStringList firstShowReads;
    batches.clear();
    batchMs = 0;
    timed("first show: three schedules prepared, nine views on today (six weeks of each schedule, the "
          "anniversaries of those days), painted",
          1, [&](int) {
              fb::ExecutionLog log;
              window.show();
              settleAndPaint(window);
              firstShowReads = scheduleReads(log);
          });
    std::cout << "  held " << manager.appointmentCount() << " appointments after reading " << rowsRead(bridge)
              << " rows in " << firstShowReads.size() << " schedule reads, " << batchMs
              << " ms of it in the load events" << std::endl;
    fb::Connection& connection = dm.IBDBORVI();
    const std::vector<Days> firstShowBatches = batches;
    qint64 bareRows = 0;
    timed("  bare client: the first show's schedule reads", 5, [&](int) {
        bareRows = runBare(connection, firstShowReads, firstShowBatches, Days{orvi::today().addDays(-1), orvi::today()});
    });
    std::cout << "  the bare client fetched " << bareRows << " rows" << std::endl;
    // The program's part on the same warm pages: the first show's batches through a manager and a
    // bridge of their own, every row read and its appointment built again, no view.
    timed("  the first show's batches again through a fresh manager and bridge (pages held by the server)", 5,
          [&](int) {
              ScheduleManager fresh;
              AlarmComponent freshAlarms(fresh);
              OrganizerBusy freshBusy;
              ScheduleBridge freshBridge(dm, fresh, freshAlarms, freshBusy);
              {
                  ScheduleManager::BatchScope oneRound(fresh);
                  for (const Days& d : firstShowBatches)
                      fresh.requestSchedules(d.name, d.first, d.last);
              }
              bareRows = rowsRead(freshBridge);
          });
    std::cout << "  it read " << bareRows << " rows" << std::endl;

    calendar.showSchedule(Schedule::Translators);
    settleAndPaint(window);
    const QDate busyDays[] = {QDate(2022, 9, 14), QDate(2021, 3, 10), QDate(2023, 5, 17), QDate(2020, 11, 18),
                              QDate(2024, 2, 21)};
    const qint64 before = rowsRead(bridge);
    QStringList moveReads;
    timed("date picker to a busy day of a month not loaded yet (nine views, six weeks of three schedules), painted",
          5, [&](int i) {
              batches.clear();
              batchMs = 0;
              fb::ExecutionLog log;
              calendar.datePicker().setDate(busyDays[i]);
              settleAndPaint(window);
              moveReads = scheduleReads(log);
          });
    std::cout << "  " << manager.appointmentsOn(translatorsSchedule, busyDays[4]).size()
              << " translator appointments on a busy day; " << (rowsRead(bridge) - before) / 5
              << " rows read a move in " << moveReads.size() << " schedule reads (the last move " << batchMs
              << " ms in the load events); " << manager.appointmentCount() << " held" << std::endl;
    const std::vector<Days> moveBatches = batches;
    // The server holds the pages the program just read: the bare client reads the same days again
    // (warm), and then the same days of months that nobody has read yet (cold, as the program
    // found its months), one month a round.
    timed("  bare client: the last move's schedule reads again (pages held by the server)", 5, [&](int) {
        bareRows = runBare(connection, moveReads, moveBatches);
    });
    std::cout << "  the bare client fetched " << bareRows << " rows" << std::endl;
    const int unreadMonths[] = {-2, -4, -6, -13};
    timed("  bare client: the same reads for a month not read yet (2023-12, 2023-10, 2023-08, 2023-01)", 4,
          [&](int i) {
              std::vector<Days> shifted;
              for (const Days& d : moveBatches)
                  shifted.push_back({d.first.addMonths(unreadMonths[i]), d.last.addMonths(unreadMonths[i])});
              bareRows = runBare(connection, moveReads, shifted);
          });
    std::cout << "  the bare client fetched " << bareRows << " rows in the last of them" << std::endl;

    timed("\"Sonraki Tarih\" within the loaded month, painted", 5, [&](int) {
        calendar.goToNextDate();
        settleAndPaint(window);
    });
    timed("\"Önceki Tarih\" back to the busy day, painted", 5, [&](int) {
        calendar.goToPreviousDate();
        settleAndPaint(window);
    });
    for (auto [page, name] : {std::pair{CalendarTab::Page::Weekly, "week"}, std::pair{CalendarTab::Page::Monthly, "month"}})
        timed(std::string("showing the ") + name + " view of the busy day (from the day view), painted", 5, [&](int) {
            calendar.showSchedule(Schedule::Translators, page);
            settleAndPaint(window);
            calendar.showSchedule(Schedule::Translators, CalendarTab::Page::Daily);
        });
    calendar.showSchedule(Schedule::Translators, CalendarTab::Page::Monthly);
    settleAndPaint(window);
    timed("one repaint of the month view with the busy day", 10,
          [&](int) { calendar.monthView(Schedule::Translators).repaint(); });
    calendar.showSchedule(Schedule::Translators, CalendarTab::Page::Daily);
    settleAndPaint(window);

    const auto busy = manager.appointmentsOn(translatorsSchedule, busyDays[4]);
    timed("a post of a changed appointment (row found by id, updated, logged, lists read again)", 5, [&](int i) {
        busy[size_t(i)]->setDescription(QStringLiteral("Değişti ") +
                                        QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    });
    timed("a post of a new appointment (row inserted with the generator, logged, lists read again)", 5, [&](int i) {
        Appointment& added = manager.createAppointment();
        added.beginUpdate();
        added.setScheduleName(personnelSchedule);
        added.setStartEnd(busyDays[4], QTime(18, i), busyDays[4], QTime(18, 30));
        added.setDescription(QStringLiteral("Yeni"));
        added.setPersonId(1);
        added.setAlarmEnabled(true);
        added.setAlarmAdvance(15);
        added.endUpdate();
    });

    // Alarm ticks: days after 1 October 2022 watched until 2,000 appointments with their alarm
    // on are in them; at 00:00:30 on 30 September none of them is due.
    AlarmComponent& alarms = organizer.alarms();
    alarms.setEnabled(false);
    int watchedAppointments = 0;
    QDate day;
    for (day = QDate(2022, 10, 1); watchedAppointments < 2000; day = day.addDays(1)) {
        for (const QString& name : {translatorsSchedule, personnelSchedule}) {
            manager.requestSchedule(name, day);
            manager.processBatches();
            alarms.watch(name, day);
            for (Appointment* a : manager.appointmentsOn(name, day))
                watchedAppointments += a->alarmEnabled() && !a->alarmSeen() ? 1 : 0;
        }
    }
    orvi::setFixedDateTime(QDateTime(QDate(2022, 9, 30), QTime(0, 0, 30)));
    int raised = 0;
    alarms.setAlarmHandler([&](Appointment& a, int&, bool&) { raised += a.startDate() > QDate(2022, 9, 30) ? 1 : 0; });
    timed("first alarm tick, the alarm list filled", 1, [&](int) { alarms.tick(); });
    const int entries = alarms.entryCount();
    timed("an alarm tick with 2,000 watched appointments, none of them due", 100, [&](int) { alarms.tick(); });
    std::cout << "  " << watchedAppointments << " appointments with their alarm on in " << alarms.watchedCount()
              << " watched days (" << entries << " alarm entries in all, " << raised << " of the 2,000 raised)"
              << std::endl;
    orvi::setFixedDateTime(QDateTime(day, QTime(23, 59)));
    timed("an alarm tick raising all of them (the handler only counts)", 1, [&](int) { alarms.tick(); });
    std::cout << "held " << manager.appointmentCount() << " appointments in all; rows read: translators "
              << bridge.rowsRead(Schedule::Translators) << ", personnel " << bridge.rowsRead(Schedule::Personnel)
              << ", anniversaries " << bridge.rowsRead(Schedule::Anniversaries) << std::endl;
    alarms.setAlarmHandler({});
    return 0;
}
