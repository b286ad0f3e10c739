/*
 * Draws a millimetre scale along one axis of a widget whose size follows from the scale. Length,
 * zero offset and breadth are the only inputs, and each setter clamps its value to zero or more
 * and then calls fitSize, which resizes and repaints. Painting works from the same three values,
 * so a new setter has to go through fitSize too.
 */
#include "printout/ruler.h"

#include "printout/millimetres.h"

#include <QPainter>

namespace orvi::printout {

Ruler::Ruler(Qt::Orientation orientation, const QString& objectName, QWidget* parent)
    : QWidget(parent), orientation_(orientation), breadth_(orientation == Qt::Horizontal ? 25 : 18)
{
    setObjectName(objectName);
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    fitSize();
}

void Ruler::setLengthPixels(int pixels)
{
    length_ = qMax(0, pixels);
    fitSize();
}

void Ruler::setZeroOffset(int pixels)
{
    zeroOffset_ = qMax(0, pixels);
    fitSize();
}

void Ruler::setBreadth(int pixels)
{
    breadth_ = qMax(0, pixels);
    fitSize();
}

void Ruler::fitSize()
{
    // Without a length the widget shrinks to nothing along its axis, offset included. With an
    // offset of 18 and a length of 794 it becomes 812 pixels long.
    const int along = length_ > 0 ? zeroOffset_ + length_ : 0;
    if (orientation_ == Qt::Horizontal)
        resize(along, breadth_);
    else
        resize(breadth_, along);
    // Needed beside resize, which does not repaint when the size stays the same, as when the
    // offset grows by 5 and the length drops by 5.
    update();
}

void Ruler::paintEvent(QPaintEvent*)
{
    if (length_ <= 0)
        return;
    QPainter p(this);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const QRect scale = horizontal ? QRect(zeroOffset_, 0, length_, breadth_) : QRect(0, zeroOffset_, breadth_, length_);
    p.fillRect(scale, QColor(255, 255, 225));
    p.setPen(Qt::black);
    // An outline one pixel wide reaches one pixel past a rectangle's right and bottom edges, so it
    // is drawn one smaller to stay inside the scale.
    p.drawRect(scale.adjusted(0, 0, -1, -1));
    const int ppi = logicalDpiX();
    // One tick a millimetre: a long one with its number each centimetre, a middle one each half.
    for (int mm = 0;; ++mm) {
        // Converted from the whole millimetre count each time rather than by adding a rounded
        // step, so rounding errors do not add up along the paper.
        const int at = MMToPixels(mm, ppi);
        if (at > length_)
            break;
        // Integer divisions: a breadth of 25 gives ticks of 12, 8 and 5 pixels, a breadth of 18
        // gives 9, 6 and 3.
        const int tick = mm % 10 == 0 ? breadth_ / 2 : mm % 5 == 0 ? breadth_ / 3 : breadth_ / 5;
        if (horizontal) {
            const int x = zeroOffset_ + at;
            p.drawLine(x, breadth_ - 1, x, breadth_ - 1 - tick);
            if (mm % 10 == 0 && mm > 0)
                p.drawText(QRect(x - 15, 1, 30, breadth_ / 2), Qt::AlignCenter, QString::number(mm / 10));
        } else {
            const int y = zeroOffset_ + at;
            p.drawLine(breadth_ - 1, y, breadth_ - 1 - tick, y);
            if (mm % 10 == 0 && mm > 0)
                p.drawText(QRect(0, y - 6, breadth_ / 2 + 2, 12), Qt::AlignCenter, QString::number(mm / 10));
        }
    }
}

} // namespace orvi::printout
