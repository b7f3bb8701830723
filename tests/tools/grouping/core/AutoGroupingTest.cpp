// Median cut to a number of colours and the runs of the grouping tool on
// small 256-colour layers.
#include "GroupingTestImages.h"

#include "tools/grouping/core/AutoGrouping.h"
#include "tools/grouping/core/GroupingRuns.h"

#include <set>

using namespace groupingtest;

namespace {

// A palette whose entry i is the colour given, the rest black.
std::array<platform::RGBQUAD, 256> Palette(const std::map<int, std::array<int, 3>>& rgb)
{
    std::array<platform::RGBQUAD, 256> p{};
    for (const auto& [i, c] : rgb) p[std::size_t(i)] = {std::uint8_t(c[2]), std::uint8_t(c[1]), std::uint8_t(c[0]), 0};
    return p;
}

std::set<int> Indices(TUnionBitmap& b)
{
    std::set<int> s;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) s.insert(int(b.GetPixel(x, y) & 0xFF));
    return s;
}

// A 64 x 64 layer of 250 colours spread over the colour space, each pixel's
// index from its place.
struct TRichLayer {
    TRichLayer()
    {
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = {std::uint8_t(i / 64 * 60), std::uint8_t(i / 8 % 8 * 36), std::uint8_t(i % 8 * 36), 0};
        EXPECT_TRUE(layer.Create(64, 64, 8, palette.data()));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) layer.SetPixel(x, y, 0x01000000u | std::uint32_t(2 + (x * 7 + y * 3) % 250));
    }
    TUnionBitmap layer;
    std::array<platform::RGBQUAD, 256> palette{};
};

} // namespace

TEST(AutoGrouping, GivesExactlyTheAskedNumberOfColoursDarkestFirst)
{
    for (const int count : {1, 2, 16, 100, 250}) {
        TRichLayer rich;
        std::array<platform::RGBQUAD, 256> groups{};
        TGroupingTarget target{&rich.layer, nullptr};
        ASSERT_EQ(GroupByNumber(target, rich.palette.data(), count, groups), count);
        const std::set<int> used = Indices(rich.layer);
        EXPECT_EQ(int(used.size()), count);
        EXPECT_EQ(*used.begin(), 2);
        EXPECT_EQ(*used.rbegin(), count + 1);
        std::set<std::uint32_t> colours;
        int lastKey = -1;
        for (int g = 2; g <= count + 1; ++g) {
            const platform::RGBQUAD& c = groups[std::size_t(g)];
            const int key = 30 * c.rgbRed + 59 * c.rgbGreen + 11 * c.rgbBlue;
            // Ordered by the 6-bit cells' means: the pixels' own means differ by less than 4 a component.
            EXPECT_GE(key, lastKey - 400) << "group " << g << " of " << count;
            lastKey = key;
            colours.insert(std::uint32_t(c.rgbRed) << 16 | c.rgbGreen << 8 | c.rgbBlue);
        }
        EXPECT_EQ(int(colours.size()), count) << "groups share a colour";
    }
}

TEST(AutoGrouping, OneColourIsTheMeanAndFewerColoursStopTheCut)
{
    TUnionBitmap b;
    Draw8(b, {"2233", "2233"});
    auto p = Palette({{2, {0, 0, 0}}, {3, {200, 100, 40}}});
    std::array<platform::RGBQUAD, 256> groups{};
    ASSERT_EQ(GroupByNumber({&b, nullptr}, p.data(), 1, groups), 1);
    EXPECT_EQ(Read8(b), (std::vector<std::string>{"2222", "2222"}));
    // The mean of the pixels' own colours, rounded.
    EXPECT_EQ(groups[2].rgbRed, 100);
    EXPECT_EQ(groups[2].rgbGreen, 50);
    EXPECT_EQ(groups[2].rgbBlue, 20);
    // White stays white (the 6-bit mean times 4 would give 252).
    p = Palette({{2, {255, 255, 255}}, {3, {255, 255, 255}}});
    ASSERT_EQ(GroupByNumber({&b, nullptr}, p.data(), 1, groups), 1);
    EXPECT_EQ(groups[2].rgbRed + groups[2].rgbGreen + groups[2].rgbBlue, 765);

    Draw8(b, {"2233", "4455"});
    // 5 differs from 3 only in the two lowest bits: one cell, one group.
    p = Palette({{2, {10, 10, 10}}, {3, {200, 100, 40}}, {4, {0, 250, 0}}, {5, {201, 102, 43}}});
    ASSERT_EQ(GroupByNumber({&b, nullptr}, p.data(), 10, groups), 3);
    const auto rows = Read8(b);
    EXPECT_EQ(rows[0][2], rows[1][2]) << "colours one cell apart got two groups";
    EXPECT_EQ(rows[0][0], '2') << "the darkest colour is not group 2";
}

TEST(AutoGrouping, PixelsOfTheBoxOutsideTheSelectionCountButBecomeBackground)
{
    TUnionBitmap b;
    Draw8(b, {"99999", "92349", "92349", "99999"});
    auto p = Palette({{2, {0, 0, 0}}, {3, {252, 252, 252}}, {4, {252, 0, 0}}, {9, {0, 0, 252}}});
    const TSelectionMask s = Selection(1, 1, {"#..", "#.."});
    std::array<platform::RGBQUAD, 256> groups{};
    ASSERT_EQ(GroupByNumber({&b, &s}, p.data(), 3, groups), 3);
    EXPECT_EQ(Read8(b), (std::vector<std::string>{"11111", "12111", "12111", "11111"}));
    // The three colours of the box made the groups, the selection uses the darkest.
    EXPECT_EQ(groups[4].rgbRed, 252);
    EXPECT_EQ(groups[4].rgbBlue, 252);
}

TEST(AutoGrouping, SplitsTheFullestSplittableBoxAlongItsLongestAxis)
{
    // Three colours on the red axis; the single cell with the most pixels is
    // never split, the wider box is.
    TAutoGrouping g(nullptr);
    ASSERT_TRUE(g.SetArea(QRect(0, 0, 10, 1)));
    const int reds[10] = {0, 0, 0, 0, 0, 0, 40, 41, 60, 63};
    for (int i = 0; i < 10; ++i) g.SetRed(i, std::uint8_t(reds[i]));
    g.ColorCount = 3;
    g.make_rgb_cube();
    g.SelectColorBoxes();
    ASSERT_EQ(g.BoxCount(), 3);
    EXPECT_EQ(g.Box(0).max[0], 0);  // the first cut is just after the 6 zero pixels
    EXPECT_EQ(g.Box(1).min[0], 40);  // then the box of four, not the fuller single cell
    EXPECT_EQ(g.Box(1).max[0], 60);
    EXPECT_EQ(g.Box(2).min[0], 63);
    // Half the count is reached only at the last plane: the last plane alone is cut off.
    TAutoGrouping h(nullptr);
    ASSERT_TRUE(h.SetArea(QRect(0, 0, 4, 1)));
    const int blues[4] = {5, 9, 9, 9};
    for (int i = 0; i < 4; ++i) h.SetBlue(i, std::uint8_t(blues[i]));
    h.ColorCount = 2;
    h.make_rgb_cube();
    h.SelectColorBoxes();
    ASSERT_EQ(h.BoxCount(), 2);
    EXPECT_EQ(h.Box(0).max[1], 5);  // axes in the order red, blue, green
    EXPECT_EQ(h.Box(1).min[1], 9);
}

TEST(GroupingRuns, NearestChosenColourFirstChosenWinsTies)
{
    auto p = Palette({{1, {255, 255, 255}}, {2, {100, 0, 0}}, {3, {0, 100, 0}}, {4, {50, 50, 0}}, {5, {0, 0, 0}}});
    // The chosen colours keep the colour they had when chosen: entry 3's
    // record is (0, 90, 0) though the palette now holds (0, 100, 0).
    const std::vector<TChosenColour> chosen{{2, 100, 0, 0}, {3, 0, 90, 0}};
    const auto map = NearestChosenMap(p.data(), 5, chosen);
    EXPECT_EQ(map[2], 2);
    EXPECT_EQ(map[3], 3);
    EXPECT_EQ(map[4], 3) << "(50,50,0): 100 from entry 2, 90 from entry 3's record";
    EXPECT_EQ(map[5], 3);
    EXPECT_EQ(map[6], 6) << "an index beyond the used count stays";
    EXPECT_EQ(map[0], 0);
    const auto equal = NearestChosenMap(p.data(), 5, {{2, 50, 0, 0}, {3, 0, 50, 0}});
    EXPECT_EQ(equal[5], 2) << "equal distance: the first chosen wins";
    const auto none = NearestChosenMap(p.data(), 5, {});
    EXPECT_EQ(none[4], 1);

    TUnionBitmap b;
    Draw8(b, {"2345", "2345"});
    const TSelectionMask s = Selection(2, 0, {"##", ".#"});
    EXPECT_EQ(MapIndices({&b, &s}, map), 3);
    EXPECT_EQ(Read8(b), (std::vector<std::string>{"2333", "2343"}));
}

TEST(GroupingRuns, MajorityFilterVotesOnTheLayerAsItWas)
{
    std::array<bool, 256> spared{};
    struct TCase {
        int size, variant;
        std::vector<std::string> before, after;
    };
    const TCase cases[] = {
        // Horizontal "3": left and right agree, the centre takes their colour.
        {0, 0, {"22222", "23222", "22222"}, {"22222", "22222", "22222"}},
        // Three different colours across: nothing wins twice.
        {0, 0, {"22222", "34522", "22222"}, {"22222", "34522", "22222"}},
        // Vertical: the column votes; the one-pixel frame never changes.
        {0, 2, {"23222", "24222", "23222"}, {"23222", "23222", "23222"}},
        // Votes read the layer before the run: a changed pixel does not vote again.
        {0, 0, {"222222", "232322", "222222"}, {"222222", "223222", "222222"}},
        // "9": the majority of the whole window.
        {2, 0, {"333", "343", "333"}, {"333", "333", "333"}},
    };
    for (const TCase& c : cases) {
        TUnionBitmap b;
        Draw8(b, c.before);
        MajorityFilter({&b, nullptr}, FilterPattern(c.size, c.variant), spared);
        EXPECT_EQ(Read8(b), c.after) << c.before[1];
    }
    // A spared colour is never changed and never spreads.
    TUnionBitmap b;
    Draw8(b, {"55555", "57552", "55555"});
    spared[5] = true;
    EXPECT_EQ(MajorityFilter({&b, nullptr}, FilterPattern(2, 0), spared), 0);
    EXPECT_EQ(Read8(b)[1], "57552");
    Draw8(b, {"22", "22"});
    EXPECT_EQ(MajorityFilter({&b, nullptr}, FilterPattern(0, 0), spared), 0);
    EXPECT_EQ(FilterVariantMaximum(0), 3);
    EXPECT_EQ(FilterVariantMaximum(2), 0);
    EXPECT_EQ(FilterPattern(1, 3), FilterPattern(1, 1)) << "a variant past the size's maximum";
}

TEST(GroupingRuns, StepChangedPixelsComparesWithTheOpenStep)
{
    TRichLayer rich;
    rich.layer.UndoManager()->BeginStep(false);
    // Writing the same index is no change; another index is.
    rich.layer.SetPixel(5, 5, rich.layer.GetPixel(5, 5));
    rich.layer.SetPixel(60, 61, 0x01000001u);
    EXPECT_EQ(rich.layer.GetPixel(60, 61) & 0xFF, 1u);
    EXPECT_TRUE(StepChangedPixels(rich.layer, QRect(0, 0, 64, 64)));
    EXPECT_FALSE(StepChangedPixels(rich.layer, QRect(0, 0, 60, 60)));
}
