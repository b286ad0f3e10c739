#include "controls/db_check_box.h"

#include "common/unhandled_errors.h"
#include "data/field.h"

#include <QFocusEvent>

namespace orvi::controls {

DBCheckBox::DBCheckBox(data::DataSource* source, const QString& fieldName, const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(*this, *this, source, fieldName)
{
    // clicked() comes from the user only (mouse, Space), never from setChecked().
    connect(this, &QCheckBox::clicked, this, guarded([this] { userClicked(); }));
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
    setChecked(!value.isNull() && value.toString().trimmed() == QLatin1String("1"));
}

void DBCheckBox::userClicked()
{
    if (!editable_ || !link_.beginEdit())
        return;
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
