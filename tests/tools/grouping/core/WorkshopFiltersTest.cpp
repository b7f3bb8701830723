// The grouping workshop's cleaning filters on small full-colour fixtures:
// region labelling (eight-way, size limit, candidate choice), outline
// removal and small-region removal with the thinning they share.
#include "GroupingTestImages.h"

#include "support/AllocationCap.h"
#include "tools/grouping/core/FlagThinning.h"
#include "tools/grouping/core/OutlineRemoval.h"
#include "tools/grouping/core/RegionLabelling.h"
#include "tools/grouping/core/SmallRegionRemoval.h"

#include <array>
#include <utility>

using namespace groupingtest;

namespace {

// Colours 0x00BBGGRR by letter.
const std::map<char, std::uint32_t> kColours = {
    {'a', 0x0000C8}, {'b', 0xC80000}, {'c', 0x646464}, {'s', 0x00FF00}, {'x', 0x123456},
};
std::uint32_t C(char k) { return kColours.at(k); }

std::vector<std::string> Labelled(const std::vector<std::string>& rows, std::vector<std::uint32_t> filter,
                                  std::vector<std::uint32_t> candidates, int limit,
                                  const TSelectionMask* selection = nullptr)
{
    TUnionBitmap b;
    Draw24(b, rows, kColours);
    EXPECT_EQ(LabelingFilter(b, filter, candidates, limit, nullptr, selection), TFilterStatus::Done);
    return Read24(b, kColours);
}

} // namespace

TEST(RegionLabelling, RepaintsRegionsUpToTheLimitEightWayConnected)
{
    const std::vector<std::string> specks = {
        "aaaaaaaa",
        "asaaaaaa",
        "aaassaaa",
        "aaaaasaa",  // diagonal contact: one region of three with the pair above
        "aaaaaaaa",
    };
    // Limit 3: the single speck and the three-pixel region both go.
    EXPECT_EQ(Labelled(specks, {C('s')}, {C('a')}, 3),
              (std::vector<std::string>(5, "aaaaaaaa")));
    // Limit 2: the three-pixel region is one region, one pixel too many.
    auto rows = Labelled(specks, {C('s')}, {C('a')}, 2);
    EXPECT_EQ(rows[1], "aaaaaaaa");
    EXPECT_EQ(rows[2], "aaassaaa");
    EXPECT_EQ(rows[3], "aaaaasaa");
}

TEST(RegionLabelling, ShapesWhoseArmsMeetLateAreOneRegion)
{
    // A U whose arms the first row sees apart, and a spiral whose parts meet
    // only at its far end: 17 and 31 pixels, more than the limits, so
    // neither may be repainted in pieces.
    const std::vector<std::string> u = {
        "aaaaaaa",
        "asaaasa",
        "asaaasa",
        "asaaasa",
        "asaaasa",
        "asaaasa",
        "asaaasa",
        "asssssa",
        "aaaaaaa",
    };
    EXPECT_EQ(Labelled(u, {C('s')}, {C('a')}, 16), u);
    const std::vector<std::string> spiral = {
        "aaaaaaaaa",
        "asssssssa",
        "aaaaaaasa",
        "asssssasa",
        "asaaasasa",
        "asasssasa",
        "asaaaaasa",
        "asssssssa",
        "aaaaaaaaa",
    };
    EXPECT_EQ(Labelled(spiral, {C('s')}, {C('a')}, 30), spiral);
    EXPECT_EQ(Labelled(spiral, {C('s')}, {C('a')}, 31), std::vector<std::string>(9, "aaaaaaaaa"));
}

TEST(RegionLabelling, ChoosesTheCandidateMostOftenNextToTheRegion)
{
    // Left neighbours a, right neighbours b, equally often: the later candidate wins.
    const std::vector<std::string> tie = {"aaabb", "aasbb", "aabbb"};
    EXPECT_EQ(Labelled(tie, {C('s')}, {C('a'), C('b')}, 1)[1], "aabbb");
    EXPECT_EQ(Labelled(tie, {C('s')}, {C('b'), C('a')}, 1)[1], "aaabb");
    // Only unlisted neighbours: the last candidate.
    const std::vector<std::string> alone = {"xxx", "xsx", "xxx"};
    EXPECT_EQ(Labelled(alone, {C('s')}, {C('a'), C('b')}, 1)[1], "xbx");
    // The outer frame is never repainted, even a single pixel.
    const std::vector<std::string> edge = {"saaa", "aaaa", "aaas"};
    EXPECT_EQ(Labelled(edge, {C('s')}, {C('a')}, 5), edge);
    // Two filter colours: the second sees the first one's repaint.
    const std::vector<std::string> two = {"aaaaa", "asbaa", "aaaaa"};
    EXPECT_EQ(Labelled(two, {C('s'), C('b')}, {C('a'), C('b')}, 1)[1], "aaaaa");
}

TEST(RegionLabelling, SelectionLimitsRegionsAndRepaintsAndIsSkippedWhenSmall)
{
    const std::vector<std::string> rows = {"aaaaaa", "asaasa", "aaaaaa", "aaaaaa"};
    const TSelectionMask s = Selection(0, 0, {"###...", "###...", "###...", "###..."});
    TSelectionMask wide = Selection(0, 0, {"######", "##....", "######", "######"});
    EXPECT_EQ(Labelled(rows, {C('s')}, {C('a')}, 1, &wide)[1], "aaaasa");
    // A box lower than the limit leaves the colour alone.
    EXPECT_EQ(Labelled(rows, {C('s')}, {C('a')}, 5, &s), rows);
}

TEST(RegionLabelling, RefusalsAndFailuresLeaveTheImageAsItWas)
{
    TUnionBitmap b;
    const std::vector<std::string> rows = {"aaa", "asa", "aaa"};
    Draw24(b, rows, kColours);
    EXPECT_EQ(LabelingFilter(b, {C('s')}, {}, 10, nullptr, nullptr), TFilterStatus::NoCandidates);
    EXPECT_EQ(Read24(b, kColours), rows);
    // A region of 65,536 pixels or more is never small, whatever the limit.
    TUnionBitmap big;
    ASSERT_TRUE(big.Create(300, 300, 24, nullptr));
    big.FillRect(C('a'), 0, 0, 300, 300);
    big.FillRect(C('s'), 1, 1, 299, 299);
    EXPECT_EQ(LabelingFilter(big, {C('s')}, {C('a')}, 1 << 30, nullptr, nullptr), TFilterStatus::Done);
    EXPECT_EQ(big.GetPixel(150, 150) & 0xFFFFFF, C('s'));
    // Tables too large for memory: reported, nothing written.
    {
        testsupport::TAllocationCap cap(100000);
        EXPECT_EQ(LabelingFilter(big, {C('s')}, {C('a')}, 5, nullptr, nullptr), TFilterStatus::Memory);
    }
    EXPECT_EQ(big.GetPixel(150, 150) & 0xFFFFFF, C('s'));
}

TEST(FlagThinning, NeighboursAndTransitions)
{
    struct TCase {
        std::array<std::uint8_t, 9> block;
        int neighbours, transitions;
    };
    const TCase cases[] = {
        {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 8, 0},
        {{0, 0, 0, 0, 1, 1, 0, 1, 1}, 3, 1},  // top left of a 2 x 2 square
        {{1, 0, 1, 0, 1, 0, 1, 0, 1}, 4, 4},
        {{0, 1, 0, 0, 1, 0, 0, 1, 0}, 2, 2},  // inside a vertical line
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CountNeighbours(c.block.data()), c.neighbours);
        EXPECT_EQ(CountTransitions(c.block.data()), c.transitions);
    }
}

TEST(OutlineRemoval, ALineBetweenTwoRegionsTakesTheColourOfTheSmallestProduct)
{
    const std::map<char, std::uint32_t> colours = {
        {'a', 0x0000C8}, {'b', 0xC80000}, {'o', 0x646464}, {'d', 0x5A5A5A}, {'e', 0x6E6E6E}, {'x', 0x00FF00}};
    auto run = [&](const std::vector<std::string>& rows, std::vector<std::uint32_t> list, char outline) {
        TUnionBitmap b;
        Draw24(b, rows, colours);
        EXPECT_EQ(EraseOutLine(b, list, colours.at(outline), nullptr, nullptr), TFilterStatus::Done);
        return Read24(b, colours);
    };
    // (200,0,0) above, (0,0,200) below, both products 1,000,000: the later entry wins.
    const std::vector<std::string> line = {"aaaaaa", "aaaaaa", "oooooo", "bbbbbb", "bbbbbb"};
    auto rows = run(line, {colours.at('a'), colours.at('b'), colours.at('o')}, 'o');
    EXPECT_EQ(rows[2], "obbbbo");
    // (90,90,90) and (110,110,110) around (100,100,100): -1,000 beats +1,000.
    rows = run({"eeeeee", "eeeeee", "oooooo", "dddddd", "dddddd"},
               {colours.at('d'), colours.at('e'), colours.at('o')}, 'o');
    EXPECT_EQ(rows[2], "oddddo");
    // Inside a single region, two pixels wide, a solid block, unlisted colours: unchanged.
    const std::vector<std::vector<std::string>> unchanged = {
        {"aaaaaa", "aaaaaa", "oooooo", "aaaaaa", "aaaaaa"},
        {"aaaaaa", "oooooo", "oooooo", "bbbbbb", "bbbbbb"},
        {"aaaaaaaa", "aooooooa", "aooooooa", "aooooooa", "aooooooa", "aaaaaaaa"},
        {"xxxxxx", "aaaaaa", "oooooo", "xxxxxx", "xxxxxx"},
    };
    for (const auto& image : unchanged)
        EXPECT_EQ(run(image, {colours.at('a'), colours.at('b'), colours.at('o')}, 'o'), image) << image[1];
    // An outline colour the list lacks cleans nothing; more than 100 colours are refused.
    EXPECT_EQ(run(line, {colours.at('a'), colours.at('b')}, 'o'), line);
    TUnionBitmap b;
    Draw24(b, line, colours);
    EXPECT_EQ(EraseOutLine(b, std::vector<std::uint32_t>(101, colours.at('o')), colours.at('o'), nullptr, nullptr),
              TFilterStatus::TooManyColours);
    EXPECT_EQ(Read24(b, colours), line);
}

TEST(OutlineRemoval, OutsideTheSelectionNothingChanges)
{
    const std::map<char, std::uint32_t> colours = {{'a', 0x0000C8}, {'b', 0xC80000}, {'o', 0x646464}};
    TUnionBitmap b;
    Draw24(b, {"aaaaaaaa", "aaaaaaaa", "oooooooo", "bbbbbbbb", "bbbbbbbb"}, colours);
    const TSelectionMask s = Selection(0, 0, {"########", "####....", "####....", "####....", "####...."});
    EXPECT_EQ(EraseOutLine(b, {colours.at('a'), colours.at('b'), colours.at('o')}, colours.at('o'), &s, nullptr),
              TFilterStatus::Done);
    EXPECT_EQ(Read24(b, colours)[2], "obbboooo");
}

TEST(SmallRegionRemoval, SpecksAndThinStripesTakeTheSurroundingColour)
{
    const std::map<char, std::uint32_t> colours = {{'A', 0xC0C0C0}, {'C', 0x202080}};
    auto run = [&](const std::vector<std::string>& rows) {
        TUnionBitmap b;
        Draw24(b, rows, colours);
        EXPECT_EQ(EraseOrganization(b, {colours.at('A'), colours.at('C')}, nullptr, nullptr), TFilterStatus::Done);
        return Read24(b, colours);
    };
    const std::string a9(9, 'A');
    std::vector<std::string> speck(9, a9);
    speck[4][4] = 'C';
    EXPECT_EQ(run(speck), std::vector<std::string>(9, a9));
    std::vector<std::string> square2(9, a9);
    square2[3].replace(3, 2, "CC"), square2[4].replace(3, 2, "CC");
    EXPECT_EQ(run(square2), square2);
    std::vector<std::string> square3(11, std::string(11, 'A'));
    for (int y = 4; y < 7; ++y) square3[std::size_t(y)].replace(4, 3, "CCC");
    auto after = square3;
    after[5][5] = 'A';
    EXPECT_EQ(run(square3), after);
    // Stripes across the image: one row high goes (but its first and last
    // three pixels), two rows lose the lower row, three rows stay.
    const std::string a12(12, 'A'), c12(12, 'C'), ends = "CCCAAAAAACCC";
    std::vector<std::string> one(9, a12);
    one[4] = c12;
    EXPECT_EQ(run(one)[4], ends);
    std::vector<std::string> two(9, a12);
    two[4] = two[5] = c12;
    after = run(two);
    EXPECT_EQ(after[4], c12);
    EXPECT_EQ(after[5], ends);
    std::vector<std::string> three(11, a12);
    three[4] = three[5] = three[6] = c12;
    EXPECT_EQ(run(three), three);
    // Smaller than 7 x 7: unchanged.
    std::vector<std::string> tiny(6, "AAAAAA");
    tiny[3][3] = 'C';
    EXPECT_EQ(run(tiny), tiny);
}

namespace {

// Small-region removal written out plainly on whole-image arrays of list
// entries (255 for unlisted colours): every pass visits every pixel.
std::vector<int> PlainSmallRegionRemoval(std::vector<int> index, const std::vector<std::uint8_t>& inside, int w, int h,
                                         int n)
{
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    for (int c = 0; c < n; ++c) {
        std::vector<std::uint8_t> set(index.size()), centre(index.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = at(x, y);
                set[i] = !inside[i] || index[i] == c;
                centre[i] = inside[i] && index[i] == c && x >= 1 && x + 1 < w && y >= 1 && y + 1 < h;
            }
        auto step = [&](bool first) {
            std::vector<std::size_t> marked;
            for (int y = 1; y + 1 < h; ++y)
                for (int x = 1; x + 1 < w; ++x) {
                    if (!centre[at(x, y)]) continue;
                    std::uint8_t block[9];
                    for (int k = 0; k < 9; ++k) block[k] = set[at(x + k % 3 - 1, y + k / 3 - 1)];
                    const int count = CountNeighbours(block);
                    if (count < 2 || count > 6 || CountTransitions(block) != 1) continue;
                    const bool e = block[5], north = block[1], west = block[3], s = block[7];
                    const bool a = first ? !(e && north && west) : !(north && e && s);
                    const bool b = first ? !(north && s && west) : !(e && s && west);
                    if (a && b) marked.push_back(at(x, y));
                }
            for (const std::size_t i : marked) set[i] = centre[i] = 0;
            return !marked.empty();
        };
        for (int round = 0; round < 2 && step(true); ++round) step(false);
        std::vector<std::pair<std::size_t, int>> repaints;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                if (!centre[at(x, y)]) continue;
                bool solid = x >= 2 && x + 2 < w;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -2; dx <= 2 && solid; ++dx) solid = index[at(x + dx, y + dy)] == c;
                if (solid || x < 3 || x + 3 >= w || y < 3 || y + 3 >= h) continue;
                std::vector<int> counts(std::size_t(n), 0);
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (index[at(x + dx, y + dy)] != 255) ++counts[std::size_t(index[at(x + dx, y + dy)])];
                int present = 0, chosen = 0;
                for (int k = 0; k < n; ++k) {
                    if (counts[std::size_t(k)] > 0) ++present;
                    if (counts[std::size_t(k)] >= counts[std::size_t(chosen)]) chosen = k;
                }
                if (present >= 2 && chosen != c) repaints.emplace_back(at(x, y), chosen);
            }
        for (const auto& [i, k] : repaints) index[i] = k;
    }
    return index;
}

} // namespace

// Noisy blobs of five listed colours (one listed twice) and an unlisted one,
// with and without a selection whose box lies inside the image: the engine
// gives what the plain passes give, pixel for pixel.
TEST(SmallRegionRemoval, MatchesThePlainPassesOnNoisyBlobs)
{
    const std::map<char, std::uint32_t> colours = {{'a', 0x0000C8}, {'b', 0xC80000}, {'c', 0x646464},
                                                   {'d', 0x00C8C8}, {'e', 0x808000}, {'u', 0x123456}};
    const std::vector<std::uint32_t> list = {colours.at('a'), colours.at('b'), colours.at('c'),
                                             colours.at('d'), colours.at('e'), colours.at('b')};
    const std::string names = "abcdeu";
    const int w = 41, h = 33;
    std::uint32_t seed = 99;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 24; ++round) {
        // Blobs: each pixel takes the colour of the nearest of a few random
        // centres, then a share of the pixels is speckled.
        std::vector<std::array<int, 3>> seeds;
        for (int k = 0; k < 9; ++k) seeds.push_back({int(next(w)), int(next(h)), int(next(6))});
        const std::uint32_t speckle = 2 + next(20);
        std::vector<std::string> rows(std::size_t(h), std::string(std::size_t(w), 'a'));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int best = 0, bestDistance = 1 << 30;
                for (int k = 0; k < int(seeds.size()); ++k) {
                    const int dx = x - seeds[std::size_t(k)][0], dy = y - seeds[std::size_t(k)][1];
                    if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = k;
                }
                rows[std::size_t(y)][std::size_t(x)] = names[std::size_t(seeds[std::size_t(best)][2])];
                if (next(100) < speckle) rows[std::size_t(y)][std::size_t(x)] = names[next(6)];
            }
        const bool masked = round % 2 == 1;
        const int left = masked ? 2 + int(next(4)) : 0, top = masked ? 1 + int(next(4)) : 0;
        const int bw = masked ? w - left - int(next(5)) : w, bh = masked ? h - top - int(next(5)) : h;
        std::vector<std::string> maskRows(std::size_t(bh), std::string(std::size_t(bw), '#'));
        for (std::string& r : maskRows)
            for (char& m : r)
                if (next(100) < 15) m = '.';
        const TSelectionMask selection = Selection(left, top, maskRows);

        std::vector<int> index(std::size_t(bw) * std::size_t(bh));
        std::vector<std::uint8_t> inside(index.size());
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const char name = rows[std::size_t(top + y)][std::size_t(left + x)];
                const std::size_t i = std::size_t(y) * std::size_t(bw) + std::size_t(x);
                index[i] = name == 'b' ? 5 : name == 'u' ? 255 : int(names.find(name));
                inside[i] = maskRows[std::size_t(y)][std::size_t(x)] == '#' || !masked;
            }
        const std::vector<int> plain = PlainSmallRegionRemoval(index, inside, bw, bh, int(list.size()));
        std::vector<std::string> expected = rows;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const int k = plain[std::size_t(y) * std::size_t(bw) + std::size_t(x)];
                if (k != 255) expected[std::size_t(top + y)][std::size_t(left + x)] = k == 5 ? 'b' : names[std::size_t(k)];
            }

        TUnionBitmap b;
        Draw24(b, rows, colours);
        std::int64_t changed = -1;
        ASSERT_EQ(EraseOrganization(b, list, masked ? &selection : nullptr, nullptr, &changed), TFilterStatus::Done);
        EXPECT_EQ(Read24(b, colours), expected) << "round " << round;
        EXPECT_GT(changed, 0) << "round " << round;
    }
}
