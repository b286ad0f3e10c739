/*
 * Answers with the executable's folder unless a non-empty override is held in a function-local
 * static; either way the result ends in a slash, so a file name can be appended directly.
 */
#include "common/program_folder.h"

#include <QCoreApplication>

namespace orvi {
namespace {

QString& overriddenFolder()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

} // namespace orvi
