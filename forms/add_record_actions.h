#pragma once

// The add-record actions of the main window described as data: the card each brings forward and
// the dataset it puts into insert mode before its wizard opens (their captions and menus are in
// the action catalog).

#include <QStringView>
#include <span>

namespace orvi::forms {

enum class InsertWhen {
    HasRows,   // only when the dataset holds a row; on an empty one the first edit starts the row
    Always,
    Never,     // the wizard works on its own
};

struct AddRecordAction {
    QStringView name;      // AC_...
    QStringView mainTab;   // TabSheetMain...
    QStringView card;      // TabSheet... of the card
    QStringView dataset;   // IBDataSet... put into insert mode ("" with InsertWhen::Never)
    InsertWhen insert = InsertWhen::HasRows;
};

std::span<const AddRecordAction> addRecordActions();
const AddRecordAction* findAddRecordAction(QStringView name);

} // namespace orvi::forms
