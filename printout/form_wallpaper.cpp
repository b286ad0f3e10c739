#include "printout/form_wallpaper.h"

#include "printout/image_file.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvi::printout {

FormWallpaper::FormWallpaper(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JvFormWallpaper1"));
    setMouseTracking(true);
}

void FormWallpaper::loadImage(const QString& path)
{
    picture_ = QPixmap::fromImage(readImageFile(path));
    update();
}

void FormWallpaper::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawTiledPixmap(rect(), picture_, QPoint(0, 0));
}

void FormWallpaper::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

} // namespace orvi::printout
