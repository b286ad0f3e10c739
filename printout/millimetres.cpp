#include "printout/millimetres.h"

#include <cstdint>

namespace orvi::printout {
namespace {

// numerator / denominator (both positive) rounded to the nearest integer, a tie going to the even
// one. Exact: 25.4 is taken as 254 / 10, so no binary fraction blurs a tie.
int roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

} // namespace

int PixelsToMM(int pixels, int pixelsPerInch)
{
    if (pixels <= 0 || pixelsPerInch <= 0)
        return 0;
    return roundedQuotient(std::int64_t(pixels) * 254, std::int64_t(pixelsPerInch) * 10);
}

int MMToPixels(int millimetres, int pixelsPerInch)
{
    if (millimetres <= 0 || pixelsPerInch <= 0)
        return 0;
    return roundedQuotient(std::int64_t(pixelsPerInch) * millimetres * 10, 254);
}

} // namespace orvi::printout
