#pragma once
// The scanned invoice form behind the designer's fields (JvFormWallpaper1): the image drawn at
// its own pixel size from the top-left corner and repeated to fill the area.

#include <QPixmap>
#include <QWidget>

namespace orvi::printout {

class FormWallpaper : public QWidget {
    Q_OBJECT
public:
    explicit FormWallpaper(QWidget* parent);

    // Loads the picture file; an unreadable file raises ImageLoadError and leaves the picture
    // as it was.
    void loadImage(const QString& path);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Mouse moves over the scan belong to it: the designer's cursor read-out stays where it was.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace orvi::printout
