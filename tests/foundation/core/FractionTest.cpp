/*
 * Checks that TFraction turns a decimal into a sign and a fully reduced fraction, rounding to the
 * limit first: with limit 2, 0.126 becomes 0.13 and so 13/100.
 */
#include "foundation/core/Fraction.h"

#include <gtest/gtest.h>

TEST(Fraction, DecimalsBecomeReducedFractions) {
    struct Case { int limit; double value; eSign sign; int numerator, denominator; };
    const Case cases[] = {
        {10, 0.5, plus, 1, 2}, {10, 2.25, plus, 9, 4}, {10, -0.75, minus, 3, 4}, {10, 0.0, plus, 0, 1},
        {10, 3.0, plus, 3, 1}, {10, 0.375, plus, 3, 8}, {10, 0.1, plus, 1, 10}, {2, 0.126, plus, 13, 100},
    };
    for (const Case& c : cases) {
        TFraction f(c.limit);
        f.Value(c.value);
        // The sign is held apart from the numerator, so -0.75 gives minus with 3/4.
        EXPECT_EQ(f.sign, c.sign) << c.value;
        EXPECT_EQ(f.numerator, c.numerator) << c.value;
        EXPECT_EQ(f.denominator, c.denominator) << c.value;
    }
}
