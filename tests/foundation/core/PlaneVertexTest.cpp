/*
 * Checks the two ways TPlaneVertex decides whether a point lies in a four-cornered patch: a raster
 * mask built by Create, and a geometric test on the exact edges. IsInside is expected to answer
 * from the mask where there is one and from the geometric test where the patch is too large for
 * it. The tests therefore compare both answers on one patch, then try edges, points off the mask
 * and a patch without a mask.
 */
#include "foundation/core/PlaneVertex.h"

#include <gtest/gtest.h>

namespace {
// Rows of the mask as text, '#' for a set bit.
std::vector<std::string> MaskRows(const TPlaneVertex& v) {
    std::vector<std::string> rows;
    for (int y = v.Top(); y <= v.Bottom(); ++y) {
        std::string row;
        for (int x = v.Left(); x <= v.Right(); ++x)
            row += v.IsInside(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(PlaneVertex, RectangleFillsItsWholeMask) {
    TPlaneVertex v;
    v.Create(0, 0, 9, 0, 9, 4, 0, 4);
    ASSERT_NE(v.Mask(), nullptr);
    // Corners are inclusive: columns 0 to 9 make a width of 10, rows 0 to 4 a height of 5.
    EXPECT_EQ(v.Mask()->Width(), 10);
    EXPECT_EQ(v.Mask()->Height(), 5);
    for (const std::string& row : MaskRows(v))
        EXPECT_EQ(row, "##########");
}

TEST(PlaneVertex, SlantedEdgeMarksItsRoundedColumn) {
    TPlaneVertex v;
    v.Create(0, 0, 4, 0, 8, 4, 0, 4);
    // The right edge runs from (4, 0) to (8, 4), so row y is filled through column 4 + y: five
    // cells in row 0, nine in row 4.
    const std::vector<std::string> expected = {
        "#####....", "######...", "#######..", "########.", "#########"};
    EXPECT_EQ(MaskRows(v), expected);
}

TEST(PlaneVertex, MaskAndGeometricTestAgree) {
    TPlaneVertex v;
    v.Create(2, 1, 12, 3, 10, 11, 1, 8);
    int disagreements = 0, inside = 0;
    for (int y = v.Top(); y <= v.Bottom(); ++y)
        for (int x = v.Left(); x <= v.Right(); ++x) {
            const bool mask = v.IsInside(x, y);
            inside += mask;
            disagreements += mask != v.IsInsideGeometric(x, y);
        }
    // Without this floor an empty mask could not be told from a good one by the count alone. The
    // patch has an area of 75.
    EXPECT_GT(inside, 60);
    // The raster outline and the exact edges differ by rounding on slanted edges only.
    EXPECT_LT(disagreements, 12);
    const QPoint corners[] = {{2, 1}, {12, 3}, {10, 11}, {1, 8}};
    for (const QPoint& c : corners) {
        EXPECT_TRUE(v.IsInside(c.x(), c.y())) << c.x() << "," << c.y();
        EXPECT_TRUE(v.IsInsideGeometric(c.x(), c.y())) << c.x() << "," << c.y();
    }
}

TEST(PlaneVertex, GeometricTestOnEdgesAndOutside) {
    TPlaneVertex v;
    v.Create(0, 0, 9, 0, 9, 4, 0, 4);
    EXPECT_TRUE(v.IsInsideGeometric(5, 0)) << "on a horizontal edge";
    EXPECT_TRUE(v.IsInsideGeometric(9, 2)) << "on a vertical edge";
    EXPECT_TRUE(v.IsInsideGeometric(4, 2));
    EXPECT_FALSE(v.IsInsideGeometric(20, 2));
    EXPECT_FALSE(v.IsInsideGeometric(-1, -1));
}

TEST(PlaneVertex, PointsOutsideTheBoxAreOutsideWithAMask) {
    TPlaneVertex v;
    v.Create(10, 10, 20, 10, 20, 20, 10, 20);
    // These points have no cell in the mask, so they must be turned away before it is indexed; the
    // last two are far enough out to show a wrapped offset.
    for (const auto& [x, y] : {std::pair{9, 15}, {21, 15}, {15, 9}, {15, 21}, {-100000, 5}, {1 << 30, 1 << 30}})
        EXPECT_FALSE(v.IsInside(x, y)) << x << "," << y;
    EXPECT_TRUE(v.IsInside(15, 15));
}

TEST(PlaneVertex, PatchTooLargeForAMaskUsesTheGeometricTest) {
    TPlaneVertex v;
    // The box is 4,000,000,001 columns wide, more than a 32-bit int can hold.
    v.Create(-2000000000, 0, 2000000000, 0, 2000000000, 10, -2000000000, 10);
    EXPECT_EQ(v.Mask(), nullptr);
    EXPECT_TRUE(v.IsInside(0, 5));
    EXPECT_TRUE(v.IsInside(2000000000, 10));
    EXPECT_FALSE(v.IsInside(0, 11));
}
