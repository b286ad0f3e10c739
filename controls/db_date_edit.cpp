/*
 * Builds a DBEdit, then turns on the fallback masks, which refreshes it again.
 */
#include "controls/db_date_edit.h"

namespace orvi::controls {

DBDateEdit::DBDateEdit(data::DataSource* source, const QString& fieldName, QWidget* parent)
    : DBEdit(source, fieldName, parent)
{
    useDateTimeMasks();
}

} // namespace orvi::controls
