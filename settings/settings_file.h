#pragma once
// The settings file "ORVI2021.ini" beside the program. Every setting lives in the section
// frmMain (the main window's storage), as does the main window's placement.
//
// The file keeps the sealed SYSDBA password and the administrator password's digest: it is
// written readable by its owner only (0600) through a temporary copy that never outlives the
// write (common/private_file.h). Opening it takes the group's and others' access away from an
// older file and removes copies that writers killed halfway left behind.

#include "common/ini_section.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvi::settings {

// Names of the settings in frmMain.
inline const QString AdminPwdforApp = QStringLiteral("AdminPwdforApp");
inline const QString SYSDBAPwd = QStringLiteral("SYSDBAPwd");
inline const QString ServerNmV = QStringLiteral("ServerNmV");
inline const QString FilePthandNmV = QStringLiteral("FilePthandNmV");
inline const QString DontShowInvoiceDialog = QStringLiteral("DontShowInvoiceDialog");
inline const QString InvoiceImage = QStringLiteral("InvoiceImage");
inline const QString InvoiceWidthMM = QStringLiteral("InvoiceWidthMM");
inline const QString InvoiceHeightMM = QStringLiteral("InvoiceHeightMM");

// The main window's placement: position and size of its normal (not maximized) frame-less
// geometry in pixels, and "1" when it was maximized, else "0".
inline const QString WindowLeft = QStringLiteral("WindowLeft");
inline const QString WindowTop = QStringLiteral("WindowTop");
inline const QString WindowWidth = QStringLiteral("WindowWidth");
inline const QString WindowHeight = QStringLiteral("WindowHeight");
inline const QString WindowMaximized = QStringLiteral("WindowMaximized");

inline const QString settingsFileName = QStringLiteral("ORVI2021.ini");
inline const QString settingsSection = QStringLiteral("frmMain");

// Program folder + "ORVI2021.ini".
QString settingsFilePath();

class SettingsFile {
public:
    // Opens the file as said above (it need not exist yet).
    explicit SettingsFile(QString path);

    const QString& path() const { return section_.path(); }
    bool exists() const { return section_.fileExists(); }

    // std::nullopt: the key is absent. "": the key is present with an empty value.
    std::optional<QString> value(const QString& key) const { return section_.value(key); }
    QString value(const QString& key, const QString& defaultWhenAbsent) const
    {
        return section_.value(key, defaultWhenAbsent);
    }
    // Writes the whole file at once, flushed to disk; the value is stored unchanged.
    void setValue(const QString& key, const QString& value) { section_.setValue(key, value); }

    // SYSDBAPwd in plain form: a protected value is opened (SecretProtectionError when that
    // fails). An older plain value is returned as it is and sealed in the file at this first
    // read; when sealing fails (no key can be made, the file cannot be written) the value stays
    // as it was and the next read tries again.
    std::optional<QString> sysdbaPassword();
    QString sysdbaPassword(const QString& defaultWhenAbsent);
    // Stores SYSDBAPwd protected for this machine (an empty password is stored empty).
    void setSysdbaPassword(const QString& plain);

    // Several keys read or written at once (one read, one write of the whole file).
    std::vector<std::optional<QString>> values(const QStringList& keys) const { return section_.values(keys); }
    void setValues(const QList<std::pair<QString, QString>>& keyValues) { section_.setValues(keyValues); }

private:
    IniSection section_;
};

} // namespace orvi::settings
