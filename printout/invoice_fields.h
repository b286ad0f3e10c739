#pragma once
// The invoice fields of the designer window: one label per printed value, with its default
// geometry, font and alignment, and the groups the layout rules treat differently. Geometry is
// in window pixels with the window scrolled to its top, so it includes the page origin.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <span>

namespace orvi::printout {

// Where things stand on the designer window (pixels).
inline constexpr int toolPanelHeight = 100;
inline constexpr int horizontalRulerHeight = 25;
inline constexpr int verticalRulerWidth = 18;
// The printed page begins right of the vertical ruler and below the horizontal one.
inline constexpr QPoint pageOrigin{verticalRulerWidth, toolPanelHeight + horizontalRulerHeight};
// The scan is shown 6 pixels into the page. It takes the form's size; this area is where it
// lies while that size is not known, and the page's size then.
inline constexpr QRect scanArea{24, 131, 789, 1031};
inline constexpr QSize pageImageSize{789, 1031};
// What the window scrolls over at the least; it grows with a larger form.
inline constexpr QSize scrollRange{820, 1175};

enum class FieldGroup {
    Customer,  // client and date: moving one moves nothing else
    Row,       // one invoice item per row
    Footer,    // notes, words and totals: the row rule never moves them
};

enum class FieldFace {
    CourierNew,
    MsSansSerif,
    WindowDefault,  // the window's own font
};

struct InvoiceFieldDef {
    QStringView name;
    QRect geometry;
    FieldFace face;
    int fontPixels;  // character height
    Qt::Alignment alignment;
    bool wordWrap;
    FieldGroup group;
};

// The 14 fields in the order they are made (and so drawn): customer fields, the item row,
// the footer.
std::span<const InvoiceFieldDef> invoiceFields();
// Null for a name that is not one of the 14 (the created row labels, for example).
const InvoiceFieldDef* findInvoiceField(QStringView name);

bool isCustomerField(QStringView name);
bool isFooterField(QStringView name);
// lblAltToplam, LblKDV, lblGenelToplam, lblYaziyla: a resize never moves them.
bool isFixedFooterField(QStringView name);

// The window's default font (MS Sans Serif, 11 pixels); a face at a character height.
QFont windowFont();
QFont fieldFont(FieldFace face, int pixels);

} // namespace orvi::printout
