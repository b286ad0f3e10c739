#pragma once
// Before the program reads its settings: the settings file and the invoice layout file beside it
// must be files it can read and write. A folder of that name, a file the program's user may not
// read, or a program folder it may not write in would otherwise end the program at the first
// read or write with nothing said; instead the user is told which file and what to do, and the
// program ends with exit code 123.

#include "settings/file_usability.h"

#include <QString>

namespace orvi::shell {

// The message for a file beside the program that cannot serve (`problem` is not None).
QString unusableFileText(const QString& path, settings::FileProblem problem);

// Returns when both files can serve; otherwise shows the message for the first that cannot
// (caption "Dikkat") and ends the process with exit code 123.
void requireUsableSettingsFiles();

} // namespace orvi::shell
