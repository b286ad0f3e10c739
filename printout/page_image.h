#pragma once
// The printed page of an invoice: the field texts drawn onto a white image whose pixels are the
// designer window's pixels from the page origin on, and that image drawn on a printer at true
// size.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace orvi::printout {

struct PageText {
    QRect rect;      // on the page
    QFont font;
    QColor color;
    QString text;    // printed exactly as it is: an "&" is an ampersand, "<b>" is no markup
    bool wordBreak;  // break between words inside the rectangle's width, else one line
};

// Where the text of `t` lands on the page: its top-left corner at the rectangle's, as wide and
// as high as its lines (wrapped inside the rectangle's width when `wordBreak`).
QRect printedTextRect(const PageText& t);

// A white image of pageImageSize with the texts drawn in their order: left-aligned from the
// rectangle's left edge, top-aligned, never clipped to the rectangle.
QImage renderPage(const std::vector<PageText>& texts);

// The rectangle, at the origin of the printable area, that the page image covers on a device of
// printerDpiX x printerDpiY when the designer window has windowPixelsPerInch: each side times
// the device's resolution divided by the window's, rounded to the nearest integer.
QRect printedRect(QSize image, int printerDpiX, int printerDpiY, int windowPixelsPerInch);

// Draws the page image on the painter's device (a printer) at true size.
void drawPageImage(QPainter& painter, const QImage& page, int windowPixelsPerInch);

} // namespace orvi::printout
