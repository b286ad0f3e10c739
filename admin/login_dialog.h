#pragma once

#include "fb/credentials.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace orvi::store { class TORVI_DM; }

namespace orvi::admin {

// The login (TfrmLogin): the user chooses a name from the user table and types the password.
// Tamam re-opens the main connection under that user's server account with the role of an
// administrator user (YONETICI) or an ordinary one (KULLANICI); a refused password keeps the
// dialog open with the connection back on SYSDBA. A name the server cannot take (too long,
// common/account_rules.h) is refused with its message before any connection is touched.
// İptal closes the main connection.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(store::TORVI_DM& dm, QWidget* parent = nullptr);

    // Fills the name list from the users dataset (its current row is chosen).
    void loadUsers();

    void ButtonOKClick();
    void ButtonCANCELClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::TORVI_DM& dm_;
    QComboBox* names_;
    QLineEdit* password_;
};

// The credentials of a logged-in user: name, password, WIN1254 and the role YONETICI for
// USR_ADMIN 1 or KULLANICI for 0; no role for any other value.
fb::Credentials userCredentials(const QString& userName, const QString& password, int adminFlag);

} // namespace orvi::admin
