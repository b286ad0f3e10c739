#pragma once
// The scanned invoice form behind the designer's fields (JvFormWallpaper1): the image stretched
// over the whole widget, which the designer sizes to the form's millimetres, so that a scan of
// any pixel size and any stated resolution shows the whole form at its true size.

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
    QPixmap scaled_;  // the picture at the widget's size, made again when either changes
};

} // namespace orvi::printout
