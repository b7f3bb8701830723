/*
 * Checks that gcd ignores signs, treats zero as neutral and copes with INT32_MIN.
 */
#include "foundation/core/Gcd.h"

#include <cstdint>
#include <gtest/gtest.h>

TEST(Gcd, SignsAndZeros) {
    EXPECT_EQ(gcd(-12, 18), 6);
    EXPECT_EQ(gcd(12, 0), 12);
    EXPECT_EQ(gcd(0, -7), 7);
    EXPECT_EQ(gcd(0, 0), 0);
    EXPECT_EQ(gcd(INT32_MIN, 6), 2);
}
