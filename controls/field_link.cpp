#include "controls/field_link.h"

#include "common/unhandled_errors.h"
#include "data/data_source.h"
#include "data/dataset.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace orvi::controls {
namespace {

using data::Dataset;
using data::DatasetState;

// Every live link, in the order the controls were made; a post writes their pending edits first.
std::vector<FieldLink*>& liveLinks()
{
    static std::vector<FieldLink*> links;
    return links;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

FieldLink::FieldLink(QWidget& widget, FieldControl& control, data::DataSource* source, const QString& fieldName)
    : QObject(&widget), widget_(widget), control_(control), source_(source), fieldName_(fieldName)
{
    liveLinks().push_back(this);
    widget_.installEventFilter(this);
}

FieldLink::~FieldLink()
{
    if (connectedDataset_)
        connectedDataset_->removePendingEditWriter(this);
    auto& links = liveLinks();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

data::Dataset* FieldLink::dataset() const
{
    return source_ ? source_->dataset() : nullptr;
}

void FieldLink::setDataSource(data::DataSource* source)
{
    source_ = source;
    refresh();
}

void FieldLink::setFieldName(const QString& fieldName)
{
    fieldName_ = fieldName;
    refresh();
}

const data::FieldDef* FieldLink::field() const
{
    const Dataset* d = dataset();
    if (!d || fieldName_.isEmpty())
        return nullptr;
    const int index = d->fieldIndex(fieldName_);
    return index < 0 ? nullptr : &d->field(index);
}

QVariant FieldLink::fieldValue() const
{
    const Dataset* d = dataset();
    if (!d || !d->isActive() || d->currentIndex() < 0 || !field())
        return QVariant();
    return d->value(fieldName_);
}

bool FieldLink::canModify() const
{
    const Dataset* d = dataset();
    const data::FieldDef* f = field();
    if (!d || !d->isActive() || !f || f->isLookup)
        return false;
    return d->isEditing() || d->canModify();
}

void FieldLink::refresh()
{
    if (connectedDataset_) {
        disconnect(connectedDataset_, nullptr, this, nullptr);
        connectedDataset_->removePendingEditWriter(this);
    }
    connectedDataset_ = dataset();
    if (Dataset* d = connectedDataset_) {
        // What the dataset announces is shown; an error while showing it is reported here and
        // leaves the dataset's own work alone.
        connect(d, &Dataset::currentRowChanged, this, guarded([this] {
            if (!startingEdit_)
                load();
        }));
        connect(d, &Dataset::rowsReset, this, guarded([this] {
            if (!startingEdit_)
                load();
        }));
        connect(d, &Dataset::stateChanged, this, guarded([this] { stateChanged(); }));
        connect(d, &Dataset::rowValuesChanged, this, guarded([this](int row) {
            if (!writing_ && !startingEdit_ && connectedDataset_ && row == connectedDataset_->currentIndex())
                reloadIfChanged();
        }));
        connect(d, &Dataset::lookupsChanged, this, guarded([this] {
            if (!writing_)
                reloadIfChanged();
        }));
        connect(d, &Dataset::displayFormatsChanged, this, guarded([this] {
            if (!writing_ && !modified_)
                load();
        }));
        // Whoever posts the row (a wizard, the invoice calculation, the navigator) gets what the
        // user typed here, also when the focus never left the control; a value that cannot be
        // written stops the post (its error goes on to whoever posts).
        d->setPendingEditWriter(this, [this] {
            if (!modified_)
                return;
            try {
                writePendingEdit();
            } catch (...) {
                refocusControl();
                throw;
            }
        });
    }
    load();
}

void FieldLink::load()
{
    const QVariant value = fieldValue();
    const Dataset* d = dataset();
    const int row = d && d->isActive() ? d->currentIndex() : -1;
    {
        QScopedValueRollback<bool> guard(loading_, true);
        QScopedValueRollback<bool> same(reloadingSameValue_, row >= 0 && row == loadedRow_ && sameValue(value, loadedValue_));
        control_.showFieldValue(value);
    }
    loadedValue_ = value;
    loadedRow_ = row;
    modified_ = false;
    applyAccess();
}

// Another writer changed the row: show the field's new value, dropping a pending user edit of
// this field only when the field itself changed.
void FieldLink::reloadIfChanged()
{
    if (!sameValue(fieldValue(), loadedValue_))
        load();
}

void FieldLink::stateChanged()
{
    const Dataset* d = dataset();
    // A post or cancel ends every user edit of the row; what is shown is the data again.
    if (modified_ && (!d || !d->isEditing()))
        load();
    else
        applyAccess();
}

void FieldLink::applyAccess()
{
    control_.setEditable(canModify());
    if (!shown_)
        return;
    const Dataset* d = dataset();
    const bool active = d && d->isActive();
    if (!active && !disabledByLink_ && !widget_.testAttribute(Qt::WA_ForceDisabled)) {
        disabledByLink_ = true;
        widget_.setEnabled(false);
    } else if (active && disabledByLink_) {
        disabledByLink_ = false;
        widget_.setEnabled(true);
    }
}

bool FieldLink::beginEdit()
{
    Dataset* d = dataset();
    if (!canModify()) {
        load();
        return false;
    }
    if (d->state() == DatasetState::Browse) {
        try {
            QScopedValueRollback<bool> guard(startingEdit_, true);
            d->edit();
        } catch (...) {
            load();
            throw;
        }
        // The row the edit starts from: on an empty dataset a new row, perhaps with defaults.
        loadedValue_ = fieldValue();
        applyAccess();
    }
    return true;
}

void FieldLink::write(const QVariant& value)
{
    Dataset* d = dataset();
    if (!d || !field()) {
        modified_ = false;
        return;
    }
    if (!d->isEditing() && !beginEdit())
        return;
    {
        QScopedValueRollback<bool> guard(writing_, true);
        d->setValue(fieldName_, value);
    }
    loadedValue_ = fieldValue();
    modified_ = false;
}

void FieldLink::writePendingEdit()
{
    if (modified_)
        control_.writeEdit();
}

void FieldLink::reset()
{
    load();
}

void FieldLink::controlEntered()
{
    emit entered();
}

void FieldLink::controlLeft(Qt::FocusReason reason)
{
    // The window losing the focus, or a menu or popup opening, does not leave the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    // Nor does the focus going into the control's own drop-down list (a window of its own).
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == &widget_)
            return;
    try {
        writePendingEdit();
    } catch (...) {
        refocusControl();
        throw;
    }
    emit exited();
}

void FieldLink::refocusControl()
{
    // Later: the focus change that is under way must finish first.
    QWidget* w = &widget_;
    QTimer::singleShot(0, w, [w] {
        if (w->isVisible() && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    });
}

void FieldLink::writePendingEdits(data::Dataset& dataset)
{
    const std::vector<FieldLink*> links = liveLinks();
    for (FieldLink* link : links) {
        if (link->dataset() != &dataset || !link->modified_)
            continue;
        try {
            link->writePendingEdit();
        } catch (...) {
            link->refocusControl();
            throw;
        }
    }
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &widget_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        applyAccess();
    }
    return false;
}

} // namespace orvi::controls
