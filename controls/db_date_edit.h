#pragma once

#include "controls/db_edit.h"

namespace orvi::controls {

// A data-aware edit for a date, time or timestamp field, typed through a mask whatever the field
// declares: dates "!99/99/0000;1;_" (day/month/year, the slashes kept), times "!90:00;1;_". An
// incomplete text or a date that does not exist (31/02/2021) raises orvi::EDBEditError when the
// value is written, the user's text staying in the edit; a blank mask stores null.
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    DBDateEdit(data::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);
};

} // namespace orvi::controls
