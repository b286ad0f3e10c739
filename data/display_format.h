#pragma once

#include "data/field.h"

#include <QString>
#include <QVariant>

namespace orvi::data {

// The text a grid or report shows for a field's value. Numbers follow the field's display
// format when it has one: "#,##0.00" gives grouped thousands and two decimals; text before and
// after the pattern is kept ("#,##0.00 TL", "$ #,##0.00"). Dates, times and timestamps use the
// locale's short date and time forms. Null shows as an empty text.
QString displayText(const FieldDef& field, const QVariant& value);

} // namespace orvi::data
