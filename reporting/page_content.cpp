/*
 * Turns a finished page into bytes and back, and paints it on a QPainter at the device's
 * resolution. The serializer and the deserializer are a pair: field order, integer widths and
 * float precision must stay the same in both, since the bytes carry no tags to tell one field from
 * another. The page-count mark stays in the text through storage and is replaced only when texts
 * are listed or painted, when the caller can give the total.
 */
#include "reporting/page_content.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPen>

namespace orvi::reporting {
namespace {

// Replaces each mark in the text, so a line may hold more than one; a text without the mark is
// returned as it is.
QString withPageCount(const QString& text, int totalPages)
{
    if (!text.contains(totalPagesMark))
        return text;
    QString out = text;
    return out.replace(totalPagesMark, QString::number(totalPages));
}

} // namespace

QStringList PageContent::textLines(int totalPages) const
{
    QStringList out;
    out.reserve(qsizetype(texts.size()));
    for (const Text& t : texts)
        out << withPageCount(t.text, totalPages);
    return out;
}

void serializePage(const PageContent& page, QByteArray& bytes)
{
    bytes.resize(0);   // keeps its capacity: a report's pages reuse one buffer
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Single precision writes a coordinate in 4 bytes, so a fill takes 20 bytes with its colour
    // instead of 36. A reader left at the default double precision would take 8 bytes per value
    // and lose its place.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The three counts go ahead of the items because the reader sizes its vectors from them before
    // it reads any item.
    out << page.size << quint32(page.fills.size()) << quint32(page.texts.size()) << quint32(page.lines.size());
    for (const PageContent::Fill& f : page.fills)
        out << f.x << f.y << f.width << f.height << f.color;
    for (const PageContent::Text& t : page.texts)
        out << t.x << t.y << t.boxWidth << t.font << t.align << t.color << t.text;
    for (const PageContent::Line& l : page.lines)
        out << l.x1 << l.y1 << l.x2 << l.y2 << l.width << l.color;
}

PageContent deserializePage(const QByteArray& bytes)
{
    PageContent page;
    QDataStream in(bytes);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 fills = 0, texts = 0, lines = 0;
    in >> page.size >> fills >> texts >> lines;
    page.fills.resize(fills);
    for (PageContent::Fill& f : page.fills)
        in >> f.x >> f.y >> f.width >> f.height >> f.color;
    page.texts.resize(texts);
    for (PageContent::Text& t : page.texts)
        in >> t.x >> t.y >> t.boxWidth >> t.font >> t.align >> t.color >> t.text;
    page.lines.resize(lines);
    for (PageContent::Line& l : page.lines)
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.width >> l.color;
    return page;
}

QFont reportFont(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void paintPage(QPainter& painter, const PageContent& page, const std::vector<FontSpec>& fonts, int totalPages,
               double dotsPerInch)
{
    // Page coordinates are points, 72 to the inch: at 1200 dots per inch the scale is 16.67, so x
    // = 36 lands on dot 600.
    const double scale = dotsPerInch / 72.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fills come first so that texts and lines are drawn on top of them.
    for (const PageContent::Fill& f : page.fills)
        painter.fillRect(QRectF(f.x * scale, f.y * scale, f.width * scale, f.height * scale), QColor(f.color));

    // A text's font number is an index into this list, so it must keep the order of the report's
    // fonts.
    std::vector<QFont> qfonts;
    qfonts.reserve(fonts.size());
    for (const FontSpec& spec : fonts)
        qfonts.push_back(reportFont(spec));
    int currentFont = -1;
    QRgb currentColor = qRgb(0, 0, 0);
    painter.setPen(QColor(currentColor));
    for (const PageContent::Text& t : page.texts) {
        // The font and the pen are set only when they change from one text to the next. A font
        // number outside the list leaves the painter's font as it was.
        if (t.font != currentFont && t.font < qfonts.size()) {
            painter.setFont(qfonts[t.font]);
            currentFont = t.font;
        }
        if (t.color != currentColor) {
            painter.setPen(QColor(t.color));
            currentColor = t.color;
        }
        if (!t.text.contains(totalPagesMark)) {
            painter.drawText(QPointF(t.x * scale, t.y * scale), t.text);
            continue;
        }
        const QString text = withPageCount(t.text, totalPages);
        double x = t.x * scale;
        // The width is known only now that the real page count is in the text. With a box 200 dots
        // wide and a text of 60, room is 140: centred text moves right by 70, right-aligned text
        // by 140.
        if (t.align != 0) {
            const double room = t.boxWidth * scale - QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
            x += t.align == 1 ? room / 2 : room;
        }
        painter.drawText(QPointF(x, t.y * scale), text);
    }

    for (const PageContent::Line& l : page.lines) {
        QPen pen{QColor(l.color)};
        pen.setWidthF(l.width * scale);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(l.x1 * scale, l.y1 * scale), QPointF(l.x2 * scale, l.y2 * scale));
    }
    painter.restore();
}

} // namespace orvi::reporting
