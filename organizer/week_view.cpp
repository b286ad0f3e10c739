/*
 * Supplies the base view with the seven days of a week and their places in a grid of two columns
 * and three rows. The places are worked out from the widget's size on each call.
 */
#include "organizer/week_view.h"

#include <QLocale>

namespace orvi::organizer {

WeekView::WeekView(const QString& objectName, ScheduleManager& manager, QWidget* parent)
    : TextScheduleView(objectName, manager, parent)
{
}

QString WeekView::heading(QDate date) { return QLocale().toString(date, QStringLiteral("dddd, d MMMM yyyy")); }

// Qt numbers the weekdays from Monday as 1 to Sunday as 7, so a Wednesday goes back 2 days and a
// Monday stays.
QDate WeekView::firstDateFor(QDate displayDate) const { return displayDate.addDays(1 - displayDate.dayOfWeek()); }

QDate WeekView::lastDateFor(QDate displayDate) const { return firstDateFor(displayDate).addDays(6); }

std::vector<TextScheduleView::Cell> WeekView::cells() const
{
    const QDate monday = firstShownDate();
    const int w = width() / 2;
    const int h = height() / 3;
    const int halfRow = h / 2;
    // Monday to Wednesday on the left; Thursday, Friday, then Saturday and Sunday on the right.
    const QRect places[7] = {
        QRect(0, 0, w, h),          QRect(0, h, w, h),     QRect(0, 2 * h, w, height() - 2 * h),
        QRect(w, 0, width() - w, h), QRect(w, h, width() - w, h),
        QRect(w, 2 * h, width() - w, halfRow), QRect(w, 2 * h + halfRow, width() - w, height() - 2 * h - halfRow),
    };
    std::vector<Cell> result;
    for (int i = 0; i < 7; ++i) {
        const QDate d = monday.addDays(i);
        result.push_back({d, places[i], heading(d), false});
    }
    return result;
}

} // namespace orvi::organizer
