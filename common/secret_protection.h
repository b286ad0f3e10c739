#pragma once
// Protection of a secret (the server's SYSDBA password) that the settings file must keep in a
// recoverable form. The secret is sealed with libsodium's secretbox (XSalsa20-Poly1305, a fresh
// random nonce each time) under a key that never leaves this machine:
//
//   key file: <generic config folder>/ORVI2021/machine.key
//             (on Linux $XDG_CONFIG_HOME/ORVI2021/machine.key, normally ~/.config/ORVI2021/),
//             32 random bytes, mode 0600 in a folder of mode 0700, created on first use.
//
// The key lives apart from the program folder on purpose: the settings file beside the program
// can be copied or backed up, the key stays with the machine and the account that runs the
// program, and only that account can read it. A copied settings file therefore cannot be opened
// elsewhere; its password has to be entered again there.
//
// A protected value reads "ORVIENC1:" followed by the base64 of nonce + ciphertext. A value
// without that prefix is an older plain password and is returned as it is.

#include "common/error.h"

#include <QString>

namespace orvi {

// A protected value could not be opened (other machine's key, damaged value or key file), or
// the key file could not be created or read. The message never contains the secret.
class SecretProtectionError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "orvi::SecretProtectionError"; }
};

// The mark that starts every protected value.
inline const QString protectedSecretPrefix = QStringLiteral("ORVIENC1:");

// Seals `plain` for storage. An empty secret stays empty (nothing is stored, so an empty
// setting still reads as missing).
QString protectSecret(const QString& plain);

// The plain secret of a stored value: a protected value is opened, any other value is taken as
// the plain secret. Throws SecretProtectionError when a protected value cannot be opened.
QString unprotectSecret(const QString& stored);

bool isProtectedSecret(const QString& stored);

// Path of the key file in use.
QString secretKeyFile();
// Tests: keep the key in this file instead; an empty path goes back to the usual place.
void setSecretKeyFile(const QString& path);

} // namespace orvi
