#pragma once
// Millimetres and screen pixels of the invoice designer. A designed position is stored in pixels
// of the designer window; the user reads it in millimetres of the printed page, which the print
// reproduces at true size. Both conversions round halves to the even neighbour.

namespace orvi::printout {

// The usual pixels per inch of a screen at standard scaling.
inline constexpr int standardPixelsPerInch = 96;

// n pixels at `pixelsPerInch` in whole millimetres: 0 for n <= 0, else n / ppi * 25.4 rounded.
int PixelsToMM(int pixels, int pixelsPerInch);
// x millimetres in whole pixels: 0 for x <= 0, else ppi * x / 25.4 rounded.
int MMToPixels(int millimetres, int pixelsPerInch);

} // namespace orvi::printout
