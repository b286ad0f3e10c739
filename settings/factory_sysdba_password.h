#pragma once
// The database server's factory-default password of its administrator account SYSDBA. A server
// that still has it is open to anyone who knows the default, so the program warns whenever the
// configured password equals it, and takes it as the password when the settings name none.

#include <QString>

namespace orvi::settings {

// The one place the program reads the factory default from.
QString factorySysdbaPassword();

} // namespace orvi::settings
