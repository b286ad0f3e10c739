#include "controls/input_hint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace orvi::controls {
namespace {

void showNow(QWidget& control, const QString& text)
{
    // Below the control's bottom-left corner, so the text being corrected stays in view.
    const QPoint where = control.mapToGlobal(QPoint(0, control.height()));
    QToolTip::showText(where, text, &control, QRect(), 10000);
}

// Waits for the focus to come back to a control that refused its edit while being left. Any
// focus change hides a tooltip, so the hint is shown only once the focus is back; the waiter
// gives up after a few seconds (the control was closed or another one took the focus).
class HintOnReturn : public QObject {
public:
    HintOnReturn(QWidget& control, QString text) : QObject(&control), control_(control), text_(std::move(text))
    {
        control.installEventFilter(this);
        QTimer::singleShot(3000, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &control_ && event->type() == QEvent::FocusIn) {
            control_.removeEventFilter(this);
            // After the focus change has been delivered everywhere.
            QTimer::singleShot(0, &control_, [control = QPointer<QWidget>(&control_), text = text_] {
                if (control && control->hasFocus())
                    showNow(*control, text);
            });
            deleteLater();
        }
        return false;
    }

private:
    QWidget& control_;
    QString text_;
};

} // namespace

void showInputHint(QWidget& control, const QString& text)
{
    if (control.hasFocus())
        showNow(control, text);
    else
        new HintOnReturn(control, text);
}

} // namespace orvi::controls
