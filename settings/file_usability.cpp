#include "settings/file_usability.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace orvi::settings {

FileProblem fileProblem(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // stat follows a link, as every read and write of the file does.
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return FileProblem::NotAFile;  // a pipe of that name would even hold a read forever
        if (::access(name.constData(), R_OK) != 0)
            return FileProblem::NotReadable;
    }
    // A write makes a new file beside this one and renames it over it: the folder must allow both.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return FileProblem::NotWritable;
    return FileProblem::None;
}

} // namespace orvi::settings
