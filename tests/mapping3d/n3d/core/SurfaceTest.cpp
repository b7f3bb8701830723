// Surface grids: Hermite curves and surfaces against hand-computed values,
// the whole-grid edits and the nearest-point searches.
#include "mapping3d/n3d/core/Data3D2.h"
#include "mapping3d/n3d/core/Hermite.h"

#include <gtest/gtest.h>

namespace {

// A grid whose control lattice is the given columns and rows; every point
// at (i, j) with height 0.
TData3D2 LatticeGrid(int w, int h, std::initializer_list<int> cols, std::initializer_list<int> rows) {
    TData3D2 grid;
    grid.SetxyUnitCount(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            grid.GetPoint(i, j)->X = i;
            grid.GetPoint(i, j)->Y = j;
        }
    for (int c : cols) grid.GetPoint(c, 0)->IsControl = 1;
    for (int r : rows) grid.GetPoint(0, r)->IsControl = 1;
    return grid;
}

TEST(N3DHermite, EndTangentsArePushedFromTheNeighbourAndInnerKnotsTakeTheMean) {
    // Knots at 0, 10, 20 holding 0, 10, 30: slopes 1 and 2.
    HermiteSegment segs[2];
    segs[0].P0 = 0, segs[0].P1 = 10, segs[0].Length = 10;
    segs[1].P0 = 10, segs[1].P1 = 30, segs[1].Length = 10;
    HermiteCurves(segs, 2).Prepare();
    EXPECT_DOUBLE_EQ(segs[0].T0, 7.5);
    EXPECT_DOUBLE_EQ(segs[0].T1, 15);
    EXPECT_DOUBLE_EQ(segs[1].T0, 15);
    EXPECT_DOUBLE_EQ(segs[1].T1, 22.5);
    EXPECT_DOUBLE_EQ(segs[0].Evaluate(0), 0);
    EXPECT_DOUBLE_EQ(segs[0].Evaluate(1), 10);
    EXPECT_DOUBLE_EQ(segs[1].Evaluate(1), 30);
    // One segment is a straight line.
    HermiteSegment one;
    one.P0 = 2, one.P1 = 6, one.Length = 4;
    HermiteCurves(&one, 1).Prepare();
    EXPECT_DOUBLE_EQ(one.Evaluate(0.25), 3);
}

TEST(N3DHermite, VectorRefusesMismatchedDimensionsAndZeroLength) {
    Vector a, b, zero;
    a.Set(1, 2, 3);
    b.SetDimension(2);
    EXPECT_EQ(a.Dot(b), 0.0);
    zero.Set(0, 0, 0);
    zero.Normalize();
    EXPECT_EQ(zero.Length(), 0.0);
    Vector x, y, z;
    x.Set(1, 0, 0);
    y.Set(0, 1, 0);
    z.Set(0, 0, 0);
    z.Cross(x, y);
    EXPECT_EQ(z.Get(2), 1.0);
    EXPECT_EQ(z.Get(5), 0.0);
}

TEST(N3DHermite, VectorSetsOnlyTheComponentsInUse) {
    Vector v;
    v.SetDimension(2);
    v.SetAt(0, 3);
    v.SetAt(1, 4);
    // Beyond the dimension, and before the first component: nothing is kept.
    v.SetAt(2, 12);
    v.SetAt(-1, 7);
    v.SetAt(3, 9);
    EXPECT_EQ(v.Get(0), 3.0);
    EXPECT_EQ(v.Get(1), 4.0);
    EXPECT_EQ(v.Length(), 5.0);
    // Widened afterwards, the third component is still the 0 it started with.
    v.SetDimension(3);
    EXPECT_EQ(v.Get(2), 0.0);
    EXPECT_EQ(v.Length(), 5.0);
    v.SetAt(2, 12);
    EXPECT_EQ(v.Length(), 13.0);
}

TEST(N3DSurface, RowCurvesThroughThreeLatticeColumnsMatchHandValues) {
    TData3D2 grid = LatticeGrid(5, 2, {0, 2, 4}, {0, 1});
    for (int j = 0; j < 2; ++j) {
        grid.GetPoint(2, j)->X = 10;
        grid.GetPoint(4, j)->X = 30;
    }
    grid.GenerateSurface();
    // Segment 0: A 2.5, B 0, C 7.5 at s 0.5; segment 1: A -2.5, B 7.5, C 15, D 10.
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 0)->X, 4.0625);
    EXPECT_DOUBLE_EQ(grid.GetPoint(3, 0)->X, 19.0625);
    EXPECT_DOUBLE_EQ(grid.GetPoint(3, 1)->X, 19.0625);
    EXPECT_DOUBLE_EQ(grid.GetPoint(2, 0)->X, 10);
}

TEST(N3DSurface, InteriorOfARaisedCentreMatchesHandValues) {
    TData3D2 grid = LatticeGrid(5, 5, {0, 2, 4}, {0, 2, 4});
    grid.GetPoint(2, 2)->Z = 8;
    grid.GenerateSurface();
    struct Case {
        int i, j;
        double z;
    };
    // Wire frame: 0, 8, 0 over two steps each gives 5.5 half-way; the cell
    // interior takes tangents 8.25 spread from the lattice columns' 12.
    const Case cases[] = {{1, 2, 5.5}, {3, 2, 5.5}, {2, 1, 5.5}, {2, 3, 5.5}, {1, 1, 3.78125},
                          {3, 3, 3.78125}, {1, 3, 3.78125}, {0, 1, 0}, {2, 2, 8}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(grid.GetPoint(c.i, c.j)->Z, c.z) << c.i << "," << c.j;
    // X and Y were bilinear already and stay so; a second run changes nothing.
    const std::vector<TSurfacePoint> once = grid.Points;
    grid.GenerateSurface();
    for (std::size_t k = 0; k < once.size(); ++k) EXPECT_EQ(grid.Points[k].Z, once[k].Z);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 3)->X, 1);
}

TEST(N3DSurface, CornersOnlyGiveTheBilinearGridAndASingleControlRowChangesNothing) {
    TData3D2 made;
    made.SetxyUnitCount(6, 4);
    made.InitGrid({3, 7}, {1, 90}, {120, 2}, {140, 80});
    TData3D2 generated = made;
    for (TSurfacePoint& p : generated.Points)
        if (!p.IsControl) p.X = p.Y = -1000;
    generated.GenerateSurface();
    for (std::size_t k = 0; k < made.Points.size(); ++k) {
        EXPECT_NEAR(generated.Points[k].X, made.Points[k].X, 1e-9);
        EXPECT_NEAR(generated.Points[k].Y, made.Points[k].Y, 1e-9);
    }
    TData3D2 single = LatticeGrid(4, 4, {0, 3}, {0});
    const std::vector<TSurfacePoint> before = single.Points;
    single.GetPoint(0, 3)->IsControl = 0;
    single.GenerateSurface();
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(single.Points[k].X, before[k].X);
}

TEST(N3DSurface, OutsideTheLatticeRowsKeepTheirValuesAndColumnsGetFlatTangents) {
    // Lattice columns 1 and 3 of 4, rows 1 and 3 of 5: column 0 and rows 0
    // and 4 lie outside it.
    TData3D2 grid = LatticeGrid(4, 5, {1, 3}, {1, 3});
    grid.GetPoint(0, 0)->Z = 5;
    grid.GetPoint(0, 4)->Z = 7;
    grid.GetPoint(0, 1)->Z = 4;
    grid.GetPoint(2, 2)->Z = 99;
    grid.GenerateSurface();
    EXPECT_EQ(grid.GetPoint(0, 0)->Z, 5);
    EXPECT_EQ(grid.GetPoint(0, 4)->Z, 7);
    EXPECT_EQ(grid.GetPoint(0, 1)->Z, 4);
    // 4 to 0 with both tangents 0: 8 s^3 - 12 s^2 + 4 at s 0.5.
    EXPECT_DOUBLE_EQ(grid.GetPoint(0, 2)->Z, 2);
    EXPECT_EQ(grid.GetPoint(2, 2)->Z, 0);
}

TEST(N3DSurface, InitGridNormalAndInvert) {
    TData3D2 grid;
    EXPECT_EQ(grid.GetPoint(0, 0), nullptr);
    EXPECT_EQ(grid.FindNearestPoint(1, 1, false), QPoint(-1, -1));
    grid.SetxyUnitCount(1, 5);
    EXPECT_FALSE(grid.HasPoints());
    grid.Invert(1);

    grid.SetxyUnitCount(3, 3);
    grid.InitGrid({0, 0}, {0, 100}, {100, 0}, {100, 100});
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->X, 50);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->Y, 50);
    EXPECT_EQ(grid.GetPoint(2, 2)->IsControl, 1);
    EXPECT_EQ(grid.GetPoint(1, 0)->IsControl, 0);

    const std::vector<TSurfacePoint> before = grid.Points;
    grid.Normal();
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_NEAR(grid.Points[k].X, before[k].X, 1e-9);
        EXPECT_NEAR(grid.Points[k].Y, before[k].Y, 1e-9);
    }
    grid.GetPoint(0, 1)->Z = 3;
    for (int mode : {0, 2}) {
        grid.Invert(mode);
        EXPECT_EQ(grid.GetPoint(0, 1)->Z, 3);
    }
    grid.GetPoint(0, 0)->X = 10;  // off-centre, so the mirror moves points
    const std::vector<TSurfacePoint> shaped = grid.Points;
    grid.Invert(1);
    EXPECT_EQ(grid.GetPoint(2, 1)->Z, 3);   // records travel with their heights
    EXPECT_DOUBLE_EQ(grid.GetPoint(2, 0)->X, 90);
    grid.Invert(1);
    for (std::size_t k = 0; k < shaped.size(); ++k) EXPECT_DOUBLE_EQ(grid.Points[k].X, shaped[k].X);
}

TEST(N3DSurface, NearestPointTiesKeepTheEarlierVisitedPoint) {
    TData3D2 grid;
    grid.SetxyUnitCount(3, 3);
    grid.InitGrid({0, 0}, {0, 20}, {20, 0}, {20, 20});
    // (5, 5) is as far from (0, 0), (10, 0), (0, 10) and (10, 10).
    EXPECT_EQ(grid.FindNearestPoint(5, 5, false), QPoint(0, 0));
    EXPECT_EQ(grid.FindNearestPoint(5, 10, false), QPoint(0, 1));
    EXPECT_EQ(grid.FindNearestPoint(9, 9, true), QPoint(0, 0));
    EXPECT_EQ(grid.FindNearestPoint(19, 18, true), QPoint(2, 2));
    // Height view: row by row, so (10, 5) ties (1, 0) and (1, 1)... the earlier row wins.
    EXPECT_EQ(grid.FindNearestPointZ(10, 5, false), QPoint(1, 0));
    // A positive height lies above a row running to the right.
    grid.GetPoint(1, 1)->Z = 4;
    const QPointF shown = grid.ShownPointZ(1, 1);
    EXPECT_DOUBLE_EQ(shown.x(), 10);
    EXPECT_DOUBLE_EQ(shown.y(), 6);
}

} // namespace
