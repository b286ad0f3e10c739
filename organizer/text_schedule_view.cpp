/*
 * Paints days as cells of text lines and answers which day or appointment lies under a point. A
 * derived view supplies the cells and the range of days; painting and hit testing both ask for the
 * cells afresh, so they follow the widget's present size. Changing the names or the date requests
 * the shown days from the manager and repaints, and the manager's signals trigger a repaint or a
 * new request. Appointments are fetched from the manager whenever they are needed and are not kept
 * here.
 */
#include "organizer/text_schedule_view.h"

#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "organizer/appointment.h"
#include "organizer/schedule_manager.h"
#include "organizer/state_pictures.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace orvi::organizer {

TextScheduleView::TextScheduleView(const QString& objectName, ScheduleManager& manager, QWidget* parent)
    : QWidget(parent), manager_(manager), displayDate_(orvi::today())
{
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // No days are requested in the constructor: there are no schedule names yet, and the range
    // comes from pure virtual methods that a derived class has to supply. The first request comes
    // with setScheduleNames or setDisplayDate.
    connect(&manager_, &ScheduleManager::schedulesChanged, this, qOverload<>(&QWidget::update));
    connect(&manager_, &ScheduleManager::datesForgotten, this, guarded([this] { requestShownDays(); }));
}

void TextScheduleView::setScheduleNames(const QStringList& names)
{
    scheduleNames_ = names;
    requestShownDays();
    update();
}

void TextScheduleView::setDisplayDate(QDate date)
{
    // An invalid date leaves the view on the day it had, so displayDate_ is valid at all times and
    // the date arithmetic of the derived views can rely on it.
    if (!date.isValid())
        return;
    displayDate_ = date;
    requestShownDays();
    update();
}

QDate TextScheduleView::firstShownDate() const { return firstDateFor(displayDate_); }

QDate TextScheduleView::lastShownDate() const { return lastDateFor(displayDate_); }

void TextScheduleView::requestShownDays()
{
    for (const QString& name : std::as_const(scheduleNames_))
        manager_.requestSchedules(name, firstShownDate(), lastShownDate());
    // The batches are processed once, after the days have been requested for every name.
    manager_.processBatches();
}

std::vector<Appointment*> TextScheduleView::appointmentsOn(QDate date) const
{
    // With one schedule the manager's own order is kept; the merging and sorting below are for
    // several.
    if (scheduleNames_.size() == 1)
        return manager_.appointmentsOn(scheduleNames_.front(), date);
    std::vector<Appointment*> all;
    for (const QString& name : scheduleNames_)
        for (Appointment* a : manager_.appointmentsOn(name, date))
            if (std::find(all.begin(), all.end(), a) == all.end())
                all.push_back(a);
    // Sorting goes by the start of the occurrence on this date, not by the appointment's own
    // start. The sort is stable, so appointments starting together stay in the order of the
    // schedule names.
    std::stable_sort(all.begin(), all.end(), [date](const Appointment* a, const Appointment* b) {
        return a->occurrenceOn(date).start < b->occurrenceOn(date).start;
    });
    return all;
}

QString TextScheduleView::lineText(const Appointment& a)
{
    return QLocale().toString(a.startTime(), QLocale::ShortFormat) + QLatin1Char(' ') + a.description();
}

QDate TextScheduleView::dateAt(const QPoint& point) const
{
    for (const Cell& c : cells())
        if (c.rect.contains(point))
            return c.date;
    return {};
}

void TextScheduleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintAbove(p);
    const QFontMetrics fm = fontMetrics();
    const int lineHeight = fm.height() + lineSpacing;
    QFont bold = font();
    bold.setBold(true);
    const QDate today = orvi::today();
    for (const Cell& c : cells()) {
        p.setPen(QColor(190, 198, 210));
        p.setBrush(c.dimmed ? QColor(244, 245, 248) : Qt::white);
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // so the size is reduced by one to stay within the cell.
        p.drawRect(c.rect.adjusted(0, 0, -1, -1));
        if (c.date == displayDate_) {   // the day the date picker and the day views are on
            p.setPen(QPen(QColor(40, 100, 210), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(c.rect.adjusted(1, 1, -2, -2));
        }
        const QRect headingRect(c.rect.left() + 1, c.rect.top() + 1, c.rect.width() - 2, lineHeight + 2);
        p.fillRect(headingRect, c.date == today ? QColor(255, 232, 170) : QColor(226, 231, 240));
        p.setFont(bold);
        p.setPen(c.dimmed ? QColor(130, 130, 130) : QColor(30, 30, 30));
        p.drawText(headingRect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, c.heading);
        p.setFont(font());

        const auto shown = appointmentsOn(c.date);
        const int top = headingRect.bottom() + 3;
        // The number of whole lines that fit below the heading; a cell too low for any gives 0
        // rather than a negative count.
        const int room = std::max(0, (c.rect.bottom() - 2 - top) / lineHeight);
        // When not everything fits, the last line is given up for the count of the rest. With room
        // for 5 lines and 8 appointments, 4 are drawn and the last line reports 4 more; with room
        // for none, nothing is drawn.
        const int lines = int(shown.size()) > room ? std::max(0, room - 1) : int(shown.size());
        for (int i = 0; i < lines; ++i) {
            const QRect line(c.rect.left() + 4, top + i * lineHeight, c.rect.width() - 8, fm.height());
            const int pictures = drawStatePictures(p, line, *shown[size_t(i)]);
            p.setPen(c.dimmed ? QColor(110, 110, 110) : Qt::black);
            // The text starts after the pictures, whose number differs between appointments, and
            // is cut to the width that remains.
            const QRect textRect = line.adjusted(pictures + 2, 0, 0, 0);
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(lineText(*shown[size_t(i)]), Qt::ElideRight, textRect.width()));
        }
        if (lines < int(shown.size()) && room > 0) {
            p.setPen(QColor(30, 80, 170));
            p.drawText(QRect(c.rect.left() + 4, top + lines * lineHeight, c.rect.width() - 8, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("… %1 randevu daha").arg(int(shown.size()) - lines));
        }
    }
}

Appointment* TextScheduleView::appointmentAt(const QPoint& point) const
{
    const int lineHeight = fontMetrics().height() + lineSpacing;
    for (const Cell& c : cells()) {
        if (!c.rect.contains(point))
            continue;
        const int top = c.rect.top() + 1 + lineHeight + 2 + 3;
        if (point.y() < top)
            return nullptr;
        const auto shown = appointmentsOn(c.date);
        // The spacing below a line counts as part of that line, since the division uses the full
        // line height. The horizontal position within the cell does not matter.
        const int index = (point.y() - top) / lineHeight;
        return index < int(shown.size()) ? shown[size_t(index)] : nullptr;
    }
    return nullptr;
}

bool TextScheduleView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (Appointment* a = appointmentAt(help->pos()))
            QToolTip::showText(help->globalPos(), a->description(), this);
        else
            QToolTip::hideText();
        // The event is reported as handled even when no appointment is under the mouse; the old
        // hint has then been hidden.
        return true;
    }
    return QWidget::event(event);
}

void TextScheduleView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate date = dateAt(event->position().toPoint());
    if (date.isValid())
        emit doubleClicked(date);
}

} // namespace orvi::organizer
