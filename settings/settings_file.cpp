#include "settings/settings_file.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"


namespace orvi::settings {
QString settingsFilePath() { return programFolder() + settingsFileName; }

SettingsFile::SettingsFile(QString path) : section_(std::move(path), settingsSection) {}

std::optional<QString> SettingsFile::sysdbaPassword() const
{
    const auto stored = value(SYSDBAPwd);
    if (!stored)
        return std::nullopt;
    return unprotectSecret(*stored);
}

QString SettingsFile::sysdbaPassword(const QString& defaultWhenAbsent) const
{
    return sysdbaPassword().value_or(defaultWhenAbsent);
}

void SettingsFile::setSysdbaPassword(const QString& plain) { setValue(SYSDBAPwd, protectSecret(plain)); }

} // namespace orvi::settings
