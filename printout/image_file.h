#pragma once
// Reading the scanned invoice form: any picture file the toolkit can read (bitmap, JPEG, PNG,
// GIF, icon, ...). A file that is missing or unreadable is an error that the application-wide
// handler reports.

#include "common/error.h"

#include <QImage>
#include <QString>

namespace orvi::printout {

class ImageLoadError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EInvalidGraphic"; }
};

// The picture in the file, at its own pixel size; ImageLoadError when it cannot be read.
QImage readImageFile(const QString& path);

} // namespace orvi::printout
