/*
 * Builds a transform by successive calls and checks that each step acts on the result of the one
 * before.
 */
#include "foundation/core/Transfer.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Transfer, RotationsApplyInCallOrder) {
    TTransfer t;
    t.rotation(std::acos(-1.0L) / 2);
    long double ox, oy;
    t.convert2(1, 0, ox, oy);
    EXPECT_NEAR(double(ox), 0.0, 1e-12);
    EXPECT_NEAR(double(oy), 1.0, 1e-12);

    // Two eighth turns make the same quarter turn; init starts again from the identity.
    t.init();
    t.rotation(std::acos(-1.0L) / 4);
    t.rotation(std::acos(-1.0L) / 4);
    // A quarter turn maps (x, y) to (-y, x); had init kept the first turn, this would give (-2,
    // -3).
    t.convert2(2, 3, ox, oy);
    EXPECT_NEAR(double(ox), -3.0, 1e-12);
    EXPECT_NEAR(double(oy), 2.0, 1e-12);
}

TEST(Transfer, ScalingAndTranslationApplyInCallOrder) {
    TTransfer t;
    long double x = 1, y = 1;
    t.translation(5, 0);
    t.convert(x, y);
    EXPECT_DOUBLE_EQ(double(x), 6.0);
    EXPECT_DOUBLE_EQ(double(y), 1.0);

    t.init();
    long double ox, oy;
    t.scaling(2, 3);
    t.translation(10, 20);
    // 1 * 2 + 10 = 12 and 1 * 3 + 20 = 23; moving first would give 22 and 63.
    t.convert2(1, 1, ox, oy);
    EXPECT_DOUBLE_EQ(double(ox), 12.0) << "scaled first, then moved";
    EXPECT_DOUBLE_EQ(double(oy), 23.0);
}
