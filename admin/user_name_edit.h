#pragma once

#include <QLineEdit>

namespace orvi::admin {

// A typed Turkish letter becomes its plain Latin letter (ç→c, ğ→g, ı/İ→i, ö→o, ş→s, ü→u, and
// their capitals) and every lower-case ASCII letter becomes upper case, so that a user name
// typed here is upper-case ASCII; other characters pass unchanged. Pasted text is not converted.
QString userNameLetter(const QString& typed);

class UserNameEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvi::admin
