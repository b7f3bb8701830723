// The seed fill against a plain pixel-by-pixel flood over random mazes:
// every depth, seeds at tile corners and image edges, clips across and
// along tile borders, sets that keep the test passing, a tile budget that
// evicts tiles during the walk; and what a fill leaves in the undo step and
// the reduced levels.
#include "UnionTestSupport.h"

#include "image/SeedFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace uniontest;

namespace seedfilltest {

using TPixelTest = std::function<bool(std::uint8_t*, std::int32_t)>;
using TPixelSet = std::function<void(std::uint8_t*, std::int32_t)>;

// How a case tests and sets pixels; `wall` makes a pixel fail the plain
// test (the rest of the maze starts as zeros).
struct TKind {
    const char* name;
    int bits;
    TPixelTest test;
    TPixelSet set;
    std::function<void(std::uint8_t*, std::int32_t)> wall;
};

bool Bit(const std::uint8_t* row, std::int32_t x) { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }

const std::vector<TKind>& Kinds()
{
    static const std::vector<TKind> kinds{
        {"8-bit colour", 8, [](std::uint8_t* r, std::int32_t x) { return r[x] == 0; },
         [](std::uint8_t* r, std::int32_t x) { r[x] = 5; }, [](std::uint8_t* r, std::int32_t x) { r[x] = 9; }},
        // The set leaves every pixel passing: only the taken bits end the walk.
        {"8-bit still passing", 8, [](std::uint8_t* r, std::int32_t x) { return r[x] != 9; },
         [](std::uint8_t* r, std::int32_t x) { ++r[x]; }, [](std::uint8_t* r, std::int32_t x) { r[x] = 9; }},
        // A pattern by image column: the row is indexed by image column in every tile.
        {"8-bit pattern", 8, [](std::uint8_t* r, std::int32_t x) { return r[x] == 0; },
         [](std::uint8_t* r, std::int32_t x) { r[x] = std::uint8_t(x % 7 + 1); },
         [](std::uint8_t* r, std::int32_t x) { r[x] = 9; }},
        {"1-bit", 1, [](std::uint8_t* r, std::int32_t x) { return !Bit(r, x); },
         [](std::uint8_t* r, std::int32_t x) { r[x >> 3] |= std::uint8_t(0x80 >> (x & 7)); },
         [](std::uint8_t* r, std::int32_t x) { r[x >> 3] |= std::uint8_t(0x80 >> (x & 7)); }},
        {"24-bit", 24,
         [](std::uint8_t* r, std::int32_t x) { return r[3 * x] == 0 && r[3 * x + 1] == 0 && r[3 * x + 2] == 0; },
         [](std::uint8_t* r, std::int32_t x) { r[3 * x] = 1, r[3 * x + 1] = 2, r[3 * x + 2] = std::uint8_t(x); },
         [](std::uint8_t* r, std::int32_t x) { r[3 * x + 1] = 200; }},
    };
    return kinds;
}

struct TCase {
    std::string name;
    int kind;  // into Kinds()
    std::int32_t width, height;
    std::int32_t seedX, seedY;
    bool clipped;
    TTileRect clip;
    int walls;            // per thousand pixels
    std::int64_t budget;  // tile cache bytes, 0: the default
};

// The rows of a random maze. Near 380 walls per thousand the open part is
// about to fall apart, so the region winds through every tile in short runs;
// a few walls leave runs wide enough to cross tile borders.
std::vector<std::uint8_t> Maze(const TUnionBitmap& image, const TKind& kind, std::uint32_t seed, int walls)
{
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    std::vector<std::uint8_t> rows(bpl * std::size_t(image.Height), 0);
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < image.Height; ++y)
        for (std::int32_t x = 0; x < image.Width; ++x)
            if (int(random() % 1000) < walls) kind.wall(rows.data() + std::size_t(y) * bpl, x);
    return rows;
}

void WriteRows(TUnionBitmap& image, const std::vector<std::uint8_t>& rows)
{
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    image.BeginScanLine();
    for (std::int32_t y = 0; y < image.Height; ++y) {
        std::copy_n(rows.begin() + std::ptrdiff_t(std::size_t(y) * bpl), bpl, image.RowBuffer(0));
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

// A plain breadth-first flood over the rows: the seed and every pixel of the
// clip 4-connected to it through pixels that pass; each is set once, after
// the whole region is found. Answers the region's bounds and size.
TTileRect PlainFlood(std::vector<std::uint8_t>& rows, std::int32_t width, std::int32_t height, std::size_t bpl,
                     const TTileRect& clip, const TKind& kind, std::int32_t sx, std::int32_t sy, std::int64_t& size)
{
    const TTileRect c{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width),
                      std::min(clip.bottom, height)};
    auto row = [&](std::int32_t y) { return rows.data() + std::size_t(y) * bpl; };
    std::vector<char> seen(std::size_t(width) * std::size_t(height), 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> region{{sx, sy}};
    seen[std::size_t(sy) * std::size_t(width) + std::size_t(sx)] = 1;
    for (std::size_t i = 0; i < region.size(); ++i) {
        const auto [x, y] = region[i];
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::int32_t nx = x + dx, ny = y + dy;
            if (nx < c.left || ny < c.top || nx >= c.right || ny >= c.bottom) continue;
            char& s = seen[std::size_t(ny) * std::size_t(width) + std::size_t(nx)];
            if (s || !kind.test(row(ny), nx)) continue;
            s = 1;
            region.push_back({nx, ny});
        }
    }
    size = std::int64_t(region.size());
    TTileRect bounds{sx, sy, sx + 1, sy + 1};
    for (const auto& [x, y] : region) {
        kind.set(row(y), x);
        bounds = TTileRect{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                           std::max(bounds.bottom, y + 1)};
    }
    return bounds;
}

std::vector<TCase> Cases()
{
    const TTileRect none{0, 0, 0, 0};
    return {
        {"8-bit seed at a tile corner", 0, 1000, 700, 479, 479, false, none, 380, 0},
        {"8-bit wide runs, seed at the image's last pixel", 0, 1000, 700, 999, 699, false, none, 4, 0},
        {"8-bit clip across tile borders", 0, 1000, 700, 500, 300, true, {300, 200, 800, 560}, 380, 0},
        {"8-bit clip edges on tile borders", 0, 1000, 700, 700, 100, true, {480, 0, 960, 480}, 300, 0},
        {"8-bit clip of one column on a tile border", 0, 1000, 1400, 480, 350, true, {480, 0, 481, 1400}, 0, 0},
        {"8-bit clip of one row", 0, 1000, 700, 10, 480, true, {0, 480, 1000, 481}, 0, 0},
        {"8-bit clip past the image", 0, 1000, 700, 0, 0, true, {-50, -70, 1200, 900}, 300, 0},
        {"8-bit seed beside a tile corner", 0, 1000, 700, 481, 481, false, none, 300, 0},
        {"8-bit wide runs in a clip", 0, 1000, 700, 470, 470, true, {301, 17, 959, 699}, 3, 0},
        {"8-bit tiles evicted during the walk", 0, 1000, 1000, 480, 480, false, none, 350, 3 * 480 * 480},
        {"still passing, seed on the top edge", 1, 1000, 700, 480, 0, false, none, 350, 0},
        {"still passing, wide runs in a clip", 1, 1000, 700, 400, 400, true, {123, 45, 901, 677}, 5, 0},
        {"pattern, seed at a tile's left column", 2, 1000, 700, 480, 200, false, none, 300, 0},
        {"1-bit seed at a tile corner", 3, 1000, 700, 480, 479, false, none, 380, 0},
        {"1-bit wide runs in a clip with odd edges", 3, 1000, 700, 600, 500, true, {3, 5, 997, 695}, 5, 0},
        {"1-bit runs crossing tile borders", 3, 1000, 700, 17, 600, false, none, 20, 0},
        {"24-bit seed at a tile corner", 4, 1000, 700, 479, 480, false, none, 380, 0},
        {"24-bit clip across tile borders", 4, 1000, 700, 480, 480, true, {250, 250, 750, 650}, 300, 0},
    };
}

TEST(SeedFillWalk, FillsWhatAPlainFloodFillsInEveryCase)
{
    std::uint32_t mazeSeed = 11;
    for (const TCase& c : Cases()) {
        const TKind& kind = Kinds()[std::size_t(c.kind)];
        SCOPED_TRACE(c.name + " (" + kind.name + ")");
        TBudget budget(c.budget);
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(c.width, c.height, kind.bits, nullptr));
        std::vector<std::uint8_t> expected = Maze(image, kind, ++mazeSeed, c.walls);
        WriteRows(image, expected);
        const std::size_t bpl = std::size_t(image.GetBytesPerLine());
        const TTileRect whole{0, 0, c.width, c.height};
        std::int64_t regionSize = 0;
        const TTileRect expectedBounds = PlainFlood(expected, c.width, c.height, bpl, c.clipped ? c.clip : whole,
                                                    kind, c.seedX, c.seedY, regionSize);
        // A region that wanders: the walk meets tile borders many times.
        EXPECT_GE(regionSize, 1000) << "the maze shuts the seed in";

        TTileRect bounds;
        std::int64_t sets = 0;
        const auto set = [&](std::uint8_t* row, std::int32_t x) {
            kind.set(row, x);
            ++sets;
        };
        image.SeedFill(bounds, c.clipped ? &c.clip : nullptr, set, kind.test, c.seedX, c.seedY);
        EXPECT_EQ(bounds, expectedBounds);
        const std::vector<std::uint8_t> got = ReadAllRows(image);
        ASSERT_EQ(got.size(), expected.size());
        std::size_t mismatches = 0, first = got.size();
        for (std::size_t i = 0; i < got.size(); ++i)
            if (got[i] != expected[i]) ++mismatches, first = std::min(first, i);
        EXPECT_EQ(mismatches, 0u) << "first at row " << first / bpl << ", byte " << first % bpl;
        // No pixel is set twice, not even one the set leaves passing.
        EXPECT_EQ(sets, regionSize);
    }
}

TEST(SeedFillWalk, SavesAndStalesOnlyTheTilesItWrites)
{
    // A box over tiles 0 and 1 whose bottom wall is the first row of tiles
    // 3 and 4: the walk reads that row but must not save or stale them.
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1200, 1100, 8, nullptr));  // 3 x 3 tiles
    Paint(image, {99, 100, 701, 101}, 9);
    Paint(image, {99, 480, 701, 481}, 9);
    Paint(image, {99, 100, 100, 481}, 9);
    Paint(image, {700, 100, 701, 481}, 9);
    for (int t = 0; t < 9; ++t) image.ReleaseLevelTileDC(image.GetLevelTileDC(t, 1), t, 1);
    const std::vector<std::uint8_t> before = ReadAllRows(image);
    image.UndoManager()->BeginStep(false);
    TTileRect bounds;
    image.SeedFill(
        bounds, nullptr, [](std::uint8_t* row, std::int32_t x) { row[x] = 5; },
        [](std::uint8_t* row, std::int32_t x) { return row[x] != 9 && row[x] != 5; }, 650, 470);
    EXPECT_EQ(bounds, (TTileRect{100, 101, 700, 480}));
    EXPECT_EQ(image.GetPixel(100, 101), 5u);
    EXPECT_EQ(image.GetPixel(699, 479), 5u);
    std::vector<int> saved;
    for (const TUndoEntry& e : image.UndoManager()->Step(0).before) saved.push_back(e.tile);
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<int>{0, 1}));
    for (int t = 0; t < 9; ++t) EXPECT_EQ(image.State(t, 1).Current, t > 1) << "tile " << t;
    ASSERT_TRUE(image.UndoManager()->Undo());
    EXPECT_EQ(ReadAllRows(image), before);
}

} // namespace seedfilltest
