/*
 * Leads two triggers to one routine: the dropDown signal of a watched box calls run directly,
 * while keyboard focus reaches it through the event filter and the event queue. guarded_ gives the
 * filter the guard of each box, and running_ is shared by both ways, so that a focus change during
 * a dialog or the action starts nothing.
 */
#include "forms/lookup_guards.h"

#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/dialogs.h"
#include "store/data_module.h"

#include <QFocusEvent>

namespace orvi::forms {

LookupGuards::LookupGuards(store::TORVI_DM& dm, store::MainWindowPort& actions, QWidget& owner)
    : QObject(&owner), dm_(dm), actions_(actions), owner_(owner)
{
}

void LookupGuards::watch(controls::DBLookupComboBox& box, const LookupGuard& guard)
{
    if (guard.kind == GuardKind::None)
        return;
    guarded_.insert(&box, &guard);
    box.installEventFilter(this);
    connect(&box, &controls::DBLookupComboBox::dropDown, this, guarded([this, &guard] { run(guard); }));
}

void LookupGuards::run(const LookupGuard& guard)
{
    if (running_)
        return;
    data::Dataset& list = dm_.dataset(guard.listDataset);
    if (!list.isActive() || !list.isEmpty())
        return;
    running_ = true;
    // The returns in the switch leave only this first lambda; running_ is cleared by the second
    // one, after a No as well.
    withCleanup(
        [&] {
            switch (guard.kind) {
            case GuardKind::None:
                return;
            case GuardKind::Silent:
                break;
            case GuardKind::Warn:
                warn(guard.text.toString(), MessageIcon::Warning, &owner_);
                break;
            case GuardKind::Ask:
                if (!askYesNo(guard.text.toString(), &owner_))
                    return;
                break;
            }
            actions_.executeAction(guard.action.toString());
        },
        [&] { running_ = false; });
}

bool LookupGuards::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // A click runs the guard as the list drops down; coming back from a dialog or a popup is
        // no new entry into the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // running_ is tested here as well as in run because the queued call comes later: focus
        // that moves while the action works could otherwise start a second guard once the first
        // has ended. Queuing lets the box finish taking the focus before a dialog can open.
        if (const LookupGuard* guard = guarded_.value(watched);
            guard && !running_ && reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, guarded([this, guard] { run(*guard); }), Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvi::forms
