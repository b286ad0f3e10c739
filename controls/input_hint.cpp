#include "controls/input_hint.h"

#include <QToolTip>
#include <QWidget>

namespace orvi::controls {

void showInputHint(QWidget& control, const QString& text)
{
    // Below the control's bottom-left corner, so the text being corrected stays in view.
    const QPoint where = control.mapToGlobal(QPoint(0, control.height()));
    QToolTip::showText(where, text, &control, QRect(), 10000);
}

} // namespace orvi::controls
