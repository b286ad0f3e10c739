#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace orvi::settings { class SettingsFile; }
namespace orvi::store { struct Session; }

namespace orvi::admin {

// The application administrator password prompt (TfrmAdminPwdforApp). Whenever it closes — by
// Tamam, İptal or the close box — it either creates the password (while the settings file was
// missing at start or held no password: the typed text's digest becomes AdminPwdforApp) or
// verifies it against AdminPwdforApp (a match switches administrator mode on). İptal also marks
// that a restart is required. A text with a character outside Windows-1254 is refused with its
// message whichever way the dialog is closed: nothing is stored or compared, the box is emptied
// and the dialog stays open.
class AdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    AdminPasswordDialog(store::Session& session, settings::SettingsFile& settings, QWidget* parent = nullptr);

    // Empties the password box, as before every prompt.
    void clearPassword();
    // The stored digest this prompt verified ("" when it verified nothing).
    const QString& verifiedDigest() const { return verifiedDigest_; }
    void forgetVerifiedDigest() { verifiedDigest_.clear(); }
    bool createMode() const;

    // Closes with the result the typed password gives, whatever result is asked for.
    void done(int result) override;

private:
    // Creates or verifies the password; the dialog's result, or nothing when the text is refused
    // (a character outside Windows-1254) and the dialog stays open.
    std::optional<int> judge();

    store::Session& session_;
    settings::SettingsFile& settings_;
    QLineEdit* password_;
    QString verifiedDigest_;
};

} // namespace orvi::admin
