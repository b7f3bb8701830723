// The grouping workshop's cleaning filters on small full-colour fixtures:
// region labelling (eight-way, size limit, candidate choice), outline
// removal and small-region removal with the thinning they share.
#include "GroupingTestImages.h"

#include "support/AllocationCap.h"
#include "tools/grouping/core/FlagThinning.h"
#include "tools/grouping/core/OutlineRemoval.h"
#include "tools/grouping/core/RegionLabelling.h"
#include "tools/grouping/core/SmallRegionRemoval.h"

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
