#pragma once

#include "wizards/record_wizard_dialog.h"

namespace orvi::wizards {

// A record wizard of one data page between its welcome page and the closing page, described as
// data: Finish posts the dataset (when it holds unposted changes) and closes, Cancel drops it and
// shows the cancellation message, if it has one.
struct SinglePageWizardDef {
    QStringView action;          // the main-window action that opens it
    QStringView objectName;      // frm... of the dialog
    QStringView caption;
    QStringView wizardName;      // JvWizard... of the wizard control
    QStringView welcomePage;
    QStringView welcomeTitle;
    QStringView welcomeSubtitle;
    QStringView dataPage;
    QStringView dataTitle;
    QStringView dataSubtitle;
    std::span<const forms::CardField> fields;
    QStringView dataSource;      // DS... the fields write into
    QStringView closingPage;
    QStringView dataset;         // IBDataSet... that Finish posts and Cancel drops
    QStringView cancelMessage;   // "" for none
    bool closeWhenFinishFails = false;
    bool postOnNext = false;     // moving on to the closing page posts the dataset too
};

class SinglePageWizard : public RecordWizardDialog {
    Q_OBJECT
public:
    SinglePageWizard(const SinglePageWizardDef& def, const WizardContext& context, QWidget* parent);
};

} // namespace orvi::wizards
