/*
 * Decodes a picture file through QImageReader and turns a null result into an ImageLoadError
 * carrying the path and the reader's reason.
 */
#include "printout/image_file.h"

#include <QImageReader>

namespace orvi::printout {

QImage readImageFile(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw ImageLoadError(QStringLiteral("Resim dosyası okunamadı: %1 (%2)").arg(path, reader.errorString()));
    return image;
}

} // namespace orvi::printout
