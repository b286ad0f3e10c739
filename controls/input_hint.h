#pragma once
// A short note beside a control that refused what was typed into it: why, and how to go on. It
// does not take the focus and goes away by itself, so the user's text stays where it is.

#include <QString>

class QWidget;

namespace orvi::controls {

void showInputHint(QWidget& control, const QString& text);

} // namespace orvi::controls
