#pragma once

#include <QString>

namespace orvi::store {

// The three connection settings, held in memory for the run and kept in the settings file.
struct ConnectionSettings {
    QString serverName;       // ServerNmV
    QString sysdbaPassword;   // SYSDBAPwd
    QString databasePath;     // FilePthandNmV

    // The database name given to the connections and to the check tool: the server name in upper
    // case (ASCII letters only), ":" and the path. The path keeps its case: file names on this
    // system are case-sensitive, so an upper-cased path could never open a real database.
    QString connectionString() const;
};

// ASCII letters a-z to upper case; every other character, Turkish letters included, unchanged.
QString asciiUpper(const QString& text);

} // namespace orvi::store
