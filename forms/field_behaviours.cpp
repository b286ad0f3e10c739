/*
 * Connects named behaviours to the controls that show their fields, whichever of the two arrives
 * first. Registering a handler hooks it to the controls already joined under its name, and joining
 * a control hooks it to the handlers already registered, so a pair meets in just one of the two
 * calls. Handler owners and controls are held by weak pointers, and dead entries are erased on
 * later additions.
 */
#include "forms/field_behaviours.h"

#include "common/unhandled_errors.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/field_link.h"
#include "forms/card_catalog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace orvi::forms {
namespace {

// Runs the handler when the control it watches gets the event (the event goes on as usual).
class EventRelay : public QObject {
public:
    // As a child of the control, the relay is destroyed with it, so nobody has to keep its
    // pointer.
    EventRelay(QWidget& control, FieldEvent event, QObject* owner, std::function<void()> run)
        : QObject(&control), event_(event), owner_(owner), run_(std::move(run))
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Unlike a signal connection, an event filter is not dropped by Qt when the owner dies,
        // hence the check at each event.
        if (owner_ && matches(*e))
            reportingErrors(run_);
        return false;
    }

private:
    bool matches(const QEvent& e) const
    {
        // Any mouse button counts, and the handler runs before the control has dealt with the
        // press.
        if (event_ == FieldEvent::Clicked)
            return e.type() == QEvent::MouseButtonPress;
        if (e.type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<const QKeyEvent&>(e).key();
        return key == Qt::Key_Up || key == Qt::Key_Down;
    }

    FieldEvent event_;
    QPointer<QObject> owner_;
    std::function<void()> run_;
};

} // namespace

void FieldBehaviours::add(QStringView name, FieldEvent event, QObject& owner, std::function<void()> handler)
{
    std::erase_if(handlers_, [](const Handler& h) { return h.owner.isNull(); });
    std::erase_if(joined_, [](const Joined& j) { return j.control.isNull(); });
    handlers_.push_back({name.toString(), event, &owner, std::move(handler)});
    // Only the handler just stored is connected; the older ones reached these controls earlier and
    // would otherwise run twice per event.
    for (const Joined& j : joined_)
        if (j.name == name)
            connect(handlers_.back(), *j.control);
}

void FieldBehaviours::join(const CardField& field, QWidget& control)
{
    if (field.behaviour.isEmpty())
        return;
    std::erase_if(joined_, [](const Joined& j) { return j.control.isNull(); });
    // Duplicates are not filtered, so a control should be joined once per name.
    joined_.push_back({field.behaviour.toString(), &control});
    for (const Handler& h : handlers_)
        if (h.name == field.behaviour && h.owner)
            connect(h, control);
}

bool FieldBehaviours::has(QStringView name) const
{
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [name](const Handler& h) { return h.name == name && h.owner; });
}

bool FieldBehaviours::joins(QStringView name, const QWidget* widget) const
{
    if (!widget)
        return false;
    return std::any_of(joined_.begin(), joined_.end(), [&](const Joined& j) {
        // The ancestor test also accepts the inner widgets of a composite control, but only within
        // the same window.
        return j.name == name && j.control && (j.control == widget || j.control->isAncestorOf(widget));
    });
}

// The owner serves as context object, so Qt cuts the signal connections when it dies. An event the
// control cannot raise is ignored without a message.
void FieldBehaviours::connect(const Handler& handler, QWidget& control)
{
    QObject* owner = handler.owner.data();
    // A handler's error is reported where Qt called in, never left to unwind through Qt.
    const auto run = guarded(handler.run);
    auto* lookup = qobject_cast<controls::DBLookupComboBox*>(&control);
    switch (handler.event) {
    case FieldEvent::Left:
        // The link has to be a direct child of the control already when this runs.
        if (auto* link = control.findChild<controls::FieldLink*>(QString(), Qt::FindDirectChildrenOnly))
            QObject::connect(link, &controls::FieldLink::exited, owner, run);
        return;
    case FieldEvent::Chosen:
        if (lookup)
            QObject::connect(lookup, &controls::DBLookupComboBox::entryChosen, owner, run);
        return;
    case FieldEvent::ClosedUp:
        if (lookup)
            QObject::connect(lookup, &controls::DBLookupComboBox::closedUp, owner, run);
        return;
    case FieldEvent::Clicked:
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            QObject::connect(button, &QAbstractButton::clicked, owner, run);
        else if (auto* view = qobject_cast<QAbstractItemView*>(&control))
            QObject::connect(view, &QAbstractItemView::clicked, owner, run);
        else
            new EventRelay(control, handler.event, owner, handler.run);
        return;
    case FieldEvent::Stepped:
        // The relay takes the unguarded handler because its eventFilter reports errors itself.
        new EventRelay(control, handler.event, owner, handler.run);
        return;
    }
}

} // namespace orvi::forms
