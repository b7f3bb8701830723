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
    t.convert2(2, 3, ox, oy);
    EXPECT_NEAR(double(ox), -3.0, 1e-12);
    EXPECT_NEAR(double(oy), 2.0, 1e-12);
}
