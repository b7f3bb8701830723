// The kasuri stroke engine: the line table and its twigs against points
// worked out by hand from the parabola construction, the spline lengths and
// the outline's width profile, and the stroke written into 8- and 24-bit
// designs with protected colours, the mask, a layer mask and the crayon.
#include "tools/pens/core/Kasuri.h"

#include "tools/pens/core/PictureHash.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An engine with the given counts and branches (each branch its points in order).
std::unique_ptr<TKasuri> Stroke(int twigs, const std::vector<std::vector<QPoint>>& branches, int width = 8) {
    auto k = std::make_unique<TKasuri>();
    const int points = int(branches[0].size()), count = int(branches.size());
    k->SetPointCount(points);
    k->SetBranchCount(count);
    k->SetTwigCount(twigs);
    k->SetLineCount(count + (count - 1) * twigs);
    const QPoint profile[4] = {{0, 20}, {90, 8}, {162, 0}, {180, 20}};
    k->SetPenPoints(profile, 4, width);
    for (const auto& branch : branches)
        k->ControlPoints.insert(k->ControlPoints.end(), branch.begin(), branch.end());
    k->CalculatePoints();
    return k;
}

TEST(KasuriLines, BranchesKeepTheirRowsAndTwigsLieBetween) {
    // Three branches, two twigs: seven lines, branch 1 in row 3.
    auto k = Stroke(2, {{{0, 0}, {0, 40}, {0, 80}}, {{30, 0}, {30, 40}, {30, 80}}, {{60, 0}, {60, 40}, {60, 80}}});
    ASSERT_EQ(k->Lines.size(), 7u);
    EXPECT_EQ(k->Lines[3], (std::vector<QPoint>{{30, 0}, {30, 40}, {30, 80}}));
    EXPECT_EQ(k->Lines[6][2], QPoint(60, 80));
    EXPECT_TRUE(k->PointsReady);
    // The twigs of segment 1 (rows 4 and 5) start between branch 1 and 2.
    EXPECT_EQ(k->Lines[4][0], QPoint(40, 0));
    EXPECT_EQ(k->Lines[5][0], QPoint(50, 0));
}

TEST(KasuriLines, TwigsFollowTheParabolasThroughTheVertex) {
    // Branches from (0, 0) and (40, 0) downwards; at order 1 the branch points
    // are (0, 50) and (40, 50), the segment's start middle is (20, 0), so the
    // vertex lies a fifth of the way from (20, 50) to it: (20, 40).
    struct TCase {
        int twigs;
        std::vector<QPoint> order1;
    };
    const TCase cases[] = {
        {1, {{20, 40}}},                      // the middle twig passes through the vertex
        {3, {{10, 42}, {20, 40}, {29, 41}}},  // evenly in u, bulging toward the start
        {2, {{14, 41}, {26, 40}}},            // odd multiples of the step either side
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.twigs);
        auto k = Stroke(c.twigs, {{{0, 0}, {0, 50}, {0, 100}}, {{40, 0}, {40, 50}, {40, 100}}});
        for (int e = 0; e < c.twigs; ++e)
            EXPECT_EQ(k->Lines[std::size_t(e + 1)][1], c.order1[std::size_t(e)]) << "twig " << e;
    }
    // Slanted branches, four twigs: starts evenly on the start line, truncated;
    // order 1 on the two half-parabolas around the vertex (39, 61).
    auto k = Stroke(4, {{{10, 0}, {10, 60}}, {{60, 10}, {70, 90}}});
    const std::vector<QPoint> starts{{20, 2}, {30, 4}, {40, 6}, {50, 8}}, ends{{23, 58}, {34, 59}, {45, 64}, {56, 72}};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(k->Lines[std::size_t(e + 1)][0], starts[std::size_t(e)]);
        EXPECT_EQ(k->Lines[std::size_t(e + 1)][1], ends[std::size_t(e)]);
    }
}

TEST(KasuriLines, AMovedPointRecomputesTheTwigsBesideIt) {
    auto k = Stroke(1, {{{0, 0}, {0, 50}, {0, 100}}, {{40, 0}, {40, 50}, {40, 100}}});
    auto moved = Stroke(1, {{{0, 0}, {0, 50}, {0, 100}}, {{40, 0}, {60, 50}, {40, 100}}});
    k->ControlPoints[4] = QPoint(60, 50);
    k->ChangePoint(4);
    EXPECT_EQ(k->Lines, moved->Lines);
    EXPECT_EQ(k->Lines[2][1], QPoint(60, 50));
}

TEST(KasuriLines, CountsDistanceAndBounds) {
    TKasuri k;
    k.SetDistance(0);
    EXPECT_DOUBLE_EQ(k.Distance, 0.05);
    k.SetDistance(3);
    EXPECT_DOUBLE_EQ(k.Distance, 0.30000000000000004);
    // Two branches 25 pixels apart at every order: 7 twigs at most; incomplete points: 3000.
    auto two = Stroke(1, {{{0, 0}, {0, 30}, {5, 60}}, {{25, 0}, {25, 30}, {30, 60}}}, 4);
    EXPECT_EQ(two->CalMaxTwigs(), 7);
    two->ControlPoints.pop_back();
    EXPECT_EQ(two->CalMaxTwigs(), 3000);
    two->ControlPoints.push_back({30, 60});
    two->CalculateBounds();
    EXPECT_EQ(two->BoundLeft, -4);
    EXPECT_EQ(two->BoundTop, -4);
    EXPECT_EQ(two->BoundRight, 34);
    EXPECT_EQ(two->BoundBottom, 64);
    // Colour packed blue first.
    k.SetColor(0x112233, 9);
    EXPECT_EQ(k.PenColor, (std::array<std::uint8_t, 4>{0x33, 0x22, 0x11, 255}));
}

TEST(KasuriOutline, SegmentLengthsStopShortOfTheirEnd) {
    const TKasuriFour straight = TKasuri::GetFourPoints({{0, 0}, {100, 0}}, 2, 0);
    EXPECT_EQ(straight, (TKasuriFour{QPoint(0, 0), QPoint(0, 0), QPoint(100, 0), QPoint(100, 0)}));
    EXPECT_DOUBLE_EQ(TKasuri::CalculateSegmentLangth(straight, 1), 99);
    // The curve passes through its points.
    const std::vector<QPoint> bent{{0, 0}, {50, 40}, {100, 0}};
    EXPECT_EQ(TKasuri::CalculatePointsOnSpline(TKasuri::GetFourPoints(bent, 3, 0), 1), QPoint(50, 40));
    EXPECT_EQ(TKasuri::CalculatePointsOnSpline(TKasuri::GetFourPoints(bent, 3, 1), 0), QPoint(50, 40));
}

// The length along the outline up to a place: every whole segment before
// it, then its own segment as far as t.
TEST(KasuriOutline, PositionLengthAddsTheWholeSegmentsBefore) {
    TKasuri k;
    const std::vector<QPoint> bent{{0, 0}, {50, 40}, {100, 0}, {150, 30}};
    k.SetPointCount(int(bent.size()));
    const double first = TKasuri::CalculateSegmentLangth(TKasuri::GetFourPoints(bent, 4, 0), 1);
    const double second = TKasuri::CalculateSegmentLangth(TKasuri::GetFourPoints(bent, 4, 1), 1);
    struct Case { int segment; double t; double length; };
    const Case cases[] = {
        {0, 0, TKasuri::CalculateSegmentLangth(TKasuri::GetFourPoints(bent, 4, 0), 0)},
        {0, 0.5, TKasuri::CalculateSegmentLangth(TKasuri::GetFourPoints(bent, 4, 0), 0.5)},
        {1, 1, first + second},
        {2, 0.25, first + second + TKasuri::CalculateSegmentLangth(TKasuri::GetFourPoints(bent, 4, 2), 0.25)},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(k.nowPositionLength(bent, c.segment, c.t), c.length) << c.segment;
    EXPECT_LT(k.nowPositionLength(bent, 1, 0.5), k.nowPositionLength(bent, 1, 1));
}

TEST(KasuriOutline, WidthFollowsTheProfileAndTheOutlineTapers) {
    TKasuri k;
    k.SetPointCount(4);
    const QPoint profile[4] = {{0, 20}, {90, 8}, {162, 0}, {180, 20}};
    k.SetPenPoints(profile, 4, 10);
    // Nothing at the start, the full width where the profile is highest (nine
    // tenths along), nothing at the end.
    EXPECT_DOUBLE_EQ(k.CalNowPosPenWidth(200, 0), 0);
    EXPECT_DOUBLE_EQ(k.CalNowPosPenWidth(200, 180), 10);
    EXPECT_DOUBLE_EQ(k.CalNowPosPenWidth(200, 200), 0);
    EXPECT_DOUBLE_EQ(k.CalNowPosPenWidth(200, 100), 6);  // half way: point 1's height, 24 of 40
    // The display scale widens the pen.
    k.ZoomIn = 2;
    EXPECT_DOUBLE_EQ(k.CalNowPosPenWidth(200, 180), 20);
    k.ZoomIn = 1;

    const std::vector<QPoint> line{{0, 0}, {100, 0}, {200, 0}, {300, 0}};
    std::vector<QPointF> a, b;
    k.GetPathOutLine(line, a, b, 3 * 20);
    ASSERT_EQ(a.size(), 32u);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(a.front(), QPointF(0, 0));
    EXPECT_EQ(b.back(), QPointF(0, 0));
    // The sides lie either side of the line, widest near the first point (the
    // profile is measured from the line's end), meeting at the end.
    double widest = 0, widestX = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double gap = std::abs(a[i].y() - b[b.size() - 1 - i].y());
        if (gap > widest)
            widest = gap, widestX = a[i].x();
    }
    EXPECT_NEAR(widest, 10, 1.0);
    EXPECT_LT(widestX, 80);
    EXPECT_NEAR(a.back().x(), 300, 12);
    EXPECT_LT(std::abs(a.back().y() - b.front().y()), 1.5);
}

// A design with one straight three-branch stroke across it.
struct TKasuriDesign {
    TUnionBitmap image;
    TPalette palette;
    std::unique_ptr<TKasuri> stroke;
    TKasuriDesign(int bits, int w = 120, int h = 60) {
        image.Create(w, h, bits, nullptr);
        image.BeginScanLine();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.FillSpan(y, x, 1, bits == 8 ? std::uint32_t(1 + (x / 10) % 4) : std::uint32_t(0x404040 + x));
        image.EndScanLine();
        palette.SetUseColor(10);
        stroke = Stroke(2, {{{110, 20}, {70, 20}, {30, 20}, {10, 20}},
                            {{110, 30}, {70, 30}, {30, 30}, {10, 30}},
                            {{110, 40}, {70, 40}, {30, 40}, {10, 40}}},
                        16);
        stroke->SetColor(0xFF0000, 7);  // red (packed blue first)
    }
    int Count(std::uint32_t value) {
        int n = 0;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                n += image.GetPixel(x, y) == value;
        return n;
    }
};

TEST(KasuriApply, TheNormalPenFillsTheBundleOnBothDepths) {
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TKasuriDesign d(bits);
        d.stroke->Apply(d.image, {}, false);
        const std::uint32_t painted = d.image.GetPixel(40, 30);
        // The pen colour: entry 7, or red (GetPixel gives red lowest).
        EXPECT_EQ(painted, bits == 8 ? 7u : 0x0000FFu);
        // The bundle between the outer branches is covered; far above and below it is not.
        const int covered = d.Count(painted);
        EXPECT_GT(covered, 60 * 15);
        EXPECT_NE(d.image.GetPixel(40, 2), painted);
        EXPECT_NE(d.image.GetPixel(40, 58), painted);
    }
}

TEST(KasuriApply, ProtectedColoursMaskAndLayerMaskKeepTheirPixels) {
    // 8 bits: entry 2 protected, tested on a reference bitmap that holds 2 in
    // columns 60-69 only (the layer holds 2 in columns 50-59, 3 in 60-69).
    TKasuriDesign d(8);
    d.palette.GetColorData(2).SetProtect(true);
    TUnionBitmap reference;
    reference.Create(d.image.Width, d.image.Height, 8, nullptr);
    reference.BeginScanLine();
    for (int y = 0; y < reference.Height; ++y) {
        reference.FillSpan(y, 0, reference.Width, 1);
        reference.FillSpan(y, 60, 10, 2);
    }
    reference.EndScanLine();
    TKasuriGuard guard;
    guard.Colours = &reference;
    guard.Palette = &d.palette;
    guard.Protect = true;
    d.stroke->Apply(d.image, guard, false);
    EXPECT_EQ(d.image.GetPixel(65, 30), 3u);  // protected in the reference
    EXPECT_EQ(d.image.GetPixel(55, 30), 7u);  // entry 2 on the layer only: painted
    EXPECT_EQ(d.image.GetPixel(35, 30), 7u);

    // 24 bits with mask mode: a set mask bit keeps the pixel; the layer mask takes 0.
    TKasuriDesign full(24);
    TUnionBitmap mask, layer;
    mask.Create(full.image.Width, full.image.Height, 1, nullptr);
    layer.Create(full.image.Width, full.image.Height, 1, nullptr);
    mask.BeginScanLine();
    layer.BeginScanLine();
    for (int y = 0; y < mask.Height; ++y) {
        mask.FillSpan(y, 0, mask.Width, 0);
        mask.FillSpan(y, 40, 20, 1);
        layer.FillSpan(y, 0, layer.Width, 1);
    }
    mask.EndScanLine();
    layer.EndScanLine();
    TKasuriGuard masked;
    masked.Mask = &mask;
    masked.MaskMode = true;
    const std::uint32_t before = full.image.GetPixel(45, 30);
    full.stroke->Apply(full.image, masked, false);
    full.stroke->Apply(layer, masked, true);
    EXPECT_EQ(full.image.GetPixel(45, 30), before);
    EXPECT_NE(full.image.GetPixel(35, 30), 0x404040u + 35);
    EXPECT_EQ(layer.GetPixel(35, 30), 0u);
    EXPECT_NE(layer.GetPixel(45, 30), 0u);
    EXPECT_NE(layer.GetPixel(35, 2), 0u);
}

// The outline measures each segment's chords once and the fill keeps its
// crossings in order from row to row; these shapes and pictures were made
// when every sample walked its curve again and every row was sorted anew.
TEST(KasuriApply, KnownStrokesGiveTheKnownShapesAndPictures) {
    struct TCase {
        int branches, points, twigs, width, stepX, stepY, wave;
        std::uint64_t shape, zoomed, indexed, full;
    };
    const TCase cases[] = {
        {20, 6, 1, 40, 80, 6, 4, 0xd4a3484ee4f1ae95ull, 0xa0ab4be702f42bc3ull, 0x5b62e87accc3f72bull, 0x41ed9cbab7b4e502ull},
        {3, 4, 2, 25, 57, 45, 4, 0x3053c8bbc7c50644ull, 0xa7e5456cfa33d3f4ull, 0xc42306187e324acbull, 0x6e565be6fbc187ccull},
        {1, 6, 0, 40, 57, 6, 70, 0x568e77102116cc66ull, 0xf6bd7db9875b51b8ull, 0xc5907c8d0d87e62bull, 0xf2af4e97712504f6ull},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.branches);
        std::vector<std::vector<QPoint>> branches(std::size_t(c.branches));
        for (int b = 0; b < c.branches; ++b)
            for (int i = 0; i < c.points; ++i)
                branches[std::size_t(b)].push_back(QPoint(30 + i * c.stepX + b * 3, 40 + b * c.stepY + (i % 2) * c.wave));
        const std::unique_ptr<TKasuri> k = Stroke(c.twigs, branches, c.width);
        k->SetColor(0x2040C0, 7);
        EXPECT_EQ(PictureHash(k->NormalPenShape(1, 1, 0, 0, 0, 0).ToRegionData()), c.shape);
        EXPECT_EQ(PictureHash(k->NormalPenShape(3, 2, 10, 5, 2, 1).ToRegionData()), c.zoomed);
        for (int bits : {8, 24}) {
            TUnionBitmap image;
            ASSERT_TRUE(image.Create(520, 260, bits, nullptr));
            k->Apply(image, {}, false);
            std::uint64_t h = 1469598103934665603ull;
            ASSERT_TRUE(image.BeginScanLine());
            for (int y = 0; y < image.Height; ++y)
                h = PictureHash(image.GetScanLine(y), std::size_t(520 * bits / 8), h);
            image.EndScanLine();
            EXPECT_EQ(h, bits == 8 ? c.indexed : c.full);
        }
    }
}

TEST(KasuriApply, AStrokeReachingPastTheDesignWritesOnlyInside) {
    TKasuriDesign d(8, 60, 60);  // the stroke runs to x = 110
    d.stroke->Apply(d.image, {}, false);
    EXPECT_EQ(d.image.GetPixel(59, 30), 7u);
    EXPECT_EQ(d.image.GetPixel(30, 30), 7u);
}

TEST(KasuriApply, TheCrayonShowsItsDabsInsideTheShapeOnly) {
    TKasuriDesign normal(8), crayon(8);
    normal.stroke->Apply(normal.image, {}, false);
    crayon.stroke->SetNormalPen(false);
    TStrokeRandom random(5);
    crayon.stroke->MakeCrayonTexture({0, 1}, random);
    crayon.stroke->Apply(crayon.image, {}, false);
    int dabs = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (crayon.image.GetPixel(x, y) == 7u) {
                ++dabs;
                ASSERT_EQ(normal.image.GetPixel(x, y), 7u) << x << "," << y;
            }
    EXPECT_GT(dabs, 50);
    EXPECT_LT(dabs, normal.Count(7));
    // A higher crayon level keeps the dabs nearer the branches' start.
    const auto dabsFar = [](int level) {
        TKasuriDesign c(8);
        c.stroke->SetNormalPen(false);
        TStrokeRandom r(5);
        c.stroke->MakeCrayonTexture({level, 1}, r);
        c.stroke->Apply(c.image, {}, false);
        int far = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                far += c.image.GetPixel(x, y) == 7u;
        return far;
    };
    EXPECT_LT(dabsFar(100), dabsFar(0));
}

TEST(KasuriCrayon, DabReachShrinksWithTheLevel) {
    // For 300 x 200 the reach is 400 at level 0 and 100 at level 100: no dab
    // lies 100 or more from the centre at level 100.
    TStrokeRandom random(3);
    const std::vector<std::uint8_t> dabs = TKasuri::CrayonDabs(300, 200, 0, 100, {100, 1}, random);
    ASSERT_EQ(dabs.size(), 300u * 200u);
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (dabs[std::size_t(y * 300 + x)]) {
                ASSERT_LT(std::hypot(x, y - 100), 102.0);
                ++inside;
            }
    EXPECT_GT(inside, 100);
}

TEST(KasuriDraw, PreviewAndEditLineLandOnTheViewAtItsScale) {
    TKasuriDesign d(24);
    std::vector<std::uint8_t> pixels(240 * 3 * 120);
    platform::TPixelBufferView view;
    view.bits = pixels.data(), view.width = 240, view.height = 120, view.bitsPerPixel = 24, view.stride = 240 * 3;
    platform::TDeviceContext dc(view);
    dc.FillRect(QRect(0, 0, 240, 120), 0xFFFFFF);
    d.stroke->DrawKasuri(dc, 2, 1, 0, 0, 0, 0);
    EXPECT_EQ(dc.GetPixel(80, 60), 0x0000FFu);   // image (40, 30) at zoom 2, red
    EXPECT_EQ(dc.GetPixel(80, 4), 0xFFFFFFu);
    d.stroke->DrawEditLine(dc, 2, 1, 0, 0, 0, 0);
    EXPECT_EQ(dc.GetPixel(220 - 3, 40), 0xFF0000u);  // the marker of (110, 20), blue
}

} // namespace
