// The spread engine on a stand-in design: the ramp's bands and dithering at
// 8 and 24 bits, linear and circular, the single-colour fades, the area
// (seed fill, chosen colours, selection, layer mask, repeat tile), the one
// undo step, and the rollback that leaves neither pixels nor a step.
#include "SpreadDesign.h"

#include "tools/fill/core/AreaMask.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The ramp entry a pixel holds, -1 when it holds none.
int EntryAt(TSpreadDesign& d, int x, int y)
{
    const std::uint32_t v = d.Pixel(x, y);
    if (d.layer.BitsPerPixel == 8) {
        const int e = int(v) - d.grade.SpreadBase;
        return e >= 0 && e < d.grade.RampCount() ? e : -1;
    }
    const auto it = std::find(d.grade.Ramp.begin(), d.grade.Ramp.end(), v);
    return it == d.grade.Ramp.end() ? -1 : int(it - d.grade.Ramp.begin());
}

TSpreadRequest Linear(TSpreadDesign& d, TSpreadPoint start, TSpreadPoint end, std::uint32_t seed = 7)
{
    TSpreadRequest r;
    r.Shape = TSpreadShape::Linear;
    r.Start = start, r.End = end;
    r.Grade = &d.grade;
    r.Seed = seed;
    return r;
}

TSpreadRequest Circular(TSpreadDesign& d, TSpreadPoint centre, std::uint32_t seed = 7)
{
    TSpreadRequest r = Linear(d, centre, centre, seed);
    r.Shape = TSpreadShape::Circular;
    return r;
}

// A 40 x 30 design of colour a with a block of colour b at [10, 30) x [5, 15).
void Block(TSpreadDesign& d, std::uint32_t a, std::uint32_t b)
{
    d.Rect(0, 0, 40, 30, a);
    d.Rect(10, 5, 30, 15, b);
}

class SpreadDepths : public ::testing::TestWithParam<int> {};

TEST_P(SpreadDepths, LinearRampSpansTheAreaFromFirstToLastEntryWithOneUndoStep)
{
    const int bits = GetParam();
    TSpreadDesign d(40, 30, bits, false);
    const std::uint32_t outer = bits == 8 ? 3 : 0x102030, inner = bits == 8 ? 4 : 0x405060;
    Block(d, outer, inner);
    d.Grade({5, 10, 15});
    const TSpreadResult r = RunSpread(d, Linear(d, {12, 8}, {25, 8}));
    ASSERT_EQ(r.Code, 0u);
    ASSERT_TRUE(r.Changed);
    EXPECT_EQ(r.SeedColour, inner);
    EXPECT_EQ(r.Area, (TTileRect{10, 5, 30, 15}));
    EXPECT_EQ(d.undo.Count(), 1);

    // 20 positions, 3 entries: step 10; columns 10..19 mix entries 0 and 1,
    // 20..29 entries 1 and 2, the last column always the last entry.
    for (int y = 5; y < 15; ++y) {
        for (int x = 10; x < 30; ++x) {
            const int e = EntryAt(d, x, y), band = (x - 10) / 10;
            ASSERT_TRUE(e == band || e == band + 1) << "pixel " << x << "," << y << " holds entry " << e;
        }
        EXPECT_EQ(EntryAt(d, 29, y), 2);
        EXPECT_EQ(EntryAt(d, 19, y), 1) << "the last place of a band takes its upper entry";
    }
    // Outside the block nothing changed.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(d.Pixel(x, 4), outer);
    EXPECT_EQ(d.Pixel(9, 10), outer);
    EXPECT_EQ(d.Pixel(30, 10), outer);
    if (bits == 8) {
        // The entries went after the used colours: the marks' colours at the ends.
        EXPECT_EQ(d.grade.SpreadBase, 21);
        EXPECT_EQ(d.palette.GetColor(21) & 0xFFFFFF, d.palette.GetColor(5) & 0xFFFFFF);
        EXPECT_EQ(d.palette.GetColor(23) & 0xFFFFFF, d.palette.GetColor(15) & 0xFFFFFF);
        EXPECT_EQ(d.palette.GetUseColor(), 23);
        EXPECT_EQ(d.paletteNotices, 1);
    }
    // The step puts every pixel (and the palette) back.
    ASSERT_TRUE(d.undo.Undo(false));
    for (int x = 10; x < 30; ++x) EXPECT_EQ(d.Pixel(x, 10), inner);
    EXPECT_EQ(d.palette.GetUseColor(), 20);
}

TEST_P(SpreadDepths, CircularRampGrowsFromTheCentreToTheFarthestPixel)
{
    const int bits = GetParam();
    TSpreadDesign d(40, 30, bits, false);
    Block(d, bits == 8 ? 3 : 0x102030, bits == 8 ? 4 : 0x405060);
    d.Grade({2, 5, 9, 12, 16});
    ASSERT_EQ(RunSpread(d, Circular(d, {10, 5})).Code, 0u);
    // Farthest pixel (29, 14): D = sqrt(19^2 + 9^2) = 21.02, step 21.02 / 4 + 1 = 6.
    EXPECT_GE(EntryAt(d, 29, 14), 3);
    EXPECT_LE(EntryAt(d, 10, 5), 1);
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x) {
            const int dist = int(std::sqrt(double((x - 10) * (x - 10) + (y - 5) * (y - 5))));
            const int e = EntryAt(d, x, y);
            ASSERT_TRUE(e == dist / 6 || e == dist / 6 + 1) << x << "," << y << ": " << e;
        }
}

// The ramps written pixel by pixel the plain way, from a fixed seed: the
// area found by a breadth-first search over 4-neighbours, each pixel's
// position by its own square root or projection, a division for its band and
// one TSpreadRandom number after another in row order. The engine's run
// must give every pixel the same entry. The area has holes, a wall that
// cuts off part of the seed's colour, whole and broken mask bytes, and rows
// that start and end at odd columns.
TEST_P(SpreadDepths, RampsMatchAPixelByPixelReferenceFromAFixedSeed)
{
    const int bits = GetParam();
    const int W = 150, H = 90;
    const std::uint32_t ground = bits == 8 ? 4 : 0x405060, hole = bits == 8 ? 9 : 0x090909;
    struct TCase {
        TSpreadShape shape;
        TSpreadPoint start, end;
        std::uint32_t seed;
    };
    const TCase cases[] = {{TSpreadShape::Circular, {40, 30}, {40, 30}, 7},
                           {TSpreadShape::Circular, {3, 80}, {3, 80}, 12345},
                           {TSpreadShape::Linear, {10, 10}, {120, 70}, 99},
                           {TSpreadShape::Linear, {140, 5}, {20, 60}, 4}};
    for (const TCase& c : cases) {
        TSpreadDesign d(W, H, bits, false);
        d.Rect(0, 0, W, H, ground);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((x * 7 + y * 13) % 23 == 0 || (x > 60 && x < 70 && y % 11 < 3)) d.layer.SetPixel(x, y, hole);
        d.Rect(100, 0, 102, H, hole);  // a wall: the columns beyond it are not reached
        d.Rect(3, 80, 4, 81, ground);
        d.Rect(40, 30, 41, 31, ground);
        d.Rect(10, 10, 11, 11, ground);
        d.Rect(140, 5, 141, 6, ground);
        d.Grade({2, 5, 9, 12, 16}, {3, 1, 2, 4});
        std::vector<bool> area(std::size_t(W * H));
        std::vector<TSpreadPoint> queue{c.start};
        area[std::size_t(c.start.y * W + c.start.x)] = true;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const TSpreadPoint p = queue[i];
            for (const TSpreadPoint q : {TSpreadPoint{p.x + 1, p.y}, TSpreadPoint{p.x - 1, p.y}, TSpreadPoint{p.x, p.y + 1},
                                         TSpreadPoint{p.x, p.y - 1}}) {
                if (q.x < 0 || q.y < 0 || q.x >= W || q.y >= H || area[std::size_t(q.y * W + q.x)]) continue;
                if (d.Pixel(q.x, q.y) != ground) continue;
                area[std::size_t(q.y * W + q.x)] = true;
                queue.push_back(q);
            }
        }
        TSpreadRequest r = Circular(d, c.start, c.seed);
        r.Shape = c.shape;
        r.End = c.end;
        ASSERT_EQ(RunSpread(d, r).Code, 0u);

        const bool linear = c.shape == TSpreadShape::Linear;
        const double theta = linear ? std::atan2(double(c.end.y - c.start.y), double(c.end.x - c.start.x)) : 0.0;
        const double cs = std::cos(theta), sn = std::sin(theta);
        auto position = [&](int x, int y) -> std::int64_t {
            if (linear) return ProjectOnAxis(x, y, cs, sn);
            const std::int64_t dx = x - c.start.x, dy = y - c.start.y;
            return std::int64_t(std::sqrt(double(dx * dx + dy * dy)));
        };
        std::int64_t lo = 0, hi = 0, far2 = 0;
        bool any = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!area[std::size_t(y * W + x)]) continue;
                const std::int64_t p = position(x, y), dx = x - c.start.x, dy = y - c.start.y;
                lo = any ? std::min(lo, p) : p, hi = any ? std::max(hi, p) : p;
                far2 = std::max(far2, dx * dx + dy * dy);
                any = true;
            }
        const int last = d.grade.RampCount() - 1;
        const std::int64_t step = linear ? (hi - lo) / last + 1 : std::int64_t(std::sqrt(double(far2)) / last + 1.0);
        TSpreadRandom random(c.seed);
        int painted = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!area[std::size_t(y * W + x)]) {
                    ASSERT_EQ(EntryAt(d, x, y), -1) << x << "," << y;
                    continue;
                }
                const std::int64_t p = linear ? position(x, y) - lo : position(x, y);
                const std::int64_t band = p / step, place = p % step;
                const int want = int(random.Next() % step > place ? band : band + 1);
                ASSERT_EQ(EntryAt(d, x, y), want) << bits << " bits, case seed " << c.seed << ", pixel " << x << "," << y;
                ++painted;
            }
        EXPECT_GT(painted, 3000);  // the smallest area, right of the wall, has 4,132 pixels
    }
}

TEST(SpreadEngine, TheBlockGeneratorGivesTheSameNumbersInTheSameOrder)
{
    for (const std::uint32_t seed : {0u, 1u, 7u, 0xFFFFFFFFu, 2531011u}) {
        TSpreadRandom one(seed);
        TSpreadRandomBlock block(seed);
        for (int b = 0; b < 5; ++b) {
            const std::uint16_t* numbers = block.Refill();
            for (int k = 0; k < TSpreadRandomBlock::kSize; ++k)
                ASSERT_EQ(int(numbers[k]), one.Next()) << "seed " << seed << ", block " << b << ", number " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bits, SpreadDepths, ::testing::Values(8, 24));

TEST(SpreadEngine, SinglePixelAreaTakesEntryOneAndTheDitherFollowsTheSeed)
{
    for (const TSpreadShape shape : {TSpreadShape::Linear, TSpreadShape::Circular}) {
        TSpreadDesign d(8, 8, 24, false);
        d.Rect(0, 0, 8, 8, 0x111111);
        d.Rect(4, 4, 5, 5, 0x222222);
        d.Grade({5, 15});
        TSpreadRequest r = Linear(d, {4, 4}, {6, 4});
        r.Shape = shape;
        ASSERT_EQ(RunSpread(d, r).Code, 0u);
        EXPECT_EQ(EntryAt(d, 4, 4), 1);
    }
    // The same seed gives the same pixels; another seed others.
    auto spread = [](std::uint32_t seed) {
        TSpreadDesign d(64, 16, 8, false);
        d.Rect(0, 0, 64, 16, 5);
        d.Grade({5, 10, 15}, {3, 2});
        EXPECT_EQ(RunSpread(d, Linear(d, {0, 0}, {63, 0}, seed)).Code, 0u);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(d.Pixel(x, y));
        return pixels;
    };
    EXPECT_EQ(spread(11), spread(11));
    EXPECT_NE(spread(11), spread(12));
}

TEST(SpreadEngine, DirectionOfTheDragDecidesWhereTheRampStarts)
{
    struct Case {
        TSpreadPoint start, end;
        int entry0Column;  // where entry 0 lies: 10 (left) or 29 (right)
    } cases[] = {{{12, 8}, {25, 8}, 10}, {{25, 8}, {12, 8}, 29}, {{15, 8}, {15, 8}, 10}};
    for (const Case& c : cases) {
        TSpreadDesign d(40, 30, 24, false);
        Block(d, 0x102030, 0x405060);
        d.Grade({5, 15});
        ASSERT_EQ(RunSpread(d, Linear(d, c.start, c.end)).Code, 0u);
        const int far = c.entry0Column == 10 ? 29 : 10;
        for (int y = 5; y < 15; ++y) EXPECT_EQ(EntryAt(d, far, y), 1) << "the far side holds the last entry";
        int zeros = 0;
        for (int y = 5; y < 15; ++y) zeros += EntryAt(d, c.entry0Column, y) == 0;
        EXPECT_GE(zeros, 7) << "the near side mostly holds entry 0";
    }
}

TEST(SpreadEngine, FailuresLeaveNeitherPixelsNorAStep)
{
    // No undo step: nothing painted.
    TSpreadDesign d(40, 30, 8, false);
    Block(d, 3, 4);
    d.Grade({5, 15});
    d.undoWorks = false;
    TSpreadResult r = RunSpread(d, Linear(d, {12, 8}, {25, 8}));
    EXPECT_EQ(r.Code, kSpreadErrorMemory);
    EXPECT_FALSE(r.Changed);
    EXPECT_EQ(d.Pixel(12, 8), 4u);
    EXPECT_EQ(d.palette.GetUseColor(), 20);

    // A palette without room: the step opened is taken back, the palette as it was.
    d.undoWorks = true;
    d.palette.SetUseColor(240);
    d.Grade({5, 15}, {12});
    r = RunSpread(d, Linear(d, {12, 8}, {25, 8}));
    EXPECT_EQ(r.Code, kSpreadPaletteFull);
    EXPECT_EQ(d.undo.Count(), 0);
    EXPECT_EQ(d.palette.GetUseColor(), 240);
    EXPECT_EQ(d.Pixel(12, 8), 4u);

    // A start outside the repeat tile the spread is kept to.
    d.palette.SetUseColor(20);
    d.repeat.On = d.repeat.OnLayer = true;
    d.repeat.Tile = {0, 0, 12, 12};
    TSpreadRequest kept = Linear(d, {12, 8}, {25, 8});
    kept.KeepToRepeat = true;
    EXPECT_EQ(RunSpread(d, kept).Code, kSpreadOutsideRepeat);
    EXPECT_EQ(d.undo.Count(), 0);
    // Without the repeat button the same press spreads over the whole block.
    kept.KeepToRepeat = false;
    r = RunSpread(d, kept);
    EXPECT_EQ(r.Code, 0u);
    EXPECT_EQ(r.Area, (TTileRect{10, 5, 30, 15}));

    // A single-colour spread on a 256-colour design is refused.
    TSpreadRequest single = Linear(d, {12, 8}, {25, 8});
    single.Single = true;
    EXPECT_EQ(RunSpread(d, single).Code, kSpreadNeedsFullColour);
    EXPECT_EQ(d.undo.Count(), 1);
}

TEST(SpreadEngine, PaletteEntriesServeAgainUntilTheGradeChangesOrAnUndoTakesThemBack)
{
    TSpreadDesign d(40, 30, 8, false);
    Block(d, 3, 4);
    d.Grade({5, 15});
    ASSERT_EQ(RunSpread(d, Linear(d, {12, 8}, {25, 8})).Code, 0u);
    EXPECT_EQ(d.palette.GetUseColor(), 22);
    // The block now holds entries 21 and 22: spread on it again.
    d.Rect(10, 5, 30, 15, 4);
    ASSERT_EQ(RunSpread(d, Linear(d, {12, 8}, {25, 8})).Code, 0u);
    EXPECT_EQ(d.palette.GetUseColor(), 22) << "an unchanged grade reuses its entries";
    // Both steps undone: the entries are gone, so the next spread writes them again.
    ASSERT_TRUE(d.undo.Undo(false));
    ASSERT_TRUE(d.undo.Undo(false));
    EXPECT_EQ(d.palette.GetUseColor(), 20);
    d.Rect(10, 5, 30, 15, 4);
    ASSERT_EQ(RunSpread(d, Linear(d, {12, 8}, {25, 8})).Code, 0u);
    EXPECT_EQ(d.palette.GetUseColor(), 22);
    EXPECT_EQ(d.palette.GetColor(22) & 0xFFFFFF, d.palette.GetColor(15) & 0xFFFFFF);
}

TEST(SpreadEngine, AreaFollowsChosenColoursSelectionAndLayerMask)
{
    // 256 colours with chosen colours: every connected pixel of them, whatever its colour.
    {
        TSpreadDesign d(40, 30, 8, false);
        Block(d, 3, 4);
        d.Rect(10, 5, 20, 15, 6);
        d.Grade({5, 15});
        TSpreadRequest r = Linear(d, {12, 8}, {25, 8});
        r.AnyChosen = true;
        r.Chosen[4] = r.Chosen[6] = true;
        // A selection never limits a 256-colour spread.
        d.selection = platform::TRegion::FromRect({0, 0, 15, 30});
        ASSERT_EQ(RunSpread(d, r).Area, (TTileRect{10, 5, 30, 15}));
        for (int x = 10; x < 30; ++x) EXPECT_NE(EntryAt(d, x, 10), -1) << x;
    }
    // Full colour: the selection holding the start point is the area, one step.
    {
        TSpreadDesign d(40, 30, 24, false);
        Block(d, 0x102030, 0x405060);
        d.Grade({5, 15});
        d.selection = platform::TRegion::FromRect({2, 2, 16, 20});
        const TSpreadResult r = RunSpread(d, Linear(d, {12, 8}, {25, 8}));
        EXPECT_EQ(r.Area, (TTileRect{2, 2, 16, 20}));
        EXPECT_EQ(d.undo.Count(), 1);
        EXPECT_NE(EntryAt(d, 2, 2), -1);
        EXPECT_EQ(EntryAt(d, 15, 19), 1);
        EXPECT_EQ(d.Pixel(20, 10), 0x405060u);
        // Started outside the selection: the seed-fill area, still one step.
        const TSpreadResult outside = RunSpread(d, Linear(d, {25, 8}, {28, 8}));
        EXPECT_EQ(outside.Area, (TTileRect{16, 5, 30, 15}));
        EXPECT_EQ(d.undo.Count(), 2);
    }
    // A layer mask: the area keeps to the start pixel's mask state and the
    // written pixels are uncovered.
    for (const int bits : {8, 24}) {
        TSpreadDesign d(40, 30, bits, true);
        Block(d, bits == 8 ? 3 : 0x102030, bits == 8 ? 4 : 0x405060);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) d.layerMask->SetPixel(x, y, x >= 20 ? 0xFF : 0);
        d.Grade({5, 15});
        ASSERT_EQ(RunSpread(d, Linear(d, {22, 8}, {25, 8})).Area, (TTileRect{20, 5, 30, 15})) << bits;
        for (int x = 20; x < 30; ++x) EXPECT_EQ(d.layerMask->GetPixel(x, 9) & 0xFF, 0u) << bits << " " << x;
        EXPECT_NE(d.layerMask->GetPixel(30, 9) & 0xFF, 0u);
        EXPECT_EQ(d.Pixel(19, 9), bits == 8 ? 4u : 0x405060u);
    }
}

// A full-colour circular ramp over a selection: the distances carried from
// row to row must match each pixel's own square root where the rows' spans
// grow, shrink and move, where a row holds two stretches, and after rows
// without any pixel of the area; the dither takes one number after another
// in row order over the area's pixels only.
TEST(SpreadEngine, CircularRampOverASelectionWithGapsMatchesThePlainFormula)
{
    const int W = 90, H = 60;
    TSpreadDesign d(W, H, 24, false);
    d.Rect(0, 0, W, H, 0x102030);
    d.Grade({2, 5, 9, 12, 16}, {3, 1, 2, 4});
    d.selection = platform::TRegion::FromRects({{5, 3, 40, 12},
                                                {20, 12, 61, 20},
                                                {70, 14, 80, 20},  // a second stretch on rows 14 to 19
                                                {0, 26, 30, 33},   // after six rows outside the area
                                                {25, 33, 90, 41},
                                                {40, 44, 44, 60}});
    const TSpreadPoint centre{30, 15};
    ASSERT_EQ(RunSpread(d, Circular(d, centre, 4242)).Code, 0u);
    std::int64_t far2 = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (d.selection.Contains(x, y))
                far2 = std::max<std::int64_t>(far2, (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y));
    const std::int64_t step = std::int64_t(std::sqrt(double(far2)) / (d.grade.RampCount() - 1) + 1.0);
    TSpreadRandom random(4242);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!d.selection.Contains(x, y)) {
                ASSERT_EQ(d.Pixel(x, y), 0x102030u) << x << "," << y;
                continue;
            }
            const std::int64_t dx = x - centre.x, dy = y - centre.y;
            const std::int64_t p = std::int64_t(std::sqrt(double(dx * dx + dy * dy)));
            const int want = int(random.Next() % step > p % step ? p / step : p / step + 1);
            ASSERT_EQ(EntryAt(d, x, y), want) << "pixel " << x << "," << y;
        }
}

TEST(SpreadEngine, LinearFadeLeavesPixelsBeforeTheFrontAndReachesTheColourAtTheFarEdge)
{
    TSpreadDesign d(40, 30, 24, false);
    Block(d, 0x102030, 0x405060);
    TSpreadRequest r = Linear(d, {15, 8}, {15, 8});
    r.Single = true;
    r.SingleColour = 0x0000FF;
    r.Height = 0;
    ASSERT_EQ(RunSpread(d, r).Code, 0u);
    for (int y = 5; y < 15; ++y) {
        for (int x = 10; x < 15; ++x) EXPECT_EQ(d.Pixel(x, y), 0x405060u) << "before the front " << x;
        EXPECT_EQ(d.Pixel(15, y), 0x405060u) << "the front itself takes none of the colour";
        EXPECT_EQ(d.Pixel(29, y), 0x0000FFu) << "the far edge is the colour";
        // (c - c0) t + c0 with t = (x - 15) / 13 (the far edge is found from column 28), truncated.
        const double t = 7.0 / 13;
        const std::uint32_t want = std::uint32_t(int((0xFF - 0x60) * t + 0x60)) | std::uint32_t(int((0 - 0x50) * t + 0x50)) << 8 |
                                   std::uint32_t(int((0 - 0x40) * t + 0x40)) << 16;
        EXPECT_EQ(d.Pixel(22, y), want);
    }
    EXPECT_EQ(d.Pixel(30, 8), 0x102030u);
    EXPECT_EQ(d.undo.Count(), 1);
}

TEST(SpreadEngine, CircularFadeRunsFromTheStartColourAtTheCentreToTheColourAtTheRim)
{
    TSpreadDesign d(40, 40, 24, false);
    d.Rect(0, 0, 40, 40, 0x102030);
    // A disc of radius 10 about (20, 20).
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= 100) d.layer.SetPixel(x, y, 0x404040);
    TSpreadRequest r = Circular(d, {20, 20});
    r.Single = true;
    r.SingleColour = 0xC0C0C0;
    r.Height = 0;
    ASSERT_EQ(RunSpread(d, r).Code, 0u);
    EXPECT_EQ(d.Pixel(20, 20), 0x404040u);
    for (const TSpreadPoint rim : {TSpreadPoint{30, 20}, TSpreadPoint{10, 20}, TSpreadPoint{20, 30}, TSpreadPoint{20, 10}})
        EXPECT_EQ(d.Pixel(rim.x, rim.y), 0xC0C0C0u) << rim.x << "," << rim.y;
    // Halfway out, halfway between the colours.
    EXPECT_EQ(d.Pixel(25, 20), 0x808080u);
    EXPECT_EQ(d.Pixel(31, 20), 0x102030u);
}

TEST(SpreadEngine, RadiusIsTheDistanceToTheAreasFarBoundary)
{
    TAreaMask m;
    ASSERT_TRUE(m.Create(30, 30, 0, 0));
    for (int y = 10; y < 26; ++y)
        for (int x = 5; x < 20; ++x) m.Set(x, y);
    const TTileRect bounds{5, 10, 20, 26};
    struct Case {
        double degrees, distance;
    } cases[] = {{90, 15}, {0, 7}, {180, 7}, {270, 0}, {30, std::sqrt(65.0)}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpreadRadius(m, c.degrees, {12, 10}, bounds), c.distance) << c.degrees;
    // A ray leaving the mask's columns finds nothing there and goes on toward the centre.
    EXPECT_DOUBLE_EQ(SpreadRadius(m, 0, {12, 10}, TTileRect{5, 10, 60, 26}), 7);
}

} // namespace
