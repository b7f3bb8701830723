// The fabric mapping: cell positions of known grids against hand-computed
// fabric pixels, the fabric's repeat and scale, the shading and saturation
// rules, the pixels a cell leaves alone, and bands giving the one-pass result.
#include "Data3DTestSupport.h"

#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/HlsForm.h"

#include <gtest/gtest.h>

using data3dtest::MakeGrid;

namespace {

// A fabric whose hue byte is x and lightness byte y (saturation s).
TPixelPlane3D Fabric(int w, int h, std::uint8_t s = 0) {
    TPixelPlane3D f;
    f.Make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = f.Row(y) + 3 * x;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = s;
        }
    return f;
}

TPixelPlane3D Flat(int w, int h, std::uint8_t light) {
    TPixelPlane3D p;
    p.Make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Row(y)[3 * x + 1] = light;
    return p;
}

struct TRun {
    TData3D data;
    TPixelPlane3D fabric, source, target;
    TMaskPlane3D mask;
    TMapSettings3D settings;
    TMapResult3D Map() {
        target = source;
        std::array<const TPixelPlane3D*, kFabricGroups3D> fabrics{};
        fabrics[0] = &fabric;
        return MapFabrics(data, data.Grids, fabrics, source, mask, target, settings);
    }
    QPoint FabricAt(int x, int y) const {
        const std::uint8_t* p = target.Row(y) + 3 * x;
        return QPoint(p[0], p[1]);
    }
};

// One regular grid of cells `step` wide from (x0, y0) in group 0 with fabric A.
void OneGrid(TRun& run, int columns, int rows, int x0, int y0, int step) {
    MakeGrid(run.data.Grids[0], columns, rows, x0, y0, step);
    run.data.GridCount = 1;
    run.data.GroupGrids[0].Count = 1;
    run.data.Groups[0].Fabric = 1;
}

} // namespace

TEST(FabricMapping, AFlatGridAt100PercentReproducesTheFabricAndRepeatsIt) {
    TRun run;
    run.fabric = Fabric(64, 50);
    run.source = Flat(200, 120, 90);
    OneGrid(run, 6, 3, 10, 5, 20);  // cells of 20: the mapped area is 100 x 40
    ASSERT_EQ(run.Map(), TMapResult3D::Done);
    // Flat picture: its mean equals every pixel, so no shading moves the lightness.
    for (int y = 5; y < 45; ++y)
        for (int x = 10; x < 110; ++x)
            ASSERT_EQ(run.FabricAt(x, y), QPoint((x - 10) % 64, (y - 5) % 50)) << x << "," << y;
    // Column 4's cells start at fabric column 80 mod 64 = 16.
    EXPECT_EQ(run.FabricAt(90, 5).x(), 16);
    // Outside the grid the picture stays.
    EXPECT_EQ(run.FabricAt(9, 20), QPoint(0, 90));
    EXPECT_EQ(run.FabricAt(110, 20), QPoint(0, 90));  // the far edge belongs to no cell
}

TEST(FabricMapping, RatioAndDeformedCellsPlaceTheFabricByEdgeDistances) {
    TRun run;
    run.fabric = Fabric(64, 64);
    run.source = Flat(100, 100, 50);
    OneGrid(run, 2, 2, 0, 0, 20);
    run.data.Groups[0].RatioX = 200;  // a 20-pixel cell spans 10 fabric pixels
    ASSERT_EQ(run.Map(), TMapResult3D::Done);
    EXPECT_EQ(run.FabricAt(19, 0).x(), 9);
    EXPECT_EQ(run.FabricAt(19, 19).y(), 19);

    // A trapezoid: top edge 0..40 at y 0, bottom edge 10..30 at y 20.
    TRun t;
    t.fabric = Fabric(64, 64);
    t.source = Flat(60, 30, 50);
    MakeGrid(t.data.Grids[0], 2, 2, 0, 0, 20);
    *t.data.Grids[0].At(1, 0) = {csNormal, 40, 0};
    *t.data.Grids[0].At(0, 1) = {csNormal, 10, 20};
    *t.data.Grids[0].At(1, 1) = {csNormal, 30, 20};
    t.data.GridCount = 1;
    t.data.GroupGrids[0].Count = 1;
    t.data.Groups[0].Fabric = 1;
    ASSERT_EQ(t.Map(), TMapResult3D::Done);
    // (20, 10) lies midway between the slanted sides and the top and bottom:
    // u = trunc(0.5 * 20) = 10, v = trunc(0.5 * 20) = 10.
    EXPECT_EQ(t.FabricAt(20, 10), QPoint(10, 10));
    // (7, 10): left side x = 5 at y 10, right side x = 35: d2 / (d2 + d3) = 2 / 30 -> u = 1.
    EXPECT_EQ(t.FabricAt(7, 10), QPoint(1, 10));
    // Outside the trapezoid on the left, (2, 15) keeps the picture.
    EXPECT_EQ(t.FabricAt(2, 15), QPoint(0, 50));
}

TEST(FabricMapping, ShadingMovesLightnessByThePicturesDeviationAndSaturationPeaksAtMidLight) {
    T3DPiece piece;
    piece.Corner[0] = {0, 0};
    piece.Corner[1] = {4, 0};
    piece.Corner[2] = {4, 4};
    piece.Corner[3] = {0, 4};
    ASSERT_TRUE(piece.MakeEdges());
    piece.CellFabricWidth = piece.CellFabricHeight = 4;
    struct Case { std::uint8_t fabricLight, fabricSat, pictureLight, mean; std::uint8_t light, sat; };
    const Case cases[] = {
        {120, 0, 150, 100, 160, 0},    // 120 + 50 * 0.8
        {120, 0, 20, 100, 56, 0},      // 120 - 64
        {250, 0, 255, 10, 255, 0},     // 446: clamped
        {10, 0, 0, 200, 0, 0},         // -150: clamped
        {128, 200, 7, 0, 128, 200},    // mean 0: no shading; l = 0.5
        {64, 200, 7, 0, 64, 150},      // 4 * 200 * 0.25 * 0.75
        {0, 200, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TPixelPlane3D fabric;
        fabric.Make(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                fabric.Row(y)[3 * x + 1] = c.fabricLight;
                fabric.Row(y)[3 * x + 2] = c.fabricSat;
            }
        TPixelPlane3D source = Flat(4, 4, c.pictureLight), target = source;
        TShade3D shade{c.mean, 0.8};
        MapCellRows(piece, 0, 0, fabric, {}, TShadeTables(shade), {}, source, {}, target, 0, 4);
        EXPECT_EQ(target.Row(1)[3 + 1], c.light) << int(c.fabricLight) << " " << int(c.pictureLight);
        EXPECT_EQ(target.Row(1)[3 + 2], c.sat) << int(c.fabricLight) << " " << int(c.fabricSat);
    }
}

TEST(FabricMapping, MaskedGauzeBackgroundAndIncompleteCellsKeepThePicture) {
    TRun run;
    run.fabric = Fabric(64, 64);
    run.source = Flat(60, 60, 50);
    OneGrid(run, 3, 3, 0, 0, 20);
    run.data.Grids[0].At(2, 2)->State = csAbsent;  // the bottom-right cell is incomplete
    run.mask.Width = run.mask.Height = 60;
    run.mask.Stride = 8;
    run.mask.Bytes.assign(8 * 60, 0);
    run.mask.Bytes[std::size_t(5 * 8 + 0)] = 0x80;  // (0, 5) protected
    run.settings.Display = mdGauze;
    ASSERT_EQ(run.Map(), TMapResult3D::Done);
    EXPECT_EQ(run.FabricAt(0, 5), QPoint(0, 50));    // masked
    EXPECT_EQ(run.FabricAt(3, 4), QPoint(3, 4));     // odd x + y mapped
    EXPECT_EQ(run.FabricAt(4, 6), QPoint(0, 50));    // even x + y keeps the picture
    EXPECT_EQ(run.FabricAt(31, 30), QPoint(0, 50));  // in the incomplete cell

    // Normal mode: pixels in the background colour keep the picture.
    TRun bg;
    bg.fabric = Fabric(64, 64);
    bg.source = Flat(40, 40, 50);
    bg.source.Row(3)[3 * 3 + 1] = 0;  // (3, 3) is black, the background
    OneGrid(bg, 2, 2, 0, 0, 20);
    bg.settings.Display = mdNormal;
    ASSERT_EQ(bg.Map(), TMapResult3D::Done);
    EXPECT_EQ(bg.FabricAt(3, 3), QPoint(0, 0));
    EXPECT_EQ(bg.FabricAt(4, 3), QPoint(4, 3));

    // No group with a fabric: nothing is mapped.
    TRun none;
    none.source = Flat(10, 10, 1);
    OneGrid(none, 2, 2, 0, 0, 5);
    none.data.Groups[0].Fabric = 0;
    EXPECT_EQ(none.Map(), TMapResult3D::NoActiveGroup);
}

TEST(FabricMapping, BandsGiveTheOnePassResultOnADeformedGrid) {
    TRun run;
    run.fabric = Fabric(37, 29, 90);
    run.source = Flat(400, 300, 80);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) run.source.Row(y)[3 * x + 1] = std::uint8_t((x * 3 + y) & 255);
    OneGrid(run, 12, 9, 10, 10, 30);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 12; ++c) {
            TCoordi& n = *run.data.Grids[0].At(c, r);
            n.X += (r * 7 + c * 3) % 11 - 5;
            n.Y += (c * 5 + r) % 9 - 4;
        }
    ASSERT_EQ(run.Map(), TMapResult3D::Done);
    // One pass in cell order over all rows.
    TPixelPlane3D expected = run.source;
    const TGridData& grid = run.data.Grids[0];
    const TShadeTables tables(TShade3D{MeanLightOfGrid(grid, run.source, run.mask), 0.8});
    for (int r = 0; r + 1 < grid.Rows; ++r)
        for (int c = 0; c + 1 < grid.Columns; ++c) {
            T3DPiece piece;
            piece.CellFabricWidth = piece.CellFabricHeight = 30;
            if (CompleteCell(grid, c, r, piece) && piece.MakeEdges())
                MapCellRows(piece, c, r, run.fabric, {}, tables, {}, run.source, run.mask, expected, 0, 300);
        }
    EXPECT_EQ(run.target.Bytes, expected.Bytes);
}

// Fabric positions wrap as the positive remainder of the whole position
// whatever the offset and however many times a cell spans the fabric:
// offsets before the fabric, fractional ones, fabrics narrower than a cell.
TEST(FabricMapping, FabricPositionsWrapAsThePositiveRemainderForAnyOffset) {
    struct TWrapCase {
        int width, height;
        QPointF offset;
    };
    const TWrapCase cases[] = {{64, 50, {0, 0}},          {7, 5, {0, 0}},        {3, 2, {-13.5, -41.25}},
                               {64, 50, {-200.75, 9.5}}, {13, 11, {1e6 + 0.25, -1e6}}, {20, 20, {-20, -40}}};
    for (const TWrapCase& k : cases) {
        TRun run;
        run.fabric = Fabric(k.width, k.height);
        run.source = Flat(70, 50, 40);
        run.target = run.source;
        OneGrid(run, 4, 3, 5, 3, 20);
        const TShadeTables tables(TShade3D{0, 0.8});
        const TGridData& grid = run.data.Grids[0];
        for (int r = 0; r + 1 < grid.Rows; ++r)
            for (int c = 0; c + 1 < grid.Columns; ++c) {
                T3DPiece piece;
                piece.CellFabricWidth = piece.CellFabricHeight = 20;
                ASSERT_TRUE(CompleteCell(grid, c, r, piece) && piece.MakeEdges());
                MapCellRows(piece, c, r, run.fabric, k.offset, tables, {}, run.source, run.mask, run.target, 0, 50);
            }
        auto remainder = [](double at, int size) {
            const auto v = std::int64_t(at) % size;
            return int(v < 0 ? v + size : v);
        };
        for (int y = 3; y < 43; ++y)
            for (int x = 5; x < 65; ++x) {
                const QPoint expected(remainder(x - 5 + k.offset.x(), k.width), remainder(y - 3 + k.offset.y(), k.height));
                ASSERT_EQ(run.FabricAt(x, y), expected) << k.width << " " << k.offset.x() << " at " << x << "," << y;
            }
    }
}

TEST(FabricMapping, RatiosOfTheSizeModes) {
    TData3D data;
    data.Groups[2].RatioX = 150;
    data.Groups[2].RatioY = 80;
    EXPECT_EQ(FabricRatio(data, 2, 100), QPoint(150, 80));
    data.SizeMode = 2;
    EXPECT_EQ(FabricRatio(data, 2, 100), QPoint(-1, -1));
    data.ModelLength = 300;
    data.ModelSize = 2;
    EXPECT_EQ(FabricRatio(data, 2, 100), QPoint(15000, 15000));
    data.SizeMode = 1;
    data.PatternSize[2] = 1;
    EXPECT_EQ(FabricRatio(data, 2, 100), QPoint(150, 150));  // 300 * 1 / 2 = 150 pixels over 100
    // With copies at a half horizontally and a quarter vertically, both axes divide.
    data.CopyCount = 1;
    data.CopyAreaSize = {100, 100};
    data.CopySize = {50, 25};
    EXPECT_EQ(FabricRatio(data, 2, 100), QPoint(300, 600));
}

TEST(HlsForm, RoundTripsGreysAndPrimariesAndBoxAverageSmooths) {
    const std::uint8_t bgr[] = {0, 0, 255, 0, 255, 0, 128, 128, 128, 255, 255, 255};
    std::uint8_t hls[12], back[12];
    RowToHls(bgr, hls, 4);
    EXPECT_EQ(hls[0], 0);     // red: hue 0
    EXPECT_EQ(hls[3], 85);    // green: 120 degrees
    EXPECT_EQ(hls[7], 128);   // grey lightness
    EXPECT_EQ(hls[8], 0);
    RowFromHls(hls, back, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 12), std::vector<std::uint8_t>(bgr, bgr + 12));

    TPixelPlane3D in;
    in.Make(3, 3);
    in.Row(1)[3 * 1] = 90;
    TPixelPlane3D out;
    BoxAverage(in, out, 3);
    EXPECT_EQ(out.Row(0)[0], 10);  // 90 / 9, edges clamped
    EXPECT_EQ(out.Row(1)[3], 10);
}

TEST(FabricMapping, TheConvexCellTestAgreesWithTheOutlineTest) {
    // Convex cells of both orientations, a concave one and one with three corners in a line.
    const std::array<std::array<QPoint, 4>, 4> cells = {{
        {{{0, 0}, {20, 2}, {18, 15}, {1, 13}}},
        {{{0, 0}, {1, 13}, {18, 15}, {20, 2}}},
        {{{0, 0}, {20, 0}, {6, 6}, {0, 20}}},
        {{{0, 0}, {10, 0}, {20, 0}, {10, 10}}},
    }};
    for (const auto& corners : cells) {
        T3DPiece piece;
        for (int k = 0; k < 4; ++k) piece.Corner[k] = corners[std::size_t(k)];
        ASSERT_TRUE(piece.MakeEdges());
        T3DPiece general = piece;
        general.Convex = false;
        TPixelPlane3D source = Flat(30, 30, 10), fast = source, slow = source;
        TPixelPlane3D fabric = Fabric(8, 8);
        piece.CellFabricWidth = piece.CellFabricHeight = general.CellFabricWidth = general.CellFabricHeight = 8;
        const TShadeTables tables(TShade3D{});
        MapCellRows(piece, 0, 0, fabric, {}, tables, {}, source, {}, fast, 0, 30);
        MapCellRows(general, 0, 0, fabric, {}, tables, {}, source, {}, slow, 0, 30);
        EXPECT_EQ(fast.Bytes, slow.Bytes) << corners[2].x();
    }
}

TEST(FabricMapping, ProgressReachesTheWholeWorkAndACancelStopsTheRun) {
    TRun run;
    run.fabric = Fabric(16, 16);
    run.source = Flat(100, 100, 40);
    OneGrid(run, 4, 3, 0, 0, 20);  // 3 x 2 cells: 3 units each
    std::vector<std::int64_t> reports;
    run.settings.Progress = [&](std::int64_t done, std::int64_t total) {
        reports.push_back(done);
        EXPECT_EQ(total, 18);
        return true;
    };
    ASSERT_EQ(run.Map(), TMapResult3D::Done);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{6, 18}));
    // Cancelled after the mean pass: nothing is mapped.
    run.settings.Progress = [](std::int64_t, std::int64_t) { return false; };
    EXPECT_EQ(run.Map(), TMapResult3D::Cancelled);
    EXPECT_EQ(run.target.Bytes, run.source.Bytes);
}
