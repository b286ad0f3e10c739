#include "controls/page_control.h"

#include "common/unhandled_errors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

namespace orvi::controls {
namespace {

bool isVertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

// Announces every user input that can switch the page (a click, a key, the wheel, a tab's Alt
// mnemonic) before the tab bar acts on it. When the page changes while one of its controls has
// the focus, the focus goes to the tab row first: the control on the next page is not entered
// merely because its page came forward.
//
// Tabs beside the pages (west or east) carry their captions written across, one line high,
// instead of turned on their side: a tab is then as tall as a line of text, so a whole column
// of tabs fits beside the pages without scrolling.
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
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (isVertical(shape()))
            size.transpose();  // the style sized it for a caption on its side
        return size;
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!isVertical(shape())) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;  // a hidden tab has no place; its caption would land at the bar's corner
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The style turns a west or east caption on its side; turned back by a quarter, it
            // reads across again, centred in its tab.
            const QPoint centre = option.rect.center();
            QSize across = option.rect.size();
            across.transpose();
            option.rect = QRect(QPoint(), across);
            option.rect.moveCenter(centre);
            painter.save();
            painter.translate(centre);
            painter.rotate(shape() == QTabBar::RoundedEast || shape() == QTabBar::TriangularEast ? -90 : 90);
            painter.translate(-centre);
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
            painter.restore();
        }
    }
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
    // A tab's Alt mnemonic (a shortcut of the tab bar) chooses its tab too.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut)
            emit owner_.changing();
        return QTabBar::event(event);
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
