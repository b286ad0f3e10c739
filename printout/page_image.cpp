#include "printout/page_image.h"

#include "printout/invoice_fields.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace orvi::printout {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero (all positive here).
int mulDiv(int a, int b, int c)
{
    if (c <= 0)
        return 0;
    const qint64 product = qint64(a) * b;
    return int((product + c / 2) / c);
}

// Left-aligned from the rectangle's left edge, top-aligned, never clipped to the rectangle.
int textFlags(const PageText& t)
{
    // No Qt::TextShowMnemonic: an "&" prints as itself.
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    if (t.wordBreak)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

QRect printedTextRect(const PageText& t)
{
    if (t.text.isEmpty())
        return QRect(t.rect.topLeft(), QSize(0, 0));
    const QImage device(1, 1, QImage::Format_RGB32);  // measured as on the page image
    return QFontMetrics(t.font, &device).boundingRect(t.rect, textFlags(t), t.text);
}

QImage renderPage(const std::vector<PageText>& texts)
{
    QImage page(pageImageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    for (const PageText& t : texts) {
        if (t.text.isEmpty())
            continue;
        p.setFont(t.font);
        p.setPen(t.color);
        p.drawText(t.rect, textFlags(t), t.text);
    }
    return page;
}

QRect printedRect(QSize image, int printerDpiX, int printerDpiY, int windowPixelsPerInch)
{
    return QRect(0, 0, mulDiv(image.width(), printerDpiX, windowPixelsPerInch),
                 mulDiv(image.height(), printerDpiY, windowPixelsPerInch));
}

void drawPageImage(QPainter& painter, const QImage& page, int windowPixelsPerInch)
{
    const QPaintDevice* device = painter.device();
    const QRect target = printedRect(page.size(), device->logicalDpiX(), device->logicalDpiY(), windowPixelsPerInch);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A PDF printer would otherwise store the page as a JPEG and blur the texts.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, page);
}

} // namespace orvi::printout
