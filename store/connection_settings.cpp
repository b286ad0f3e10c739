/*
 * Builds the database name from the settings: server "LocalHost" and path "/srv/Orvi.fdb" give
 * "LOCALHOST:/srv/Orvi.fdb", with no check for empty parts.
 */
#include "store/connection_settings.h"

namespace orvi::store {

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString ConnectionSettings::connectionString() const
{
    return asciiUpper(serverName) + QLatin1Char(':') + databasePath;
}

} // namespace orvi::store
