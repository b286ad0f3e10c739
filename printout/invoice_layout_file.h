#pragma once
// The layout file "InvoiceLayout.ini" beside the program: the designed rectangles of the 14
// invoice fields in the section frmInvoicePrintOut, four keys a field ("<field>_Height", _Left,
// _Top, _Width; the order of settings/layout_file_check.h), each a decimal integer in pixels of
// the designer window with the window scrolled to its top. The section also keeps the designer
// window's placement, which nothing reads back.

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace orvi::printout {

enum class LayoutProperty { Height, Left, Top, Width };

struct LayoutValue {
    QString field;
    LayoutProperty property;
    int value;
};

// The designer window's placement, as the form storage kept it.
struct WindowPlacement {
    bool maximized = false;
    int pixelsPerInch = 96;
    QRect normalGeometry;
};

// The keys the file holds with an integer value, in the file's key order. A key that is absent,
// empty or not a number is left out: that property keeps its current value.
std::vector<LayoutValue> readInvoiceLayout(const QString& path);

// Replaces the section by the 56 keys of the fields (rectangles by field name, in the order of
// the key list) followed by the form storage's entries FormVersion, ShowCmd, Flags,
// PixelsPerInch, MinMaxPos and NormPos. Other sections of the file stay.
void writeInvoiceLayout(const QString& path, const std::function<QRect(const QString& field)>& rectOf,
                        const WindowPlacement& placement);

// Erases the section; the rest of the file stays.
void eraseInvoiceLayout(const QString& path);

// Sets one property of a rectangle.
void applyLayoutValue(QRect& rect, LayoutProperty property, int value);

} // namespace orvi::printout
