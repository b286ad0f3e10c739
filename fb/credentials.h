#pragma once

#include <QString>

namespace fb {

// Who a connection logs in as. No login prompt exists: empty values are sent empty. The role is
// left out of the login when empty; the character set is the connection's (WIN1254 throughout
// the program).
struct Credentials {
    QString user, password, role;
    QString charset = QStringLiteral("WIN1254");

    friend bool operator==(const Credentials&, const Credentials&) = default;
};

// The server administrator (SYSDBA) with the given password.
inline Credentials serverAdministrator(const QString& password)
{
    return {.user = QStringLiteral("SYSDBA"), .password = password};
}

} // namespace fb
