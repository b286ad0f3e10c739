// Pixels and millimetres of the designer, rounding halves to the even neighbour.
#include "printout/millimetres.h"

#include <gtest/gtest.h>

namespace {

using orvi::printout::MMToPixels;
using orvi::printout::PixelsToMM;

TEST(MillimetresTest, PixelsToMillimetres)
{
    struct Case {
        int pixels, ppi, mm;
    } const cases[] = {
        {0, 96, 0},    {-1, 96, 0},   {1, 96, 0},      // 0.26 mm
        {38, 96, 10},                                  // 10.05
        {240, 96, 64},                                 // 63.5 exactly: the even neighbour
        {720, 96, 190},                                // 190.5 exactly: the even neighbour
        {96, 96, 25},  {789, 96, 209}, {1031, 96, 273},
        {120, 120, 25}, {300, 120, 64},                // 63.5 at 120 pixels per inch
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelsToMM(c.pixels, c.ppi), c.mm) << c.pixels << " px at " << c.ppi;
}

// Whole millimetres never fall halfway between two pixels (ppi * mm * 10 / 254 would need an
// odd multiple of 127 in an even number), so these are plain roundings.
TEST(MillimetresTest, MillimetresToPixels)
{
    struct Case {
        int mm, ppi, pixels;
    } const cases[] = {
        {0, 96, 0},      {-5, 96, 0},     {10, 96, 38},     // 37.8
        {210, 96, 794},  {270, 96, 1020}, {250, 96, 945},   // 793.7, 1020.5-, 944.9
        {300, 96, 1134}, {127, 120, 600}, {381, 96, 1440},  // 1133.9, exact, exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(MMToPixels(c.mm, c.ppi), c.pixels) << c.mm << " mm at " << c.ppi;
}

} // namespace
