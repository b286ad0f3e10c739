/*
 * Draws one schedule's day as a scrolling column of equal time rows with appointment boxes over
 * it, and turns mouse and keys into a selection of rows or of one appointment. Changing the day
 * asks the manager for it and repaints; the appointments are fetched anew for each layout, and
 * between layouts the view keeps only a pointer to the selected one. Painting, clicks and tooltips
 * share placeAppointments, so what is hit is what is drawn. Rows and boxes are measured from the
 * top of the day, and the scroll bar's value converts them to the viewport.
 */
#include "organizer/day_view.h"

#include "common/clock.h"
#include "common/unhandled_errors.h"
#include "organizer/appointment.h"
#include "organizer/schedule_manager.h"
#include "organizer/state_pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace orvi::organizer {

namespace {
const QColor primeColour(255, 255, 255);
const QColor offPrimeColour(236, 240, 246);
const QColor lineColour(205, 212, 222);
const QColor halfLineColour(228, 232, 238);
const QColor selectionColour(196, 220, 255);
const QColor boxColour(255, 248, 214);
const QColor boxBorder(176, 150, 60);
const QColor selectedBorder(30, 90, 200);
} // namespace

DayView::DayView(const QString& objectName, ScheduleManager& manager, QWidget* parent)
    : QAbstractScrollArea(parent), manager_(manager), date_(orvi::today())
{
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_ = new QLabel(this);
    header_->setObjectName(objectName + QStringLiteral("Header"));
    header_->setAlignment(Qt::AlignCenter);
    header_->setAutoFillBackground(true);
    QPalette headerPalette = header_->palette();
    headerPalette.setColor(QPalette::Window, QColor(216, 224, 236));
    header_->setPalette(headerPalette);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    // The top margin keeps a strip free for the date header, which is a child of the scroll area
    // and not of the scrolled viewport. resizeEvent gives the header the same height.
    setViewportMargins(0, rowHeight() + 4, 0, 0);
    // The rows are painted on the viewport, so the viewport has to be updated and not the scroll
    // area around it. qOverload picks the update without arguments.
    connect(&manager_, &ScheduleManager::schedulesChanged, viewport(), qOverload<>(&QWidget::update));
    // When the manager drops loaded dates, the shown day is requested again.
    connect(&manager_, &ScheduleManager::datesForgotten, this, guarded([this] { requestDay(); }));
    // The selected appointment is a plain pointer; forget clears it when the manager discards that
    // object, so it is not left dangling.
    connect(&manager_, &ScheduleManager::appointmentDiscarded, this, &DayView::forget);
    updateHeader();
}

int DayView::rowHeight() const { return fontMetrics().height() + 8; }

int DayView::gutterWidth() const
{
    // The width is measured on a two-digit hour in the user's time format, so a locale with a
    // longer form, such as one with AM and PM, gets a wider gutter.
    return fontMetrics().horizontalAdvance(QLocale().toString(QTime(23, 30), QLocale::ShortFormat)) + 14;
}

void DayView::setSchedule(const QString& name, QDate date)
{
    // Unlike goToDate, this sets the date without running the callback for a date change, and it
    // leaves the selection as it is.
    scheduleName_ = name;
    date_ = date;
    updateHeader();
    requestDay();
    viewport()->update();
}

void DayView::goToDate(QDate date)
{
    if (!date.isValid())
        return;
    // The callback must run before date_ changes, so that it finds the view still on the old day.
    // Going to the date already shown skips it but requests the day again.
    if (date != date_ && beforeDateChange_)
        beforeDateChange_();
    date_ = date;
    // The selected appointment belonged to the day being left. The selected rows stay, so the same
    // time of day remains marked on the new date.
    if (selectedAppointment_) {
        selectedAppointment_ = nullptr;
    }
    updateHeader();
    requestDay();
    viewport()->update();
}

void DayView::requestDay()
{
    // Before setSchedule has given a name there is nothing to request, although the view already
    // has a date.
    if (scheduleName_.isEmpty() || !date_.isValid())
        return;
    // The request comes first and processBatches then works off what has been asked for.
    manager_.requestSchedule(scheduleName_, date_);
    manager_.processBatches();
}

void DayView::updateHeader()
{
    const QLocale locale;
    header_->setText(locale.toString(date_, QLocale::ShortFormat) + QStringLiteral("  ") +
                     locale.dayName(date_.dayOfWeek(), QLocale::LongFormat));
}

void DayView::forget(Appointment* appointment)
{
    if (selectedAppointment_ == appointment)
        selectedAppointment_ = nullptr;
}

// ---- selection -------------------------------------------------------------------------------

QTime DayView::selectionStart() const
{
    return hasValidSelection() ? QTime(0, 0).addSecs(selectionFirst_ * minutesPerRow * 60) : QTime();
}

QTime DayView::selectionEnd() const
{
    // The end is the last second of the last row. With 30-minute rows, rows 18 to 19 give 09:00:00
    // to 09:59:59. Without the second taken off, a selection reaching the end of the day would
    // wrap round to 00:00.
    return hasValidSelection() ? QTime(0, 0).addSecs((selectionLast_ + 1) * minutesPerRow * 60 - 1) : QTime();
}

void DayView::selectRows(int first, int last)
{
    // Callers may pass rows outside the day and in either order. A drag upwards from row 12 to row
    // 8 is stored as 8 to 12, so selectionFirst_ is never greater than selectionLast_.
    first = std::clamp(first, 0, rowCount - 1);
    last = std::clamp(last, 0, rowCount - 1);
    selectionFirst_ = std::min(first, last);
    selectionLast_ = std::max(first, last);
    viewport()->update();
}

void DayView::clearSelection()
{
    // -1 in both fields means no row is selected; no row number equals it, so paintEvent needs no
    // separate test.
    selectionFirst_ = selectionLast_ = -1;
    selectedAppointment_ = nullptr;
    viewport()->update();
}

void DayView::selectAppointment(Appointment& appointment)
{
    // selectRows leaves the appointment pointer alone, so the box and the rows it covers are
    // marked together.
    selectedAppointment_ = &appointment;
    const auto [first, last] = rowsOn(appointment);
    selectRows(first, last);
}

std::pair<int, int> DayView::rowsOn(const Appointment& appointment) const
{
    const Appointment::Occurrence shown = appointment.occurrenceOn(date_);
    // An appointment with no occurrence on the shown date is placed on row 0, so callers get a
    // usable range in this case too.
    if (!shown.isValid())
        return {0, 0};
    // A part reaching beyond the shown day is cut to it: an earlier start gives the first row, a
    // later end the last row.
    const int first = shown.start.date() < date_ ? 0 : rowOfTime(shown.start.time());
    // The end is exclusive. With 30-minute rows, 09:00 to 10:00 ends at 09:59:59 and covers rows
    // 18 and 19, not row 20.
    const int last = shown.end.date() > date_ ? rowCount - 1 : rowOfTime(shown.end.time().addSecs(-1));
    // An appointment from 09:00 to 09:00 would end one row above its start; max gives it the one
    // row 18.
    return {first, std::max(first, last)};
}

void DayView::scrollToTime(QTime time)
{
    // The row is remembered as well as applied, because before the view has its final size the
    // scroll bar's range may be too short to reach it. updateScrollRange applies it again.
    wantedTopRow_ = rowOfTime(time);
    applyWantedTopRow();
}

void DayView::applyWantedTopRow()
{
    if (wantedTopRow_ >= 0)
        verticalScrollBar()->setValue(wantedTopRow_ * rowHeight());
}

void DayView::wheelEvent(QWheelEvent* event)
{
    // Once the user scrolls with the wheel, the remembered row is given up; otherwise the next
    // resize would jump back to it. Mouse presses and keys do the same.
    wantedTopRow_ = -1;
    QAbstractScrollArea::wheelEvent(event);
}

void DayView::selectTime(QTime time)
{
    selectedAppointment_ = nullptr;
    const int row = rowOfTime(time);
    selectRows(row, row);
}

int DayView::topRow() const { return verticalScrollBar()->value() / rowHeight(); }

int DayView::rowAt(int viewportY) const
{
    // During a drag the mouse can leave the viewport, so the row is held within the day.
    return std::clamp((viewportY + verticalScrollBar()->value()) / rowHeight(), 0, rowCount - 1);
}

// ---- layout ----------------------------------------------------------------------------------

std::vector<DayView::Placed> DayView::placeAppointments() const
{
    // Lays out the day in content coordinates, measured from midnight at the top and not from the
    // visible part. Appointments that share a row go into side-by-side lanes, and all lanes get
    // the same width.
    std::vector<Placed> placed;
    const auto shown = manager_.appointmentsOn(scheduleName_, date_);
    if (shown.empty())
        return placed;
    const int h = rowHeight();
    const int left = gutterWidth() + 2;
    const int width = viewport()->width() - left - 4;
    struct Span {
        Appointment* a;
        int first, last, lane;
    };
    std::vector<Span> spans;
    std::vector<int> laneEnds;   // last row taken in each lane
    for (Appointment* a : shown) {
        const auto [first, last] = rowsOn(*a);
        int lane = 0;
        // Takes the first lane whose last row lies above this start. Rows 18-19, 19-20 and 20-21,
        // in this order, get lanes 0, 1 and 0: the second shares row 19 with the first, the third
        // begins after it.
        while (lane < int(laneEnds.size()) && laneEnds[size_t(lane)] >= first)
            ++lane;
        if (lane == int(laneEnds.size()))
            laneEnds.push_back(last);
        else
            laneEnds[size_t(lane)] = last;
        spans.push_back({a, first, last, lane});
    }
    // The lane count is that of the whole day, so one overlap narrows the other boxes of the day
    // too. A lane is at least 20 pixels wide, however many there are.
    const int lanes = std::max<int>(1, int(laneEnds.size()));
    const int laneWidth = std::max(20, width / lanes);
    // The pixels taken off leave gaps between boxes and keep the row lines visible. With a row
    // height of 24, rows 18 to 19 give a top of 433 and a height of 46.
    for (const Span& s : spans)
        placed.push_back({s.a, QRect(left + s.lane * laneWidth, s.first * h + 1, laneWidth - 3, (s.last - s.first + 1) * h - 2)});
    return placed;
}

Appointment* DayView::appointmentAt(const QPoint& p) const
{
    // The point comes in viewport coordinates and the boxes lie in content coordinates, so the
    // scrolled distance is added before comparing.
    const QPoint content(p.x(), p.y() + verticalScrollBar()->value());
    for (const Placed& placed : placeAppointments())
        if (placed.rect.contains(content))
            return placed.appointment;
    return nullptr;
}

void DayView::updateScrollRange()
{
    const int total = rowCount * rowHeight();
    // The range ends where the last row touches the bottom edge; when the whole day fits, it is 0
    // and nothing scrolls.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(rowHeight());
    // Changing the range can cut the scroll bar's value, so the wanted row is set again once the
    // new range stands.
    applyWantedTopRow();
}

void DayView::resizeEvent(QResizeEvent* event)
{
    // The header lies inside the frame, in the strip kept free by the viewport margin, and is as
    // wide as the viewport, so it ends before the scroll bar.
    header_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), rowHeight() + 4);
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

// The base class moves nothing by itself; paintEvent reads the scroll bar's value, so a repaint is
// all that scrolling needs.
void DayView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- drawing ---------------------------------------------------------------------------------

void DayView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int h = rowHeight();
    const int offset = verticalScrollBar()->value();
    const int gutter = gutterWidth();
    const int width = viewport()->width();
    const QLocale locale;
    // Only rows in sight are drawn. With an offset of 100 and a row height of 24, drawing starts
    // at row 4 with y = -4, so a row cut by the upper edge is included.
    const int firstRow = offset / h;
    const int lastRow = std::min(rowCount - 1, (offset + viewport()->height()) / h);
    for (int row = firstRow; row <= lastRow; ++row) {
        const QTime start = QTime(0, 0).addSecs(row * minutesPerRow * 60);
        const int y = row * h - offset;
        // The end of prime time is exclusive: a row starting exactly at primeTimeEnd gets the
        // other colour. The selection colour goes before both.
        const bool prime = start >= primeTimeStart && start < primeTimeEnd;
        const bool selected = row >= selectionFirst_ && row <= selectionLast_;
        p.fillRect(QRect(gutter, y, width - gutter, h), selected ? selectionColour : prime ? primeColour : offPrimeColour);
        p.fillRect(QRect(0, y, gutter, h), QColor(226, 231, 240));
        p.setPen(start.minute() == 0 ? lineColour : halfLineColour);
        p.drawLine(gutter, y + h - 1, width, y + h - 1);
        p.setPen(QColor(60, 60, 60));
        if (start.minute() == 0)
            p.drawText(QRect(0, y, gutter - 6, h), Qt::AlignRight | Qt::AlignVCenter,
                       locale.toString(start, QLocale::ShortFormat));
        else
            p.drawText(QRect(0, y, gutter - 6, h), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral(":30"));
    }
    p.setPen(lineColour);
    p.drawLine(gutter - 1, 0, gutter - 1, viewport()->height());

    for (const Placed& placed : placeAppointments()) {
        // The box is moved from content to viewport coordinates; those wholly outside are skipped
        // before any text is measured.
        const QRect r = placed.rect.translated(0, -offset);
        if (!r.intersects(viewport()->rect()))
            continue;
        const bool isSelected = placed.appointment == selectedAppointment_;
        p.setPen(QPen(isSelected ? selectedBorder : boxBorder, isSelected ? 2 : 1));
        p.setBrush(boxColour);
        // QPainter draws the outline one pixel beyond the rectangle on the right and at the
        // bottom, hence the smaller size.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The text stays in sight when the box begins above the visible rows (a long or
        // multi-day appointment).
        const QRect inner = r.intersected(viewport()->rect()).adjusted(4, 2, -4, -2);
        const QRect firstLine(inner.left(), inner.top(), inner.width(), h - 4);
        // The state pictures stand at the start of the first line. The returned width shifts the
        // text area to the right, so the text does not run over them.
        const int pictures = drawStatePictures(p, firstLine, *placed.appointment);
        p.setPen(Qt::black);
        const Appointment& a = *placed.appointment;
        const Appointment::Occurrence shown = a.occurrenceOn(date_);
        // Over several days the dates come with the times.
        const QString dayMonth = QStringLiteral("d.MM ");
        const QString times =
            shown.start.date() == shown.end.date()
                ? locale.toString(shown.start.time(), QLocale::ShortFormat) + QStringLiteral("–") +
                      locale.toString(shown.end.time(), QLocale::ShortFormat)
                : locale.toString(shown.start.date(), dayMonth) +
                      locale.toString(shown.start.time(), QLocale::ShortFormat) + QStringLiteral(" – ") +
                      locale.toString(shown.end.date(), dayMonth) +
                      locale.toString(shown.end.time(), QLocale::ShortFormat);
        const QString text = times + QStringLiteral("  ") + a.description();
        const QRect textArea(inner.left() + pictures + 2, inner.top(), inner.width() - pictures - 2, inner.height());
        // The text is cut to the width of all lines that fit taken together: a height of 50 with
        // 16-pixel lines gives 3 lines, so a 200-pixel area allows 600 pixels. At least one line
        // is counted, even in a very low box.
        p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   fontMetrics().elidedText(text, Qt::ElideRight, textArea.width() * std::max(1, inner.height() / fontMetrics().height())));
    }
}

bool DayView::viewportEvent(QEvent* event)
{
    // Tooltips are handled here because their position arrives in viewport coordinates, as
    // appointmentAt expects. Returning true marks the event as handled also when there is no
    // appointment under the mouse and the tooltip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (Appointment* a = appointmentAt(help->pos())) {
            const QLocale locale;
            const Appointment::Occurrence shown = a->occurrenceOn(date_);
            QToolTip::showText(help->globalPos(),
                               locale.toString(shown.start, QLocale::ShortFormat) + QStringLiteral(" – ") +
                                   locale.toString(shown.end, QLocale::ShortFormat) + QLatin1Char('\n') + a->description(),
                               viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- mouse and keys --------------------------------------------------------------------------

void DayView::mousePressEvent(QMouseEvent* event)
{
    wantedTopRow_ = -1;
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    if (Appointment* a = appointmentAt(pos)) {
        selectAppointment(*a);
        // The anchor goes to the appointment's first row, so a later Shift-click on free rows
        // extends the selection from there.
        anchorRow_ = selectionFirst_;
        return;
    }
    selectedAppointment_ = nullptr;
    const int row = rowAt(pos.y());
    // A Shift-click keeps the anchor and selects from it to the clicked row; a plain click sets a
    // new anchor.
    if ((event->modifiers() & Qt::ShiftModifier) && anchorRow_ >= 0) {
        selectRows(anchorRow_, row);
    } else {
        anchorRow_ = row;
        selectRows(row, row);
    }
}

void DayView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging extends the rows only when the press began on a free row. After a press on an
    // appointment selectedAppointment_ is set, and moving the mouse leaves its rows as they are.
    if ((event->buttons() & Qt::LeftButton) && !selectedAppointment_ && anchorRow_ >= 0)
        selectRows(anchorRow_, rowAt(event->position().toPoint().y()));
}

void DayView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (Appointment* a = appointmentAt(pos)) {
        selectAppointment(*a);
    } else {
        const int row = rowAt(pos.y());
        if (row < selectionFirst_ || row > selectionLast_) {
            selectedAppointment_ = nullptr;
            selectRows(row, row);
        } else {
            selectedAppointment_ = nullptr;  // a double-click on the selected rows adds over all of them
        }
    }
    // The signal comes last, when the selection is settled, so a receiver can read from it whether
    // an appointment or a range of rows is meant.
    emit doubleClicked();
}

void DayView::keyPressEvent(QKeyEvent* event)
{
    wantedTopRow_ = -1;
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    // Other keys go to the base class, which handles scrolling keys such as Page Up and Page Down.
    if (step == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    selectedAppointment_ = nullptr;
    // With nothing selected, the first arrow key only marks the topmost visible row; the next one
    // moves from there.
    if (!hasValidSelection()) {
        selectRows(topRow(), topRow());
        anchorRow_ = selectionFirst_;
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift moves the end that is not the anchor. With anchor 10 and rows 10 to 12, Up gives
        // 10 to 11; with anchor 10 and rows 8 to 10, Up gives 7 to 10.
        const int moving = selectionLast_ == anchorRow_ ? selectionFirst_ : selectionLast_;
        selectRows(anchorRow_, moving + step);
    } else {
        // Without Shift a range shrinks to the one row beyond the side moved to: from rows 8 to
        // 12, Up gives 7 and Down gives 13. At the ends of the day the row stays put.
        const int row = std::clamp((step < 0 ? selectionFirst_ : selectionLast_) + step, 0, rowCount - 1);
        anchorRow_ = row;
        selectRows(row, row);
    }
    // Scrolls only as far as needed to bring the first selected row fully into view, and not at
    // all when it is already there.
    const int y = selectionFirst_ * rowHeight();
    if (y < verticalScrollBar()->value())
        verticalScrollBar()->setValue(y);
    else if (y + rowHeight() > verticalScrollBar()->value() + viewport()->height())
        verticalScrollBar()->setValue(y + rowHeight() - viewport()->height());
}

} // namespace orvi::organizer
