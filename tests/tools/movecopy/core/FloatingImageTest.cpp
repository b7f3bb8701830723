// The floating image of the selection (plain, mirrored, turned by 180
// degrees), its preview at a place and its placement into the design, at 8
// and 24 bits, with the selection's shape, protected colours and the display
// mask.
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/movecopy/core/RotatedImage.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/pens/core/LineItr.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <random>
#include <vector>

using platform::TRegion;

namespace {

// The value of design pixel (x, y): index 2 + 10 * y + x, or the colour
// with blue x, green y, red 9 (as COLORREF 0x09yyxx... red low).
std::uint32_t PatternValue(int bits, int x, int y) {
    if (bits == 8) return std::uint32_t(2 + 10 * y + x);
    return std::uint32_t(9) | (std::uint32_t(y) << 8) | (std::uint32_t(x) << 16);
}

std::uint32_t Pixel(TUnionBitmap& b, int x, int y) {
    return b.BitsPerPixel == 8 ? (b.GetPixel(x, y) & 0xFF) : (b.GetPixel(x, y) & 0xFFFFFF);
}

bool Covered(TUnionBitmap& mask, int x, int y) { return (mask.GetPixel(x, y) & 0xFF) == 0; }

void Put(TUnionBitmap& b, int x, int y, std::uint32_t v) {
    b.BeginScanLine();
    std::uint8_t* row = b.GetScanLine(y);
    if (b.BitsPerPixel == 8) row[x] = std::uint8_t(v);
    else row[3 * x] = std::uint8_t(v >> 16), row[3 * x + 1] = std::uint8_t(v >> 8), row[3 * x + 2] = std::uint8_t(v);
    b.SetScanLine(y);
    b.EndScanLine();
}

// A design of 10 x 8 holding the pattern, with what line iterators need.
struct TFloatDesign : TLineItrOwner {
    explicit TFloatDesign(int bits) : bits(bits) {
        EXPECT_TRUE(image.Create(10, 8, bits, nullptr));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) Put(image, x, y, PatternValue(bits, x, y));
        current = &image;
        area.BitDepth = bits;
    }
    TUnionBitmap* CurrentBitmap() override { return &image; }
    TUnionBitmap* CurrentLayerMask() override { return nullptr; }
    TUnionBitmap* WorkAreaMask() override { return displayMask.get(); }
    const TPalette* ProtectPalette() override { return &palette; }

    int bits;
    TPalette palette;
    TUnionBitmap image;
    std::unique_ptr<TUnionBitmap> displayMask;
    TUnionBitmap* current = nullptr;
    TSvWorkArea area{current};
};

// Started iterators over the design's selection and a window whose floating
// bitmaps (`image`, `mask`, w x h, fresh: uncovered) the caller keeps.
struct TWalk {
    TWalk(TFloatDesign& d, MCWindow& window, TUnionBitmap& image, TUnionBitmap& mask, int w, int h) {
        const bool eight = d.bits == 8;
        EXPECT_TRUE(image.Create(w, h, eight ? 8 : 24, nullptr));
        EXPECT_TRUE(mask.Create(w, h, eight ? 8 : 1, nullptr));
        image.SetBackColor(eight ? 0x1000000 : 0);
        mask.SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
        window.image = &image, window.mask = &mask;
        if (eight) {
            source = std::make_unique<WAItr_8>(&d.image, nullptr, &d.area, &window);
            target = std::make_unique<WindowItr_8>(&window);
        } else {
            source = std::make_unique<WAItr_24>(&d.image, nullptr, &d.area, &window);
            target = std::make_unique<WindowItr_24>(&window);
        }
        source->setBGColor(PatternValue(d.bits, 0, 0));  // one pixel of the pattern counts as background
        EXPECT_TRUE(target->startScanLine());
        EXPECT_TRUE(source->startScanLine());
    }
    ~TWalk() {
        source->stopScanLine();
        target->stopScanLine();
    }
    std::unique_ptr<WAItr> source;
    std::unique_ptr<WindowItr> target;
};

// The floating bitmaps of a window over the selection's bounds.
struct TFloating {
    TFloating(TFloatDesign& d, int type, int mode) {
        const platform::TRegionRect b = d.area.Bounds;
        window.SetRect(b.left, b.top, b.right, b.bottom);
        TWalk walk(d, window, image, mask, window.width, window.height);
        EXPECT_TRUE(MakeMirroredImage(*walk.source, *walk.target, type, mode));
    }
    MCWindow window;
    TUnionBitmap image, mask;
};

// An L-shaped selection in (1, 1)-(5, 4): rows 1 and 2 whole, row 3 its first column only.
TRegion SelectL(TFloatDesign& d) {
    TRegion r = TRegion::FromRect(1, 1, 5, 3);
    r = r.United(TRegion::FromRect(1, 3, 2, 4));
    d.area.SetRegion(r);
    return r;
}

} // namespace

// The selection the floating image was lifted with, turned as the image is,
// is the image's coverage with every selected pixel covered (the display Off).
TEST(FloatingImage, MirroredMakersMapEverySelectedPixel) {
    for (int bits : {8, 24})
        for (int type : {mctNormal, mctTBMirror, mctLRMirror, mctRotate180}) {
            SCOPED_TRACE(::testing::Message() << bits << " bits, type " << type);
            TFloatDesign d(bits);
            const TRegion selection = SelectL(d);
            TFloating f(d, type, fdOff);
            const TRegion lifted = LiftedShape(selection, 1, 1, 4, 3, type);
            ASSERT_EQ(f.window.width, 4);
            ASSERT_EQ(f.window.height, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    const bool flipY = type == mctTBMirror || type == mctRotate180;
                    const bool flipX = type == mctLRMirror || type == mctRotate180;
                    const int sx = 1 + (flipX ? 3 - x : x), sy = 1 + (flipY ? 2 - y : y);
                    const bool selected = d.area.Contains(sx, sy);
                    EXPECT_EQ(Covered(f.mask, x, y), selected) << x << "," << y;
                    EXPECT_EQ(lifted.Contains(x, y), selected) << "lifted shape at " << x << "," << y;
                    if (selected) {
                        EXPECT_EQ(Pixel(f.image, x, y), PatternValue(bits, sx, sy)) << x << "," << y;
                    }
                }
            EXPECT_TRUE(lifted.Subtracted(TRegion::FromRect(0, 0, 4, 3)).IsEmpty()) << "the lifted shape spills over";
        }
}

TEST(FloatingImage, BackgroundPixelsStayUncoveredUnlessTheDisplayIsOff) {
    for (int bits : {8, 24}) {
        TFloatDesign d(bits);
        // Pixel (2, 1) takes the background colour (index 1, or the source's background colour).
        Put(d.image, 2, 1, bits == 8 ? 1 : PatternValue(bits, 0, 0));
        d.area.SetRectangle({1, 1, 4, 3});
        TFloating off(d, mctNormal, fdOff);
        EXPECT_TRUE(Covered(off.mask, 1, 0)) << bits;
        TFloating normal(d, mctNormal, fdNormal);
        EXPECT_FALSE(Covered(normal.mask, 1, 0)) << bits;
        // It keeps its colour; its neighbours are covered.
        EXPECT_EQ(Pixel(normal.image, 1, 0), Pixel(d.image, 2, 1)) << bits;
        EXPECT_TRUE(Covered(normal.mask, 0, 0)) << bits;
    }
}

TEST(FloatingImage, PlacementWritesCoveredPixelsOnlyInsideTheDesign) {
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TFloatDesign d(bits);
        SelectL(d);
        TFloating f(d, mctNormal, fdOff);
        auto itr = MakeLineItr(&d, false);
        // Hanging over the right edge: columns 8 and 9 of the design take
        // floating columns 0 and 1; columns 2 and 3 fall outside.
        TFloatingSpan span{8, 4, 4, 3, 0, 0, 10, 8};
        EXPECT_EQ(PlaceFloatingImage(*itr, f.image, f.mask, span, {}, false), TPlaceResult::Done);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const int fx = x - 8, fy = y - 4;
                const bool written = fx >= 0 && fy >= 0 && fy < 3 && d.area.Contains(1 + fx, 1 + fy);
                const std::uint32_t want = written ? PatternValue(bits, 1 + fx, 1 + fy) : PatternValue(bits, x, y);
                EXPECT_EQ(Pixel(d.image, x, y), want) << x << "," << y;
            }
    }
}

TEST(FloatingImage, ProtectedColoursAndTheDisplayMaskAreHiddenAndLeftAlone) {
    TFloatDesign d(8);
    d.area.SetRectangle({0, 0, 3, 2});
    TFloating f(d, mctNormal, fdOff);
    // Target (5, 5)-(8, 7): design pixel (6, 5) has a protected colour, (7, 6) is masked.
    d.palette.GetColorData(int(PatternValue(8, 6, 5))).SetProtect(true);
    d.displayMask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(d.displayMask->Create(10, 8, 8, nullptr));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) Put(*d.displayMask, x, y, 0);
    Put(*d.displayMask, 7, 6, 15);
    TUnionBitmap shown, shownMask;
    ASSERT_TRUE(shown.Create(3, 2, 8, nullptr));
    ASSERT_TRUE(shownMask.Create(3, 2, 8, nullptr));
    const TFloatingSpan span{5, 5, 3, 2, 0, 0, 10, 8};
    auto preview = MakeLineItr(&d, true);
    ASSERT_TRUE(MakeShownImage(*preview, f.image, f.mask, shown, shownMask, span, false, true, 0));
    EXPECT_FALSE(Covered(shownMask, 1, 0));  // over the protected colour
    EXPECT_FALSE(Covered(shownMask, 2, 1));  // over the masked pixel
    EXPECT_TRUE(Covered(shownMask, 0, 0));
    EXPECT_EQ(Pixel(shown, 0, 0), PatternValue(8, 0, 0));
    auto place = MakeLineItr(&d, true);
    ASSERT_EQ(PlaceFloatingImage(*place, shown, shownMask, span, {}, true), TPlaceResult::Done);
    EXPECT_EQ(Pixel(d.image, 6, 5), PatternValue(8, 6, 5));
    EXPECT_EQ(Pixel(d.image, 7, 6), PatternValue(8, 7, 6));
    EXPECT_EQ(Pixel(d.image, 5, 5), PatternValue(8, 0, 0));
    EXPECT_EQ(Pixel(d.image, 6, 6), PatternValue(8, 1, 1));
}

TEST(FloatingImage, GauzeShowsEveryOtherPixelOverTheDesign) {
    TFloatDesign d(24);
    d.area.SetRectangle({0, 0, 2, 1});
    TFloating f(d, mctNormal, fdOff);
    // Design pixel (4, 5) is made the background colour.
    const std::uint32_t background = 0xFFFFFF;
    Put(d.image, 4, 5, background);
    TUnionBitmap shown, shownMask;
    ASSERT_TRUE(shown.Create(2, 1, 24, nullptr));
    ASSERT_TRUE(shownMask.Create(2, 1, 1, nullptr));
    auto itr = MakeLineItr(&d, false);
    ASSERT_TRUE(MakeShownImage(*itr, f.image, f.mask, shown, shownMask, {4, 4, 2, 1, 0, 0, 10, 8}, true, false,
                               background));
    EXPECT_FALSE(Covered(shownMask, 0, 0));  // (0 + 0) even, over the design
    EXPECT_TRUE(Covered(shownMask, 1, 0));   // odd
    ASSERT_TRUE(MakeShownImage(*itr, f.image, f.mask, shown, shownMask, {4, 5, 2, 1, 0, 0, 10, 8}, true, false,
                               background));
    EXPECT_TRUE(Covered(shownMask, 0, 0));  // over the background
}

// The shown image against the rule worked out pixel by pixel, on random
// designs, coverage, protected colours and display masks, for spans that
// hang over the design's edges and start inside a mask byte: a pixel shows
// where the design keeps nothing locked under it, the built image covers it
// and gauze does not hide it; everything outside the span keeps its state.
TEST(FloatingImage, ShownImageFollowsTheRuleOnRandomDesigns) {
    std::mt19937 random(36);
    const auto pick = [&random](int n) { return int(random() % std::uint32_t(n)); };
    struct Case { int bits; bool gauze, protect, maskMode; };
    for (const Case c : {Case{8, false, true, false}, Case{8, false, true, true}, Case{8, true, true, true},
                         Case{8, true, false, false}, Case{24, false, false, true}, Case{24, true, false, true},
                         Case{24, true, false, false}}) {
        for (const TFloatingSpan span : {TFloatingSpan{-2, -1, 13, 5, 1, 0, 10, 8}, TFloatingSpan{3, 4, 9, 6, 3, 0, 10, 8},
                                         TFloatingSpan{0, 0, 10, 8, 0, 0, 10, 8}}) {
            SCOPED_TRACE(testing::Message() << c.bits << " gauze " << c.gauze << " protect " << c.protect << " mask "
                                            << c.maskMode << " at " << span.left << "," << span.top);
            TFloatDesign d(c.bits);
            const std::uint32_t background = 0xFFFFFF;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x)
                    if (pick(4) == 0) Put(d.image, x, y, c.bits == 8 ? std::uint32_t(pick(2)) : background);
            for (int i = 0; i < 256; ++i) d.palette.GetColorData(i).SetProtect(pick(3) == 0);
            d.displayMask = std::make_unique<TUnionBitmap>();
            ASSERT_TRUE(d.displayMask->Create(10, 8, c.bits == 8 ? 8 : 1, nullptr));
            d.displayMask->BeginScanLine();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x) d.displayMask->FillSpan(y, x, 1, pick(4) == 0 ? 1 : 0);
            d.displayMask->EndScanLine();
            const int fw = span.sourceX + span.width + 2, fh = span.sourceY + span.height;
            TUnionBitmap image, mask, shown, shownMask;
            for (TUnionBitmap* b : {&image, &shown}) ASSERT_TRUE(b->Create(fw, fh, c.bits, nullptr));
            for (TUnionBitmap* b : {&mask, &shownMask}) ASSERT_TRUE(b->Create(fw, fh, c.bits == 8 ? 8 : 1, nullptr));
            for (TUnionBitmap* b : {&image, &mask, &shown, &shownMask}) {
                b->BeginScanLine();
                for (int y = 0; y < fh; ++y)
                    for (int x = 0; x < fw; ++x) {
                        const std::uint32_t v = b->BitsPerPixel == 1 ? std::uint32_t(pick(2))
                                                                     : std::uint32_t(random()) & 0xFFFFFF;
                        b->FillSpan(y, x, 1, b == &mask && b->BitsPerPixel == 8 ? (pick(3) == 0 ? 255 : 0) : v);
                    }
                b->EndScanLine();
            }
            std::vector<std::uint32_t> before, beforeMask;
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) {
                    before.push_back(Pixel(shown, x, y));
                    beforeMask.push_back(Covered(shownMask, x, y));
                }
            auto itr = MakeLineItr(&d, c.maskMode);
            ASSERT_TRUE(MakeShownImage(*itr, image, mask, shown, shownMask, span, c.gauze, c.protect, background));
            for (int sy = 0; sy < fh; ++sy)
                for (int sx = 0; sx < fw; ++sx) {
                    const int x = sx - span.sourceX, y = sy - span.sourceY;
                    const int tx = span.left + x, ty = span.top + y;
                    const std::size_t at = std::size_t(sy) * std::size_t(fw) + std::size_t(sx);
                    if (x < 0 || x >= span.width || y < 0 || y >= span.height || tx < 0 || tx >= 10 || ty < 0 ||
                        ty >= 8) {
                        EXPECT_EQ(Pixel(shown, sx, sy), before[at]) << sx << "," << sy;
                        EXPECT_EQ(Covered(shownMask, sx, sy), bool(beforeMask[at])) << sx << "," << sy;
                        continue;
                    }
                    const std::uint32_t under = Pixel(d.image, tx, ty);
                    const bool locked = (c.protect && c.bits == 8 && d.palette.GetColorData(int(under)).GetProtect()) ||
                                        (c.maskMode && (d.displayMask->GetPixel(tx, ty) & 0xFF) != 0);
                    const bool onBackground = c.bits == 8 ? under <= 1 : under == background;
                    const bool gauzed = c.gauze && !onBackground && ((x + y) & 1) == 0;
                    const bool show = !locked && Covered(mask, sx, sy) && !gauzed;
                    EXPECT_EQ(Covered(shownMask, sx, sy), show) << sx << "," << sy;
                    if (show) EXPECT_EQ(Pixel(shown, sx, sy), Pixel(image, sx, sy)) << sx << "," << sy;
                    else EXPECT_EQ(Pixel(shown, sx, sy), before[at]) << sx << "," << sy;
                }
        }
    }
}

TEST(FloatingImage, OverlapMixesOverColoursAndStopsOnAFullPalette) {
    TFloatDesign d(8);
    d.area.SetRectangle({0, 0, 2, 1});
    TFloating f(d, mctNormal, fdOff);
    Put(d.image, 5, 5, 1);  // background under the first pixel
    TPlaceRule rule;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mixed;
    rule.blend = [&](std::uint32_t under, std::uint32_t floating) {
        mixed.emplace_back(under, floating);
        return std::uint32_t(200);
    };
    auto itr = MakeLineItr(&d, false);
    ASSERT_EQ(PlaceFloatingImage(*itr, f.image, f.mask, {5, 5, 2, 1, 0, 0, 10, 8}, rule, false), TPlaceResult::Done);
    EXPECT_EQ(Pixel(d.image, 5, 5), PatternValue(8, 0, 0));  // copied over the background
    EXPECT_EQ(Pixel(d.image, 6, 5), 200u);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0], std::make_pair(PatternValue(8, 6, 5), PatternValue(8, 1, 0)));
    rule.blend = [](std::uint32_t, std::uint32_t) { return std::uint32_t(255); };
    auto again = MakeLineItr(&d, false);
    EXPECT_EQ(PlaceFloatingImage(*again, f.image, f.mask, {5, 6, 2, 1, 0, 0, 10, 8}, rule, false),
              TPlaceResult::PaletteFull);
}

TEST(FloatingImage, CornerHangsByTheAnchorAndStaysOnTheDesign) {
    struct Case { int anchor, x, y, wantX, wantY; };
    // A 100 x 80 floating image on a 400 x 300 design.
    for (const Case c : {Case{1, 50, 60, 50, 60}, Case{2, 150, 60, 50, 60}, Case{3, 50, 140, 50, 60},
                         Case{4, 5, 5, 0, 0}, Case{5, 200, 150, 150, 110}, Case{1, 390, 290, 300, 220}}) {
        int x = c.x, y = c.y;
        FloatingCorner(x, y, c.anchor, false, 100, 80, 400, 300);
        EXPECT_EQ(x, c.wantX) << c.anchor;
        EXPECT_EQ(y, c.wantY) << c.anchor;
    }
    // Wider than the design: a corner at 0 or beyond becomes W - w.
    int x = 10, y = 0;
    FloatingCorner(x, y, 1, false, 500, 10, 400, 300);
    EXPECT_EQ(x, -100);
}

TEST(FloatingImage, GridSnapTakesTheNearerEdge) {
    // Lines every 10 pixels, caught within 2 of a line.
    auto snap = [](QPoint p) {
        auto one = [](int v) {
            const int line = (v + 5) / 10 * 10;
            return std::abs(v - line) <= 2 ? line : v;
        };
        return QPoint(one(p.x()), one(p.y()));
    };
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {
        {21, 39, 20, 40},  // the top left near lines: it snaps
        {14, 33, 15, 33},  // left far, right edge 29 near 30: snaps by its right; bottom 40 already on a line
        {44, 44, 45, 43},  // both far: right edge 59 to 60, bottom 51 to 50
        {21, 34, 20, 33},  // the left snaps by itself, the top by the bottom edge (41 to 40)
        {43, 36, 45, 36},  // the top and the bottom (43) far from lines: the row stays
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        SnapFloatingCorner(x, y, 15, 7, snap);
        EXPECT_EQ(QPoint(x, y), QPoint(c.wantX, c.wantY)) << c.x << "," << c.y;
    }
    int x = 21, y = 39;
    SnapFloatingCorner(x, y, 15, 7, {});
    EXPECT_EQ(QPoint(x, y), QPoint(21, 39)) << "without a grid nothing moves";
}

TEST(FloatingImage, AxisLockKeepsTheSourcesRowOrColumn) {
    struct Case { int dx, dy, wantX, wantY; };
    for (const Case c : {Case{10, 30, 0, 30}, Case{30, 10, 30, 0}, Case{20, 20, 20, 0}}) {
        int x = 100 + c.dx, y = 50 + c.dy;
        LockToAxis(x, y, 100, 50);
        EXPECT_EQ(x - 100, c.wantX);
        EXPECT_EQ(y - 50, c.wantY);
    }
}

TEST(MoveCopyStatus, StepsFollowTheirRules) {
    MCStatus s;
    s.step = kStepPlacing;
    s.setMCStep(kStepShape);
    EXPECT_EQ(s.getMCStep(), 2);
    s.setMCStep(kStepExpansion);
    EXPECT_EQ(s.getMCStep(), 3);
    s.doneMCStep(kStepShape);
    EXPECT_EQ(s.getMCStep(), 1);
    s.doneMCStep(kStepExpansion);
    EXPECT_EQ(s.getMCStep(), kStepPlacing);
    s.step = 1;
    s.cancelMCStep(kStepExpansion);
    EXPECT_EQ(s.getMCStep(), 0);
    s.step = 3;
    s.setMCStep(kStepPlacing);
    EXPECT_EQ(s.getMCStep(), kStepPlacing);
    s.setPlainImage(true);
    s.setImgState(3);
    EXPECT_FALSE(s.isPlainImage());
}

namespace {

// The selection of `d` turned by `degrees` into a fresh floating window.
struct TRotated {
    TRotated(TFloatDesign& d, double degrees, int mode = fdOff, bool flipRows = false) {
        const platform::TRegionRect b = d.area.Bounds;
        window.SetRect(b.left, b.top, b.right, b.bottom);
        const long double a = (long double)degrees * std::numbers::pi_v<long double> / 180;
        frame = RotateOutline(b.left, b.top, window.width, window.height, a);
        TWalk walk(d, window, image, mask, frame.Width(), frame.Height());
        EXPECT_TRUE(MakeRotatedImage(*walk.source, *walk.target, a, frame.minX, frame.minY, frame.Width(),
                                     frame.Height(), mode, flipRows));
    }
    MCWindow window;
    TRotationFrame frame;
    TUnionBitmap image, mask;
};

} // namespace

// A turn by a multiple of 90 degrees is exact: w x h gives h x w (or w x h),
// every pixel covered, each source pixel taken once at its turned place.
// Counter-clockwise on the screen, so at 90 degrees the top edge ends on the
// left: selection pixel (x, y) goes to (y, w - 1 - x).
TEST(RotatedImage, QuarterTurnsAreExact) {
    struct Turn { int degrees; bool swapsSides; };
    struct Side { int left, top, w, h; };
    for (int bits : {8, 24})
        for (const Side side : {Side{2, 1, 6, 4}, Side{1, 0, 5, 3}, Side{0, 0, 10, 8}, Side{3, 2, 1, 5}})
            for (const Turn turn : {Turn{0, false}, Turn{90, true}, Turn{180, false}, Turn{270, true}}) {
                SCOPED_TRACE(testing::Message() << bits << "-bit " << side.w << "x" << side.h << " at "
                                                << turn.degrees);
                TFloatDesign d(bits);
                d.area.SetRectangle({side.left, side.top, side.left + side.w, side.top + side.h});
                TRotated r(d, turn.degrees);
                const int w = side.w, h = side.h;
                ASSERT_EQ(r.frame.Width(), turn.swapsSides ? h : w);
                ASSERT_EQ(r.frame.Height(), turn.swapsSides ? w : h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int tx = x, ty = y;
                        if (turn.degrees == 90) tx = y, ty = w - 1 - x;
                        if (turn.degrees == 180) tx = w - 1 - x, ty = h - 1 - y;
                        if (turn.degrees == 270) tx = h - 1 - y, ty = x;
                        ASSERT_TRUE(Covered(r.mask, tx, ty)) << x << "," << y;
                        ASSERT_EQ(Pixel(r.image, tx, ty), PatternValue(bits, side.left + x, side.top + y))
                            << x << "," << y;
                    }
            }
}

// The frame of a quarter turn stays centred where the selection was: a
// square turns in place, an oblong about its centre (the centre rounded
// toward the top left).
TEST(RotatedImage, QuarterTurnFramesStandOnTheSelection) {
    const TRotationFrame square = RotateOutline(0, 0, 10, 10, std::numbers::pi_v<long double> / 2);
    EXPECT_EQ(square.minX, 0);
    EXPECT_EQ(square.minY, 0);
    EXPECT_EQ(square.maxX, 9);
    EXPECT_EQ(square.maxY, 9);
    const TRotationFrame oblong = RotateOutline(2, 1, 6, 4, std::numbers::pi_v<long double> / 2);
    EXPECT_EQ(oblong.minX, 3);
    EXPECT_EQ(oblong.minY, 0);
    EXPECT_EQ(oblong.Width(), 4);
    EXPECT_EQ(oblong.Height(), 6);
}

TEST(RotatedImage, BoundsOutsideTheFloatingBitmapsAreNotWalked) {
    TFloatDesign d(24);
    d.area.SetRectangle({0, 0, 4, 4});
    MCWindow window;
    window.SetRect(0, 0, 4, 4);
    TUnionBitmap image, mask;
    ASSERT_TRUE(image.Create(2, 2, 24, nullptr));
    ASSERT_TRUE(mask.Create(2, 2, 1, nullptr));
    window.image = &image, window.mask = &mask;
    WAItr_24 source(&d.image, nullptr, &d.area, &window);
    WindowItr_24 target(&window);
    ASSERT_TRUE(target.startScanLine());
    ASSERT_TRUE(source.startScanLine());
    EXPECT_TRUE(MakeRotatedImage(source, target, 0.5L, -3, -3, 50, 50, fdOff));
    source.stopScanLine();
    target.stopScanLine();
}

TEST(RotatedImage, PointerAngleRunsCounterClockwiseFromAbove) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    struct Case { int px, py; long double want; };
    for (const Case c : {Case{50, 10, 0}, Case{10, 50, pi / 2}, Case{50, 90, pi}, Case{90, 50, 3 * pi / 2},
                         Case{50, 50, pi / 2}}) {
        EXPECT_NEAR(double(PointerAngle(c.px, c.py, 50, 50)), double(c.want), 1e-12) << c.px << "," << c.py;
    }
}

TEST(RotatedImage, RotatingMirrorAcrossLevelAndUprightLines) {
    // Flipped upside down and turned by twice the mirror's angle: at 0 a
    // top-to-bottom mirror, at 90 degrees (a half turn) a left-to-right one.
    for (int bits : {8, 24}) {
        TFloatDesign d(bits);
        d.area.SetRectangle({2, 1, 8, 5});
        const int w = 6, h = 4;
        TRotated level(d, 0, fdOff, true);
        TRotated upright(d, 180, fdOff, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(Pixel(level.image, x, y), PatternValue(bits, 2 + x, 1 + h - 1 - y)) << bits;
                ASSERT_EQ(Pixel(upright.image, x, y), PatternValue(bits, 2 + w - 1 - x, 1 + y)) << bits;
            }
    }
    // The mirror line stands square to the pointer's direction, half a diagonal toward it.
    const TMirrorLine above = MirrorLine(0, 0, 30, 40, 0);  // centre (15, 20), diagonal 50
    EXPECT_EQ(above.y[0], above.y[1]);
    EXPECT_NEAR(above.y[0], 20 - 25, 1);  // truncated toward zero
    EXPECT_EQ(above.x[2], 15);
}
