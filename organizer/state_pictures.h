#pragma once
// The small pictures in front of an appointment in the views: alarm on (a bell) or alarm off (a
// crossed-out bell), modified (a pencil mark) and shared by more than one schedule (two sheets).

#include <QRect>

class QPainter;

namespace orvi::organizer {

class Appointment;

inline constexpr int statePictureSize = 10;

// Draws the pictures from the left of `area`, vertically centred; returns the width used.
int drawStatePictures(QPainter& painter, const QRect& area, const Appointment& appointment);

} // namespace orvi::organizer
