/*
 * Guards the stored settings file and the SYSDBA password in it: opening tightens access and
 * clears leftovers before any value is read, and reading a password still in plain form seals it
 * on the way.
 */
#include "settings/settings_file.h"

#include "common/private_file.h"
#include "common/program_folder.h"
#include "common/secret_protection.h"

namespace orvi::settings {
QString settingsFilePath() { return programFolder() + settingsFileName; }

SettingsFile::SettingsFile(QString path) : section_(std::move(path), settingsSection)
{
    restrictToOwner(section_.path());
    removeAbandonedCopies(section_.path());
}

std::optional<QString> SettingsFile::sysdbaPassword()
{
    const auto stored = value(SYSDBAPwd);
    if (!stored)
        return std::nullopt;
    // An empty value takes this way too, so it is never rewritten as a sealed one.
    if (stored->isEmpty() || isProtectedSecret(*stored))
        return unprotectSecret(*stored);
    try {
        setSysdbaPassword(*stored);
    } catch (const Error&) {
        // The plain value still serves this run; sealing is tried again at the next read.
    }
    return *stored;
}

QString SettingsFile::sysdbaPassword(const QString& defaultWhenAbsent)
{
    // The default replaces only an absent key; a failure to unseal still reaches the caller.
    return sysdbaPassword().value_or(defaultWhenAbsent);
}

void SettingsFile::setSysdbaPassword(const QString& plain) { setValue(SYSDBAPwd, protectSecret(plain)); }

} // namespace orvi::settings
