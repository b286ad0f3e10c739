#include "settings/factory_sysdba_password.h"

#include "settings/settings_file.h"

namespace orvi::settings {

QString factorySysdbaPassword()
{
    // The password a freshly installed server gives SYSDBA: public knowledge, not a secret of this
    // installation. A server family with another default is configured in the settings file.
    return SettingsFile(settingsFilePath()).value(QStringLiteral("FactorySYSDBAPwd"), QStringLiteral("quirkbend"));
}

} // namespace orvi::settings
