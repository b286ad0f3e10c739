#include "controls/enter_moves_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace orvi::controls {
namespace {

class EnterMovesFocus : public QObject {
public:
    explicit EnterMovesFocus(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        // Move on as Tab would, from the control that has the focus.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(window_, &tab);
        return true;
    }

private:
    QWidget* window_;
};

// Key presses reach the focused child first; the filter sits on the application and acts only
// for controls of its own window.
} // namespace

void installEnterMovesFocus(QWidget* window)
{
    qApp->installEventFilter(new EnterMovesFocus(window));
}

} // namespace orvi::controls
