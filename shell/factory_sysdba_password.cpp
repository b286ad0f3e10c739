#include "shell/factory_sysdba_password.h"

#include "shell/settings_file.h"

namespace orvi::shell {

QString factorySysdbaPassword()
{
    // The password a freshly installed server gives SYSDBA: public knowledge, not a secret of this
    // installation. A server family with another default is configured in the settings file.
    return SettingsFile(settingsFilePath()).value(QStringLiteral("FactorySYSDBAPwd"), QStringLiteral("quirkbend"));
}

} // namespace orvi::shell
