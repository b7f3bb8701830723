/*
 * Checks how rotation angles snap to exact sines and cosines, and how translation and rotation
 * combine in one matrix. Exact comparisons stand where snapping must have happened, tolerances
 * elsewhere.
 */
#include "image/RotationMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

TEST(RotationMatrix, QuarterAndHalfTurnsSnapToExactValues)
{
    URotation quarter;
    quarter.Rotate(kPi / 2);
    long double x = 0, y = 0;
    quarter.Transform(1, 0, x, y);
    EXPECT_EQ(x, 0.0L);
    EXPECT_EQ(y, 1.0L);

    URotation half;
    half.Rotate(kPi);
    EXPECT_EQ(half.At(0, 0), -1.0L);
    EXPECT_EQ(half.At(0, 1), 0.0L);
    EXPECT_EQ(half.At(1, 1), -1.0L);
}

TEST(RotationMatrix, TinyAnglesSnapSineAndMaybeCosine)
{
    URotation a;
    a.Rotate(0.0003L);  // s -> 0, c -> 1: unchanged
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(a.At(r, c), r == c ? 1.0L : 0.0L);

    URotation b;
    // The cosine of 0.0003 is about 4.5e-8 below 1 and snaps; that of 0.0005 is about 1.25e-7
    // below and stays.
    b.Rotate(0.0005L);  // s -> 0, c stays below 1: a pure scale by c
    EXPECT_EQ(b.At(0, 1), 0.0L);
    EXPECT_NEAR(double(b.At(0, 0)), std::cos(0.0005), 1e-15);
    EXPECT_LT(b.At(0, 0), 1.0L);
}

TEST(RotationMatrix, TranslateThenRotateComposesInCallOrder)
{
    URotation m;
    m.Translate(-50, -25);
    m.Rotate(0.7L);
    long double x = 1, y = 1;
    m.Transform(50, 25, x, y);  // the centre goes to the origin
    EXPECT_NEAR(double(x), 0.0, 1e-12);
    EXPECT_NEAR(double(y), 0.0, 1e-12);

    // The translation runs first, so (51, 25) becomes (1, 0) and then (cos 0.7, sin 0.7).
    m.Transform(51, 25, x, y);  // one step right of the centre, then turned
    EXPECT_NEAR(double(x), std::cos(0.7), 1e-12);
    EXPECT_NEAR(double(y), std::sin(0.7), 1e-12);

    m.Init();
    m.Transform(3, 4, x, y);
    EXPECT_EQ(x, 3.0L);
    EXPECT_EQ(y, 4.0L);
}

} // namespace
