// The bend: the drag's parameters, the fan's and the tube's geometry, and the
// bent floating images checked at points worked out by hand.
#include "tools/movecopy/core/BentImage.h"
#include "tools/movecopy/core/FloatingMakers.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

using platform::TRegion;

namespace bent_image_test {

constexpr double kPi = std::numbers::pi;

// A design with a rectangle selected; every design pixel's value tells where it was.
struct TBendDesign {
    TBendDesign(int bits, int width, int height, int l, int t, int r, int b, std::uint32_t (*value)(int, int))
        : bits(bits) {
        EXPECT_TRUE(image.Create(width, height, bits, nullptr));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.SetPixel(x, y, value(x, y));
        area.BitDepth = bits;
        area.SetRegion(TRegion::FromRect(l, t, r, b));
        source.SetRect(l, t, r, b);
    }
    // Fresh floating bitmaps of w x h (every pixel uncovered), filled by `make`
    // through iterators started as the tool starts them.
    template <class Make>
    void Bend(int w, int h, Make make) {
        const bool eight = bits == 8;
        ASSERT_TRUE(floating.Create(w, h, eight ? 8 : 24, nullptr));
        ASSERT_TRUE(mask.Create(w, h, eight ? 8 : 1, nullptr));
        floating.SetBackColor(eight ? 0x1000000 : 0);
        mask.SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
        source.image = &floating, source.mask = &mask;
        std::unique_ptr<WAItr> in;
        std::unique_ptr<WindowItr> out;
        if (eight) in = std::make_unique<WAItr_8>(&image, nullptr, &area, &source), out = std::make_unique<WindowItr_8>(&source);
        else in = std::make_unique<WAItr_24>(&image, nullptr, &area, &source), out = std::make_unique<WindowItr_24>(&source);
        ASSERT_TRUE(in->startScanLine_VBuff(source.height + 1));
        ASSERT_TRUE(out->startScanLine());
        EXPECT_TRUE(make(*in, *out));
        out->stopScanLine();
        in->stopScanLine_VBuff();
    }
    bool Covered(int x, int y) { return (mask.GetPixel(x, y) & 0xFF) == 0; }
    std::uint32_t At(int x, int y) { return floating.GetPixel(x, y) & (bits == 8 ? 0xFF : 0xFFFFFF); }

    int bits;
    TUnionBitmap image;
    TUnionBitmap* current = &image;
    TSvWorkArea area{current};
    MCWindow source;
    TUnionBitmap floating, mask;
};



TEST(Bend, DragSetsAxisSideAngleAndRadius) {
    // Centre (50, 50) of a 40 x 20 selection whose floating image is 40 on its longest side.
    struct Case {
        int px, py;
        bool fan;
        bool vertical, bent;
        int side;
        double angle, radius;
    } cases[] = {
        {50, 60, false, true, true, 1, kPi / 2, 40},            // a quarter of the way: half a circle's angle
        {50, 90, false, true, true, 1, kPi, 20},                 // past half the longest side: the largest bend
        {50, 40, true, true, true, -1, kPi, 40 / kPi},           // the fan doubles the angle, radius w / A
        {50, 95, true, true, true, 1, 2 * kPi, 20 / kPi},        // the full ring
        {30, 52, false, false, true, -1, kPi, 10},               // sideways: the height lies on the curve
        {60, 50, false, false, true, 1, kPi / 2, 20},
        {40, 40, false, false, false, -1, kPi / 2, 20},          // the diagonal: no bend
    };
    for (const Case& c : cases) {
        const TBendDrag d = BendDragStep(c.px, c.py, 50, 50, 40, 20, 40, c.fan);
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << (c.fan ? " fan" : " tube"));
        EXPECT_EQ(d.Vertical(), c.vertical);
        EXPECT_EQ(d.Bent(), c.bent);
        EXPECT_EQ(d.side, c.side);
        EXPECT_NEAR(double(d.angle), c.angle, 1e-12);
        EXPECT_NEAR(double(d.radius), c.radius, 1e-9);
    }
}

TEST(Bend, FanGeometry) {
    MCWindow s;
    s.SetRect(10, 10, 30, 14);  // 20 x 4
    // An arch (pointer below) of a half turn: radius 20 / pi, so Ri = r - 2 and Ro = r + 2.
    TBendDrag arch = BendDragStep(20, 17, 20, 12, 20, 4, 20, true);
    ASSERT_NEAR(double(arch.angle), kPi, 1e-12);
    TFanShape f = FanShape(s, 20, 12, arch);
    EXPECT_NEAR(f.outer, 20 / kPi + 2, 1e-9);
    EXPECT_EQ(f.fx, 20);
    EXPECT_EQ(f.fy, 18);  // trunc(10 + 8.366)
    EXPECT_EQ((std::array{f.left, f.top, f.right, f.bottom}), (std::array{11, 9, 29, 18}));
    // The bowl (pointer above) hangs from a centre above the bottom edge.
    TBendDrag bowl = BendDragStep(20, 7, 20, 12, 20, 4, 20, true);
    f = FanShape(s, 20, 12, bowl);
    EXPECT_EQ(f.fy, 5);  // trunc(14 - 8.366)
    EXPECT_EQ((std::array{f.left, f.top, f.right, f.bottom}), (std::array{11, 5, 29, 13}));
    // A narrow strip bent to a full ring: the radius falls below half the
    // thickness, the angle is lowered to 2w/h and the inner radius is 0.
    MCWindow narrow;
    narrow.SetRect(10, 10, 14, 30);  // 4 x 20
    TBendDrag ring = BendDragStep(12, 60, 12, 20, 4, 20, 20, true);
    ASSERT_NEAR(double(ring.angle), 2 * kPi, 1e-12);
    f = FanShape(narrow, 12, 20, ring);
    EXPECT_NEAR(double(f.angle), 0.4, 1e-12);
    EXPECT_EQ(f.inner, 0);
    EXPECT_EQ(f.outer, 20);
    // A band wider than a half turn spans the outer circle's whole width.
    TBendDrag wide = BendDragStep(20, 18, 20, 12, 20, 4, 16, true);  // 3/2 pi
    f = FanShape(s, 20, 12, wide);
    const double ro = 20 / (1.5 * kPi) + 2;
    EXPECT_EQ(f.left, int(20 - ro));
    EXPECT_EQ(f.right, int(20 + ro + 1));
    EXPECT_EQ(f.bottom, int(f.fy + std::sin(kPi / 4) * ro));
}

TEST(Bend, FanImageAtHandWorkedPoints) {
    // Selection (10, 10)-(30, 14); each of its pixels holds 2 + its column + 20 x its row.
    TBendDesign d(8, 40, 30, 10, 10, 30, 14, [](int x, int y) -> std::uint32_t {
        return x >= 10 && x < 30 && y >= 10 && y < 14 ? 2 + (x - 10) + 20 * (y - 10) : 1;
    });
    const TBendDrag arch = BendDragStep(20, 17, 20, 12, 20, 4, 20, true);
    const TFanShape f = FanShape(d.source, 20, 12, arch);
    d.Bend(f.right - f.left, f.bottom - f.top,
           [&](WAItr& in, WindowItr& out) { return MakeFanImage(in, out, f, fdOff); });
    auto source = [](int u, int v) { return std::uint32_t(2 + u + 20 * v); };
    // Output (i, j) is design (11 + i, 9 + j); the fan centre is (20, 18), Ro = 8.366.
    struct Point {
        int i, j;
        int u, v;  // -1: uncovered
    } points[] = {
        {9, 1, 10, 0},   // on the axis, 8 from the centre: depth 0.37, the middle column's top row
        {9, 4, 10, 3},   // 5 from the centre: depth 3.37, the bottom row
        {9, 5, -1, -1},  // 4 from the centre: inside the inner arc
        {9, 0, -1, -1},  // 9 from the centre: beyond the outer arc
        {5, 3, 6, 1},    // (16, 12): 7.21 away at 0.588 rad left of the axis
        {13, 3, 14, 1},  // (24, 12): its mirror image right of the axis
        {0, 7, -1, -1},  // (11, 16): past the band's end
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.i << "," << p.j);
        EXPECT_EQ(d.Covered(p.i, p.j), p.u >= 0);
        if (p.u >= 0) {
            EXPECT_EQ(d.At(p.i, p.j), source(p.u, p.v));
        }
    }
}

TEST(Bend, TubeWorkedExample) {
    // L = 0, T = 10, W = 100, H = 20, bent up by a right angle: s = 25, p = -15,
    // m = 50, c = 110, r = sqrt(12500), a = -1.8034, 31 rows.
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        // A source row's pixels hold 2 + the row (8 bits), or green 8 x the row.
        auto value = bits == 8 ? +[](int, int y) -> std::uint32_t { return std::uint32_t(2 + y); }
                               : +[](int, int y) -> std::uint32_t { return std::uint32_t(8 * y) << 8; };
        TBendDesign d(bits, 100, 40, 0, 10, 100, 30, value);
        TBendDrag up = BendDragStep(50, 10, 50, 20, 100, 20, 100, false);  // the pointer above the centre
        up.angle = kPi / 2;
        const TTubeShape t = TubeShape(d.source, up);
        ASSERT_TRUE(t.bent && t.vertical && t.upOrLeft);
        EXPECT_EQ(t.m, 50);
        EXPECT_EQ(t.c, 110);
        EXPECT_NEAR(t.r, std::sqrt(12500.0), 1e-9);
        EXPECT_EQ(t.width, 100);
        EXPECT_EQ(t.height, 31);
        d.Bend(t.width, t.height, [&](WAItr& in, WindowItr& out) { return MakeTubeImage(in, out, t, fdOff); });
        auto row = [&](int v) { return value(0, 10 + v); };
        if (bits == 8) {
            // Column 0: rows 0 to 10 uncovered, 11 and 12 take source row 0, 13 row 1, ..., 30 row 18.
            for (int y = 0; y <= 10; ++y) EXPECT_FALSE(d.Covered(0, y)) << y;
            EXPECT_EQ(d.At(0, 11), row(0));
            EXPECT_EQ(d.At(0, 12), row(0));
            EXPECT_EQ(d.At(0, 13), row(1));
            EXPECT_EQ(d.At(0, 30), row(18));
            // Column 50: output row y takes source row y, rows 20 to 30 uncovered.
            for (int y = 0; y < 20; ++y) EXPECT_EQ(d.At(50, y), row(y)) << y;
            for (int y = 20; y <= 30; ++y) EXPECT_FALSE(d.Covered(50, y)) << y;
        } else {
            // Column 0: row 11 uncovered, row 12 source row 0 blended with row 1 by 0.1966.
            EXPECT_FALSE(d.Covered(0, 11));
            ASSERT_TRUE(d.Covered(0, 12));
            EXPECT_EQ(d.At(0, 12), std::uint32_t(int(80 + 8 * 0.1966)) << 8);
        }
    }
}

TEST(Bend, TubeAngleIsKeptInsideAHalfTurnAndShortEdgesStayStraight) {
    MCWindow s;
    s.SetRect(0, 0, 40, 10);
    TBendDrag d = BendDragStep(20, 30, 20, 5, 40, 10, 40, false);  // down, a full half turn
    EXPECT_NEAR(double(TubeShape(s, d).angle), 19 * kPi / 20, 1e-12);
    d.angle = 0;
    const TTubeShape flat = TubeShape(s, d);
    EXPECT_NEAR(double(flat.angle), kPi / 20, 1e-12);
    // 40 / 50.8 is below a pixel: the edge at the bottom is not bent, the size stays.
    EXPECT_FALSE(flat.bent);
    EXPECT_EQ(flat.width, 40);
    EXPECT_EQ(flat.height, 10);
}

TEST(Bend, FrameOutlinesTheSourceWithoutABendAndSkipsAnUnreachableTube) {
    MCWindow s;
    s.SetRect(0, 0, 21, 10);  // an odd width
    TBendDrag none = BendDragStep(15, 15, 10, 10, 21, 10, 21, false);
    EXPECT_EQ(BendFrame(s, 10, 10, none, false).kind, TBendFrame::Outline);
    // Radius 10.2: above the half width 10 but below 10.5, so no circle through both ends.
    TBendDrag tube = BendDragStep(10, 20, 10, 5, 21, 10, 21, false);
    tube.radius = 10.2;
    EXPECT_EQ(BendFrame(s, 10, 5, tube, false).kind, TBendFrame::None);
    tube.radius = 30;
    const TBendFrame arc = BendFrame(s, 10, 5, tube, false);
    EXPECT_EQ(arc.kind, TBendFrame::Arc);
    EXPECT_FALSE(arc.concentric);
    EXPECT_EQ(arc.r2, 10);  // the copy of the arc lies the selection's height away
}

} // namespace bent_image_test
