/*
 * A DBEdit that differs only in its alignment; loading and writing are inherited.
 */
#include "controls/db_number_edit.h"

namespace orvi::controls {

DBNumberEdit::DBNumberEdit(data::DataSource* source, const QString& fieldName, QWidget* parent)
    : DBEdit(source, fieldName, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace orvi::controls
