#pragma once

#include "controls/db_edit.h"

namespace orvi::controls {

// A data-aware edit for a double or integer field, right-aligned. The typed text is read in the
// user's locale and also with Turkish separators ("12,5", "1.234,5") or a plain point ("12.5");
// it is written when the user leaves the edit. Text that is no number raises orvi::EConvertError
// ("'12,a' is not a valid floating point value"), the text staying in the edit. Away from the
// focus the value shows in the field's display format (e.g. "12,50 TL").
class DBNumberEdit : public DBEdit {
    Q_OBJECT
public:
    DBNumberEdit(data::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);
};

} // namespace orvi::controls
