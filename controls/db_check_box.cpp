#include "controls/db_check_box.h"

#include "common/unhandled_errors.h"
#include "data/field.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace orvi::controls {

DBCheckBox::DBCheckBox(data::DataSource* source, const QString& fieldName, const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(*this, *this, source, fieldName)
{
    // toggled() comes from every change of the state: a click or Space, but also QAbstractButton's
    // toggle(), which an accessibility client's "toggle" action calls without a click.
    connect(this, &QCheckBox::toggled, this, guarded([this] { userToggled(); }));
    link_.refresh();
}

void DBCheckBox::setEditable(bool editable)
{
    editable_ = editable;
}

void DBCheckBox::nextCheckState()
{
    if (editable_)
        QCheckBox::nextCheckState();
}

void DBCheckBox::showFieldValue(const QVariant& value)
{
    QScopedValueRollback<bool> guard(showing_, true);
    setChecked(!value.isNull() && value.toString().trimmed() == QLatin1String("1"));
}

void DBCheckBox::userToggled()
{
    if (showing_)
        return;
    if (!editable_ || !link_.beginEdit()) {
        showFieldValue(link_.fieldValue());  // a box that cannot be changed shows what is stored
        return;
    }
    link_.setModified();
    link_.writePendingEdit();
}

void DBCheckBox::writeEdit()
{
    const data::FieldDef* f = link_.field();
    const bool text = f && f->type == fb::ColumnType::String;
    const int flag = isChecked() ? 1 : 0;
    link_.write(text ? QVariant(QString::number(flag)) : QVariant(flag));
}

void DBCheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    reportingErrors([&] { link_.controlEntered(); });
}

void DBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    reportingErrors([&] { link_.controlLeft(event->reason()); });
}

} // namespace orvi::controls
