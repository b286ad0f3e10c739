/*
 * Lets the user resize a widget by eight handles placed around it. A handle turns mouse events
 * into begin, drag and finish calls carrying its edges and the distance from the press. The target
 * itself keeps its bounds during the drag, while an outline over the surface shows the bounds to
 * come; only finish applies them. Each step computes from the bounds saved at the start, so begin
 * has to come before the other two.
 */
#include "printout/control_sizer.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvi::printout {

// One grab handle. It stays in place while it is dragged, so positions in its own coordinates give
// the true distance moved on the surface.
class ControlSizer::Handle : public QWidget {
public:
    Handle(ControlSizer& sizer, int edges, const QString& name, Qt::CursorShape shape, QWidget* surface)
        : QWidget(surface), sizer_(sizer), edges_(edges)
    {
        setObjectName(name);
        setCursor(shape);
        setFixedSize(handleSize, handleSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }
    int edges() const { return edges_; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        pressedAt_ = event->position().toPoint();
        dragging_ = true;
        sizer_.begin(edges_);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (dragging_)
            sizer_.drag(edges_, event->position().toPoint() - pressedAt_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing another button during the drag doesn't end it; only the left button does.
        if (!dragging_ || event->button() != Qt::LeftButton)
            return;
        dragging_ = false;
        sizer_.finish(edges_, event->position().toPoint() - pressedAt_);
    }

private:
    ControlSizer& sizer_;
    int edges_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

// The bounds being dragged, drawn by inverting what lies below.
class ControlSizer::Outline : public QWidget {
public:
    explicit Outline(QWidget* surface) : QWidget(surface)
    {
        setObjectName(QStringLiteral("ControlSizer1Outline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void showBounds(const QRect& bounds)
    {
        bounds_ = bounds;
        // The outline covers the whole surface, so bounds_ can be painted in surface coordinates
        // without conversion. The geometry is set each time because the surface may have changed
        // size since the last drag.
        setGeometry(parentWidget()->rect());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // White has every colour bit set, so combining it by exclusive or inverts the pixels
        // below.
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the line; moving the rectangle in by one keeps the whole
        // outline inside the bounds.
        p.drawRect(bounds_.adjusted(1, 1, -1, -1));
    }

private:
    QRect bounds_;
};

ControlSizer::ControlSizer(QWidget* surface) : QObject(surface), surface_(surface), outline_(new Outline(surface))
{
    setObjectName(QStringLiteral("ControlSizer1"));
    struct Def {
        int edges;
        const char* name;
        Qt::CursorShape shape;
    } const defs[] = {
        {Left | Top, "ghTopLeft", Qt::SizeFDiagCursor},       {Top, "ghTopMiddle", Qt::SizeVerCursor},
        {Right | Top, "ghTopRight", Qt::SizeBDiagCursor},     {Right, "ghRightMiddle", Qt::SizeHorCursor},
        {Right | Bottom, "ghBottomRight", Qt::SizeFDiagCursor}, {Bottom, "ghBottomMiddle", Qt::SizeVerCursor},
        {Left | Bottom, "ghBottomLeft", Qt::SizeBDiagCursor}, {Left, "ghLeftMiddle", Qt::SizeHorCursor},
    };
    // The table must hold an entry for each element of handles_. The handles are children of the
    // surface, which deletes them.
    for (size_t i = 0; i < handles_.size(); ++i)
        handles_[i] = new Handle(*this, defs[i].edges, QString::fromLatin1(defs[i].name), defs[i].shape, surface);
}

// The handles are placed only here and after a resize. If the target is moved in some other way,
// attach it again to bring them along.
void ControlSizer::attach(QWidget* target)
{
    target_ = target;
    placeHandles();
}

void ControlSizer::placeHandles()
{
    if (!target_) {
        for (Handle* h : handles_)
            h->hide();
        return;
    }
    // The geometry is relative to the target's parent, so the target has to be a direct child of
    // the surface for the handles to meet its edges.
    const QRect r = target_->geometry();
    const int half = handleSize / 2;
    for (Handle* h : handles_) {
        const int e = h->edges();
        // A handle with neither a left nor a right edge sits at the middle, and likewise for top
        // and bottom. For a target at 20 with a width of 100, the centres are at 20, 70 and 120;
        // the right handle then covers 118 to 122.
        const int x = e & Left ? r.left() : e & Right ? r.left() + r.width() : r.left() + r.width() / 2;
        const int y = e & Top ? r.top() : e & Bottom ? r.top() + r.height() : r.top() + r.height() / 2;
        h->move(x - half, y - half);
        h->show();
        h->raise();
    }
}

void ControlSizer::begin(int)
{
    if (!target_)
        return;
    // Saved before the callback runs, so the drag starts from the bounds the target had at the
    // press.
    startBounds_ = target_->geometry();
    if (resizeStarted)
        resizeStarted(target_);
}

QRect ControlSizer::boundsAfter(int edges, QPoint moved) const
{
    // Edges as coordinates (right and bottom one past the last pixel), so that a drag past the
    // opposite edge simply turns the rectangle over.
    int left = startBounds_.left(), top = startBounds_.top();
    int right = left + startBounds_.width(), bottom = top + startBounds_.height();
    if (edges & Left) left += moved.x();
    if (edges & Right) right += moved.x();
    if (edges & Top) top += moved.y();
    if (edges & Bottom) bottom += moved.y();
    // Dragging the left edge of a field from 10 to 50 by 60 gives left 70 and right 50; swapped,
    // the field spans 50 to 70.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const QRect area = surface_->rect();
    // Limiting comes after the swap and keeps the edges in order. As the drag distance itself is
    // not cut, moving back onto the surface brings the edge back under the mouse.
    left = qBound(area.left(), left, area.left() + area.width());
    right = qBound(area.left(), right, area.left() + area.width());
    top = qBound(area.top(), top, area.top() + area.height());
    bottom = qBound(area.top(), bottom, area.top() + area.height());
    return QRect(left, top, right - left, bottom - top);
}

void ControlSizer::drag(int edges, QPoint moved)
{
    if (target_)
        outline_->showBounds(boundsAfter(edges, moved));
}

void ControlSizer::finish(int edges, QPoint moved)
{
    outline_->hide();
    if (!target_)
        return;
    target_->setGeometry(boundsAfter(edges, moved));
    if (resizeFinished)
        resizeFinished(target_);
    // Placing the handles after the callback lets them follow any change it made to the target's
    // bounds, or hide if the target is gone.
    placeHandles();
}

} // namespace orvi::printout
