/*
 * Tries one login to a database and writes the outcome as text. The password is read first, then
 * credentials, name and time-out are set on the connection before it opens; an fb::Error on the
 * way becomes the error line instead of leaving checkDatabase.
 */
#include "dbcheck/sondar.h"

#include "common/error.h"
#include "fb/connection.h"
#include "fb/errors.h"
#include "settings/settings_file.h"
#include "settings/wait_limits.h"

#include <string>

namespace orvi::dbcheck {

QString readPasswordLine(std::istream& input)
{
    std::string line;
    std::getline(input, line);
    // getline drops only the LF, so a CR LF ending would leave a CR as part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

std::chrono::seconds configuredConnectTimeout()
{
    try {
        return settings::waitLimits(settings::SettingsFile(settings::settingsFilePath())).connect;
    } catch (const orvi::Error&) {
        return settings::WaitLimits{}.connect;
    }
}

void checkDatabase(const QString& databaseName, std::istream& input, std::ostream& output,
                   std::chrono::seconds connectTimeout)
{
    fb::Connection connection;
    connection.setLimits({.connect = connectTimeout});
    try {
        const QString password = readPasswordLine(input);
        connection.setCredentials(fb::serverAdministrator(password));
        connection.setDatabaseName(databaseName);
        connection.open();
        // A round trip after the login, so that "OK" is written only once the server has answered
        // on the open connection.
        connection.ping();
        output << "OK" << std::flush;
        connection.close();
    } catch (const fb::Error& e) {
        output << e.className() << ": " << e.message().toStdString() << '\n' << std::flush;
    }
}

} // namespace orvi::dbcheck
