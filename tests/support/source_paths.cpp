/*
 * Joins a relative path to a folder fixed at compile time through a macro.
 */
#include "tests/support/source_paths.h"

namespace orvi::test {

QString sourcePath(const QString& relative)
{
    return QStringLiteral(ORVI_SOURCE_DIR "/") + relative;
}

QString binPath(const QString& relative)
{
    return QStringLiteral(ORVI_BIN_DIR "/") + relative;
}

} // namespace orvi::test
