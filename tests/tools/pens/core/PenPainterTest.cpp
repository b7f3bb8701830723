// The free pen's painters on small designs through a fake design window:
// dab tables, the pressure line, the colour spread and its undo, the airbrush
// colours, the bristle brush, the water pens and the stroke's undo step.
#include "tools/pens/core/PenPainter.h"

#include "tools/pens/core/FakePenDesign.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

namespace {

TEST(PenShapeTable, DabsHaveTheirWidthAndNothingOutsideTheTableIsRead) {
    const TPenShapeTable table;
    const auto cells = [&](int shape, int width, int& rows, int& columns) {
        int n = 0, r0 = 99, r1 = -1, c0 = 99, c1 = -1;
        for (int r = 0; r < TPenShapeTable::Grid; ++r)
            for (int c = 0; c < TPenShapeTable::Grid; ++c)
                if (table.Cell(shape, width, r, c)) {
                    ++n;
                    r0 = std::min(r0, r), r1 = std::max(r1, r), c0 = std::min(c0, c), c1 = std::max(c1, c);
                }
        rows = r1 - r0 + 1, columns = c1 - c0 + 1;
        return n;
    };
    struct Case { int shape, width, pixels, rows, columns; };
    for (const Case c : {Case{0, 1, 1, 1, 1}, Case{1, 1, 1, 1, 1}, Case{0, 2, 6, 2, 3}, Case{1, 2, 4, 2, 2},
                         Case{1, 7, 49, 7, 7}, Case{1, 50, 2500, 50, 50}, Case{0, 0, 1, 1, 1}, Case{1, 80, 2500, 50, 50}}) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " width " << c.width);
        int rows = 0, columns = 0;
        EXPECT_EQ(cells(c.shape, c.width, rows, columns), c.pixels);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
    }
    // Round odd widths span their width; the lo .. hi window holds every cell.
    for (int w = 1; w <= 50; ++w) {
        int rows = 0, columns = 0;
        cells(0, w, rows, columns);
        EXPECT_EQ(rows, w) << w;
        for (int r = 0; r < TPenShapeTable::Grid; ++r) {
            int first = 0, last = -1;
            table.RowRun(0, w, r, first, last);
            if (first <= last) {
                EXPECT_GE(first, TPenShapeTable::Low(w));
                EXPECT_LE(last, TPenShapeTable::High(w));
            }
        }
    }
}

TEST(PenPainter, NormalDabsHonourProtectionMaskLayerAndReflection) {
    struct Case { int bits; bool protect, area, layer, mirror; };
    for (const Case c : {Case{8, false, false, false, false}, Case{8, true, false, true, false}, Case{24, false, true, false, false},
                         Case{24, false, false, true, true}, Case{8, false, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " protect " << c.protect << " area " << c.area << " layer " << c.layer
                                        << " mirror " << c.mirror);
        TFakePenDesign d(c.bits);
        d.protect = c.protect;
        d.mirror = c.mirror;
        if (c.protect) {
            d.palette.GetColorData(3).SetProtect(true);
            d.image.BeginScanLine();
            d.image.SetPixel(10, 10, 3);
            d.image.EndScanLine();
        }
        if (c.area) {
            d.areaMask = d.MakeMask(0);
            d.maskMode = true;
            d.areaMask->BeginScanLine();
            d.areaMask->FillSpan(10, 0, 40, c.bits == 8 ? 15 : 1);  // row 10 lies outside the work area
            d.areaMask->EndScanLine();
        }
        if (c.layer)
            d.layerMask = d.MakeMask(0xFF);
        TPenPainter p(d, nullptr);
        p.PenKind = pkNormal;
        p.point_pressure_pen(10, 10, 5, 7);  // a round dab of 21 pixels, rows 8 to 12
        const std::uint32_t pen = c.bits == 8 ? 7u : d.palette.GetColor(7);
        const int cx = c.mirror ? d.image.Width - 1 - 10 : 10;
        const int expected = 21 - (c.protect ? 1 : 0) - (c.area ? 5 : 0);
        EXPECT_EQ(d.Count(pen), expected);
        EXPECT_EQ(d.At(cx + 2, 11), pen);
        EXPECT_NE(d.At(cx + 2, 12), pen);
        if (c.layer) {
            // Every painted pixel is marked painted in the layer's mask, and no other.
            EXPECT_EQ(d.layerMask->GetPixel(cx + 2, 11), 0u);
            EXPECT_NE(d.layerMask->GetPixel(cx + 2, 12), 0u);
            EXPECT_EQ(d.layerMask->GetPixel(cx, 10) == 0, !c.protect && !c.area);
        }
    }
}

TEST(PenPainter, DabsAtTheEdgePaintOnlyInside) {
    TFakePenDesign d(8, 20, 20);
    TPenPainter p(d, nullptr);
    p.PenObject.SetShape(1);
    p.point_pressure_pen(0, 0, 10, 7);
    EXPECT_EQ(d.Count(7), 25);  // the 10 x 10 square from (-5, -5)
    p.point_pressure_pen(-40, 5, 10, 8);
    EXPECT_EQ(d.Count(8), 0);
    p.ColorSelectMode = 2;  // colour select with no colour chosen paints nothing
    p.point_pressure_pen(10, 10, 5, 9);
    EXPECT_EQ(d.Count(9), 0);
}

TEST(PenPainter, PressureLineGrowsTheWidthToItsEnd) {
    TFakePenDesign d(8, 60, 40);
    TPenPainter p(d, nullptr);
    p.CurX = 5, p.CurY = 20, p.PrevX = 45, p.PrevY = 20;
    p.LastWidth = 1, p.LastValue = 7;
    p.line_pressure_pen(9, 7);
    // Width 1 at the start, 9 at the end (a 9-pixel column centred on row 20).
    EXPECT_EQ(d.At(5, 19), 1u);
    EXPECT_EQ(d.At(5, 20), 7u);
    EXPECT_EQ(d.At(45, 16), 7u);
    EXPECT_EQ(d.At(45, 15), 1u);
    EXPECT_EQ(p.CurX, 5);  // the walker leaves the segment's points as they were
    EXPECT_EQ(p.PrevX, 45);
    // A zero-length segment paints only when the width grows.
    TFakePenDesign e(8);
    TPenPainter q(e, nullptr);
    q.CurX = q.PrevX = 10, q.CurY = q.PrevY = 10, q.LastWidth = 5;
    q.line_pressure_pen(5, 7);
    EXPECT_EQ(e.Count(7), 0);
    q.line_pressure_pen(6, 7);
    EXPECT_GT(e.Count(7), 0);
}

TEST(PenPainter, APointHookTakesEveryDabOfTheLineAndTheDesignIsLeftToIt) {
    struct THook : TPointPressureHook {
        void PointPressure(int x, int y, int width, std::uint32_t) override { dabs.push_back({x, y, width}); }
        std::vector<std::array<int, 3>> dabs;
    } hook;
    TFakePenDesign d(8, 60, 40);
    TPenPainter p(d, nullptr);
    p.OnPointPressure = &hook;
    p.CurX = 5, p.CurY = 20, p.PrevX = 15, p.PrevY = 20;
    p.LastWidth = 1, p.LastValue = 7;
    p.line_pressure_pen(3, 7);
    ASSERT_EQ(hook.dabs.size(), 11u);  // one a pixel step, 5 to 15
    EXPECT_EQ(hook.dabs.front(), (std::array<int, 3>{5, 20, 1}));
    EXPECT_EQ(hook.dabs.back(), (std::array<int, 3>{15, 20, 3}));
    EXPECT_EQ(d.Count(7), 0);
    // Without the hook the pen paints again.
    p.OnPointPressure = nullptr;
    p.line_pressure_pen(3, 7);
    EXPECT_GT(d.Count(7), 0);
}

TEST(PenPainter, SpreadFillsThePaletteAndSurvivesUndo) {
    TFakePenDesign d(8);
    TPenPainter p(d, nullptr);
    p.SpreadFirst = 7, p.SpreadSecond = 8, p.SpreadGrade = 5;
    EXPECT_TRUE(p.make_spread(d.palette));
    EXPECT_EQ(p.SpreadFirst, 11);
    EXPECT_EQ(p.SpreadSecond, 15);
    EXPECT_EQ(d.palette.GetColor(11), d.palette.GetColor(7));
    EXPECT_EQ(d.palette.GetColor(15), d.palette.GetColor(8));
    EXPECT_EQ(d.palette.GetUseColor(), 15);
    // Too little room: the grade drops to what fits and the caller reports it.
    TPalette full;
    full.SetUseColor(240);
    p.SpreadFirst = 1, p.SpreadSecond = 2, p.SpreadGrade = 20;
    EXPECT_FALSE(p.make_spread(full));
    EXPECT_EQ(p.SpreadGrade, 11);
    EXPECT_EQ(p.SpreadSecond, 251);
    // After an undo lost the gradation, both ends come back after the used colours.
    TPalette restored;
    restored.SetUseColor(10);
    const std::uint32_t red = d.palette.GetColor(7), blue = d.palette.GetColor(8);
    p.SpreadGrade = 2;
    p.AddPenSpreadColorForUndo(restored, 11, 15, 10, red, blue);
    EXPECT_EQ(restored.GetColor(11), red);
    EXPECT_EQ(restored.GetColor(12), blue);
    EXPECT_EQ(p.SpreadFirst, 13);  // the gradation rebuilt after them
    EXPECT_EQ(restored.GetColor(p.SpreadSecond), blue);
}

TEST(PenPainter, AirColourRatesShareTheRest) {
    TFakePenDesign d(8);
    TPenPainter p(d, nullptr);
    p.AirBrushMode = 1;
    for (int i : {3, 4, 5, 4}) p.AddAirBrushColor(i);
    ASSERT_EQ(p.AirColors.size(), 3u);
    EXPECT_EQ(p.AirColors[0].Rate + p.AirColors[1].Rate + p.AirColors[2].Rate, 100);
    EXPECT_EQ(p.AirColors[2].Rate, 34);
    p.InputPercent(0, 50);
    EXPECT_EQ(p.AirColors[1].Rate, 25);
    EXPECT_EQ(p.AirColors[2].Rate, 25);
    p.DeleteAirColorPalette(0);
    p.DeleteAirColorPalette(0);
    p.ChangeAirColorPalette(0, true);
    EXPECT_EQ(p.AirColors[0].Rate, 100);
    for (int i = 10; i < 40; ++i) p.AddAirBrushColor(i);
    EXPECT_EQ(p.AirColors.size(), std::size_t(TPenPainter::MaxAirColors));
    EXPECT_EQ(TPenPainter::WrapCoordinate(9, 10, 14), 3);
    EXPECT_EQ(TPenPainter::WrapCoordinate(14, 10, 14), 0);
}

TEST(PenPainter, AirbrushDropsStayInsideTheSprayCircle) {
    TFakePenDesign d(24, 80, 80);
    TPenPainter p(d, nullptr);
    p.Seed(7);
    p.PenObject.SetWidth(20);
    p.AirColorSingle.ColorIndex = 7;
    p.CurX = p.PrevX = 40, p.CurY = p.PrevY = 40;
    p.line_airbrush_pen();
    const std::uint32_t red = d.palette.GetColor(7);
    int painted = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (d.At(x, y) == red) {
                ++painted;
                EXPECT_LE((x - 40) * (x - 40) + (y - 40) * (y - 40), 12 * 12) << x << "," << y;
            }
    EXPECT_GT(painted, 5);
}

TEST(PenPainter, BristlesPaintParallelLines) {
    for (int bristles : {1, 2, 3}) {
        TFakePenDesign d(8, 60, 60);
        TPenPainter p(d, nullptr);
        p.Bristles = bristles;
        p.Scale = 500;  // 5 pixels apart at width 1
        p.CurX = 10, p.CurY = 30, p.PrevX = 50, p.PrevY = 30;
        p.scrape_pen(1, 7);
        std::set<int> rows;
        for (int y = 0; y < 60; ++y)
            if (d.At(20, y) == 7) rows.insert(y);
        const std::set<int> expected = bristles == 1 ? std::set<int>{30} : bristles == 2 ? std::set<int>{30, 35} : std::set<int>{25, 30, 35};
        EXPECT_EQ(rows, expected) << bristles;
    }
}

TEST(PenPainter, SimpleWaterMovesEachChannelByItsShare) {
    TFakePenDesign d(24, 20, 20);
    TPenPainter p(d, nullptr);
    p.WaterRGB = 0x000000;
    p.SetWaterPainter();
    p.PenObject.SetWidth(2);
    TDabContext& dab = p.DabContext;
    p.PenObject.BeginStamps(dab, 10, 10);
    p.PenObject.StampDab(dab, 10, 10);
    // 0x80 - 0x80 * 0.028 = 124.4: each channel drops to 0x7C.
    EXPECT_EQ(d.At(10, 10), 0x007C7C7Cu);
    EXPECT_EQ(d.At(10, 13), 0x00808080u);
    // The masked painter leaves a masked pixel alone.
    d.areaMask = d.MakeMask(0);
    d.maskMode = true;
    d.areaMask->SetPixel(11, 10, 1);
    p.SetWaterPainter();
    p.PenObject.StampDab(dab, 10, 10);
    EXPECT_EQ(d.At(11, 10), 0x007C7C7Cu);
    EXPECT_NE(d.At(10, 10), 0x007C7C7Cu);
}

// A Simple water stroke across the corner of four tiles blends in place in
// the tiles: the stroke's undo step gives every byte back, and the reduced
// levels (what the view shows at lower zooms) follow the stroke and the undo.
TEST(PenPainter, UndoAfterASimpleWaterStrokeRestoresEveryByteAndTheReducedLevelsFollow) {
    TFakePenDesign d(24, 1000, 1000);
    TUnionBitmap& image = d.image;
    d.image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; x += 50)
            image.FillSpan(y, x, 50, platform::RGB(std::uint8_t(100 + (x / 50) * 7 % 150), std::uint8_t(120 + y % 130), 200));
    d.image.EndScanLine();
    const auto design = [&] {
        std::vector<std::uint8_t> bytes;
        image.BeginScanLine();
        for (int y = 0; y < image.Height; ++y) {
            const std::uint8_t* row = image.GetScanLine(y);
            bytes.insert(bytes.end(), row, row + 3 * image.Width);
        }
        image.EndScanLine();
        return bytes;
    };
    // Level 1 of the tile, brought up to date as the view does before drawing it.
    const auto reduced = [&](int tile, int x, int y) {
        HDC dc = image.GetLevelTileDC(tile, 1);
        const TTileRect& r = image.TileRect(tile, 1);
        const std::uint8_t* p = image.Tile(tile, 1)->PixelRow(y - r.top) + 3 * (x - r.left);
        const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        image.ReleaseLevelTileDC(dc, tile, 1);
        return v;
    };
    const std::vector<std::uint8_t> before = design();
    // A point of the stroke in each of the four tiles, at level 1 (half size).
    const TTilePoint points[] = {{220, 220}, {260, 220}, {220, 260}, {260, 260}};
    std::vector<std::uint32_t> reducedBefore;
    for (const TTilePoint& q : points) reducedBefore.push_back(reduced(image.TileIndexOf(2 * q.x, 2 * q.y), q.x, q.y));

    d.openUndoSteps = true;
    TPenPainter p(d, nullptr);
    p.PenKind = pkWater;
    p.WaterFunction = 0;
    p.WaterRGB = 0x000000;
    p.PenObject.SetWidth(64);
    p.SpecialMouseDown(0, false, 440, 440);
    p.SpecialMouseMove(480, 480);
    p.SpecialMouseMove(520, 520);
    p.SpecialMouseMove(440, 520);
    p.SpecialMouseMove(520, 440);
    p.SpecialMouseUp(520, 440);
    ASSERT_EQ(d.undoKinds.size(), 1u);
    EXPECT_GT(d.repaints, 0);
    const std::vector<std::uint8_t> after = design();
    ASSERT_NE(after, before);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const TTilePoint& q = points[i];
        EXPECT_NE(reduced(image.TileIndexOf(2 * q.x, 2 * q.y), q.x, q.y), reducedBefore[i]) << i;
    }
    // Every tile the stroke touched is in the step, and the undo gives back every byte.
    EXPECT_EQ(image.UndoManager()->Step(0).before.size(), 4u);
    ASSERT_TRUE(image.UndoManager()->Undo());
    EXPECT_TRUE(design() == before);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const TTilePoint& q = points[i];
        EXPECT_EQ(reduced(image.TileIndexOf(2 * q.x, 2 * q.y), q.x, q.y), reducedBefore[i]) << i;
    }
}

TEST(PenPainter, AvgWaterAveragesTheStartSquareAndTheOutlineOnly) {
    TFakePenDesign d(24, 60, 40);
    // Columns alternate black and white: an average turns them grey.
    TFakePenDesign::Fill(d.image, 0);
    d.image.BeginScanLine();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; x += 2) d.image.SetPixel(x, y, 0xFFFFFF);
    d.image.EndScanLine();
    TPenPainter p(d, nullptr);
    p.PenKind = pkWater;
    p.WaterFunction = 4;
    p.WaterDensity = 1;  // a 2 x 2 average
    p.PenObject.SetWidth(4);
    p.SpecialMouseDown(0, false, 10, 20);
    p.SpecialMouseMove(30, 20);
    p.SpecialMouseMove(30, 20);  // the same point as the last sample adds nothing
    EXPECT_EQ(d.At(20, 20), 0xFFFFFFu);  // nothing is painted before the release
    p.SpecialMouseUp(30, 20);
    EXPECT_EQ(p.WaterPointCount, 2);
    EXPECT_EQ(d.releases, 1);  // the stroke released the selection
    const auto grey = [&](int x, int y) { const std::uint32_t v = d.At(x, y); return v != 0 && v != 0xFFFFFF; };
    EXPECT_TRUE(grey(10, 20));   // the start square
    EXPECT_TRUE(grey(20, 20));   // inside the outline
    EXPECT_FALSE(grey(20, 30));  // outside it
    EXPECT_FALSE(grey(45, 20));
}

TEST(PenPainter, AStrokeGoesOnInAStepOfItsOwnAfterAnotherStepCameBetween) {
    // The crayon paints in the stand-in design; the mask pen, with no mask
    // there, shows that the new step is of the stroke's own kind.
    const struct {
        TPenKind kind;
        int step;
        bool paints;
    } cases[] = {{pkCrayon, 1, true}, {pkMask, 4, false}};
    for (const auto& c : cases) {
        TFakePenDesign d(8);
        d.openUndoSteps = true;
        TPenPainter p(d, nullptr);
        p.PenKind = c.kind;
        p.CrayonDensity = 5;
        p.PenObject.SetWidth(3);
        p.SpecialMouseDown(0, false, 5, 5);
        p.SpecialMouseMove(15, 5);
        p.SpecialMouseMove(20, 5);  // no other step: the stroke's own goes on
        EXPECT_EQ(d.undoKinds, std::vector<int>{c.step}) << int(c.kind);
        const int own = d.Count(7);
        EXPECT_EQ(own > 0, c.paints) << int(c.kind);
        ++d.latestStep;  // a step of another (a key dropped the selection)
        p.SpecialMouseMove(20, 25);
        p.SpecialMouseMove(35, 25);
        p.SpecialMouseUp(35, 25);
        EXPECT_EQ(d.undoKinds, (std::vector<int>{c.step, c.step})) << int(c.kind);
        if (!c.paints) continue;
        ASSERT_GT(d.Count(7), own);
        // The undo of the latest step takes back what came after the other step, and only that.
        ASSERT_TRUE(d.image.UndoManager()->Undo());
        EXPECT_EQ(d.Count(7), own);
    }
}

// A stroke let go outside the mirror's working part ends there: a move
// after it, with no press, paints nothing.
TEST(PenPainter, AStrokeLetGoOutsideTheWorkingPartEnds) {
    TFakePenDesign d(8);
    d.gateRight = 30;
    TPenPainter p(d, nullptr);
    p.PenKind = pkCrayon;
    p.CrayonDensity = 5;
    p.PenObject.SetWidth(3);
    p.SpecialMouseDown(0, false, 5, 5);
    p.SpecialMouseMove(15, 5);
    p.SpecialMouseUp(35, 5);
    const int drawn = d.Count(7);
    ASSERT_GT(drawn, 0);
    p.SpecialMouseMove(15, 25);
    EXPECT_EQ(d.Count(7), drawn);
    EXPECT_FALSE(p.Drawing);
}

TEST(PenPainter, AStrokeWithoutItsUndoStepPaintsNothing) {
    for (bool undo : {true, false}) {
        TFakePenDesign d(8);
        d.undoWorks = undo;
        TPenPainter p(d, nullptr);
        p.PenKind = pkCrayon;
        p.CrayonDensity = 5;
        p.PenObject.SetWidth(1);
        p.SpecialMouseDown(0, false, 5, 5);
        p.SpecialMouseMove(30, 5);
        p.SpecialMouseUp(30, 5);
        EXPECT_EQ(d.undoKinds, std::vector<int>{1});
        EXPECT_EQ(d.Count(7) > 0, undo);
    }
    // A middle press picks the colour under it instead of painting.
    TFakePenDesign d(8);
    TPenPainter p(d, nullptr);
    p.ColorSelectChecked = true;
    p.SpecialMouseDown(2, false, 3, 3);
    EXPECT_EQ(d.selected, std::set<int>{1});
    EXPECT_EQ(p.ColorSelectMode, 1);
    p.SpecialMouseUp(3, 3);
    EXPECT_EQ(p.ColorSelectMode, 2);
    EXPECT_TRUE(d.undoKinds.empty());
}

} // namespace
