/*
 * Checks a 3 by 3 matrix that collects translations and rotations and maps points through them.
 * Each Translate or Rotate acts after the steps already held, so call order matters. The sine sits
 * in [0][1] and column 2 stays 0, 0, 1, which means points multiply from the left as row vectors.
 * Sines and cosines close to 0 or 1 are snapped, which lets many checks compare exactly.
 */
#include "image/SvRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// The sign test rejects -0.0, which compares equal to 0.0 and would otherwise pass.
bool IsIdentity(const TSvRotation& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m.Matrix[r][c] != (r == c ? 1.0L : 0.0L) || std::signbit(m.Matrix[r][c])) return false;
    return true;
}

TEST(SvRotation, NewObjectAndSetIdentityMapEveryPointToItself)
{
    TSvRotation m;
    EXPECT_TRUE(IsIdentity(m));
    long double x = 0, y = 0;
    m.Transform(-123.25L, 4567.5L, x, y);
    EXPECT_EQ(x, -123.25L);
    EXPECT_EQ(y, 4567.5L);

    m.Translate(7, 8);
    m.Rotate(1.1L);
    m.SetIdentity();
    EXPECT_TRUE(IsIdentity(m));
}

TEST(SvRotation, QuarterAndHalfTurnsAreExact)
{
    TSvRotation quarter;
    quarter.Rotate(kPi / 2);  // C = 0, S = 1: +x goes to +y
    long double x = 0, y = 0;
    quarter.Transform(1, 0, x, y);
    EXPECT_EQ(x, 0.0L);
    EXPECT_EQ(y, 1.0L);
    // A quarter turn maps (x, y) to (-y, x). Large coordinates would magnify any residue left in
    // the cosine.
    quarter.Transform(1234567, -7654321, x, y);
    EXPECT_EQ(x, 7654321.0L);
    EXPECT_EQ(y, 1234567.0L);

    TSvRotation half;
    half.Rotate(kPi);
    EXPECT_EQ(half.Matrix[0][0], -1.0L);
    EXPECT_EQ(half.Matrix[0][1], 0.0L);
    EXPECT_EQ(half.Matrix[1][0], 0.0L);
    EXPECT_EQ(half.Matrix[1][1], -1.0L);
    EXPECT_EQ(half.Matrix[2][2], 1.0L);
}

TEST(SvRotation, RotateByZeroLeavesTheMatrixBitForBit)
{
    TSvRotation m;
    m.Translate(-3.5L, 9.25L);
    m.Rotate(0.3L);
    long double before[3][3];
    std::memcpy(before, m.Matrix, sizeof before);
    m.Rotate(0);
    // Comparing bytes catches a zero whose sign flipped, which == would accept.
    EXPECT_EQ(std::memcmp(before, m.Matrix, sizeof before), 0);
}

// Angles near a multiple of 90 degrees: within about 0.0256 degrees the snap
// is exact; up to about 0.0573 degrees one of sine and cosine snaps alone.
TEST(SvRotation, SmallAnglesSnapSineAndCosineEachByItself)
{
    const auto deg = [](double d) { return (long double)(d * 3.14159265358979323846 / 180.0); };
    // At 0.04 degrees the sine is about 0.0007 and snaps to 0, while the cosine is about 2.4e-7
    // short of 1 and stays as it is.
    struct Case {
        long double angle;
        bool sinZero, cosOne;  // near 0 degrees
    };
    for (const Case& c : {Case{deg(0.02), true, true}, Case{deg(0.04), true, false}, Case{deg(0.06), false, false}}) {
        TSvRotation m;
        m.Rotate(c.angle);
        EXPECT_EQ(m.Matrix[0][1] == 0.0L, c.sinZero) << double(c.angle);
        EXPECT_EQ(m.Matrix[0][0] == 1.0L, c.cosOne) << double(c.angle);
        if (!c.cosOne) {
            EXPECT_LT(m.Matrix[0][0], 1.0L);
        }
    }
    // The same around a quarter turn, roles exchanged.
    for (const Case& c : {Case{deg(90.02), true, true}, Case{deg(90.04), true, false}, Case{deg(90.06), false, false}}) {
        TSvRotation m;
        m.Rotate(c.angle);
        EXPECT_EQ(m.Matrix[0][0] == 0.0L, c.sinZero) << double(c.angle);  // the cosine here
        EXPECT_EQ(m.Matrix[0][1] == 1.0L, c.cosOne) << double(c.angle);   // the sine here
    }
}

TEST(SvRotation, StepsActInCallOrder)
{
    TSvRotation m;
    m.Translate(5, -6);
    long double x = 1, y = 1;
    m.Transform(0, 0, x, y);
    EXPECT_EQ(x, 5.0L);
    EXPECT_EQ(y, -6.0L);

    const long double cx = 40, cy = 17;
    TSvRotation about;
    about.Translate(-cx, -cy);
    about.Rotate(kPi / 2);
    about.Translate(cx, cy);
    // (41, 17) moves to (1, 0), turns to (0, 1) and moves back to (40, 18).
    about.Transform(cx + 1, cy, x, y);
    EXPECT_EQ(x, cx);
    EXPECT_EQ(y, cy + 1);

    // Translate, then rotate: the centre goes to the origin, a step right of
    // it turns by the angle.
    TSvRotation turn;
    turn.Translate(-50, -25);
    turn.Rotate(0.7L);
    turn.Transform(51, 25, x, y);
    EXPECT_NEAR(double(x), std::cos(0.7), 1e-15);
    EXPECT_NEAR(double(y), std::sin(0.7), 1e-15);
    // Column 2 must survive both steps, or the matrix would no longer be a plain turn and shift.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(turn.Matrix[c][2], c == 2 ? 1.0L : 0.0L);
}

TEST(SvRotation, TransformInPlaceReadsBothInputsFirst)
{
    TSvRotation m;
    m.Translate(2, 3);
    m.Rotate(0.9L);
    m.Translate(-1, 4);
    for (const auto& p : {std::pair<long double, long double>{10, 20}, {-3.5L, 0.25L}, {0, 0}}) {
        long double ex = 0, ey = 0;
        m.Transform(p.first, p.second, ex, ey);
        long double x = p.first, y = p.second;
        // Here the inputs are also the outputs. If the new x were stored before y was computed, y
        // would be built from the wrong x and differ from ey.
        m.TransformInPlace(x, y);
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
    }
}

} // namespace
