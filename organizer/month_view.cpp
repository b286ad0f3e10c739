/*
 * Lays out and paints a grid of seven columns and six rows, 42 consecutive days starting on a
 * Monday. firstDateFor() and lastDateFor() fix the range, cells() cuts the widget into one dated
 * rectangle per day, and paintAbove() draws the weekday names in the strip that cells() leaves
 * free at the top.
 */
#include "organizer/month_view.h"

#include <QLocale>
#include <QPainter>

namespace orvi::organizer {

MonthView::MonthView(const QString& objectName, ScheduleManager& manager, QWidget* parent)
    : TextScheduleView(objectName, manager, parent)
{
}

QString MonthView::heading(QDate date)
{
    if (date.day() == 1)
        return QLocale().toString(date, QStringLiteral("MMM d"));
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString MonthView::weekdayName(int dayOfWeek)
{
    // The argument runs from 1 (Monday) to 7 (Sunday); 0 would give the index -1.
    static const QString names[7] = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                     QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                     QStringLiteral("Paz")};
    return names[(dayOfWeek - 1) % 7];
}

QDate MonthView::firstDateFor(QDate displayDate) const
{
    const QDate first(displayDate.year(), displayDate.month(), 1);
    // dayOfWeek() is 1 on Monday, so 1 August 2024, a Thursday (4), goes back 3 days to Monday 29
    // July.
    return first.addDays(1 - first.dayOfWeek());
}

QDate MonthView::lastDateFor(QDate displayDate) const { return firstDateFor(displayDate).addDays(41); }

int MonthView::namesHeight() const { return fontMetrics().height() + 6; }

std::vector<TextScheduleView::Cell> MonthView::cells() const
{
    const QDate first = firstShownDate();
    const int top = namesHeight();
    const int w = width() / 7;
    const int h = (height() - top) / 6;
    std::vector<Cell> result;
    for (int i = 0; i < 42; ++i) {
        const QDate d = first.addDays(i);
        const int col = i % 7, row = i / 7;
        // The divisions drop a remainder, which the last column and the last row take: at width
        // 703 six columns get 100 pixels and the seventh 103.
        const QRect r(col * w, top + row * h, col == 6 ? width() - 6 * w : w, row == 5 ? height() - top - 5 * h : h);
        result.push_back({d, r, heading(d), d.month() != displayDate().month()});
    }
    return result;
}

void MonthView::paintAbove(QPainter& p) const
{
    const int w = width() / 7;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int i = 0; i < 7; ++i) {
        // The same column split as in cells(), so that each name stands exactly over its days.
        const QRect r(i * w, 0, i == 6 ? width() - 6 * w : w, namesHeight());
        p.fillRect(r, QColor(200, 210, 226));
        p.setPen(QColor(30, 30, 30));
        p.drawText(r, Qt::AlignCenter, weekdayName(i + 1));
    }
    p.setFont(font());
}

} // namespace orvi::organizer
