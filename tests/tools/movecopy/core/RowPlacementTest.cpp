// The placement copies a floating row's covered runs into the design a run
// at a time. It must leave the design, and the layer's mask, byte for byte
// as copying each covered pixel in turn through the same iterator does:
// over 8 and 24 bits, layer masks, the display mask (which copies ignore),
// protected colours, coverage with holes and single pixels, spans that hang
// over the design's edges or start inside a mask byte, and rows that cross
// the bitmaps' tile edges.
#include "tools/movecopy/core/FloatingPlacement.h"

#include "colour/core/Palette.h"
#include "image/TileLayout.h"
#include "image/UnionBitmap.h"
#include "tools/pens/core/LineItr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

void FillRandom(TUnionBitmap& b, std::mt19937& random, int bytesPerRow) {
    b.BeginScanLine();
    for (int y = 0; y < b.Height; ++y) {
        std::uint8_t* row = b.GetScanLine(y);
        for (int i = 0; i < bytesPerRow; ++i) row[i] = std::uint8_t(random());
        b.SetScanLine(y);
    }
    b.EndScanLine();
}

int RowBytes(const TUnionBitmap& b) { return b.BitsPerPixel == 1 ? (b.Width + 7) / 8 : b.Width * b.BitsPerPixel / 8; }

std::vector<std::uint8_t> Bytes(TUnionBitmap& b) {
    std::vector<std::uint8_t> out;
    b.BeginScanLine();
    for (int y = 0; y < b.Height; ++y) {
        const std::uint8_t* row = b.GetScanLine(y);
        out.insert(out.end(), row, row + RowBytes(b));
    }
    b.EndScanLine();
    return out;
}

// A design of random pixels, optionally with a layer's mask and a display mask.
struct TPlaceDesign : TLineItrOwner {
    TPlaceDesign(int bits, int w, int h, bool layer, bool display, std::uint32_t seed) : random(seed) {
        EXPECT_TRUE(image.Create(w, h, bits, nullptr));
        FillRandom(image, random, RowBytes(image));
        const int maskBits = bits == 8 ? 8 : 1;
        for (auto [on, mask] : {std::pair{layer, &layerMask}, std::pair{display, &displayMask}}) {
            if (!on) continue;
            *mask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE((*mask)->Create(w, h, maskBits, nullptr));
            FillRandom(**mask, random, RowBytes(**mask));
        }
        for (int i = 0; i < 256; ++i) palette.GetColorData(i).SetProtect(random() % 4 == 0);
    }
    TUnionBitmap* CurrentBitmap() override { return &image; }
    TUnionBitmap* CurrentLayerMask() override { return layerMask.get(); }
    TUnionBitmap* WorkAreaMask() override { return displayMask.get(); }
    const TPalette* ProtectPalette() override { return &palette; }

    std::mt19937 random;
    TPalette palette;
    TUnionBitmap image;
    std::unique_ptr<TUnionBitmap> layerMask, displayMask;
};

// Coverage in runs of random length, single pixels among them, a run in
// every row covered or not at random.
void CoverInRuns(TUnionBitmap& mask, std::mt19937& random) {
    mask.BeginScanLine();
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width;) {
            const int n = std::min(mask.Width - x, random() % 3 == 0 ? 1 : 1 + int(random() % 40));
            const bool covered = random() % 2 == 0;
            mask.FillSpan(y, x, n, mask.BitsPerPixel == 8 ? (covered ? 0 : 255) : (covered ? 0 : 1));
            x += n;
        }
    mask.EndScanLine();
}

// The placement pixel by pixel: each covered pixel copied through the iterator.
void PlacePixelByPixel(LineItr& itr, TUnionBitmap& image, TUnionBitmap& mask, const TFloatingSpan& span,
                       bool protect) {
    itr.setProtect(protect);
    ASSERT_TRUE(itr.startScanLine());
    image.BeginScanLine();
    mask.BeginScanLine();
    const int bpp = image.BitsPerPixel / 8;
    const int c0 = std::max(0, -span.left), c1 = std::min(span.width, span.designWidth - span.left);
    for (int y = 0; y < span.height && c0 < c1; ++y) {
        const int ty = span.top + y;
        if (ty < 0 || ty >= span.designHeight) continue;
        itr.getScanLine(ty, span.left + c0, c1 - c0);
        const std::uint8_t* src = image.GetScanLine(span.sourceY + y);
        const std::uint8_t* cover = mask.GetScanLine(span.sourceY + y);
        for (int x = c0; x < c1; ++x) {
            const int sx = span.sourceX + x;
            const bool covered = mask.BitsPerPixel == 1 ? (cover[sx >> 3] & (0x80 >> (sx & 7))) == 0 : cover[sx] == 0;
            if (covered) itr.copyPixel(span.left + x, src + std::size_t(sx) * std::size_t(bpp));
        }
        itr.putScanLine(ty, span.left + c0, c1 - c0);
    }
    mask.EndScanLine();
    image.EndScanLine();
    itr.stopScanLine();
}

} // namespace

TEST(RowPlacement, CoveredRunsPlaceAsThePixelWalkDoes) {
    struct Case { int bits; bool layer, display, maskMode, protect; };
    const Case cases[] = {
        {8, false, false, false, false}, {8, false, false, false, true}, {8, true, false, false, true},
        {8, true, false, false, false},  {8, true, true, true, true},    {8, false, true, true, false},
        {24, false, false, false, false}, {24, true, false, false, false}, {24, true, true, true, false},
        {24, false, true, true, false},
    };
    // Design 1,000 x 12: rows cross the tiles' edge at 480 and 960.
    const int W = 1000, H = 12;
    static_assert(kTileSize < 1000 / 2);
    struct Span { int left, top, width, height, sourceX, sourceY; };
    const Span spans[] = {
        {0, 0, W, H, 0, 0},            // the whole design
        {-5, -3, 530, 9, 3, 1},        // over the top-left corner, from inside a mask byte
        {470, 4, 600, 10, 13, 2},      // over the right and bottom edges, across a tile edge
        {479, 6, 3, 2, 7, 0},          // three columns on the tile edge
    };
    for (const Case& c : cases)
        for (const Span& s : spans) {
            SCOPED_TRACE(testing::Message() << c.bits << " bits, layer " << c.layer << ", display mask "
                                            << c.display << (c.maskMode ? " on" : " off") << ", protect "
                                            << c.protect << "; span at " << s.left << "," << s.top);
            const std::uint32_t seed = std::uint32_t(c.bits * 31 + c.layer * 7 + c.display * 3 + c.protect + s.left);
            TPlaceDesign runs(c.bits, W, H, c.layer, c.display, seed), pixels(c.bits, W, H, c.layer, c.display, seed);
            TUnionBitmap image, mask;
            ASSERT_TRUE(image.Create(s.sourceX + s.width, s.sourceY + s.height, c.bits, nullptr));
            ASSERT_TRUE(mask.Create(image.Width, image.Height, c.bits == 8 ? 8 : 1, nullptr));
            FillRandom(image, runs.random, RowBytes(image));
            CoverInRuns(mask, runs.random);
            const TFloatingSpan span{s.left, s.top, s.width, s.height, s.sourceX, s.sourceY, W, H};

            const std::vector<std::uint8_t> before = Bytes(runs.image);
            auto byRuns = MakeLineItr(&runs, c.maskMode);
            ASSERT_EQ(PlaceFloatingImage(*byRuns, image, mask, span, {}, c.protect), TPlaceResult::Done);
            auto byPixels = MakeLineItr(&pixels, c.maskMode);
            PlacePixelByPixel(*byPixels, image, mask, span, c.protect);

            ASSERT_EQ(Bytes(runs.image), Bytes(pixels.image));
            // (Three by two pixels may all be uncovered or protected.)
            if (s.width * s.height > 100) {
                EXPECT_NE(Bytes(runs.image), before) << "nothing was placed";
            }
            if (c.layer) {
                ASSERT_EQ(Bytes(*runs.layerMask), Bytes(*pixels.layerMask));
            }
        }
}
