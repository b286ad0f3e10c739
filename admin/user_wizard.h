#pragma once

#include "controls/wizard.h"

#include <functional>

class QListWidget;

namespace orvi::store { class TORVI_DM; }

namespace orvi::admin {

// The user wizard (TfrmUserManagementWizard): lists the server's accounts and adds, changes or
// deletes application users (server account and user-table row together). Its users page is
// open only in administrator mode. Finish and Cancel ask for the restart a change requires.
class UserWizard : public controls::WizardDialog {
    Q_OBJECT
public:
    // `rereadSettings` re-reads the connection settings from the settings file before the list is
    // filled (the wizard is shown after settings may have changed).
    UserWizard(store::TORVI_DM& dm, std::function<void()> rereadSettings, QWidget* parent = nullptr);

    // Shows the welcome page first.
    void showFromWelcomePage();
    void fillList();

    void BtnEkleClick();
    void BtnDegistirClick();
    void BtnSilClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class AfterUserChange;
    QString selectedName() const;
    bool accountExists(const QString& name);

    store::TORVI_DM& dm_;
    std::function<void()> rereadSettings_;
    QListWidget* list_;
};

} // namespace orvi::admin
