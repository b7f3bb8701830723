// Grids formed from base lines: where two lines meet, points at equal arc
// length, the orientation of a base, and whole formings against hand-computed
// nodes (a straight base, one drawn upwards, one with a bent inner line).
#include "mapping3d/core/GridBase.h"

#include <gtest/gtest.h>

namespace {

TBaseLine Line(std::initializer_list<QPoint> points) {
    TBaseLine line;
    for (const QPoint p : points) line.Points[std::size_t(line.PointCount++)] = p;
    return line;
}

TBaseLines Base(std::initializer_list<TBaseLine> vertical, std::initializer_list<TBaseLine> horizontal) {
    TBaseLines base;
    for (int d = 0; d < 2; ++d) {
        base[std::size_t(d)].LineCount = 0;
        for (const TBaseLine& line : d == 0 ? vertical : horizontal)
            base[std::size_t(d)].Lines[std::size_t(base[std::size_t(d)].LineCount++)] = line;
    }
    return base;
}

QPoint Node(const TGridData& grid, int c, int r) { return QPoint(grid.At(c, r)->X, grid.At(c, r)->Y); }

// Formed as the tool forms it: arranged, sized with cells of 20, filled.
bool Formed(const TBaseLines& base, TGridData& grid, TBaseForming& forming) {
    if (!forming.Arrange(base)) return false;
    if (!SizeBaseGrid(grid, forming.BaseSize(QPoint(20, 20)), QPoint(20, 20))) return false;
    forming.Form(grid, base);
    return true;
}

} // namespace

TEST(GridBase, WhereTwoLinesMeet) {
    const QPoint image(100, 100);
    struct Case {
        QPoint p1, p2, p3, p4, expected;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},      // two oblique lines
        {{0, 0}, {10, 10}, {0, 4}, {10, 14}, {0, 2}},      // parallel: the middle of p1 and p3
        {{0, 5}, {10, 5}, {3, 0}, {3, 10}, {3, 5}},        // horizontal with vertical
        {{3, 0}, {3, 10}, {0, 5}, {10, 5}, {3, 5}},        // vertical with horizontal
        {{0, 20}, {50, 20}, {0, 0}, {10, 10}, {20, 20}},   // horizontal with oblique
        {{280, 180}, {260, 40}, {260, 160}, {50, 160}, {99, 99}},  // oblique with horizontal, clamped
        {{0, 5}, {10, 5}, {500, 0}, {500, 10}, {99, 5}},   // a meeting right of the image is clamped
        {{4, 4}, {4, 4}, {8, 0}, {8, 9}, {6, 2}},          // a line of one point
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesMeet(c.p1, c.p2, c.p3, c.p4, image), c.expected)
            << c.p1.x() << "," << c.p1.y() << " - " << c.p3.x() << "," << c.p3.y();
    // Unclamped on a large image: x = (160 - 180) / 7 + 280, truncated.
    EXPECT_EQ(LinesMeet({280, 180}, {260, 40}, {260, 160}, {50, 160}, QPoint(400, 400)), QPoint(277, 160));
}

TEST(GridBase, PointsAtEqualArcLength) {
    TBaseForming forming(QPoint(500, 500));
    // Measured through an arrangement: lengths 50 and 110 along (0, 0), (30, 40), (30, 100).
    TBaseLines base = Base({Line({{0, 0}, {30, 40}, {30, 100}}), Line({{200, 0}, {200, 100}})},
                           {Line({{0, 0}, {200, 0}}), Line({{30, 100}, {200, 100}})});
    ASSERT_TRUE(forming.Arrange(base));
    const TBaseLine& line = forming.Arranged[0].Lines[0];
    EXPECT_EQ(line.Lengths[0], 110);
    EXPECT_EQ(line.Lengths[1], 50);
    struct Case {
        int i, n;
        QPoint expected;
    } cases[] = {
        {0, 2, {0, 0}}, {2, 2, {30, 100}}, {1, 2, {30, 45}}, {1, 11, {6, 8}}, {5, 11, {30, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(EqualGapPoint(c.i, c.n, line), c.expected) << c.i << "/" << c.n;
}

TEST(GridBase, OrientationOfABase) {
    struct Case {
        TBaseLine vertical, horizontal;
        int expected;
    } cases[] = {
        {Line({{50, 0}, {60, 100}}), Line({{0, 0}, {100, 0}}), 1},    // upright vertical lines
        {Line({{0, 50}, {100, 60}}), Line({{50, 0}, {60, 100}}), 0},  // both drawn the other way
        {Line({{0, 50}, {100, 60}}), Line({{0, 0}, {100, 40}}), 1},   // |dx| >= 2 |dy|: the horizontal line runs across
        {Line({{0, 50}, {100, 50}}), Line({{50, 0}, {50, 100}}), 0},  // a vertical line without height runs across
    };
    for (const Case& c : cases) EXPECT_EQ(BaseShape(c.vertical, c.horizontal), c.expected);
}

TEST(GridBase, AStraightBaseFormsARegularGrid) {
    TBaseForming forming(QPoint(400, 300));
    TGridData grid;
    // The lines overshoot and fall short of each other: the corners are their meetings.
    const TBaseLines base = Base({Line({{50, 30}, {50, 170}}), Line({{260, 45}, {260, 160}})},
                                 {Line({{40, 40}, {250, 40}}), Line({{50, 160}, {270, 160}})});
    ASSERT_TRUE(Formed(base, grid, forming));
    EXPECT_EQ(forming.Shape, 1);
    // W = 210, H = 120: 11 columns of 21, 7 rows of 20.
    EXPECT_EQ(grid.Columns, 11);
    EXPECT_EQ(grid.Rows, 7);
    EXPECT_EQ(grid.CellWidth, 21);
    EXPECT_EQ(grid.CellHeight, 20);
    for (const auto& [c, r] : {std::pair{0, 0}, {3, 0}, {10, 0}, {0, 6}, {10, 6}, {4, 2}, {7, 5}})
        EXPECT_EQ(Node(grid, c, r), QPoint(50 + 21 * c, 40 + 20 * r)) << c << "," << r;
    EXPECT_EQ(grid.At(5, 3)->State, csNormal);

    // The first vertical line drawn upwards: row 0 lies at the bottom.
    TBaseLines upwards = base;
    std::swap(upwards[0].Lines[0].Points[0], upwards[0].Lines[0].Points[1]);
    TGridData mirrored;
    ASSERT_TRUE(Formed(upwards, mirrored, forming));
    EXPECT_EQ(Node(mirrored, 3, 0), QPoint(113, 160));
    EXPECT_EQ(Node(mirrored, 3, 6), QPoint(113, 40));
    // The first horizontal line drawn leftwards as well: column 0 on the right.
    std::swap(upwards[1].Lines[0].Points[0], upwards[1].Lines[0].Points[1]);
    ASSERT_TRUE(Formed(upwards, mirrored, forming));
    EXPECT_EQ(Node(mirrored, 0, 0), QPoint(260, 160));
}

TEST(GridBase, ABentInnerLineStretchesTheBandsOfEveryRow) {
    TBaseForming forming(QPoint(400, 300));
    TGridData grid;
    const TBaseLines base =
        Base({Line({{250, 40}, {250, 160}}), Line({{50, 40}, {50, 160}}), Line({{150, 40}, {100, 100}, {150, 160}})},
             {Line({{50, 40}, {250, 40}}), Line({{50, 160}, {250, 160}})});
    ASSERT_TRUE(Formed(base, grid, forming));
    ASSERT_EQ(grid.Columns, 11);
    ASSERT_EQ(grid.Rows, 7);
    // The bent line meets row 3 (y 100) at x 100, a quarter of the way across where the
    // top and bottom rows have it at half: the first band shrinks, the second stretches.
    const int expected[] = {50, 60, 70, 80, 90, 100, 120, 150, 180, 210, 250};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(grid.At(c, 3)->X, expected[c]) << "column " << c;
    // The top row meets the line where it was drawn and stays regular.
    EXPECT_EQ(grid.At(5, 0)->X, 150);
    EXPECT_EQ(grid.At(5, 3)->Y, 100);
}

TEST(GridBase, AnIncompleteBaseFormsNothing) {
    TBaseForming forming(QPoint(400, 300));
    // The last vertical line holds one point: it is dropped and one line is left.
    const TBaseLines base = Base({Line({{50, 40}, {50, 160}}), Line({{260, 40}})},
                                 {Line({{50, 40}, {260, 40}}), Line({{50, 160}, {260, 160}})});
    EXPECT_FALSE(forming.Arrange(base));
    // A small base still gets two columns and rows.
    TGridData grid;
    ASSERT_TRUE(SizeBaseGrid(grid, QPoint(7, 3), QPoint(20, 20)));
    EXPECT_EQ(grid.Columns, 2);
    EXPECT_EQ(grid.Rows, 2);
    EXPECT_EQ(grid.CellWidth, 7);
}
