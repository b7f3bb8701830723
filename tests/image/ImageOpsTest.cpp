/*
 * Runs the pixel operations of tiled images on small patterns whose results can be worked out by
 * hand: stretching, rotation, seed fill, selection, depth conversion and resizing. Most patterns
 * encode the position in the pixel value, so a wrong value tells which source pixel was taken.
 * Larger images are used where work has to cross tile edges or go past the sample limit of the
 * colour reduction. Rows are reached between BeginScanLine and EndScanLine, and a changed row is
 * handed back with SetScanLine.
 */
#include "ContainerFixtures.h"
#include "image/SeedFill.h"

#include "image/SvBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace fixtures;

namespace {

// An 8-bit image whose pixel (x, y) is set by f.
template <class F>
void Paint8(TUnionBitmap& image, F f)
{
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) row[x] = std::uint8_t(f(x, y));
        // The row is handed back before the next one is fetched. Loops that only read rows leave
        // this call out.
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

// For an 8-bit image GetPixel gives the palette index, not a colour, so the values compare
// directly with what Paint8 stored.
std::vector<int> Row8(TUnionBitmap& image, int y)
{
    std::vector<int> out;
    for (int x = 0; x < image.Width; ++x) out.push_back(int(image.GetPixel(x, y)));
    return out;
}

TEST(Resample, ColumnTablesAndMirrors)
{
    TUnionBitmap source, target;
    ASSERT_TRUE(source.Create(7, 3, 8, nullptr));
    // The value names its source: 26 can only come from column 6 of row 2.
    Paint8(source, [](int x, int y) { return 10 * y + x; });

    ASSERT_TRUE(target.Create(7, 3, 8, nullptr));
    ASSERT_TRUE(target.StretchDraw(0, 0, 7, 1, source, 0, 0, 3, 1, platform::SRCCOPY));
    // Target column x takes source column x * 3 / 7, rounded down: column 2 gives 6 / 7 = 0,
    // column 3 gives 9 / 7 = 1 and column 5 gives 15 / 7 = 2.
    EXPECT_EQ(Row8(target, 0), (std::vector<int>{0, 0, 0, 1, 1, 2, 2}));
    ASSERT_TRUE(target.StretchDraw(0, 1, 3, 1, source, 0, 0, 7, 1, platform::SRCCOPY));
    EXPECT_EQ(Row8(target, 1)[0], 0);
    // Shrinking uses the same rule without averaging: 1 * 7 / 3 = 2 here, and 2 * 7 / 3 = 4 for
    // the next column.
    EXPECT_EQ(Row8(target, 1)[1], 2);
    EXPECT_EQ(Row8(target, 1)[2], 4);

    ASSERT_TRUE(target.StretchDrawMirrorH(0, 2, 4, 1, source, 0, 0, 4, 1, platform::SRCCOPY));
    const std::vector<int> mirrored = Row8(target, 2);
    EXPECT_EQ(std::vector<int>(mirrored.begin(), mirrored.begin() + 4), (std::vector<int>{3, 2, 1, 0}));

    TUnionBitmap reflected;
    ASSERT_TRUE(reflected.Create(1, 3, 8, nullptr));
    ASSERT_TRUE(reflected.StretchDrawReflect(0, 0, 1, 3, source, 0, 0, 1, 3, platform::SRCCOPY));
    // The reflection turns the rows upside down, so the top row shows source row 2, whose first
    // pixel is 20.
    EXPECT_EQ(int(reflected.GetPixel(0, 0)), 20);
    EXPECT_EQ(int(reflected.GetPixel(0, 2)), 0);

    // Combinations, an unhandled code and an empty target.
    Paint8(target, [](int, int) { return 0x0F; });
    ASSERT_TRUE(target.StretchDraw(0, 0, 7, 3, source, 0, 0, 7, 3, platform::SRCAND));
    // Source pixel (6, 2) is 26, and 15 & 26 = 10.
    EXPECT_EQ(int(target.GetPixel(6, 2)), 0x0F & 26);
    ASSERT_TRUE(target.StretchDraw(0, 0, 7, 3, source, 0, 0, 7, 3, platform::NOTSRCCOPY));
    EXPECT_EQ(int(target.GetPixel(1, 1)), 255 - 11);
    ASSERT_TRUE(target.StretchDraw(0, 0, 7, 3, source, 0, 0, 7, 3, platform::SRCINVERT));
    // The unhandled code reports success and leaves the target alone. The pixel was 244 and the
    // source is 11; a real exclusive-or would have made it 255.
    EXPECT_EQ(int(target.GetPixel(1, 1)), 255 - 11);
    EXPECT_TRUE(target.StretchDraw(0, 0, 0, 3, source, 0, 0, 7, 3, platform::SRCCOPY));
}

TEST(Rotate, QuarterHalfAndFortyFiveDegrees)
{
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 50, 8, nullptr));
    Paint8(image, [](int x, int y) { return (x + 3 * y) % 256; });
    // Angles are in hundredths of a degree, so these are no turn, one full turn, two turns
    // backwards and half a degree. The last would need a width of about 100.4, and 100 has to
    // remain.
    for (int angle : {0, 36000, -72000, 50}) {
        EXPECT_TRUE(image.Rotate(angle, 1, 0));
        EXPECT_EQ(image.Width, 100);
    }
    TUnionBitmap quarter;
    ASSERT_TRUE(quarter.Create(100, 50, 8, nullptr));
    Paint8(quarter, [](int x, int y) { return (x + 3 * y) % 256; });
    ASSERT_TRUE(quarter.Rotate(9000, 1, 7));
    ASSERT_EQ(quarter.Width, 50);
    ASSERT_EQ(quarter.Height, 100);
    EXPECT_EQ(int(quarter.GetPixel(0, 0)), (0 + 3 * 49) % 256);  // source (0, 49)
    // Despite its name the flag is raised by any pixel that differs from its expected source,
    // whether it holds the fill value or a misplaced pixel.
    bool anyFill = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) {
            // A quarter turn sends source column y to target row y, and source row 49 - x to
            // target column x. The new width is the old height, so sy runs from 49 down to 0.
            const int sx = y, sy = 49 - x;
            if (int(quarter.GetPixel(x, y)) != (sx + 3 * sy) % 256) anyFill = true;
        }
    EXPECT_FALSE(anyFill);

    TUnionBitmap half;
    ASSERT_TRUE(half.Create(100, 50, 8, nullptr));
    Paint8(half, [](int x, int y) { return (x + 3 * y) % 256; });
    ASSERT_TRUE(half.Rotate(18000, 1, 7));
    ASSERT_EQ(half.Width, 100);
    // After a half turn the first pixel is the last one of the source, (99, 49), with the value 99
    // + 147 = 246.
    EXPECT_EQ(int(half.GetPixel(0, 0)), (99 + 3 * 49) % 256);

    TUnionBitmap diamond;
    ASSERT_TRUE(diamond.Create(100, 100, 24, nullptr));
    ASSERT_TRUE(diamond.Rotate(4500, 1, 0x000000FF));
    // The diagonal of a 100 pixel square is 141.4, which becomes 141.
    EXPECT_EQ(diamond.Width, 141);
    EXPECT_EQ(diamond.Height, 141);
    diamond.BeginScanLine();
    const std::uint8_t* corner = diamond.GetScanLine(0);
    EXPECT_EQ(corner[0], 0x00);
    EXPECT_EQ(corner[1], 0x00);
    // The fill colour has red in its lowest byte, while a 24-bit row stores blue, green, red. The
    // 0xFF therefore turns up in the third byte. The corner lies outside the turned square, so it
    // shows the fill.
    EXPECT_EQ(corner[2], 0xFF);
    diamond.EndScanLine();
}

TEST(SeedFill, FourConnectedClippedAndBounded)
{
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(20, 20, 8, nullptr));
    // A diagonal line of 9 splits the square; the fill must not cross it.
    Paint8(image, [](int x, int y) { return x == y ? 9 : 0; });
    TTileRect bounds;
    // The fill asks test whether a pixel belongs to the region and calls set to write it. Here set
    // makes test false for the same pixel.
    const auto test = [](std::uint8_t* row, std::int32_t x) { return row[x] == 0; };
    const auto set = [](std::uint8_t* row, std::int32_t x) { row[x] = 5; };
    image.SeedFill(bounds, nullptr, set, test, 15, 2);
    EXPECT_EQ(int(image.GetPixel(19, 0)), 5);
    EXPECT_EQ(int(image.GetPixel(0, 19)), 0);
    EXPECT_EQ(int(image.GetPixel(5, 5)), 9);
    // The right and bottom edges are exclusive. The region above the diagonal covers columns 1 to
    // 19 and rows 0 to 18, which gives 20 and 19. A fill that also went diagonally would slip from
    // (1, 0) to (0, 1).
    EXPECT_EQ(bounds, (TTileRect{1, 0, 20, 19}));

    // Clip: the fill stops at its edge; a seed outside it writes nothing.
    Paint8(image, [](int, int) { return 0; });
    const TTileRect clip{2, 2, 6, 6};
    image.SeedFill(bounds, &clip, set, test, 3, 3);
    EXPECT_EQ(int(image.GetPixel(2, 2)), 5);
    // The clip's right and bottom edges are exclusive too, so (5, 5) is the last pixel inside and
    // (6, 6) stays untouched.
    EXPECT_EQ(int(image.GetPixel(6, 6)), 0);
    EXPECT_EQ(int(image.GetPixel(1, 3)), 0);
    image.SeedFill(bounds, &clip, set, test, 10, 10);
    EXPECT_EQ(int(image.GetPixel(10, 10)), 0);

    // A test that stays true after set still ends.
    image.SeedFill(bounds, nullptr, set, [](std::uint8_t*, std::int32_t) { return true; }, 0, 0);
    // The opposite corner is reached, and the call returns. The fill therefore cannot depend on
    // test turning false to know which pixels it has been to.
    EXPECT_EQ(int(image.GetPixel(19, 19)), 5);
}

TEST(SeedFill, MatchesAPlainFloodAcrossTiles)
{
    // Walls with gaps over 3 x 3 tiles: spans cross tile edges, run around
    // walls and come back into rows filled before. The result must be the
    // 4-connected region a plain pixel-by-pixel flood finds, and nothing else.
    const int w = 1100, h = 1000;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(w, h, 8, nullptr));
    auto wall = [](int x, int y) {
        std::uint32_t n = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
        n ^= n >> 13;
        // Upright walls stand every 7 columns with a gap every 41 rows, level walls every 13 rows
        // with gaps three pixels wide every 53 columns. The hash adds scattered single pixels,
        // about 8 in 97. Its unsigned products wrap, so the pattern is the same on each run.
        return (x % 7 == 3 && y % 41 != 0) || (y % 13 == 6 && x % 53 > 2) || (n % 97) < 8;
    };
    Paint8(image, [&](int x, int y) { return wall(x, y) ? 9 : 0; });

    // A seed beside the corner of four tiles.
    int sx = 477;
    while (wall(sx, 481)) ++sx;
    std::vector<std::uint8_t> expected(std::size_t(w) * h, 0);
    std::vector<std::pair<int, int>> todo{{sx, 481}};
    expected[std::size_t(481) * w + sx] = 1;
    TTileRect expectedBounds{sx, 481, sx + 1, 482};
    while (!todo.empty()) {
        // The pair is copied, not referenced, because pop_back and the later push_back calls would
        // leave a reference into the vector dangling.
        const auto [x, y] = todo.back();
        todo.pop_back();
        expectedBounds = TTileRect{std::min(expectedBounds.left, x), std::min(expectedBounds.top, y),
                                   std::max(expectedBounds.right, x + 1), std::max(expectedBounds.bottom, y + 1)};
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || wall(nx, ny)) continue;
            std::uint8_t& seen = expected[std::size_t(ny) * w + nx];
            if (seen) continue;
            // A pixel is marked when it is queued, not when it is taken out, so it enters the list
            // only once even if several neighbours reach it.
            seen = 1;
            todo.push_back({nx, ny});
        }
    }

    TTileRect bounds;
    int sets = 0;
    image.SeedFill(
        bounds, nullptr, [&](std::uint8_t* row, std::int32_t x) { row[x] = 5; ++sets; },
        [](std::uint8_t* row, std::int32_t x) { return row[x] == 0; }, sx, 481);
    EXPECT_EQ(bounds, expectedBounds);
    int mismatches = 0, filled = 0;
    image.BeginScanLine();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Filled pixels must be 5, walls must still be 9, and open pixels that the flood could
            // not reach must still be 0.
            const std::uint8_t want = expected[std::size_t(y) * w + x] ? 5 : (wall(x, y) ? 9 : 0);
            // Differences are counted and checked once after the loop, which keeps a failure from
            // printing a message for each of 1.1 million pixels.
            mismatches += row[x] != want;
            filled += row[x] == 5;
        }
    }
    image.EndScanLine();
    EXPECT_EQ(mismatches, 0);
    // Every pixel is set once.
    EXPECT_EQ(sets, filled);
    // The region has to cover more than 110000 pixels. A seed shut in a small pocket would let the
    // other checks pass without crossing a tile edge.
    EXPECT_GT(filled, w * h / 10);
}

TEST(SeedFill, MaskVariantAndSelectMatching)
{
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(10, 10, 8, nullptr));
    Paint8(image, [](int x, int y) { return (x >= 3 && x < 6 && y >= 2 && y < 8) ? 4 : 0; });
    TSvBitmap mask;
    TTileRect bounds;
    // Without a set callback the mask is still filled; only the notification is left out.
    ASSERT_TRUE(image.SeedFillMask(bounds, &mask, nullptr, nullptr, [](std::uint8_t*, std::int32_t) { return true; }, 0, 0));
    mask.Lock();
    // The mask has one bit per pixel with the leftmost pixel in the highest bit. Column 9 is in
    // byte 9 >> 3 = 1, at bit 7 - (9 & 7) = 6, which is 0x40.
    EXPECT_EQ(mask.ScanLine(9)[1] & 0x40, 0x40);  // the whole image is marked
    mask.Unlock();
    EXPECT_EQ(bounds, (TTileRect{0, 0, 10, 10}));
    EXPECT_EQ(int(image.GetPixel(4, 4)), 4);  // unchanged

    // The mask holds the connected area only, inside the clip; a set that
    // writes into its row leaves the image as it was.
    const auto isValue = [](std::uint8_t value) {
        return [value](std::uint8_t* row, std::int32_t x) { return row[x] == value; };
    };
    const TTileRect corner{0, 0, 2, 2};
    struct TCase { std::uint8_t value; std::int32_t x, y; const TTileRect* clip; int marked; TTileRect bounds; };
    // The block of 4s is 3 x 6 = 18 pixels, which leaves 82 of the 100 around it. The last case
    // starts in that surrounding area, but its clip lets only 2 x 2 pixels through.
    const TCase cases[] = {
        {0, 0, 0, nullptr, 82, {0, 0, 10, 10}},
        {4, 4, 4, nullptr, 18, {3, 2, 6, 8}},
        {0, 1, 1, &corner, 4, {0, 0, 2, 2}},
    };
    for (const TCase& c : cases) {
        int noted = 0;
        const auto scribble = [&noted](std::uint8_t* row, std::int32_t x) { row[x] = 9; ++noted; };
        ASSERT_TRUE(image.SeedFillMask(bounds, &mask, c.clip, scribble, isValue(c.value), c.x, c.y));
        mask.Lock();
        int marked = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) marked += (mask.ScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1;
        mask.Unlock();
        EXPECT_EQ(marked, c.marked) << int(c.value);
        // The callback runs once for each marked pixel, no more and no less.
        EXPECT_EQ(noted, c.marked) << int(c.value);
        EXPECT_EQ(bounds, c.bounds) << int(c.value);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_NE(image.GetPixel(x, y), 9u) << x << "," << y;
    }
    // The mask is the result of this call, so a null mask is refused.
    EXPECT_FALSE(image.SeedFillMask(bounds, nullptr, nullptr, nullptr, isValue(0), 0, 0));

    const auto four = [](std::uint8_t* row, std::int32_t x) { return row[x] == 4; };
    ASSERT_TRUE(image.SelectMatching(nullptr, bounds, nullptr, &mask, four));
    // There is no seed here: the pixels are chosen by the test alone. The bounds still close
    // tightly around the block.
    EXPECT_EQ(bounds, (TTileRect{3, 2, 6, 8}));
    ASSERT_TRUE(image.SelectMatching(nullptr, bounds, nullptr, &mask, [](std::uint8_t*, std::int32_t) { return false; }));
    // No match still counts as success and is reported by inverted bounds. Callers have to check
    // for that before they use the width or height.
    EXPECT_GT(bounds.left, bounds.right);
    EXPECT_GT(bounds.top, bounds.bottom);
    EXPECT_FALSE(image.SelectMatching(nullptr, bounds, nullptr, nullptr, four));
}

TEST(Conversion, EightToTwentyFourAndBack)
{
    TUnionBitmap image;
    RGBQUAD palette[256];
    // RGBQUAD lists blue, green, red. Entry 10 is therefore blue 10, green 245 and red 10 / 2 = 5,
    // the bytes expected in the 24-bit row below.
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
    ASSERT_TRUE(image.Create(30, 20, 8, palette));
    Paint8(image, [](int x, int) { return x < 15 ? 10 : 200; });
    ASSERT_TRUE(image.ChangeBitsPerPixel(24, 0, nullptr, 256));
    ASSERT_EQ(image.BitsPerPixel, 24);
    image.BeginScanLine();
    const std::uint8_t* row = image.GetScanLine(5);
    EXPECT_EQ(row[0], 10);
    EXPECT_EQ(row[1], 245);
    EXPECT_EQ(row[2], 5);
    EXPECT_EQ(row[3 * 20], 200);
    image.EndScanLine();

    ASSERT_TRUE(image.ChangeBitsPerPixel(8, 2, nullptr, 256));
    ASSERT_EQ(image.BitsPerPixel, 8);
    RGBQUAD result[256];
    image.GetColors(0, 256, result);
    // The reduction may put its colours at any index, so the pixels are compared through the new
    // palette and not by their old values 10 and 200.
    const RGBQUAD left = result[image.GetPixel(0, 0)], right = result[image.GetPixel(29, 19)];
    EXPECT_EQ(left.rgbBlue, 10);
    EXPECT_EQ(right.rgbBlue, 200);
    EXPECT_FALSE(image.ChangeBitsPerPixel(16, 0, nullptr, 256));
    // The refused depth has to leave the image as it was.
    EXPECT_EQ(image.BitsPerPixel, 8);
}

// A 256-colour canvas grows in its background entry: the tiles wholly beyond
// the old extent read as it and stay blank, with no pixels made for them,
// and keep it when the background changes after.
TEST(Resize, A256ColourCanvasGainsBlankTilesOfItsBackground)
{
    TUnionBitmap image;
    // All entries are the same black, so only the stored indexes can tell the old background from
    // the new one.
    RGBQUAD palette[256] = {};
    ASSERT_TRUE(image.Create(100, 100, 8, palette));
    ASSERT_TRUE(image.ResizeCanvas(1000, 1000, platform::PALETTEINDEX(1)));
    EXPECT_TRUE(image.State(1, 0).Blank);
    EXPECT_FALSE(image.IsTileResident(1, 0));
    image.ChangeBackColorKeepingBlanks(platform::PALETTEINDEX(7));
    ASSERT_TRUE(image.BeginScanLine());
    EXPECT_EQ(image.GetScanLine(999)[999], 1);
    // This pixel lies in the first tile, beside the old 100 x 100 area, so it was written as real
    // pixels. The one above belongs to a blank tile, which has to remember entry 1 after the
    // background became 7.
    EXPECT_EQ(image.GetScanLine(50)[200], 1);
    image.EndScanLine();
}

TEST(Resize, CanvasGrowsInTheBackgroundAndShrinksWithItsRegion)
{
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 100, 24, nullptr));
    FillPattern(image);
    const COLORREF blue = platform::RGB(0, 0, 255);
    ASSERT_TRUE(image.ResizeCanvas(1000, 1000, blue));
    EXPECT_EQ(image.Width, 1000);
    EXPECT_TRUE(image.State(1, 0).Blank);  // wholly beyond the old extent: no pixels made
    EXPECT_EQ(image.GetPixel(999, 999), blue);
    EXPECT_EQ(image.GetPixel(200, 50), blue);
    std::uint8_t p[3];
    Pix24(40, 60, p);
    // Pix24 gives the bytes in row order, blue first, so they are passed to RGB in reverse.
    EXPECT_EQ(image.GetPixel(40, 60), platform::RGB(p[2], p[1], p[0]));

    image.RegionBitmap()->SetRegion(QRegion(10, 10, 900, 900), REGION_SET);
    ASSERT_TRUE(image.ResizeCanvas(50, 40, 0xFFFFFF));
    // The region started at (10, 10) and reached far beyond the new canvas. Cut at 50 x 40, it
    // keeps 50 - 10 = 40 columns and 40 - 10 = 30 rows.
    EXPECT_EQ(image.RegionBitmap()->Region->ToQRegion().boundingRect(), QRect(10, 10, 40, 30));
    Pix24(49, 39, p);
    EXPECT_EQ(image.GetPixel(49, 39), platform::RGB(p[2], p[1], p[0]));

    ASSERT_TRUE(image.ScaleImage(100, 80, false));
    // Doubling both sides of the canvas doubles the region's position and size as well.
    EXPECT_EQ(image.RegionBitmap()->Region->ToQRegion().boundingRect(), QRect(20, 20, 80, 60));
    Pix24(10, 10, p);
    // Without resampling, target pixel (20, 20) is an exact copy of source pixel (10, 10).
    EXPECT_EQ(image.GetPixel(20, 20), platform::RGB(p[2], p[1], p[0]));
    EXPECT_FALSE(image.ResizeCanvas(0, 10, 0));
    EXPECT_TRUE(image.SetColorOrder(0));
}

} // namespace

namespace {

TEST(Conversion, LargeImagesAreMappedTileByTile)
{
    // 2000 x 2000 reaches the sample limit: a reduced sample chooses the
    // palette and every tile is mapped to it.
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(2000, 2000, 24, nullptr));
    image.FillRect(platform::RGB(200, 30, 40), 0, 0, 1000, 2000);
    image.FillRect(platform::RGB(20, 150, 240), 1000, 0, 2000, 2000);
    ASSERT_TRUE(image.ChangeBitsPerPixel(8, 2, nullptr, 256));
    ASSERT_EQ(image.BitsPerPixel, 8);
    ASSERT_EQ(image.Width, 2000);
    RGBQUAD palette[256];
    image.GetColors(0, 256, palette);
    // Column 999 is the last one before the colour changes at 1000, so it shows whether the edge
    // moved or blended. The tolerance of 8 leaves room for the rounding of the colour reduction.
    for (auto [x, y, colour] : {std::tuple{10, 10, platform::RGB(200, 30, 40)},
                                std::tuple{1999, 1999, platform::RGB(20, 150, 240)},
                                std::tuple{999, 1500, platform::RGB(200, 30, 40)}}) {
        const RGBQUAD q = palette[image.GetPixel(x, y)];
        EXPECT_NEAR(q.rgbRed, platform::GetRValue(colour), 8) << x << "," << y;
        EXPECT_NEAR(q.rgbGreen, platform::GetGValue(colour), 8);
        EXPECT_NEAR(q.rgbBlue, platform::GetBValue(colour), 8);
    }
}

} // namespace

namespace {

TEST(Conversion, SixteenColoursOfALargePhotoAreSixteen)
{
    // Beyond the sample limit every tile is mapped on its own: to the
    // colours the reduction made, never to the empty entries behind them
    // (black, which dark pixels used to take as a seventeenth colour).
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(2100, 2000, 24, nullptr));
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            // The shift keeps the top four bits, so the noise runs from 0 to 15. It gives the
            // image far more than sixteen colours without hiding the gradients.
            const int noise = int((std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u) >> 28);
            row[3 * x] = std::uint8_t(std::min(255, x / 9 + noise));
            row[3 * x + 1] = std::uint8_t(std::min(255, y / 9 + noise));
            row[3 * x + 2] = std::uint8_t((x + y) % 37 + noise);
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
    ASSERT_TRUE(image.ChangeBitsPerPixel(8, 2, nullptr, 16));
    ASSERT_EQ(image.BitsPerPixel, 8);
    std::array<std::int64_t, 256> used{};
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) ++used[row[x]];
    }
    image.EndScanLine();
    int colours = 0, highest = 0;
    for (int i = 0; i < 256; ++i)
        if (used[std::size_t(i)]) {
            ++colours;
            highest = i;
        }
    EXPECT_LE(colours, 16);
    // The count alone would miss a pixel mapped to an entry behind the sixteen, so the highest
    // index used is checked too.
    EXPECT_LT(highest, 16);
    // The dark corner keeps a colour near its own, not pure black.
    RGBQUAD palette[256];
    image.GetColors(0, 256, palette);
    const RGBQUAD corner = palette[image.GetPixel(0, 0)];
    EXPECT_LT(corner.rgbRed + corner.rgbGreen + corner.rgbBlue, 120);
}

TEST(Resize, FromAnotherImageAndResampledScaling)
{
    TUnionBitmap source;
    ASSERT_TRUE(source.Create(40, 30, 24, nullptr));
    FillPattern(source);
    source.RegionBitmap()->SetRegion(QRegion(0, 0, 40, 10), REGION_SET);
    TUnionBitmap target;
    // The target has not been created before this call, which gives it its size and pixels. The
    // width is cut from 40 to 20 and the height grows from 30 to 50, so row 40 below is pure
    // background.
    ASSERT_TRUE(target.ResizeCanvasFrom(source, 20, 50, platform::RGB(0, 255, 0)));
    EXPECT_EQ(target.Width, 20);
    EXPECT_EQ(target.Height, 50);
    std::uint8_t p[3];
    Pix24(19, 29, p);
    EXPECT_EQ(target.GetPixel(19, 29), platform::RGB(p[2], p[1], p[0]));
    EXPECT_EQ(target.GetPixel(5, 40), platform::RGB(0, 255, 0));
    ASSERT_TRUE(target.RegionBitmap()->HasRegion());
    // The region is cut to the new width, from 40 x 10 to 20 x 10.
    EXPECT_EQ(target.RegionBitmap()->Region->ToQRegion().boundingRect(), QRect(0, 0, 20, 10));
    EXPECT_FALSE(source.RegionBitmap()->HasRegion());  // moved, not copied

    TUnionBitmap flat;
    ASSERT_TRUE(flat.Create(10, 10, 24, nullptr));
    flat.FillRect(platform::RGB(100, 100, 100), 0, 0, 10, 10);
    ASSERT_TRUE(flat.ScaleImage(25, 15, true));
    EXPECT_EQ(flat.Width, 25);
    // Resampling a single colour has to return it exactly, even in the last corner, where a filter
    // reaching past the edge would mix in something else.
    EXPECT_EQ(flat.GetPixel(24, 14), platform::RGB(100, 100, 100));
    // Scaling to the present size succeeds, while a zero width is refused.
    EXPECT_TRUE(flat.ScaleImage(25, 15, true));
    EXPECT_FALSE(flat.ScaleImage(0, 15, true));
}

} // namespace
