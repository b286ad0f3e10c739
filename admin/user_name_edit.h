#pragma once

#include <QLineEdit>
#include <optional>

namespace orvi::admin {

// A typed Turkish letter becomes its plain Latin letter (ç→c, ğ→g, ı/İ→i, ö→o, ş→s, ü→u, and
// their capitals) and every lower-case ASCII letter becomes upper case, so that a user name
// typed here is upper-case ASCII; other characters pass unchanged. Pasted text is not converted.
QString userNameLetter(const QString& typed);

// The box where a user name for a server account is typed. Whoever takes the name asks
// refusal() first: a name the server cannot take (longer than it allows, or with a character
// outside Windows-1254, common/account_rules.h) is refused with its Turkish message before it is
// sent anywhere.
class UserNameEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    std::optional<QString> refusal() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvi::admin
