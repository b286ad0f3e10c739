#pragma once
// An up-down control: two small arrow buttons over a position within a range. A click moves the
// position by one and reports it; the control beside it (a read-only edit) shows what it is told.

#include <QWidget>

class QToolButton;

namespace orvi::organizer {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& objectName, int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return position_; }
    // Within the range; no signal.
    void setPosition(int position);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void clicked(int position);

private:
    void step(int by);

    int minimum_, maximum_, position_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace orvi::organizer
