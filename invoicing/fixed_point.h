#pragma once
// Money arithmetic on ten-thousandths: a signed 64-bit count of 0.0001 units. Values come from
// and go back to doubles; every product and quotient is rounded to the nearest ten-thousandth,
// a tie going to the even neighbour; sums are exact.

#include <cmath>
#include <cstdint>

namespace orvi::invoicing {

class FixedPoint {
public:
    static constexpr std::int64_t scale = 10000;

    constexpr FixedPoint() = default;
    static FixedPoint fromDouble(double value)
    {
        return FixedPoint(static_cast<std::int64_t>(std::nearbyint(value * double(scale))));
    }
    static constexpr FixedPoint fromUnits(std::int64_t ten_thousandths) { return FixedPoint(ten_thousandths); }
    double toDouble() const { return double(units_) / double(scale); }
    constexpr std::int64_t units() const { return units_; }

    friend constexpr FixedPoint operator+(FixedPoint a, FixedPoint b) { return FixedPoint(a.units_ + b.units_); }
    friend FixedPoint operator*(FixedPoint a, FixedPoint b)
    {
        return FixedPoint(divideRoundingToEven(__int128(a.units_) * b.units_, scale));
    }
    friend FixedPoint operator/(FixedPoint a, FixedPoint b)
    {
        return FixedPoint(divideRoundingToEven(__int128(a.units_) * scale, b.units_));
    }
    friend constexpr bool operator==(FixedPoint, FixedPoint) = default;

private:
    explicit constexpr FixedPoint(std::int64_t units) : units_(units) {}

    // n / d rounded to the nearest integer, ties to the even one (d != 0).
    static std::int64_t divideRoundingToEven(__int128 n, __int128 d)
    {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        __int128 q = n / d;
        __int128 r = n % d;
        if (r < 0) {  // floor division
            q -= 1;
            r += d;
        }
        const __int128 twice = 2 * r;
        if (twice > d || (twice == d && (q & 1) != 0))
            q += 1;
        return static_cast<std::int64_t>(q);
    }

    std::int64_t units_ = 0;
};

} // namespace orvi::invoicing
