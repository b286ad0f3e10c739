/*
 * Draws the small state marks of an appointment in a row from left to right and reports how much
 * width they took. Each mark is painted with vector shapes into a pixmap the first time it is
 * needed at a given pixel ratio, kept in a static hash, and copied from there afterwards.
 */
#include "organizer/state_pictures.h"

#include "organizer/appointment.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPainterPath>

namespace orvi::organizer {

namespace {

void drawBell(QPainter& p, const QRectF& r, bool on)
{
    // All points are fractions of the rectangle. The arc's box is centred at 0.35 of the height,
    // so its half turn starts exactly where the right side ends and runs over the top to the left
    // side.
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
    // The second sheet is filled white and drawn last, so it covers part of the first and looks as
    // if it lies in front.
    p.drawRect(QRectF(r.left() + 1, r.top() + 3, r.width() - 4, r.height() - 4));
}

enum class Picture { AlarmOn, AlarmOff, Modified, Shared };

// Each picture is drawn once per screen resolution and then only copied.
const QPixmap& picture(Picture which, qreal pixelRatio)
{
    static QHash<QPair<int, int>, QPixmap> drawn;
    // The ratio is keyed in hundredths, which avoids comparing floating-point numbers: 1.25
    // becomes 125.
    const QPair<int, int> key(int(which), qRound(pixelRatio * 100));
    auto found = drawn.find(key);
    if (found != drawn.end())
        return *found;
    QPixmap pixmap(QSize(statePictureSize, statePictureSize) * pixelRatio);
    // With the ratio set before painting, the shapes keep logical coordinates from 0 to 10 while a
    // ratio of 2 gives them 20 x 20 real pixels.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0, 0, statePictureSize, statePictureSize);
    switch (which) {
    case Picture::AlarmOn: drawBell(p, r, true); break;
    case Picture::AlarmOff: drawBell(p, r, false); break;
    case Picture::Modified: drawModified(p, r); break;
    case Picture::Shared: drawShared(p, r); break;
    }
    p.end();
    // The reference points into the hash, and a later insertion may move the entries; use it at
    // once, as drawStatePictures does, and don't keep it.
    return *drawn.insert(key, pixmap);
}

} // namespace

int drawStatePictures(QPainter& painter, const QRect& area, const Appointment& a)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int top = area.top() + (area.height() - statePictureSize) / 2;
    int x = area.left();
    const auto draw = [&](Picture which) {
        painter.drawPixmap(x, top, picture(which, ratio));
        x += statePictureSize + 2;
    };
    draw(a.alarmEnabled() ? Picture::AlarmOn : Picture::AlarmOff);
    if (a.isModified())
        draw(Picture::Modified);
    if (a.schedules().size() > 1)
        draw(Picture::Shared);
    // The width includes the 2-pixel gap after the last picture: one picture gives 12, all three
    // give 36.
    return x - area.left();
}

} // namespace orvi::organizer
