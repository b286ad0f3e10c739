/*
 * Keeps the loaded picture beside a copy stretched to the widget, and paints from that copy so
 * that repeated paints need no new scaling.
 */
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
    // The null copy has size 0 by 0, so the next paint rebuilds it even at an unchanged widget
    // size.
    scaled_ = QPixmap();
    update();
}

void FormWallpaper::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull() || size().isEmpty())
        return;
    if (scaled_.size() != size())
        scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(this);
    p.drawPixmap(event->rect(), scaled_, event->rect());
}

void FormWallpaper::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

} // namespace orvi::printout
