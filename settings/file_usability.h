#pragma once
// Whether a file the program keeps beside itself (the settings file, the invoice layout file) can
// serve: the program reads it at start and writes it later, through a new copy in the same folder
// that is renamed over it (common/private_file.h). A file that does not exist yet serves when it
// can be made there.

#include <QString>

namespace orvi::settings {

enum class FileProblem {
    None,
    NotAFile,     // a folder (or anything else that is not a plain file) has the file's name
    NotReadable,  // the file is there, but the program's user may not read it
    NotWritable,  // the folder does not let the program's user make files in it
};

FileProblem fileProblem(const QString& path);

} // namespace orvi::settings
