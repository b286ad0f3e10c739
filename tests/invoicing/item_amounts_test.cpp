// The arithmetic of items and orders on ten-thousandths, without a database: the three amounts of
// an item, the order total, the rounding of money and what an item takes over from an order.
#include "invoicing/item_amounts.h"
#include "invoicing/item_source.h"
#include "orders/order_total.h"

#include <gtest/gtest.h>

namespace {

using orvi::Money;
using orvi::Quantity;
using orvi::TaxRate;
using orvi::invoicing::computeItem;

TEST(ItemAmounts, InTenThousandths)
{
    struct Case {
        double quantity, price;
        int rate;
        bool included;
        double gross, tax, grand;
    } const cases[] = {
        {3, 100, 18, false, 300.0, 54.0, 354.0},
        {3, 100, 18, true, 254.2373, 45.7627, 300.0},
        {1, 1, 18, true, 0.8475, 0.1526, 1.0001},        // 0.15255 goes to the even neighbour
        {1, 0.0025, 18, false, 0.0025, 0.0004, 0.0029},  // 0.00045 too
        {1, 0.0075, 18, false, 0.0075, 0.0014, 0.0089},
        {12.5, 40, 18, false, 500.0, 90.0, 590.0},       // fractional quantities are allowed
        {2, 50, 0, true, 100.0, 0.0, 100.0},
        {2, 50, 0, false, 100.0, 0.0, 100.0},
        {1, 100, 8, true, 92.5926, 7.4074, 100.0},
        {1, 1.52, 1, true, 1.505, 0.015, 1.52},          // 0.01505 goes down to the even 0.0150
        {-2, 50, 18, false, -100.0, -18.0, -118.0},      // a credit line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price << " @" << c.rate << (c.included ? " incl" : ""));
        const auto amounts = computeItem(Quantity::fromDouble(c.quantity), Money::fromDouble(c.price), TaxRate{c.rate},
                                         c.included);
        ASSERT_TRUE(amounts);
        EXPECT_EQ(amounts->gross, Money::fromDouble(c.gross));
        EXPECT_EQ(amounts->tax, Money::fromDouble(c.tax));
        EXPECT_EQ(amounts->total, Money::fromDouble(c.grand));
    }
}

// What cannot be computed says so instead of dividing by zero or wrapping around.
TEST(ItemAmounts, NothingWhereNoAmountCanBe)
{
    EXPECT_FALSE(computeItem(Quantity::fromDouble(1), Money::fromDouble(100), TaxRate{-100}, true));
    EXPECT_TRUE(computeItem(Quantity::fromDouble(1), Money::fromDouble(100), TaxRate{-100}, false));
    EXPECT_FALSE(computeItem(Quantity::fromDouble(1e9), Money::fromDouble(1e9), TaxRate{18}, false));
    // Column values beyond what money holds stay at its limit rather than wrapping to a small sum.
    EXPECT_GT(Money::fromDouble(1e30).units(), 0);
    EXPECT_LT(Money::fromDouble(-1e30).units(), 0);
    EXPECT_EQ(Money::fromColumn(QVariant()), Money());
}

TEST(OrderTotal, PriceTimesPages)
{
    EXPECT_EQ(orvi::orders::orderTotal(Money::fromDouble(12.5), Quantity::fromDouble(8)), Money::fromDouble(100));
    EXPECT_EQ(orvi::orders::orderTotal(Money::fromDouble(10), Quantity::fromDouble(0)), Money());
    EXPECT_EQ(orvi::orders::orderTotal(Money::fromDouble(0.3333), Quantity::fromDouble(3)), Money::fromDouble(0.9999));
    EXPECT_FALSE(orvi::orders::orderTotal(Money::fromDouble(1e12), Quantity::fromDouble(1e6)));
}

// An order whose amount rounds to a whole 0 (a half to the even neighbour) is worth nothing.
TEST(ItemSource, WorthNothingRoundsHalvesToEven)
{
    struct Case {
        double quantity, price;
        bool nothing;
    } const cases[] = {
        {1, 0.4, true}, {1, 0.6, false}, {1, 0.5, true}, {1, 1.5, false}, {3, 0.125, true},
        {3, 0.25, false}, {0, 20, true}, {2, 0, true}, {1, -0.4, true}, {1, -0.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price);
        const orvi::invoicing::ItemSource source{.quantity = Quantity::fromDouble(c.quantity),
                                                 .unitPrice = Money::fromDouble(c.price)};
        EXPECT_EQ(source.worthNothing(), c.nothing);
    }
}

} // namespace
