// The reproportion's rectangle function: the size each unit gives, the
// nearest-pixel columns, and the apply on 8- and 24-bit designs (cleared
// pixels, the scaled selection, the layer's transparency, protected colours,
// clipping at the layer's edge); the preview; the drag and the arrow keys.
#include "tools/transform/core/RectRepro.h"
#include "tools/transform/core/ReproDrag.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <gtest/gtest.h>

#include <QPolygonF>

#include <cstring>
#include <memory>
#include <vector>

namespace rect_repro_test {

// A design whose 8-bit pixel (x, y) is 10 + 10 * y + x, or whose 24-bit pixel
// is blue x, green y, red 7; a selection and, for a layer, a transparency mask
// that is all opaque.
struct TDesign {
    TDesign(int bits, int w, int h, bool withLayer = false) {
        EXPECT_TRUE(image->Create(w, h, bits, nullptr));
        EXPECT_TRUE(image->BeginScanLine());
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = image->GetScanLine(y);
            for (int x = 0; x < w; ++x) {
                if (bits == 8) row[x] = std::uint8_t(10 + 10 * y + x);
                else row[3 * x] = std::uint8_t(x), row[3 * x + 1] = std::uint8_t(y), row[3 * x + 2] = 7;
            }
            image->SetScanLine(y);
        }
        image->EndScanLine();
        current = image.get();
        area.BitDepth = bits;
        if (withLayer) {
            layerMask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(layerMask->Create(w, h, bits == 8 ? 8 : 1, nullptr));
            layerMask->BeginScanLine();
            for (int y = 0; y < h; ++y) layerMask->FillSpan(y, 0, w, 0);
            layerMask->EndScanLine();
        }
    }
    TReproLayer Layer(std::uint32_t background = 1) {
        TReproLayer l;
        l.bitmap = image.get();
        l.layerMask = layerMask.get();
        l.selection = area.Mask.get();
        l.background = background;
        return l;
    }
    TReproRect Window() const {
        return {area.Bounds.left, area.Bounds.top, area.Bounds.right, area.Bounds.bottom};
    }
    int At(int x, int y) {
        image->BeginScanLine();
        const int v = image->GetScanLine(y)[x];
        image->EndScanLine();
        return v;
    }
    std::vector<int> Rgb(int x, int y) {
        image->BeginScanLine();
        const std::uint8_t* p = image->GetScanLine(y) + 3 * x;
        std::vector<int> v{p[0], p[1], p[2]};
        image->EndScanLine();
        return v;
    }
    bool Transparent(int x, int y) {
        layerMask->BeginScanLine();
        const std::uint8_t* row = layerMask->GetScanLine(y);
        const bool t = layerMask->BitsPerPixel == 8 ? row[x] != 0 : (row[x >> 3] & (0x80 >> (x & 7))) != 0;
        layerMask->EndScanLine();
        return t;
    }
    // Builds the window and applies it at `target` (left, top kept, the size as given).
    bool Apply(TReproSize size, platform::TRegion& selection, std::uint32_t background = 1,
               const bool* protectedColours = nullptr) {
        TReproLayer l = Layer(background);
        l.protectedColours = protectedColours;
        TReproPlane windowImage, windowMask;
        if (!BuildReproWindow(l, Window(), windowImage, windowMask)) return false;
        const TReproRect target = ClipReproTarget(Window().left, Window().top, size, image->Width, image->Height);
        return ApplyRectRepro(l, Window(), windowImage, windowMask, target, selection);
    }
    std::unique_ptr<TUnionBitmap> image = std::make_unique<TUnionBitmap>();
    std::unique_ptr<TUnionBitmap> layerMask;
    TUnionBitmap* current = nullptr;
    TSvWorkArea area{current};
};

// The bilinear resize of a whole picture, its rows made in turn.
bool ScaleBilinear(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target) {
    TBilinearRows rows;
    if (!rows.Start(source, w, h) || !target.Create(w, h, 24)) return false;
    for (std::int32_t y = 0; y < h; ++y) rows.Row(y, target.Row(y));
    return true;
}

TEST(ReproSize, EachUnitTruncatesAndIgnoresValuesNotAboveZero) {
    struct Case {
        int unit;
        double x, y;
        int dpi;
        TReproSize want;
    } cases[] = {
        {ruPercent, 100, 100, 72, {7, 20}},   // unchanged
        {ruPercent, 50, 50, 72, {3, 10}},     // 3.5 truncated
        {ruPercent, 0, -5, 72, {99, 98}},     // both kept
        {ruCm, 2.5, 2.5, 254, {250, 250}},    // both axes by the same rule
        {ruInch, 1.5, 0.25, 100, {150, 25}},
        {ruDot, 12.7, 3, 72, {12, 3}},        // truncation, not rounding
        {ruDot, 12, 0, 72, {12, 98}},
    };
    for (const Case& c : cases) {
        const TReproSize s = ReproSizeFromEdits(c.unit, c.x, c.y, 7, 20, c.dpi, {99, 98});
        EXPECT_EQ(s.width, c.want.width) << "unit " << c.unit << " x " << c.x;
        EXPECT_EQ(s.height, c.want.height) << "unit " << c.unit << " y " << c.y;
    }
    EXPECT_DOUBLE_EQ(ReproSizeInUnit(ruCm, 100, 200, 254), 1.0);
    EXPECT_DOUBLE_EQ(ReproSizeInUnit(ruPercent, 300, 200, 72), 150.0);
}

TEST(ReproScale, NearestColumnsAndBilinearBlend) {
    TReproPlane row;
    ASSERT_TRUE(row.Create(5, 1, 8));
    for (int x = 0; x < 5; ++x) row.Row(0)[x] = std::uint8_t(x);
    TReproPlane out;
    ASSERT_TRUE(ScaleNearest(row, 2, 1, out));
    EXPECT_EQ((std::vector<int>{out.Row(0)[0], out.Row(0)[1]}), (std::vector<int>{0, 2}));
    TReproPlane three;
    ASSERT_TRUE(three.Create(3, 1, 8));
    for (int x = 0; x < 3; ++x) three.Row(0)[x] = std::uint8_t(x);
    ASSERT_TRUE(ScaleNearest(three, 6, 1, out));
    EXPECT_EQ(std::vector<int>(out.Row(0), out.Row(0) + 6), (std::vector<int>{0, 0, 1, 1, 2, 2}));
    // 1-bit rows keep their bits.
    TReproPlane bits;
    ASSERT_TRUE(bits.Create(4, 1, 1));
    bits.Row(0)[0] = 0x50;  // 0 1 0 1
    ASSERT_TRUE(ScaleNearest(bits, 8, 1, out));
    EXPECT_EQ(out.Row(0)[0], 0x33);
    // Bilinear: a flat colour stays exact; a step blends between its sides.
    TReproPlane colour;
    ASSERT_TRUE(colour.Create(2, 2, 24));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            colour.Row(y)[3 * x] = x ? 200 : 0;
            colour.Row(y)[3 * x + 1] = 77;
            colour.Row(y)[3 * x + 2] = 77;
        }
    ASSERT_TRUE(ScaleBilinear(colour, 4, 4, out));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(out.Row(y)[0], 0);
        EXPECT_EQ(out.Row(y)[3 * 1], 50);   // a quarter of the way
        EXPECT_EQ(out.Row(y)[3 * 2], 150);
        EXPECT_EQ(out.Row(y)[3 * 3], 200);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.Row(y)[3 * x + 1], 77);
    }
    EXPECT_FALSE(ScaleNearest(row, 0, 1, out));
}

// The runs of a mask row, found a word or byte at a time, are those of a
// plain walk pixel by pixel: rows of long runs, of specks and of nothing, a
// width off any byte or word, both marks, shrunk and enlarged.
TEST(ReproScale, ScaledRunsAreThoseOfThePlainWalk) {
    std::uint32_t seed = 31;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    for (int bits : {1, 8})
        for (int round = 0; round < 60; ++round) {
            const int width = 1 + next(90), target = 1 + next(150), runLength = 1 + next(round % 3 == 0 ? 40 : 4);
            std::vector<std::uint8_t> row(std::size_t(bits == 8 ? width : (width + 7) / 8) + 1, 0);
            bool on = next(2) == 1;
            for (int x = 0; x < width; ++x) {
                if (next(runLength) == 0) on = !on;
                if (bits == 8) row[std::size_t(x)] = on ? std::uint8_t(1 + next(255)) : 0;
                else SetBitAt(row.data(), x, on);
            }
            for (const bool marked : {true, false}) {
                std::vector<TPlaneRun> plain;
                for (int x = 0; x < width;) {
                    if (MarkedAt(row.data(), bits, x) != marked) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < width && MarkedAt(row.data(), bits, x) == marked) ++x;
                    const int from = int((std::int64_t(start) * target + width - 1) / width);
                    const int to = int((std::int64_t(x) * target + width - 1) / width);
                    if (from >= to) continue;
                    if (!plain.empty() && plain.back().to >= from) plain.back().to = to;
                    else plain.push_back({from, to});
                }
                std::vector<TPlaneRun> runs;
                ScaledRuns(row.data(), bits, width, target, marked, runs);
                ASSERT_EQ(runs.size(), plain.size()) << bits << " bits, round " << round << ", marked " << marked;
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(runs[i].from, plain[i].from) << bits << " bits, round " << round << " run " << i;
                    EXPECT_EQ(runs[i].to, plain[i].to) << bits << " bits, round " << round << " run " << i;
                }
            }
        }
}

TEST(RectRepro, ShrinkClearsTheVacatedPixelsAndScalesTheSelection8Bit) {
    TDesign d(8, 20, 12);
    d.area.SetRectangle({4, 2, 10, 8});  // 6 x 6
    platform::TRegion selection;
    ASSERT_TRUE(d.Apply({3, 3}, selection));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            int want = 10 + 10 * y + x;
            if (x >= 4 && x < 10 && y >= 2 && y < 8) want = 1;  // vacated
            if (x >= 4 && x < 7 && y >= 2 && y < 5) want = 10 + 10 * (2 + 2 * (y - 2)) + 4 + 2 * (x - 4);
            EXPECT_EQ(d.At(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(selection, platform::TRegion::FromRect(4, 2, 7, 5));
}

TEST(RectRepro, HundredPercentLeavesTheDesignAndEnlargingIsClippedAtTheEdge) {
    TDesign d(8, 20, 12);
    d.area.SetRectangle({4, 2, 10, 8});
    platform::TRegion selection;
    ASSERT_TRUE(d.Apply({6, 6}, selection));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(d.At(x, y), 10 + 10 * y + x);

    // 30 wide from column 4 reaches past 20: squeezed into 16 columns.
    TDesign e(8, 20, 12);
    e.area.SetRectangle({4, 2, 10, 8});
    TReproSize size{30, 6};
    const TReproRect t = ClipReproTarget(4, 2, size, 20, 12);
    EXPECT_EQ(t, (TReproRect{4, 2, 20, 8}));
    EXPECT_EQ(size.width, 16);
    ASSERT_TRUE(e.Apply({30, 6}, selection));
    for (int x = 4; x < 20; ++x) EXPECT_EQ(e.At(x, 2), 10 + 20 + 4 + (x - 4) * 6 / 16) << x;
    EXPECT_EQ(selection.BoundingRect(), (platform::TRegionRect{4, 2, 20, 8}));
}

TEST(RectRepro, ALayerBecomesTransparentWhereVacatedAndOpaqueUnderTheShape) {
    for (int bits : {8, 24}) {
        TDesign d(bits, 16, 10, true);
        d.area.SetRectangle({2, 2, 10, 6});  // 8 x 4
        platform::TRegion selection;
        ASSERT_TRUE(d.Apply({4, 2}, selection, bits == 8 ? 1 : 0x00FFFFFF));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool vacated = x >= 2 && x < 10 && y >= 2 && y < 6;
                const bool shape = x >= 2 && x < 6 && y >= 2 && y < 4;
                EXPECT_EQ(d.Transparent(x, y), vacated && !shape) << bits << " " << x << "," << y;
            }
        if (bits == 24) {
            EXPECT_EQ(d.Rgb(9, 5), (std::vector<int>{255, 255, 255}));  // the background's bytes
        }
    }
}

TEST(RectRepro, ProtectedColoursOfTheLayerStay) {
    TDesign d(8, 20, 12);
    d.area.SetRectangle({4, 2, 10, 8});
    bool protect[256] = {};
    protect[10 + 20 + 5] = true;  // pixel (5, 2), inside the target
    platform::TRegion selection;
    ASSERT_TRUE(d.Apply({3, 3}, selection, 1, protect));
    // Cleared first (protection not looked at), so the target sees index 1 there and writes it.
    EXPECT_EQ(d.At(5, 2), 10 + 20 + 6);
    // With the background protected, nothing of the old selection is replaced.
    TDesign e(8, 20, 12);
    e.area.SetRectangle({4, 2, 10, 8});
    bool protectBackground[256] = {};
    protectBackground[1] = true;
    ASSERT_TRUE(e.Apply({3, 3}, selection, 1, protectBackground));
    EXPECT_EQ(e.At(4, 2), 1);
    EXPECT_EQ(e.At(6, 4), 1);
}

TEST(RectRepro, FullColourBlendsInsideAndKeepsTheRestExact) {
    TDesign d(24, 20, 12);
    d.area.SetRectangle({4, 2, 12, 10});  // 8 x 8
    platform::TRegion selection;
    ASSERT_TRUE(d.Apply({16, 8}, selection, 0x00000000));
    // The red channel is 7 everywhere: a blend keeps it.
    for (int y = 2; y < 10; ++y)
        for (int x = 4; x < 20; ++x) EXPECT_EQ(d.Rgb(x, y)[2], 7);
    // Doubled across, by pixel centres: target column 4 + k samples (k + 0.5) / 2 - 0.5.
    EXPECT_EQ(d.Rgb(4, 2)[0], 4);
    EXPECT_EQ(d.Rgb(7, 2)[0], 5);  // halfway between source columns 5 and 6, rounded down from 5.5 by the weights
    EXPECT_EQ(d.Rgb(19, 2)[0], 11);
    EXPECT_EQ(d.Rgb(2, 2), (std::vector<int>{2, 2, 7}));  // outside: untouched
}

// The apply as its rule reads, a pixel at a time over whole planes: every
// selected pixel of the old window takes the background (and becomes
// transparent), then each target pixel whose nearest window pixel lies in
// the window mask's clear part takes the scaled picture (8-bit nearest,
// full colour blended from the old window), unless it is protected; the
// layer is opaque there. The new selection is the work-area mask scaled by
// nearest pixel.
struct TExpected {
    std::vector<std::uint8_t> pixels, transparent;
    platform::TRegion selection;
};
TExpected ApplyByTheRule(TDesign& d, const TReproRect& window, const TReproRect& target, std::uint32_t background,
                         const bool* protect) {
    TUnionBitmap& image = *d.image;
    const int px = image.BitsPerPixel / 8, iw = image.Width, ih = image.Height;
    TExpected e;
    e.pixels.resize(std::size_t(iw) * ih * px);
    e.transparent.resize(std::size_t(iw) * ih);
    image.BeginScanLine();
    for (int y = 0; y < ih; ++y) std::memcpy(e.pixels.data() + std::size_t(y) * iw * px, image.GetScanLine(y), std::size_t(iw) * px);
    image.EndScanLine();
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) e.transparent[std::size_t(y) * iw + x] = d.Transparent(x, y);
    const TSelvanBitmap& sel = *d.area.Mask;
    const int selBits = sel.Handle.BitsPerPixel == 8 ? 8 : 1;
    const int W = window.Width(), H = window.Height(), w = target.Width(), h = target.Height();
    TReproPlane windowImage, windowMask, whole, blended, selected;
    TReproLayer l = d.Layer(background);
    EXPECT_TRUE(BuildReproWindow(l, window, windowImage, windowMask));
    EXPECT_TRUE(whole.Create(W, H, 24));
    EXPECT_TRUE(selected.Create(W, H, selBits));
    for (int y = 0; y < H; ++y) {
        std::memcpy(selected.Row(y), sel.PixelRow(y), selected.stride);
        if (px == 3) std::memcpy(whole.Row(y), e.pixels.data() + (std::size_t(window.top + y) * iw + window.left) * 3, whole.stride);
    }
    if (px == 3) {
        EXPECT_TRUE(ScaleBilinear(whole, w, h, blended));
    }
    auto at = [&](int x, int y) { return e.pixels.data() + (std::size_t(y) * iw + x) * px; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (MarkedAt(selected.Row(y), selBits, x)) {
                std::uint8_t* p = at(window.left + x, window.top + y);
                if (px == 1) p[0] = std::uint8_t(background);
                else p[0] = std::uint8_t(background >> 16), p[1] = std::uint8_t(background >> 8), p[2] = std::uint8_t(background);
                e.transparent[std::size_t(window.top + y) * iw + window.left + x] = 1;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = int(std::int64_t(x) * W / w), sy = int(std::int64_t(y) * H / h);
            if (MarkedAt(windowMask.Row(sy), windowMask.bitsPerPixel, sx)) continue;
            std::uint8_t* p = at(target.left + x, target.top + y);
            if (px == 1) {
                if (!protect || !protect[*p]) *p = windowImage.Row(sy)[sx];
            } else {
                std::memcpy(p, blended.Row(y) + 3 * x, 3);
            }
            e.transparent[std::size_t(target.top + y) * iw + target.left + x] = 0;
        }
    TReproPlane scaledSelected;
    EXPECT_TRUE(ScaleNearest(selected, w, h, scaledSelected));
    e.selection = platform::TRegion::FromMask(scaledSelected.bytes.data(), w, h, std::ptrdiff_t(scaledSelected.stride),
                                              scaledSelected.bitsPerPixel, target.left, target.top);
    return e;
}

TEST(RectRepro, RaggedSelectionsOnLayersFollowTheRuleAtEverySize) {
    // Ragged shapes (holes, runs of every length), transparent pixels of the
    // layer inside them, shrinking and enlarging by uneven factors, the target
    // overlapping the window or apart from it; both depths, with and without
    // protected colours.
    std::uint32_t seed = 99;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    for (int bits : {8, 24})
        for (int round = 0; round < 12; ++round) {
            TDesign d(bits, 60, 40, true);
            const int left = 1 + next(10), top = 1 + next(8);
            const TReproRect box{left, top, left + 3 + next(20), top + 3 + next(14)};
            std::vector<QPointF> points;
            for (int k = 0; k < 7; ++k) points.push_back(QPointF(box.left + next(box.Width() + 1), box.top + next(box.Height() + 1)));
            // A shape with holes: the rectangle less a polygon's inside.
            const platform::TRegion shape = platform::TRegion::FromRect(box.left, box.top, box.right, box.bottom)
                                                .Subtracted(platform::TRegion::FromPolygon(
                                                    QPolygonF(QList<QPointF>(points.begin(), points.end())), platform::TFillRule::Alternate));
            if (shape.IsEmpty()) continue;
            d.area.SetRegion(shape);
            d.layerMask->BeginScanLine();
            for (int k = 0; k < 30; ++k) d.layerMask->FillSpan(next(40), next(60), 1 + next(4), 255);
            d.layerMask->EndScanLine();
            const TReproRect win = d.Window();
            TReproSize size{1 + next(45), 1 + next(30)};
            const TReproRect target = ClipReproTarget(round % 3 == 0 ? 30 : win.left, win.top, size, 60, 40);
            bool protect[256] = {};
            for (int k = 0; k < 40; ++k) protect[next(256)] = true;
            const bool* prot = bits == 8 && round % 2 ? protect : nullptr;
            const std::uint32_t bg = bits == 8 ? 1 : 0x00336699;
            const TExpected want = ApplyByTheRule(d, win, target, bg, prot);
            TReproLayer l = d.Layer(bg);
            l.protectedColours = prot;
            TReproPlane windowImage, windowMask;
            ASSERT_TRUE(BuildReproWindow(l, win, windowImage, windowMask));
            platform::TRegion selection;
            ASSERT_TRUE(ApplyRectRepro(l, win, windowImage, windowMask, target, selection));
            const int px = bits / 8;
            d.image->BeginScanLine();
            for (int y = 0; y < 40; ++y)
                ASSERT_EQ(std::vector<std::uint8_t>(d.image->GetScanLine(y), d.image->GetScanLine(y) + 60 * px),
                          std::vector<std::uint8_t>(want.pixels.begin() + y * 60 * px, want.pixels.begin() + (y + 1) * 60 * px))
                    << bits << " round " << round << " row " << y;
            d.image->EndScanLine();
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ(d.Transparent(x, y), want.transparent[std::size_t(y) * 60 + x] != 0) << bits << " round " << round << " " << x << "," << y;
            EXPECT_EQ(selection, want.selection) << bits << " round " << round;
        }
}

// The window holds the selected pixels the layer shows, every other pixel
// clear and marked in its mask, pixel by pixel as the plain rule says: runs
// of every length, holes, transparent specks inside the shape, a window
// whose left edge is not on a byte of the 1-bit masks.
TEST(RectRepro, TheWindowTakesTheSelectedPixelsTheLayerShows) {
    std::uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    for (int bits : {8, 24})
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(testing::Message() << bits << " bits, round " << round);
            TDesign d(bits, 70, 30, true);
            const int left = 3 + next(9), top = 1 + next(5);
            platform::TRegion shape = platform::TRegion::FromRect(left, top, left + 20 + next(40), top + 5 + next(20));
            for (int k = 0; k < 6; ++k) {
                const int x = left + next(40), y = top + next(20);
                shape = shape.Subtracted(platform::TRegion::FromRect(x, y, x + 1 + next(9), y + 1 + next(3)));
            }
            d.area.SetRegion(shape);
            d.layerMask->BeginScanLine();
            for (int k = 0; k < 25; ++k) d.layerMask->FillSpan(next(30), next(70), 1 + next(5), 255);
            d.layerMask->EndScanLine();
            const TReproRect win = d.Window();
            TReproLayer l = d.Layer();
            TReproPlane image, mask;
            ASSERT_TRUE(BuildReproWindow(l, win, image, mask));
            const TSelvanBitmap& sel = *d.area.Mask;
            const int selBits = sel.Handle.BitsPerPixel == 8 ? 8 : 1, px = bits / 8;
            int taken = 0, left_ = 0;
            d.image->BeginScanLine();
            for (int y = 0; y < win.Height(); ++y) {
                const std::vector<std::uint8_t> source(d.image->GetScanLine(win.top + y),
                                                       d.image->GetScanLine(win.top + y) + 70 * px);
                for (int x = 0; x < win.Width(); ++x) {
                    const bool in = MarkedAt(sel.PixelRow(y), selBits, x) && !d.Transparent(win.left + x, win.top + y);
                    (in ? taken : left_) += 1;
                    ASSERT_EQ(MarkedAt(mask.Row(y), mask.bitsPerPixel, x), !in) << x << "," << y;
                    for (int c = 0; c < px; ++c)
                        ASSERT_EQ(image.Row(y)[x * px + c], in ? source[std::size_t((win.left + x) * px + c)] : 0)
                            << x << "," << y;
                }
            }
            d.image->EndScanLine();
            EXPECT_GT(taken, 0);
            EXPECT_GT(left_, 0);
        }
}

TEST(RectRepro, PreviewComposesWithoutTouchingTheLayer) {
    TDesign d(8, 20, 12);
    d.area.SetRectangle({4, 2, 10, 8});
    TReproLayer l = d.Layer();
    TReproPlane image, mask, picture, shown;
    ASSERT_TRUE(BuildReproWindow(l, d.Window(), image, mask));
    ASSERT_TRUE(ComposeReproPreview(l, image, mask, {4, 2, 16, 8}, picture, shown));
    EXPECT_EQ(picture.width, 12);
    EXPECT_EQ(picture.Row(0)[0], 10 + 20 + 4);
    EXPECT_EQ(picture.Row(0)[1], 10 + 20 + 4);
    EXPECT_EQ(picture.Row(0)[11], 10 + 20 + 9);
    EXPECT_EQ(shown.Row(0)[0], 0);
    EXPECT_EQ(d.At(15, 2), 10 + 20 + 15);  // the layer as it was
}

TEST(ReproDrag, FreeAndProportionalDragAndTheArrowKeys) {
    const TReproRect window{100, 100, 300, 200};
    TReproDrag d = FreeDrag(window, 400, 250, 1000, 1000);
    EXPECT_EQ(d.target, (TReproRect{100, 100, 400, 250}));
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(d.height, 150);
    d = FreeDrag(window, 50, 150, 1000, 1000);
    EXPECT_EQ(d.target, (TReproRect{50, 100, 300, 150}));
    EXPECT_EQ(d.width, 250);
    EXPECT_EQ(d.height, 50);
    EXPECT_EQ(FreeDrag(window, 100, 150, 1000, 1000).width, 0);
    EXPECT_EQ(FreeDrag(window, 5000, -20, 1000, 1000).target, (TReproRect{100, 0, 1000, 200}));  // clamped
    // 200 x 100 dragged to 300 x 100: cut to 200 x 100.
    d = ProportionalDrag(window, 400, 200, 1000, 1000);
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 100);
    EXPECT_EQ(d.target, (TReproRect{100, 100, 300, 200}));
    // At the start the arrows move the right and bottom edges.
    const TReproPoint left = ArrowPoint(raLeft, window, window);
    EXPECT_EQ(FreeDrag(window, left.x, left.y, 1000, 1000).width, 199);
    const TReproPoint right = ArrowPoint(raRight, window, window);
    EXPECT_EQ(FreeDrag(window, right.x, right.y, 1000, 1000).width, 201);
    const TReproPoint down = ArrowPoint(raDown, window, window);
    EXPECT_EQ(FreeDrag(window, down.x, down.y, 1000, 1000).height, 101);
    // The left edge free (target left of the window): Left moves it further left.
    const TReproRect leftFree{80, 100, 300, 200};
    EXPECT_EQ(ArrowPoint(raLeft, leftFree, window), (TReproPoint{79, 200}));
    const TReproPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    EXPECT_EQ(CornerNear(corners, 304, 204), 2);
    EXPECT_EQ(CornerNear(corners, 305, 200), -1);
}

} // namespace rect_repro_test
