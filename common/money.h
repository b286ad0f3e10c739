#pragma once
// The numbers of the invoice and order arithmetic, counted in ten-thousandths (0.0001) as signed
// 64-bit integers: money amounts, quantities (pages, pieces) and whole-percent tax rates. They
// come from a column's double and go back to one; in between every sum is exact and every
// product and quotient is rounded to the nearest ten-thousandth, a tie going to the even
// neighbour.

#include <QVariant>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvi {

namespace decimal {

inline constexpr std::int64_t scale = 10000;

// n / d rounded to the nearest integer, a tie to the even one; nothing when d is 0 or the result
// does not fit 64 bits.
constexpr std::optional<std::int64_t> divideRoundingToEven(__int128 n, __int128 d)
{
    if (d == 0)
        return std::nullopt;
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
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(q);
}

// A column's double as ten-thousandths, rounded to the nearest (ties to even); values beyond
// what 64 bits hold stay at the largest count of their sign, and NaN counts as 0.
inline std::int64_t unitsOf(double value)
{
    if (std::isnan(value))
        return 0;
    const double units = std::nearbyint(value * double(scale));
    constexpr double limit = 9.2e18;  // below 2^63, where the conversion is defined
    if (units >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (units <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(units);
}

} // namespace decimal

// How many of something: an order's pages, an item's quantity.
class Quantity {
public:
    constexpr Quantity() = default;
    static Quantity fromDouble(double value) { return Quantity(decimal::unitsOf(value)); }
    // A numeric column's value; empty counts 0.
    static Quantity fromColumn(const QVariant& value) { return fromDouble(value.isNull() ? 0.0 : value.toDouble()); }
    static constexpr Quantity fromUnits(std::int64_t tenThousandths) { return Quantity(tenThousandths); }
    double toDouble() const { return double(units_) / double(decimal::scale); }
    constexpr std::int64_t units() const { return units_; }
    friend constexpr auto operator<=>(Quantity, Quantity) = default;

private:
    explicit constexpr Quantity(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

// A tax rate in whole percent (18 is 18 %).
struct TaxRate {
    int percent = 0;
    friend constexpr auto operator<=>(TaxRate, TaxRate) = default;
};

// An amount of money.
class Money {
public:
    constexpr Money() = default;
    static Money fromDouble(double value) { return Money(decimal::unitsOf(value)); }
    // A numeric column's value; empty counts 0.
    static Money fromColumn(const QVariant& value) { return fromDouble(value.isNull() ? 0.0 : value.toDouble()); }
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    double toDouble() const { return double(units_) / double(decimal::scale); }
    constexpr std::int64_t units() const { return units_; }
    constexpr bool isZero() const { return units_ == 0; }

    // The amount times numerator / denominator, rounded; nothing when the denominator is 0 or the
    // result is out of range.
    constexpr std::optional<Money> scaled(std::int64_t numerator, std::int64_t denominator) const
    {
        const auto units = decimal::divideRoundingToEven(__int128(units_) * numerator, denominator);
        return units ? std::optional<Money>(Money(*units)) : std::nullopt;
    }
    // The price of a quantity, rounded; nothing when out of range.
    constexpr std::optional<Money> times(Quantity quantity) const
    {
        const auto units = decimal::divideRoundingToEven(__int128(units_) * quantity.units(), decimal::scale);
        return units ? std::optional<Money>(Money(*units)) : std::nullopt;
    }
    // Rounded to a whole amount, a half going to the even neighbour (0.5 is 0, 1.5 is 2).
    constexpr std::int64_t wholeRoundingToEven() const
    {
        return *decimal::divideRoundingToEven(units_, decimal::scale);
    }

    friend constexpr Money operator+(Money a, Money b) { return Money(a.units_ + b.units_); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.units_ - b.units_); }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    explicit constexpr Money(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

} // namespace orvi
