#pragma once
// One section of an INI file, the storage of a window's settings ("section per window").
// Values are UTF-8 text written unchanged after "key=": no quoting, no escaping, no blanks
// around "=". Keys keep the order in which they first appeared, other sections and comments of
// the file are kept, and key names compare without regard to ASCII case, as Windows INI files do.
// Every read looks at the file on disk and every write replaces the whole file at once (a new
// file is written, flushed to disk and moved over the old one, common/private_file.h), so several
// objects may share a file without getting out of step. A written file is readable and writable
// by its owner only (0600): the settings file keeps secrets.

#include "common/error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace orvi {

// The file could not be read or written, or a value cannot be stored in it.
class IniFileError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "orvi::IniFileError"; }
};

class IniSection {
public:
    IniSection(QString path, QString section);

    const QString& path() const { return path_; }
    const QString& section() const { return section_; }
    bool fileExists() const;

    // std::nullopt when the key is absent; a key present with nothing after "=" reads as "".
    std::optional<QString> value(const QString& key) const;
    QString value(const QString& key, const QString& defaultWhenAbsent) const;
    // Several keys with one read of the file, in the order asked.
    std::vector<std::optional<QString>> values(const QStringList& keys) const;

    // Writes the whole file at once. A value must not hold a line break (IniFileError).
    void setValue(const QString& key, const QString& value);
    void setValues(const QList<std::pair<QString, QString>>& keyValues);
    // Erases the section with all its keys; the rest of the file stays. Nothing happens when the
    // file or the section does not exist.
    void removeSection();
    // The section's keys become exactly these, in this order, with one write of the file; the
    // section then stands after the other sections.
    void replaceSection(const QList<std::pair<QString, QString>>& keyValues);

private:
    void write(const QList<std::pair<QString, QString>>& keyValues, bool replacing);

    QString path_;
    QString section_;
};

} // namespace orvi
