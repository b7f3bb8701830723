/*
 * Checks the arithmetic behind the drawn shapes with plain points and numbers, no window or
 * bitmap: boxes from a drag or from typed sizes, the end of a line under a typed length and angle,
 * and the points of a curve. Boxes and line ends are compared as exact pixels, so a switch between
 * truncating and rounding, or a moved edge, shows up here. The general curve is held to tolerances
 * instead.
 */
#include "tools/draw/core/CurvePoints.h"
#include "tools/draw/core/LengthAngle.h"
#include "tools/draw/core/ShapePlacement.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(ShapePlacement, DraggedAndTypedBoxes) {
    EXPECT_EQ(SquareByDrag({10, 10}, {40, 20}), (TDrawBox{10, 10, 20, 20})) << "the shorter drag distance";
    EXPECT_EQ(SquareByDrag({10, 10}, {0, 40}), (TDrawBox{0, 10, 10, 20})) << "toward the quadrant of the drag";
    EXPECT_EQ(SquareByDrag({10, 10}, {40, 10}), (TDrawBox{10, 10, 10, 10})) << "straight right: side 0";
    EXPECT_EQ(RectangleByDrag({40, 5}, {10, 25}), (TDrawBox{10, 5, 40, 25}));
    EXPECT_EQ(SquareTyped({50, 50}, 13, 5), (TDrawBox{46, 46, 54, 54})) << "side 13 less the pen 5";
    // Each side loses the pen before it is halved: 21 - 1 = 20 and 11 - 1 = 10, so the box reaches
    // 10 either side of x and 5 either side of y.
    EXPECT_EQ(RectangleTyped({50, 50}, 21, 11, 1), (TDrawBox{40, 45, 60, 55}));
}

TEST(ShapePlacement, TypedShapesPlacedByAPressStayInTheImage) {
    struct Case {
        TDrawPoint press;
        int first, last;
    };
    // A side of 20 covers 20 columns with both ends counted. Centred on 5 it would begin at -5,
    // and on 195 it would end at 204, so the square is shifted whole rather than cut.
    for (const Case& c : {Case{{5, 50}, 0, 19}, Case{{195, 50}, 180, 199}, Case{{100, 50}, 90, 109}}) {
        const TPlacedCorners p = PlaceTypedSquare(c.press, 20, 200, 100);
        EXPECT_EQ(p.p1.x, c.first) << c.press.x;
        EXPECT_EQ(p.p2.x, c.last) << c.press.x;
    }
    // The rectangle also keeps its 20 columns, but at the right edge it ends on 198 where the
    // square ends on 199, so the two limits are not interchangeable.
    const TPlacedCorners r = PlaceTypedRectangle({195, 50}, 20, 10, 200, 100);
    EXPECT_EQ(r.p1.x, 179);
    EXPECT_EQ(r.p2.x, 198);
}

TEST(ShapePlacement, DottedSquareSidesFollowTheDrag) {
    int shown = 0;
    // The drag is 6 left and 20 down: the shorter distance becomes the side and comes back through
    // shown. Sides 0 and 1 both leave the pressed corner.
    const auto sides = DottedSquareSides({10, 10}, {4, 30}, shown);
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(sides[0], (TDash{{10, 10}, {10, 16}}));
    EXPECT_EQ(sides[1], (TDash{{10, 10}, {4, 10}}));
    const auto down = DottedSquareSides({10, 10}, {20, 40}, shown);
    // Side 2 starts at the opposite corner and runs back.
    EXPECT_EQ(down[2], (TDash{{20, 20}, {10, 20}}));
    EXPECT_EQ(shown, 10);
}

TEST(ShapePlacement, CircleAndEllipseBoxes) {
    // 10 pixels either side of the centre pixel: 2 x 10 + 1.
    EXPECT_EQ(CircleDiameterByDrag({50, 50}, {60, 50}), 21);
    EXPECT_EQ(CircleBox({50, 50}, 21, 5), (TEllipseBox{40, 40, 21, 21}));
    EXPECT_EQ(CircleBox({50, 50}, 1, 5), (TEllipseBox{48, 48, 5, 5})) << "raised to the pen width";
    EXPECT_EQ(CircleBox({50, 50}, 0, 1), (TEllipseBox{44, 44, 13, 13})) << "a typed 0 is 13";
    // Each axis is raised to the pen on its own: the width 41 stays, the height 1 becomes 7, and
    // the top is 50 - 3 = 47.
    EXPECT_EQ(EllipseBox({50, 50}, 41, 1, 7), (TEllipseBox{30, 47, 41, 7}));
}

TEST(LengthAngle, TypedValues) {
    // Whole quarter turns and the fraction drop out while the sign stays: -100 leaves -10.
    for (auto [typed, angle] : {std::pair{89.9, 89}, {90.0, 0}, {180.0, 0}, {-100.0, -10}, {135.0, 45}, {-30.0, -30}})
        EXPECT_EQ(TypedAngle(typed), angle) << typed;
    EXPECT_EQ(int(TypedSizePixels(0.5, duInch, 300, true)), 150);
    EXPECT_EQ(int(TypedSizePixels(1.0, duCm, 300, true)), 118);
    EXPECT_EQ(TypedSizePixels(7.8, duDot, 300, true), 7.0);
    EXPECT_DOUBLE_EQ(TypedLineLength(1.0, duInch, 300, 3), 297.0);
    EXPECT_NEAR(PixelsToUnit(300, duCm, 300), 2.54, 1e-12);
}

TEST(LengthAngle, ConstraintTable) {
    struct Case {
        const char* what;
        TDrawPoint mouse;
        TLineConstraint c;
        TDrawPoint end;
    };
    const TDrawPoint s{100, 100};
    // A constraint holds the angle's state, the length's state, then both values; state 2 is in
    // force, 1 is pending. The angle counts clockwise from the start of the mouse's quadrant, so 0
    // points up for right-up (270) and right for right-down, and 45 up-left is 180 + 45. In the
    // last case the ray falls 1 in 50, reaching y = 101.98 at column 199, which is cut to 101.
    const Case cases[] = {
        {"angle 0, mouse right on the same row: right-up, straight up", {130, 100}, {2, 0, 0, 0}, {100, 70}},
        {"angle 0, one pixel lower: straight right", {130, 101}, {2, 0, 0, 0}, {130, 100}},
        {"angle only on the start: zero length", {100, 100}, {2, 0, 30, 0}, {100, 100}},
        {"length only on the start: straight down", {100, 100}, {0, 2, 0, 40.0}, {100, 140}},
        {"length only follows the mouse's direction", {130, 140}, {0, 2, 0, 25.0}, {115, 120}},
        {"45 degrees up-left: 225", {90, 90}, {2, 2, 45, 20.0}, {86, 86}},
        {"a pending typed value leaves the mouse", {130, 140}, {1, 1, 45, 20.0}, {130, 140}},
        {"angle with a pending length leaves the mouse", {130, 140}, {2, 1, 45, 20.0}, {130, 140}},
        {"past the right edge: cut on the same ray", {150, 101}, {0, 2, 0, 500.0}, {199, 101}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstrainLineEnd(s, c.mouse, c.c, 200, 200), c.end) << c.what;
    EXPECT_EQ(AxisLockedEnd(s, {130, 120}), (TDrawPoint{130, 100}));
    EXPECT_EQ(AxisLockedEnd(s, {110, 130}), (TDrawPoint{100, 130}));
    EXPECT_EQ(AxisLockedEnd(s, {120, 120}), (TDrawPoint{120, 100})) << "a tie is horizontal";
}

TEST(Curve, StraightWhenTheVertexIsOnTheChord) {
    const TCurveChain chain = BuildCurve({0, 0}, {40, 20}, {20, 10}, 5, true);
    EXPECT_TRUE(chain.straight);
    // Set to the opposite of the expected answer, so the call itself must write it.
    bool straight = false;
    EXPECT_TRUE(DottedCurve({5, 5}, {5, 5}, {9, 1}, {3, 1}, 2, straight).empty());
    EXPECT_TRUE(straight) << "P1 = P2 is straight too";
}

TEST(Curve, SymmetricParabolaEndsExactlyAtBothEnds) {
    const TCurveChain chain = BuildCurve({0, 100}, {200, 100}, {100, 0}, 10, true);
    ASSERT_EQ(chain.arcs.size(), 2u);
    for (const auto& arc : chain.arcs) {
        EXPECT_EQ(arc.front().p, (TDrawPoint{100, 0}));
        // The last point is left out because it is put on the end itself, checked below. At x =
        // 150 the parabola gives 100 x 0.5 x 0.5 = 25.
        for (size_t i = 0; i + 1 < arc.size(); ++i) {
            const int x = arc[i].p.x;
            EXPECT_EQ(arc[i].p.y, int(100.0 * ((x - 100) / 100.0) * ((x - 100) / 100.0))) << x;
            if (i > 0) {
                EXPECT_EQ(std::abs(x - arc[i - 1].p.x), 2) << "steps of 0.1 x 10 + 1";
            }
        }
    }
    // Here the first arc ends at P2; in the general case below it ends at P1.
    EXPECT_EQ(chain.arcs[0].back().p, (TDrawPoint{200, 100}));
    EXPECT_EQ(chain.arcs[1].back().p, (TDrawPoint{0, 100}));
}

TEST(Curve, GeneralArcsRunFromTheVertexToEachEndWithTaperFractions) {
    const TCurveChain chain = BuildCurve({0, 0}, {120, 30}, {50, 60}, 4, false);
    ASSERT_FALSE(chain.straight);
    ASSERT_EQ(chain.arcs.size(), 2u);
    EXPECT_EQ(chain.arcs[0].back().p, (TDrawPoint{0, 0}));
    EXPECT_EQ(chain.arcs[0].back().fraction, 0.0);
    EXPECT_EQ(chain.arcs[1].back().p, (TDrawPoint{120, 30}));
    EXPECT_EQ(chain.arcs[1].back().fraction, 1.0);
    for (const auto& arc : chain.arcs) {
        EXPECT_NEAR(arc.front().p.x, 50, 1);
        EXPECT_NEAR(arc.front().p.y, 60, 1);
        // The taper fraction runs over the whole curve, 0 at P1 and 1 at P2, so both arcs start
        // from 0.5 at the vertex.
        EXPECT_DOUBLE_EQ(arc.front().fraction, 0.5);
        for (size_t i = 1; i < arc.size(); ++i)  // a chain of short pieces, no jumps
            EXPECT_LE(std::hypot(arc[i].p.x - arc[i - 1].p.x, arc[i].p.y - arc[i - 1].p.y), 12.0);
    }
    bool straight = true;
    const auto dots = DottedCurve({0, 0}, {120, 30}, {50, 60}, {3, 1}, 2, straight);
    EXPECT_FALSE(straight);
    EXPECT_GT(dots.size(), 4u);
}
