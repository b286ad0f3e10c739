#include "controls/page_control.h"

#include "common/unhandled_errors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace orvi::controls {
namespace {

// Announces every user input that can switch the page before the tab bar acts on it. When the
// page changes while one of its controls has the focus, the focus goes to the tab row first:
// the control on the next page is not entered merely because its page came forward.
class AnnouncingTabBar : public QTabBar {
public:
    explicit AnnouncingTabBar(PageControl& owner) : QTabBar(&owner), owner_(owner)
    {
        // Connected before the tab widget's own connection, so this runs while the old page
        // is still the current one.
        // Taking the focus makes the focused control write its value; what that throws is
        // reported here.
        connect(this, &QTabBar::currentChanged, this, guarded([this] {
            QWidget* old = owner_.currentWidget();
            QWidget* focused = QApplication::focusWidget();
            if (old && focused && old->isAncestorOf(focused))
                setFocus(Qt::OtherFocusReason);
        }));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) >= 0 &&
            tabAt(event->position().toPoint()) != currentIndex())
            emit owner_.changing();
        QTabBar::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        emit owner_.changing();
        QTabBar::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        emit owner_.changing();
        QTabBar::wheelEvent(event);
    }

private:
    PageControl& owner_;
};

} // namespace

PageControl::PageControl(const QString& objectName, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(objectName);
    setTabBar(new AnnouncingTabBar(*this));
}

// Ctrl+Tab and Ctrl+Shift+Tab from inside a page switch pages too (the tab widget's own keys).
void PageControl::keyPressEvent(QKeyEvent* event)
{
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tabKey && (event->modifiers() & Qt::ControlModifier) && count() > 1)
        emit changing();
    QTabWidget::keyPressEvent(event);
}

} // namespace orvi::controls
