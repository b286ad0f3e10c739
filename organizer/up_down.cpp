/*
 * Keeps a position within a fixed range and moves it by one for each click on its two arrow
 * buttons. Both buttons go through the same step, which limits the new position before reporting
 * it.
 */
#include "organizer/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvi::organizer {

UpDown::UpDown(const QString& objectName, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName(objectName + QStringLiteral("Up"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(objectName + QStringLiteral("Down"));
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 11);
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

// Clamping needs minimum_ to be no greater than maximum_; the constructor does not check this.
void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::step(int by)
{
    setPosition(position_ + by);
    // The signal is sent even at the end of the range: at a maximum of 30, another click up
    // reports 30 again.
    emit clicked(position_);
}

} // namespace orvi::organizer
