#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace orvi::settings { class SettingsFile; }
namespace orvi::store { struct Session; }

namespace orvi::admin {

// The server-password dialog (TfrmServerPwd): asks for the password of the server's SYSDBA
// account. Tamam makes the typed text the password of this run and writes it, protected, to
// SYSDBAPwd when
//   - the text is not empty and the start-up found SYSDBAPwd missing (the first password), or
//   - a failed parameter test is being repaired (session.parameterTest), even when empty.
// Otherwise the password lives only for this run. Closing without Tamam changes nothing.
class ServerPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // `sysdbaPasswordWasMissing` tells whether the start-up found SYSDBAPwd missing; it is asked
    // when Tamam is pressed.
    ServerPasswordDialog(store::Session& session, settings::SettingsFile& settings,
                         std::function<bool()> sysdbaPasswordWasMissing, QWidget* parent = nullptr);

    // The creator may put the current password into the box before showing the dialog.
    void setPassword(const QString& password);
    QString password() const;

    void BtnTamamClick();

private:
    store::Session& session_;
    settings::SettingsFile& settings_;
    std::function<bool()> sysdbaPasswordWasMissing_;
    QLineEdit* password_;
};

} // namespace orvi::admin
