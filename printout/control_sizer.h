#pragma once
// The grab handles of the designer's selected field (ControlSizer1): eight black 5 x 5 handles
// centred on its corners and edge midpoints. Dragging a handle shows the new bounds as an
// inverted 2-pixel outline; releasing it gives the field those bounds, edges put in order and
// cut to the surface the field lies on.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

namespace orvi::printout {

class ControlSizer : public QObject {
    Q_OBJECT
public:
    // The handles and the outline are made on `surface`, the widget the fields lie on.
    explicit ControlSizer(QWidget* surface);

    // Puts the handles around the target (on top of everything); null takes them away.
    void attach(QWidget* target);
    QWidget* target() const { return target_; }

    // A resize began on the target / gave the target its new bounds.
    std::function<void(QWidget* target)> resizeStarted;
    std::function<void(QWidget* target)> resizeFinished;

    // The handle names: ghTopLeft, ghTopMiddle, ghTopRight, ghRightMiddle, ghBottomRight,
    // ghBottomMiddle, ghBottomLeft, ghLeftMiddle.
    static constexpr int handleSize = 5;

private:
    class Handle;
    class Outline;
    friend class Handle;

    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    void placeHandles();
    void begin(int edges);
    void drag(int edges, QPoint moved);
    void finish(int edges, QPoint moved);
    QRect boundsAfter(int edges, QPoint moved) const;

    QWidget* surface_;
    QPointer<QWidget> target_;
    std::array<Handle*, 8> handles_{};
    Outline* outline_;
    QRect startBounds_;
};

} // namespace orvi::printout
