/*
 * Reads and writes one named section by parsing the whole INI file anew for each call; no parsed
 * copy outlives the call. Reads go through load and lookUp. Setting or replacing values goes
 * through write, which checks the pairs, loads the file, changes the section in memory and hands
 * the result to save. Failures to read, write or store surface as IniFileError.
 */
#include "common/ini_section.h"

#include "common/private_file.h"

#include <QFile>
#include <QFileInfo>

// Only the UTF-8 (char) variant is used; the conversion setting matches the one Debian's
// libsimpleini was built with.
#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <memory>

namespace orvi {
namespace {

std::unique_ptr<CSimpleIniA> load(const QString& path)
{
    auto ini = std::make_unique<CSimpleIniA>();
    // The options come before LoadData, which parses by them. With multi-key off, a key repeated
    // in a section keeps one value, the last.
    ini->SetUnicode(true);
    ini->SetMultiKey(false);
    ini->SetMultiLine(false);
    ini->SetQuotes(false);
    ini->SetSpaces(false);

    QFile file(path);
    // A missing file counts as an empty store, so reads find nothing and the first write creates
    // it. A file that exists but cannot be opened is an error instead; treated as empty, it would
    // lose its other sections at the next save.
    if (!file.exists())
        return ini;
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError(QStringLiteral("Ayar dosyası okunamadı: ") + path);
    const QByteArray data = file.readAll();
    if (ini->LoadData(data.constData(), static_cast<size_t>(data.size())) < 0)
        throw IniFileError(QStringLiteral("Ayar dosyası okunamadı: ") + path);
    return ini;
}

void save(const CSimpleIniA& ini, const QString& path)
{
    std::string text;
    // False leaves out the UTF-8 byte order mark.
    if (ini.Save(text, false) < 0)
        throw IniFileError(QStringLiteral("Ayar dosyası yazılamadı: ") + path);
    QString reason;
    if (!writePrivateFile(path, QByteArrayView(text.data(), qsizetype(text.size())), &reason))
        throw IniFileError(QStringLiteral("Ayar dosyası yazılamadı: ") + path + QStringLiteral(" (") + reason +
                           QLatin1Char(')'));
}

bool breaksLine(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

void checkStorable(const QString& key, const QString& value)
{
    // A line break would start a new line that the file then reads as a key or section of its
    // own; "=" or "[" in a key would change where the key ends.
    if (key.isEmpty() || breaksLine(key) || key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('[')) ||
        key.startsWith(QLatin1Char(';')) || key.startsWith(QLatin1Char('#')))
        throw IniFileError(QStringLiteral("Ayar adı dosyaya yazılamaz: ") + key);
    if (breaksLine(value))
        throw IniFileError(QStringLiteral("Satır sonu içeren değer ayar dosyasına yazılamaz: ") + key);
}

std::optional<QString> lookUp(const CSimpleIniA& ini, const QByteArray& section, const QString& key)
{
    // The null default tells an absent key from one with an empty value, which comes back as a
    // pointer to an empty string.
    const char* found = ini.GetValue(section.constData(), key.toUtf8().constData(), nullptr);
    if (!found)
        return std::nullopt;
    return QString::fromUtf8(found);
}

} // namespace


IniSection::IniSection(QString path, QString section) : path_(std::move(path)), section_(std::move(section)) {}

bool IniSection::fileExists() const { return QFileInfo::exists(path_); }

std::optional<QString> IniSection::value(const QString& key) const
{
    return lookUp(*load(path_), section_.toUtf8(), key);
}

QString IniSection::value(const QString& key, const QString& defaultWhenAbsent) const
{
    return value(key).value_or(defaultWhenAbsent);
}

std::vector<std::optional<QString>> IniSection::values(const QStringList& keys) const
{
    const auto ini = load(path_);
    const QByteArray section = section_.toUtf8();
    std::vector<std::optional<QString>> result;
    result.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys)
        result.push_back(lookUp(*ini, section, key));
    return result;
}

void IniSection::setValue(const QString& key, const QString& value) { setValues({{key, value}}); }

void IniSection::setValues(const QList<std::pair<QString, QString>>& keyValues) { write(keyValues, false); }

void IniSection::replaceSection(const QList<std::pair<QString, QString>>& keyValues) { write(keyValues, true); }

void IniSection::write(const QList<std::pair<QString, QString>>& keyValues, bool replacing)
{
    // The pairs are all checked before the file is loaded, so one bad pair means none is stored.
    for (const auto& [key, value] : keyValues)
        checkStorable(key, value);
    const auto ini = load(path_);
    const QByteArray section = section_.toUtf8();
    // A null key deletes the whole section; the keys set next create it afresh, which puts it
    // last. With no pairs the section simply disappears.
    if (replacing)
        ini->Delete(section.constData(), nullptr);
    for (const auto& [key, value] : keyValues) {
        if (ini->SetValue(section.constData(), key.toUtf8().constData(), value.toUtf8().constData()) < 0)
            throw IniFileError(QStringLiteral("Ayar dosyası yazılamadı: ") + path_);
    }
    save(*ini, path_);
}

void IniSection::removeSection()
{
    if (!fileExists())
        return;
    const auto ini = load(path_);
    // Delete reports false when the section is absent, and the file is then not rewritten.
    if (ini->Delete(section_.toUtf8().constData(), nullptr))
        save(*ini, path_);
}

} // namespace orvi
