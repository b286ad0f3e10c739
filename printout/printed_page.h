#pragma once
// The printed page of an invoice: each field's text laid out in its rectangle as it prints, and
// the page drawn with those lines on any device. On an image at the designer window's pixels the
// page can be looked at; on a printer it is drawn at the printer's own resolution, where the
// texts stay text (a PDF file holds them as text that can be found and copied).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace orvi::printout {

struct PageText {
    QRect rect;      // on the page, in the designer window's pixels
    QFont font;
    QColor color;
    QString text;    // printed exactly as it is: an "&" is an ampersand, "<b>" is no markup
    bool wordWrap;   // lines break inside the rectangle's width, else one line cut at its right edge
};

// One line of a text as it prints.
struct PrintedLine {
    QString text;    // without the blanks at its end
    QRectF box;      // on the page: from the rectangle's left edge, as wide as the line's text
    qreal ascent;    // from the box's top to the line's baseline
};

// The lines of a text from its rectangle's top-left corner, left-aligned and top-aligned, none
// wider than the rectangle. With word wrap the lines break between words, and inside a word that
// is wider than the rectangle by itself; without it the text is one line, cut after the last
// character that fits. A line break in the text starts a new line (a blank without word wrap).
// Every line is listed, also those that reach below the rectangle.
std::vector<PrintedLine> layOutText(const PageText& text);

// The height of one line of the font, in whole pixels: a field must be at least this high to
// show a text whole, on the screen and at any printer's resolution (the field faces are laid out
// without hinting, so a line's height only scales with the resolution).
int lineHeight(const QFont& font);
// The height the text's lines take from the rectangle's top, at least one line.
int textHeight(const PageText& text);

// Draws the lines of the text that lie inside its rectangle (the first line always), so that no
// text shows outside its field; each line at the rectangle's left edge, or at its right edge or
// centre as `alignment` says (the designer's fields on the screen; the page is left-aligned).
void drawText(QPainter& painter, const PageText& text, Qt::Alignment alignment = Qt::AlignLeft);

// Draws the texts in their order, left-aligned.
void drawPage(QPainter& painter, const std::vector<PageText>& texts);

// A white image of `size` window pixels with the page drawn on it.
QImage renderPage(const std::vector<PageText>& texts, QSize size);

// Draws the page on the painter's device (a printer) at true size from the painter's origin (the
// origin of the printable area): a window pixel becomes the device's pixels per inch divided by
// `windowPixelsPerInch` of its pixels, the texts are drawn as text at the device's resolution.
void printPage(QPainter& painter, const std::vector<PageText>& texts, int windowPixelsPerInch);

} // namespace orvi::printout
