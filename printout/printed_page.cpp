#include "printout/printed_page.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace orvi::printout {
namespace {

// Widths compared with a little room for the fractions of unhinted advances.
constexpr qreal slack = 0.01;

// Line breaks of any kind as the layout's own line separator; without word wrap, blanks.
QString withLineBreaks(const PageText& t)
{
    QString s = t.text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), t.wordWrap ? QChar(QChar::LineSeparator) : QChar(QLatin1Char(' ')));
    return s;
}

// Unhinted advances and line heights (design metrics): a text is as wide and a line as high on
// the screen as on any printer once the resolution is taken out, so the preview breaks lines
// where the print does.
void useDesignMetrics(QTextLayout& layout, bool wordWrap)
{
    QTextOption options(Qt::AlignLeft | Qt::AlignTop);
    options.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    options.setUseDesignMetrics(true);
    layout.setTextOption(options);
}

std::vector<PrintedLine> layOut(const QString& text, const QFont& font, bool wordWrap, const QRect& rect)
{
    QTextLayout layout(text, font);
    useDesignMetrics(layout, wordWrap);
    std::vector<PrintedLine> lines;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        QString lineText = text.mid(line.textStart(), line.textLength());
        while (!lineText.isEmpty() && lineText.back().isSpace())
            lineText.chop(1);
        lines.push_back({.text = lineText,
                         .box = QRectF(rect.left(), rect.top() + y, line.naturalTextWidth(), line.height()),
                         .ascent = line.ascent()});
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

// The text without its last character (a surrogate pair counts as one).
void chopCharacter(QString& text)
{
    text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
}

} // namespace

std::vector<PrintedLine> layOutText(const PageText& t)
{
    QString text = withLineBreaks(t);
    std::vector<PrintedLine> lines = layOut(text, t.font, t.wordWrap, t.rect);
    if (t.wordWrap)
        return lines;
    // One line: cut after the last character that ends inside the rectangle.
    while (!text.isEmpty() && lines.front().box.width() > t.rect.width() + slack) {
        chopCharacter(text);
        lines = layOut(text, t.font, false, t.rect);
    }
    return lines;
}

int lineHeight(const QFont& font)
{
    return int(std::ceil(layOut(QStringLiteral("X"), font, false, QRect(0, 0, 1000, 0)).front().box.height() - slack));
}

int textHeight(const PageText& t)
{
    const std::vector<PrintedLine> lines = layOutText(t);
    const qreal bottom = lines.empty() ? t.rect.top() : lines.back().box.bottom();
    return std::max(lineHeight(t.font), int(std::ceil(bottom - t.rect.top() - slack)));
}

void drawText(QPainter& painter, const PageText& t, Qt::Alignment alignment)
{
    if (t.text.isEmpty())
        return;
    painter.setFont(t.font);
    painter.setPen(t.color);
    const std::vector<PrintedLine> lines = layOutText(t);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PrintedLine& line = lines[i];
        // Lines the field cannot hold are left out rather than shown over what lies below.
        if (i > 0 && line.box.bottom() > t.rect.top() + t.rect.height() + slack)
            break;
        qreal x = line.box.left();
        if (alignment & Qt::AlignRight)
            x += t.rect.width() - line.box.width();
        else if (alignment & Qt::AlignHCenter)
            x += (t.rect.width() - line.box.width()) / 2;
        // Drawn with the metrics it was measured with, whatever the device's hinting.
        QTextLayout drawn(line.text, t.font);
        useDesignMetrics(drawn, false);
        drawn.beginLayout();
        drawn.createLine().setPosition(QPointF(0, 0));
        drawn.endLayout();
        drawn.draw(&painter, QPointF(x, line.box.top() + line.ascent - drawn.lineAt(0).ascent()));
    }
}

void drawPage(QPainter& painter, const std::vector<PageText>& texts)
{
    for (const PageText& t : texts)
        drawText(painter, t);
}

QImage renderPage(const std::vector<PageText>& texts, QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    drawPage(painter, texts);
    return page;
}

void printPage(QPainter& painter, const std::vector<PageText>& texts, int windowPixelsPerInch)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(qreal(device->logicalDpiX()) / windowPixelsPerInch, qreal(device->logicalDpiY()) / windowPixelsPerInch);
    drawPage(painter, texts);
    painter.restore();
}

} // namespace orvi::printout
