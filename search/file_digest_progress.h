#pragma once
// The digest of a file chosen by the user, taken off the user-interface thread: a large file (or
// one on a slow network share) brings up a progress dialog that can cancel it.

#include <QString>
#include <optional>

class QWidget;

namespace orvi::search {

// The file's digest text (FileSHA1Hex); none when the user cancelled. Throws FileReadError when
// the file cannot be read.
std::optional<QString> digestWithProgress(const QString& filePath, QWidget* owner);

} // namespace orvi::search
