#include "controls/db_lookup_combo_box.h"

#include "common/unhandled_errors.h"
#include "controls/lookup_list_model.h"
#include "data/data_source.h"
#include "data/dataset.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QWheelEvent>

namespace orvi::controls {

using data::Dataset;
using data::DatasetState;

DBLookupComboBox::DBLookupComboBox(data::DataSource* source, const QString& fieldName, const LookupList& list,
                                   QWidget* parent)
    : DBLookupComboBox(source, fieldName, list, true, parent)
{
}

DBLookupComboBox::DBLookupComboBox(const LookupList& list, QWidget* parent)
    : DBLookupComboBox(list.source, QString(), list, false, parent)
{
}

// Unbound, the link follows the list data source's rows without a field.
DBLookupComboBox::DBLookupComboBox(data::DataSource* source, const QString& fieldName, const LookupList& list,
                                   bool bound, QWidget* parent)
    : QComboBox(parent), list_(list), bound_(bound), link_(*this, *this, source, fieldName)
{
    // Long lists arrive as they are scrolled; the box is not sized by reading them all.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    if (Dataset* l = listDataset()) {
        model_ = new LookupListModel(*l, list_.keyField, list_.shownFields, this);
        setModel(model_);
        if (list_.shownFields.size() > 1) {
            auto* table = new QTableView(this);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->setShowGrid(false);
            setView(table);
        }
        // A list read again keeps showing the same key, without moving the list. Entries added
        // to it leave the box as it was: an empty list getting rows would otherwise make the
        // box choose the first one by itself.
        const auto showAgain = guarded([this] {
            if (bound_)
                showKey(link_.fieldValue(), false);
            else
                showListRow();
        });
        connect(model_, &QAbstractItemModel::modelReset, this, showAgain);
        connect(model_, &QAbstractItemModel::rowsInserted, this, showAgain);
    }
    connect(this, &QComboBox::activated, this, guarded([this](int row) { chosen(row); }));
    link_.refresh();
}

Dataset* DBLookupComboBox::listDataset() const
{
    return list_.source ? list_.source->dataset() : nullptr;
}

QVariant DBLookupComboBox::keyValue() const
{
    return model_ ? model_->keyAt(currentIndex()) : QVariant();
}

void DBLookupComboBox::setReadOnly(bool readOnly)
{
    readOnlyByWindow_ = readOnly;
}

bool DBLookupComboBox::isReadOnly() const
{
    return readOnlyByWindow_ || (bound_ && !editable_);
}

void DBLookupComboBox::setEditable(bool editable)
{
    editable_ = editable;
}

void DBLookupComboBox::showFieldValue(const QVariant& value)
{
    // A re-read that left the bound row's key as it was leaves the list dataset where it stands
    // too: the user may have moved it on since (another card shows it).
    if (bound_)
        showKey(value, !link_.isReloadingSameValue());
    else
        showListRow();
}

void DBLookupComboBox::showKey(const QVariant& key, bool moveList)
{
    Dataset* l = listDataset();
    if (!model_ || !l || !l->isActive() || key.isNull()) {
        setCurrentIndex(-1);
        return;
    }
    if (moveList && l->state() == DatasetState::Browse && l->locate(list_.keyField, key)) {
        setCurrentIndex(l->currentIndex());
        return;
    }
    setCurrentIndex(model_->rowOfKey(key));
}

void DBLookupComboBox::showListRow()
{
    const Dataset* l = listDataset();
    setCurrentIndex(l && l->isActive() ? l->currentIndex() : -1);
}

void DBLookupComboBox::chosen(int row)
{
    Dataset* l = listDataset();
    if (!l || !l->isActive() || row < 0)
        return;
    if (isReadOnly()) {
        if (bound_)
            showKey(link_.fieldValue(), false);
        else
            showListRow();
        return;
    }
    if (!bound_) {
        l->setCurrentIndex(row);
        showListRow();
        emit entryChosen();
        return;
    }
    if (l->state() == DatasetState::Browse)
        l->setCurrentIndex(row);
    if (!link_.beginEdit())
        return;
    link_.setModified();
    link_.writePendingEdit();
    emit entryChosen();
}

void DBLookupComboBox::writeEdit()
{
    link_.write(keyValue());
}

// Called by the box's own mouse and key handling: what the dropDown and closedUp receivers
// throw is reported here.
void DBLookupComboBox::showPopup()
{
    reportingErrors([this] {
        emit dropDown();
        if (isReadOnly())
            return;
        if (count() == 0) {
            emit closedUp();  // an empty list has nothing to show: it is closed again at once
            return;
        }
        if (auto* table = qobject_cast<QTableView*>(view()))
            table->resizeColumnsToContents();
        QComboBox::showPopup();
    });
}

void DBLookupComboBox::hidePopup()
{
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        reportingErrors([this] { emit closedUp(); });
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    reportingErrors([&] { link_.controlEntered(); });
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    reportingErrors([&] { link_.controlLeft(event->reason()); });
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    // The keys that would choose another entry do nothing in a read-only box.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace orvi::controls
