#pragma once
// One finished page of a prepared report: filled rectangles, text lines at their places and
// lines, in points from the page's top left corner. Painted the same way on the preview, the
// printer and the PDF writer; text is drawn as text, so a PDF keeps it searchable.

#include "reporting/report_template.h"

#include <QByteArray>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace orvi::reporting {

// Stands in a text for the page count, which is known only when the last page is done.
inline constexpr QChar totalPagesMark = QChar(0xE000);

struct PageContent {
    struct Fill {
        float x, y, width, height;
        QRgb color;
    };
    struct Line {
        float x1, y1, x2, y2, width;
        QRgb color;
    };
    // One line of text; x is where it starts and y its baseline. A text holding the page-count
    // mark is placed when painted, by its box and alignment.
    struct Text {
        float x, y;
        float boxWidth = 0;        // for a placed text: the box it is aligned in
        quint16 font = 0;
        quint8 align = 0;          // 0 left, 1 centre, 2 right (placed texts only)
        QRgb color = qRgb(0, 0, 0);
        QString text;
    };

    QSizeF size;                   // points
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Line> lines;

    bool isEmpty() const { return fills.empty() && texts.empty() && lines.empty(); }
    // The texts in the order they were laid out, the page count put in.
    QStringList textLines(int totalPages) const;
};

// Where a report's pages go as they are finished.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void add(const PageContent& page) = 0;
};

// Writes the page into `bytes` (replacing what it held; its memory is reused).
void serializePage(const PageContent& page, QByteArray& bytes);
PageContent deserializePage(const QByteArray& bytes);

// The font a report text is drawn and measured with (no hinting, so that widths grow exactly
// with the resolution and a line measured once fits everywhere).
QFont reportFont(const FontSpec& spec);

// Paints the page with `painter` on a device of `dotsPerInch`; the painter's origin is the
// page's top left corner.
void paintPage(QPainter& painter, const PageContent& page, const std::vector<FontSpec>& fonts, int totalPages,
               double dotsPerInch);

} // namespace orvi::reporting
