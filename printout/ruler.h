#pragma once
// A ruler of the invoice designer (JvRulerYatay, JvRulerDikey), graduated in centimetres with
// millimetre ticks. Its scale begins `zeroOffset` pixels into the widget, at the page origin, and
// runs for the paper's length.

#include <QWidget>

namespace orvi::printout {

class Ruler : public QWidget {
    Q_OBJECT
public:
    Ruler(Qt::Orientation orientation, const QString& objectName, QWidget* parent);

    Qt::Orientation orientation() const { return orientation_; }
    // The paper's length in pixels; the widget grows or shrinks along its orientation to show it.
    int lengthPixels() const { return length_; }
    void setLengthPixels(int pixels);
    // Pixels before the scale's zero (the corner where the other ruler stands).
    int zeroOffset() const { return zeroOffset_; }
    void setZeroOffset(int pixels);
    // The breadth across the orientation (height of a horizontal ruler, width of a vertical one).
    void setBreadth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitSize();

    Qt::Orientation orientation_;
    int length_ = 0;
    int zeroOffset_ = 0;
    int breadth_;
};

} // namespace orvi::printout
