#pragma once
// The folder of the running program, where it keeps its settings file, the invoice layout file,
// the check tool, the default database and the report templates.

#include <QString>

namespace orvi {

// Folder of the running executable, always ending in "/".
QString programFolder();

// Tests: use this folder instead of the executable's ("/" is added when missing); an empty
// text goes back to the executable's folder.
void setProgramFolder(const QString& folder);

} // namespace orvi
