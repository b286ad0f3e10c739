#pragma once

#include <QString>

namespace orvi::shell {

// The program's title: the caption of its plain message boxes, which belong to the application
// rather than to one of its windows.
inline const QString applicationTitle = QStringLiteral("ORVI - Ultimate Edition");

} // namespace orvi::shell
