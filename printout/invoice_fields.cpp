/*
 * Holds the built-in design of the invoice as a constant table and answers lookups by field name
 * from it. invoiceFields hands out a view of the table for building the labels, findInvoiceField
 * searches it, and the customer and footer tests go through that search, so a name outside the
 * table belongs to no group. The fonts are built separately: a table entry carries only a face and
 * a pixel height, which fieldFont turns into a QFont.
 */
#include "printout/invoice_fields.h"

namespace orvi::printout {
namespace {

using enum FieldFace;
using enum FieldGroup;

constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;

// Names are matched letter for letter, so the capitals in lbLAciklama and LblKDV are part of the
// key. The numbers are x, y, width and height: lblTutari starts at 641 and is 125 wide, so its
// column ends at 766, as do the three totals at 629 with width 137.
constexpr InvoiceFieldDef fields[] = {
    {.name = u"lblMusteriAdi", .geometry = {96, 384, 288, 33}, .face = CourierNew, .fontPixels = 15,
     .alignment = left, .wordWrap = true, .group = Customer},
    {.name = u"lblMusteriAdresi", .geometry = {96, 408, 288, 49}, .face = CourierNew, .fontPixels = 15,
     .alignment = left, .wordWrap = true, .group = Customer},
    {.name = u"lblMusteriVD", .geometry = {255, 453, 169, 13}, .face = MsSansSerif, .fontPixels = 13,
     .alignment = left, .wordWrap = true, .group = Customer},
    {.name = u"lblMusteriVNo", .geometry = {96, 488, 169, 13}, .face = MsSansSerif, .fontPixels = 13,
     .alignment = left, .wordWrap = true, .group = Customer},
    {.name = u"lblFaturaTa", .geometry = {641, 384, 113, 13}, .face = MsSansSerif, .fontPixels = 13,
     .alignment = left, .wordWrap = true, .group = Customer},
    {.name = u"lbLAciklama", .geometry = {84, 568, 317, 17}, .face = CourierNew, .fontPixels = 15,
     .alignment = left, .wordWrap = true, .group = Row},
    {.name = u"lblAdet", .geometry = {415, 568, 57, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = left, .wordWrap = false, .group = Row},
    {.name = u"lblBirimFiyati", .geometry = {503, 568, 105, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = right, .wordWrap = true, .group = Row},
    {.name = u"lblTutari", .geometry = {641, 568, 125, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = right, .wordWrap = false, .group = Row},
    {.name = u"lblNOT", .geometry = {84, 914, 317, 23}, .face = WindowDefault, .fontPixels = 11,
     .alignment = left, .wordWrap = true, .group = Footer},
    {.name = u"lblYaziyla", .geometry = {167, 954, 305, 47}, .face = CourierNew, .fontPixels = 15,
     .alignment = left, .wordWrap = true, .group = Footer},
    {.name = u"lblAltToplam", .geometry = {629, 962, 137, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = right, .wordWrap = true, .group = Footer},
    {.name = u"LblKDV", .geometry = {629, 994, 137, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = right, .wordWrap = true, .group = Footer},
    {.name = u"lblGenelToplam", .geometry = {629, 1034, 137, 13}, .face = CourierNew, .fontPixels = 15,
     .alignment = right, .wordWrap = true, .group = Footer},
};

// A null lookup gives false, so a created row label such as lblAdet1 counts as neither customer
// nor footer field.
bool inGroup(QStringView name, FieldGroup group)
{
    const InvoiceFieldDef* f = findInvoiceField(name);
    return f && f->group == group;
}

} // namespace

std::span<const InvoiceFieldDef> invoiceFields() { return fields; }

const InvoiceFieldDef* findInvoiceField(QStringView name)
{
    for (const InvoiceFieldDef& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

bool isCustomerField(QStringView name) { return inGroup(name, Customer); }
bool isFooterField(QStringView name) { return inGroup(name, Footer); }

// Narrower than isFooterField: lblNOT is in the Footer group but gives false here.
bool isFixedFooterField(QStringView name)
{
    return name == u"lblAltToplam" || name == u"LblKDV" || name == u"lblGenelToplam" || name == u"lblYaziyla";
}

QFont fieldFont(FieldFace face, int pixels)
{
    // The faces the forms were drawn with; where a machine lacks them the font matcher takes the
    // nearest fixed-pitch or sans-serif face.
    QFont font;
    // WindowDefault takes the second branch, so lblNOT at 11 pixels gets the same font as
    // windowFont.
    if (face == CourierNew) {
        font.setFamily(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font.setFamily(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixels);
    return font;
}

QFont windowFont() { return fieldFont(MsSansSerif, 11); }

} // namespace orvi::printout
