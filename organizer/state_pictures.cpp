#include "organizer/state_pictures.h"

#include "organizer/appointment.h"

#include <QPainter>
#include <QPainterPath>

namespace orvi::organizer {

namespace {

void drawBell(QPainter& p, const QRectF& r, bool on)
{
    QPainterPath bell;
    bell.moveTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.8);
    bell.lineTo(r.left() + r.width() * 0.85, r.top() + r.height() * 0.8);
    bell.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.6);
    bell.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.35);
    bell.arcTo(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.1, r.width() * 0.5, r.height() * 0.5), 0, 180);
    bell.lineTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.6);
    bell.closeSubpath();
    p.setPen(QPen(on ? QColor(150, 100, 0) : QColor(120, 120, 120), 1));
    p.setBrush(on ? QColor(255, 196, 0) : QColor(210, 210, 210));
    p.drawPath(bell);
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.9), r.width() * 0.1, r.height() * 0.1);
    if (!on) {
        p.setPen(QPen(QColor(180, 0, 0), 1.5));
        p.drawLine(r.topLeft() + QPointF(1, 1), r.bottomRight() - QPointF(1, 1));
    }
}

void drawModified(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.top() + 2));
}

void drawShared(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 80, 160), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 3, r.top() + 1, r.width() - 4, r.height() - 4));
    p.drawRect(QRectF(r.left() + 1, r.top() + 3, r.width() - 4, r.height() - 4));
}

} // namespace

int drawStatePictures(QPainter& painter, const QRect& area, const Appointment& a)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int top = area.top() + (area.height() - statePictureSize) / 2;
    int x = area.left();
    const auto next = [&] {
        const QRectF r(x, top, statePictureSize, statePictureSize);
        x += statePictureSize + 2;
        return r;
    };
    drawBell(painter, next(), a.alarmEnabled());
    if (a.isModified())
        drawModified(painter, next());
    if (a.schedules().size() > 1)
        drawShared(painter, next());
    painter.restore();
    return x - area.left();
}

} // namespace orvi::organizer
