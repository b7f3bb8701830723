#include "LayerFixtures.h"

#include "controls/core/DisplayConvert.h"
#include "controls/core/TileCompositor.h"
#include "image/SelvanBitmap.h"
#include "image/TileReduction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

using namespace layertest;

namespace {

// 3 x 3 tiles, the edge tiles narrower; every size divides by the reductions.
constexpr int kW = 1088, kH = 1024;

// Writes a pattern into rows [0, h) x [0, w) of a bitmap: pixels that differ
// from their neighbours, or mask stripes (whole bytes and mixed bytes; 1-bit
// stripes `stripe` bytes wide).
void Fill(TUnionBitmap& b, int w, int h, int seed, bool mask, int stripe = 5)
{
    b.BeginScanLine();
    const int bytes = b.BitsPerPixel == 8 ? w : b.BitsPerPixel == 1 ? (w + 7) / 8 : w * 3;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = b.GetScanLineRange(y, 0, w);
        for (int x = 0; x < bytes; ++x) {
            if (!mask) {
                row[x] = std::uint8_t(x * 7 + y * 3 + seed);
            } else if (b.BitsPerPixel == 1) {
                const int k = (x / stripe + y / 9 + seed) % 4;
                row[x] = k == 0 ? 0x00 : k == 1 ? 0xFF : std::uint8_t(0x5A ^ (x + y));
            } else {
                row[x] = ((x / 13 + y / 7 + seed) & 1) ? 0xFF : ((x + y) % 5 == 0 ? 0x3C : 0x00);
            }
        }
        b.SetScanLineRange(y, 0, w);
    }
    b.EndScanLine();
}

// A three-layer design: layer 1 and its mask written everywhere, layer 2 and
// its mask only in the left two tile columns (the right column stays blank,
// its mask transparent), the bottom everywhere or only in the left two tile
// columns (the rest its background).
struct TDesign : TStackFixture {
    explicit TDesign(int bits, bool blankBottomRight = false, int stripe = 5)
    {
        Build(3, kW, kH, bits, bits == 8 ? platform::PALETTEINDEX(5) : 0x203040);
        Fill(*L(0).Image, blankBottomRight ? 960 : kW, kH, 1, false);
        Fill(*L(1).Image, kW, kH, 2, false);
        Fill(*L(1).LayerMask, kW, kH, 0, true, stripe);
        Fill(*L(2).Image, 960, kH, 3, false);
        Fill(*L(2).LayerMask, 960, kH, 1, true, stripe);
    }

    // The design's pixel at (x, y), composed plainly from the layers.
    std::uint32_t Expected(int x, int y)
    {
        std::uint32_t d = L(0).Image->GetPixel(x, y) & 0xFFFFFF;
        for (int i = 1; i < 3; ++i) {
            const std::uint32_t p = L(i).Image->GetPixel(x, y) & 0xFFFFFF;
            const std::uint32_t m = L(i).LayerMask->GetPixel(x, y) & 0xFFFFFF;
            if (L(i).Image->BitsPerPixel == 8)
                d = ((d & m) | (p & ~m)) & 0xFF;
            else if (m == 0)
                d = p;
        }
        return d;
    }
};

std::uint32_t ViewPixel(const platform::TPixelBufferView& v, int x, int y)
{
    const std::uint8_t* row = v.Row(y);
    if (v.bitsPerPixel == 8) return row[x];
    return std::uint32_t(row[3 * x]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
}

struct TViewCase {
    int zoomIn, zoomOut, x, y, viewW, viewH;
};

// The design pixel a level holds in place of design pixel p: every 2^level-th
// pixel, the last of its block at odd places of the level (so a check stays one).
int LevelHeld(int p, int level)
{
    const int m = p >> level;
    return m << level | ((m & 1) ? (1 << level) - 1 : 0);
}

// The design pixel view pixel d of `count` shows of `length` from `start` on
// `level`: the nearest, except that a view smaller than its level takes the
// level pixel of the view pixel's own parity (as the levels are made), so a
// check of single pixels stays a check at every scale.
int ViewShows(int start, int length, int d, int count, int level)
{
    if (level == 0 && count >= length) return start + d * length / count;
    const int first = start >> level, levelLength = ((start + length - 1) >> level) - first + 1;
    return LevelHeld((first + CheckKeepingSource(d, levelLength, count)) << level, level);
}

// Every current layer, zooms in and out, scroll offsets and views narrower
// than the design: the one-pass view equals the layers composed one after
// the other over the whole view, and the design composed plainly at the
// pixel the view shows (ViewShows).
TEST(TileCompositor, ViewRowsComposedInOnePassMatchThePlainComposition)
{
    const TViewCase cases[] = {{1, 1, 0, 0, 300, 200},   {1, 1, 431, 467, 600, 500}, {1, 4, 0, 0, 272, 256},
                               {1, 4, 16, 32, 200, 180}, {1, 3, 9, 6, 250, 200},     {1, 2, 100, 90, 400, 300},
                               {4, 1, 470, 475, 400, 300}, {3, 1, 950, 10, 390, 250}, {2, 1, 1, 1, 600, 500}};
    for (const int bits : {8, 24}) {
        for (const bool blankBottomRight : {false, true}) {
            TDesign d(bits, blankBottomRight);
            for (int current = 0; current < 3; ++current) {
                d.stack->SetIndex(current);
                for (const TViewCase& c : cases) {
                    TScreenView& s = d.stack->Screen;
                    s.PositionX = c.x;
                    s.PositionY = c.y;
                    s.ViewWidth = c.viewW;
                    s.ViewHeight = c.viewH;
                    s.ImageWidth = std::min(c.viewW * c.zoomOut / c.zoomIn, kW - c.x);
                    s.ImageHeight = std::min(c.viewH * c.zoomOut / c.zoomIn, kH - c.y);
                    s.ViewWidth = s.ImageWidth * c.zoomIn / c.zoomOut;
                    s.ViewHeight = s.ImageHeight * c.zoomIn / c.zoomOut;
                    TSelvanBitmap once, apart;
                    ASSERT_TRUE(once.Create(s.ViewWidth, s.ViewHeight, bits, d.table.data()));
                    ASSERT_TRUE(apart.Create(s.ViewWidth, s.ViewHeight, bits, d.table.data()));
                    auto onceDc = once.CreateDC();
                    auto apartDc = apart.CreateDC();
                    ASSERT_TRUE(d.stack->ComposeView(onceDc.get()));
                    ASSERT_TRUE(d.stack->ComposeViewLower(apartDc.get()) && d.stack->ComposeViewUpper(apartDc.get()));
                    const int level = TUnionBitmap::ChooseLevel(double(s.ViewWidth) / s.ImageWidth,
                                                                double(s.ViewHeight) / s.ImageHeight);
                    int wrong = 0;
                    for (int y = 0; y < s.ViewHeight && wrong < 3; ++y) {
                        const std::size_t bytes = std::size_t(s.ViewWidth) * std::size_t(bits / 8);
                        if (std::memcmp(once.View().Row(y), apart.View().Row(y), bytes) != 0) {
                            ADD_FAILURE() << bits << " bits, current " << current << ", zoom " << c.zoomIn << "/"
                                          << c.zoomOut << ", row " << y << " differs from the layers one by one";
                            ++wrong;
                        }
                        for (int x = 0; x < s.ViewWidth && wrong < 3; x += 7) {
                            const int sx = ViewShows(s.PositionX, s.ImageWidth, x, s.ViewWidth, level);
                            const int sy = ViewShows(s.PositionY, s.ImageHeight, y, s.ViewHeight, level);
                            if (ViewPixel(once.View(), x, y) != d.Expected(sx, sy)) {
                                ADD_FAILURE() << bits << " bits, current " << current << ", zoom " << c.zoomIn << "/"
                                              << c.zoomOut << " at view " << x << "," << y << ": "
                                              << ViewPixel(once.View(), x, y) << " instead of " << d.Expected(sx, sy);
                                ++wrong;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Full colour at 1/1 over 1-bit masks whose clear and set stripes are several
// words long (a layer gives stretches of 64 pixels and more, which the view
// takes in one copy) next to stripes of mixed bytes, the stripes of the two
// masks shifted against each other: at every current layer and first pixels
// on and off a mask byte and word, within a tile and across tile columns,
// the one-pass view equals the layers composed one after the other.
TEST(TileCompositor, ViewOverWideMaskStripesMatchesTheLayersComposedOneByOne)
{
    const TViewCase cases[] = {{1, 1, 0, 0, 470, 60},  {1, 1, 3, 1, 600, 40},  {1, 1, 8, 2, 300, 30},
                               {1, 1, 61, 9, 700, 50}, {1, 1, 431, 7, 640, 40}, {1, 1, 517, 3, 560, 30}};
    for (const int stripe : {8, 9, 17, 40}) {
        TDesign d(24, false, stripe);
        for (int current = 0; current < 3; ++current) {
            d.stack->SetIndex(current);
            for (const TViewCase& c : cases) {
                SCOPED_TRACE(::testing::Message() << "stripes of " << stripe << " bytes, current " << current
                                                  << ", view at " << c.x << "," << c.y);
                TScreenView& s = d.stack->Screen;
                s.PositionX = c.x;
                s.PositionY = c.y;
                s.ImageWidth = s.ViewWidth = c.viewW;
                s.ImageHeight = s.ViewHeight = c.viewH;
                TSelvanBitmap once, apart;
                ASSERT_TRUE(once.Create(c.viewW, c.viewH, 24, nullptr));
                ASSERT_TRUE(apart.Create(c.viewW, c.viewH, 24, nullptr));
                auto onceDc = once.CreateDC();
                auto apartDc = apart.CreateDC();
                ASSERT_TRUE(d.stack->ComposeView(onceDc.get()));
                ASSERT_TRUE(d.stack->ComposeViewLower(apartDc.get()) && d.stack->ComposeViewUpper(apartDc.get()));
                int wrong = 0;
                for (int y = 0; y < c.viewH && wrong < 3; ++y) {
                    const std::uint8_t* got = once.View().Row(y);
                    const std::uint8_t* want = apart.View().Row(y);
                    for (int x = 0; x < c.viewW; ++x) {
                        if (std::memcmp(got + 3 * x, want + 3 * x, 3) != 0) {
                            ADD_FAILURE() << "row " << y << " first differs at view x " << x;
                            ++wrong;
                            break;
                        }
                    }
                }
            }
        }
    }
}

// A design large enough for a full-colour view to be composed on the workers
// (more than 512 x 512 view pixels at every zoom below): 6 x 5 tiles, the
// last column 100 pixels wide and the last row 280 high. Layer 1 and its
// mask everywhere; layer 2 only left of x 2000 with its mask, transparent
// (blank) right of it.
struct TLargeDesign : TStackFixture {
    static constexpr int kW = 2500, kH = 2200;
    explicit TLargeDesign(int bits)
    {
        Build(3, kW, kH, bits, bits == 8 ? platform::PALETTEINDEX(5) : 0x203040);
        Fill(*L(0).Image, kW, kH, 1, false);
        Fill(*L(1).Image, kW, kH, 2, false);
        Fill(*L(1).LayerMask, kW, kH, 0, true);
        Fill(*L(2).Image, 2000, kH, 3, false);
        Fill(*L(2).LayerMask, 2000, kH, 1, true);
    }
};

// A full repaint's composition hands on each band of view rows as soon as it
// is final: the rows a band covers, converted to the screen picture right
// then (as the control takes them on), equal the layers composed one after
// the other over the whole view and converted afterwards; every row is in
// exactly one band. On one thread and spread over the workers, through the
// kept view (composed, composed and kept, copied back), indexed and full
// colour, at 1/1, 1/4 and 4/1 (enlarged rows copied from the row above).
// The view bitmap starts as junk each time, so a band handed on before its
// last rows were composed or copied shows.
TEST(TileCompositor, BandsHandedOnAreFinalAndMatchTheLayersComposedOneByOne)
{
    const TViewCase cases[] = {{1, 1, 0, 0, 720, 640}, {1, 1, 431, 300, 720, 640}, {1, 4, 16, 32, 720, 640},
                               {4, 1, 470, 475, 720, 640}, {4, 1, 2330, 2050, 720, 640}};
    for (const int bits : {8, 24}) {
        TLargeDesign d(bits);
        // The navigator's picture makes the reduced copies of the written
        // tiles, so that the composed view can be kept.
        d.stack->InitbmFullView(1, 16, bits == 8 ? platform::PALETTEINDEX(0) : 0xFFFFFF, d.table.data());
        for (const int current : {0, 1, 2}) {
            d.stack->SetIndex(current);
            ASSERT_GE(d.stack->FullViewUpdate(true), 0);
            for (const TViewCase& c : cases) {
                TScreenView& s = d.stack->Screen;
                s.PositionX = c.x;
                s.PositionY = c.y;
                s.ImageWidth = std::min(c.viewW * c.zoomOut / c.zoomIn, TLargeDesign::kW - c.x);
                s.ImageHeight = std::min(c.viewH * c.zoomOut / c.zoomIn, TLargeDesign::kH - c.y);
                s.ViewWidth = s.ImageWidth * c.zoomIn / c.zoomOut;
                s.ViewHeight = s.ImageHeight * c.zoomIn / c.zoomOut;
                const int vw = s.ViewWidth, vh = s.ViewHeight, stride = vw * 4;
                TSelvanBitmap apart;
                ASSERT_TRUE(apart.Create(vw, vh, bits, d.table.data()));
                {
                    auto dc = apart.CreateDC();
                    ASSERT_TRUE(d.stack->ComposeViewLower(dc.get()) && d.stack->ComposeViewUpper(dc.get()));
                }
                std::vector<std::uint8_t> want(std::size_t(stride) * vh);
                ConvertToRgb32(apart.View(), 0, 0, vw, vh, want.data(), stride, vw, vh, 0, 0);
                const std::size_t rowBytes = std::size_t(vw) * std::size_t(bits / 8);
                for (const bool spread : {false, true}) {
                    // Three repaints of the same view: composed, composed and
                    // kept, then the kept view copied back.
                    for (int repaint = 0; repaint < 3; ++repaint) {
                        SCOPED_TRACE(::testing::Message() << bits << " bits, current " << current << ", zoom "
                                                          << c.zoomIn << "/" << c.zoomOut << " at " << c.x << ","
                                                          << c.y << (spread ? ", spread" : "") << ", repaint "
                                                          << repaint);
                        TSelvanBitmap view, shown;
                        ASSERT_TRUE(view.Create(vw, vh, bits, d.table.data()));
                        ASSERT_TRUE(shown.Create(vw, vh, bits, d.table.data()));
                        for (int y = 0; y < vh; ++y) std::memset(view.View().Row(y), 0xA5 ^ y, rowBytes);
                        std::vector<std::uint8_t> got(want.size(), 0);
                        std::vector<int> handed(std::size_t(vh), 0);
                        std::mutex lock;
                        const platform::TPixelBufferView v = view.View(), sv = shown.View();
                        TComposeBands bands;
                        bands.spread = spread;
                        bands.done = [&](std::int32_t from, std::int32_t to) {
                            EXPECT_TRUE(CopyConvertRowsToRgb32(v, sv, got.data(), stride, vw, vh, from, to));
                            const std::lock_guard guard(lock);
                            for (std::int32_t r = from; r < to; ++r) ++handed[std::size_t(r)];
                        };
                        {
                            auto dc = view.CreateDC();
                            ASSERT_TRUE(d.stack->ComposeWholeView(dc.get(), bands));
                        }
                        int wrong = 0;
                        for (int y = 0; y < vh && wrong < 3; ++y) {
                            const std::size_t at = std::size_t(y) * std::size_t(stride);
                            if (handed[std::size_t(y)] != 1 ||
                                std::memcmp(got.data() + at, want.data() + at, std::size_t(stride)) != 0 ||
                                std::memcmp(shown.View().Row(y), apart.View().Row(y), rowBytes) != 0) {
                                ADD_FAILURE() << "row " << y << " handed on " << handed[std::size_t(y)]
                                              << " times, or its picture or shown copy differs";
                                ++wrong;
                            }
                        }
                    }
                }
            }
        }
    }
}

// The after composite of the bottom layer and the before composite of the
// top one, made in one pass over each tile (new tiles written once), equal
// the plain composition pixel for pixel, and the after mask is transparent
// only where both masks are.
TEST(TileCompositor, CompositesMadeInOnePassMatchThePlainComposition)
{
    for (const int bits : {8, 24}) {
        TDesign d(bits);
        d.stack->SetIndex(0);
        TUnionBitmap* after = d.stack->AfterBitmap;
        TUnionBitmap* afterMask = d.stack->AfterMask;
        ASSERT_TRUE(after && afterMask && !d.stack->AfterShared);
        const std::uint32_t back = d.stack->CompositeFillColor() & 0xFFFFFF;
        int wrong = 0;
        for (int y = 0; y < kH && wrong < 3; y += 3) {
            for (int x = 0; x < kW && wrong < 3; x += 5) {
                std::uint32_t want = bits == 8 ? back & 0xFF : back;
                std::uint32_t mask = bits == 8 ? 0xFF : 1;
                for (int i = 1; i < 3; ++i) {
                    const std::uint32_t p = d.L(i).Image->GetPixel(x, y) & 0xFFFFFF;
                    const std::uint32_t m = d.L(i).LayerMask->GetPixel(x, y) & 0xFFFFFF;
                    if (bits == 8) {
                        want = ((want & m) | (p & ~m)) & 0xFF;
                        mask &= m;
                    } else if (m == 0) {
                        want = p;
                        mask = 0;
                    }
                }
                const std::uint32_t got = after->GetPixel(x, y) & 0xFFFFFF;
                const std::uint32_t gotMask = afterMask->GetPixel(x, y) & 0xFFFFFF;
                const bool maskOk = bits == 8 ? gotMask == mask : (gotMask != 0) == (mask != 0);
                if (got != want || !maskOk) {
                    ADD_FAILURE() << bits << " bits at " << x << "," << y << ": " << got << " / " << gotMask
                                  << " instead of " << want << " / " << mask;
                    ++wrong;
                }
            }
        }
        // The before composite of the top layer: layers 0 and 1 over the bottom.
        d.stack->SetIndex(2);
        ASSERT_TRUE(d.stack->BeforeBitmap && !d.stack->BeforeShared);
        for (int y = 0; y < kH && wrong < 3; y += 7) {
            for (int x = 0; x < kW && wrong < 3; x += 3) {
                std::uint32_t want = d.L(0).Image->GetPixel(x, y) & 0xFFFFFF;
                const std::uint32_t p = d.L(1).Image->GetPixel(x, y) & 0xFFFFFF;
                const std::uint32_t m = d.L(1).LayerMask->GetPixel(x, y) & 0xFFFFFF;
                want = bits == 8 ? ((want & m) | (p & ~m)) & 0xFF : m == 0 ? p : want;
                const std::uint32_t got = d.stack->BeforeBitmap->GetPixel(x, y) & 0xFFFFFF;
                if (got != want) {
                    ADD_FAILURE() << bits << " bits, before composite at " << x << "," << y << ": " << got
                                  << " instead of " << want;
                    ++wrong;
                }
            }
        }
    }
}

// The copy and conversion in one pass equal a row copy and ConvertToRgb32 of
// the copy, for indexed and full-colour views, bottom-up ones too. An indexed
// picture takes the copy's colours, which a new colour table reaches first.
TEST(TileCompositor, CopyAndConvertInOnePassEqualsCopyThenConvert)
{
    for (const int bits : {8, 24}) {
        for (const bool bottomUp : {false, true}) {
            const int w = 37, h = 11;
            const int bpl = (w * bits / 8 + 3) & ~3;
            std::vector<std::uint8_t> source(std::size_t(bpl) * h), copy(source.size(), 0);
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 13 + 5);
            std::array<RGBQUAD, 256> table{};
            for (int i = 0; i < 256; ++i) table[std::size_t(i)] = RGBQUAD{std::uint8_t(255 - i), std::uint8_t(i), 9, 0};
            std::array<RGBQUAD, 256> stale{};
            stale.fill(RGBQUAD{1, 2, 3, 0});
            platform::TPixelBufferView s{source.data(), w, h, bits, bpl, stale.data(), bottomUp};
            platform::TPixelBufferView c{copy.data(), w, h, bits, bpl, table.data(), bottomUp};
            std::vector<std::uint8_t> once(std::size_t(w + 3) * 4 * h, 0), apart(once.size(), 0);
            ASSERT_TRUE(CopyConvertRowsToRgb32(s, c, once.data(), (w + 3) * 4, w + 3, h, 0, h));
            ConvertToRgb32(c, 0, 0, w, h, apart.data(), (w + 3) * 4, w + 3, h, 0, 0);
            for (int y = 0; y < h; ++y)
                EXPECT_EQ(std::memcmp(c.Row(y), s.Row(y), std::size_t(w * bits / 8)), 0) << bits << " bits, row " << y;
            EXPECT_EQ(once, apart) << bits << " bits";
        }
    }
}

// Rows of every width from 1 to 40 pixels and first pixels 0 to 9 (the
// conversion takes several pixels a step and the rest one by one) equal the
// pixel-by-pixel conversion: indexed through the colour table, blue-green-red
// into 0xFFRRGGBB.
TEST(TileCompositor, ConvertedRowsEqualThePixelByPixelConversion)
{
    std::array<RGBQUAD, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = RGBQUAD{std::uint8_t(i * 3), std::uint8_t(255 - i), std::uint8_t(i ^ 0x5A), 0};
    for (const int bits : {8, 24}) {
        const int w = 50, h = 2, bpl = (w * bits / 8 + 3) & ~3;
        std::vector<std::uint8_t> source(std::size_t(bpl) * h);
        for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 29 + 7);
        const platform::TPixelBufferView s{source.data(), w, h, bits, bpl, table.data(), false};
        for (int sx = 0; sx < 10; ++sx) {
            for (int n = 1; n <= 40; ++n) {
                std::vector<std::uint32_t> out(std::size_t(n) + 2, 0x12345678u);
                ConvertToRgb32(s, sx, 1, n, 1, reinterpret_cast<std::uint8_t*>(out.data()), (n + 2) * 4, n + 1, 1, 0, 0);
                const std::uint8_t* row = s.Row(1);
                for (int x = 0; x < n; ++x) {
                    std::uint32_t want;
                    if (bits == 8) {
                        const RGBQUAD& q = table[row[sx + x]];
                        want = 0xFF000000u | std::uint32_t(q.rgbRed) << 16 | std::uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
                    } else {
                        const std::uint8_t* p = row + 3 * (sx + x);
                        want = 0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
                    }
                    ASSERT_EQ(out[std::size_t(x)], want) << bits << " bits, from " << sx << ", width " << n << ", x " << x;
                }
                ASSERT_EQ(out[std::size_t(n)], 0x12345678u) << bits << " bits, from " << sx << ", width " << n;
            }
        }
    }
}

} // namespace

// Blank tiles are composed in the colour each reads as: those that kept
// their colour through a change of the background show it, not the new
// background, and no tile is made for them.
TEST(TileCompositor, BlankTilesShowTheColourEachReadsAs)
{
    TUnionBitmap image;
    image.SetBackColor(0xFFFFFF);
    ASSERT_TRUE(image.Create(960, 480, 24, nullptr));  // two tiles, blank
    image.ChangeBackColorKeepingBlanks(platform::RGB(200, 10, 20));
    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(96, 48, 24, nullptr));
    ASSERT_TRUE(ComposeTilesScaled(view.View(), image, nullptr, 0, 0, 960, 480, 96, 48));
    EXPECT_EQ(view.GetPixel(10, 10), platform::RGB(255, 255, 255));
    EXPECT_EQ(view.GetPixel(80, 40), platform::RGB(255, 255, 255));
    EXPECT_FALSE(image.IsTileResident(0, 0));
    EXPECT_FALSE(image.IsTileResident(1, 0));
}
