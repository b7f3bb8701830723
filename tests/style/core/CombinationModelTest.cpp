// Style combinations: grouping of a style's parts, the library's index
// arrays, and the arrangements computed from their index against the
// enumeration written out by swapping, as the window pages through them.
#include "style/core/CombinationModel.h"
#include "style/core/PatternLibrary.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Both group indexes start at -7, a value the expected numberings do not use, so an index still at
// -7 after grouping shows that it was left alone.
std::unique_ptr<TVecData> Part(bool fill, bool pattern, platform::COLORREF colour) {
    auto o = vectest::Path(0, 1, 0, 0);
    o->Fill = fill;
    o->PatternFill = pattern;
    o->FillColor = colour;
    o->ColorGroupIndex = o->PatternGroupIndex = -7;
    return o;
}

TEST(CombinationGroups, SameFillColourSameGroupAndKindsNumberedApart) {
    TVecDataList style;
    style.push_back(Part(true, false, 0xAA));   // colour 0
    style.push_back(Part(false, true, 0xAA));   // pattern 0: the same colour, its own numbering
    style.push_back(Part(true, false, 0xBB));   // colour 1
    style.push_back(Part(true, true, 0xAA));    // both: colour 0 and pattern 0
    style.push_back(Part(false, false, 0xCC));  // neither: untouched
    style.push_back(Part(false, true, 0xDD));   // pattern 1
    int steps = 0;
    // The callback runs once a part, also for the part with neither fill, so six parts give six
    // steps.
    const combi::TGroupCounts counts = combi::GroupStyleParts(style, [&] { ++steps; });
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(counts.colorGroups, 2);
    EXPECT_EQ(counts.patternGroups, 2);
    const int colour[] = {0, -7, 1, 0, -7, -7}, pattern[] = {-7, 0, -7, 0, -7, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(style[std::size_t(i)]->ColorGroupIndex, colour[i]) << i;
        EXPECT_EQ(style[std::size_t(i)]->PatternGroupIndex, pattern[i]) << i;
    }
    EXPECT_FALSE(counts.Overflow());
}

// The limit is tested from both sides: 21 different colours overflow, and with one removed the
// remaining 20 do not. The second call works on parts that still carry the indexes of the first,
// so old numbering must not count.
TEST(CombinationGroups, MoreThanTwentyColoursOfOneKindIsAnOverflow) {
    TVecDataList style;
    for (int i = 0; i < 21; ++i) style.push_back(Part(true, false, platform::COLORREF(i)));
    EXPECT_TRUE(combi::GroupStyleParts(style).Overflow());
    style.pop_back();
    EXPECT_FALSE(combi::GroupStyleParts(style).Overflow());
}

TEST(CombinationLibrary, IndexesFollowLibraryOrderByKind) {
    TPatternLibraryModel library;
    TSelvanBitmap picture;
    ASSERT_TRUE(picture.Create(2, 2, 24, nullptr));
    // Kinds alternate, so the library positions are colour 0, image 1, colour 2, image 3. The same
    // picture added twice still takes two positions.
    library.AddColorPattern(1);
    ASSERT_TRUE(library.AddImagePattern(picture));
    library.AddColorPattern(2);
    ASSERT_TRUE(library.AddImagePattern(picture));
    const combi::TLibraryIndexes indexes = combi::MakeLibraryIndexes(library);
    EXPECT_EQ(indexes.patterns, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(indexes.colors, (std::vector<std::int32_t>{0, 2}));
}

// The enumeration as a recursive swap walk stores it, every row in order.
void Enumerate(std::vector<std::int32_t>& a, int n, int k, std::vector<std::int32_t>& work,
               std::vector<std::vector<std::int32_t>>& rows) {
    // The row is filled from its last slot to its first, so at k == 0 work is complete and is
    // copied out. A call that starts with k == 0 stores one empty row.
    if (k == 0) {
        rows.push_back(work);
        return;
    }
    // The last free entry is picked first, by a swap with itself. For {1, 2, 3} and k = 2, picking
    // 3 gives {2, 3} and {1, 3}. Picking 2 leaves {1, 3} in front, so the next rows are {3, 2} and
    // {1, 2}.
    for (int i = n - 1; i >= 0; --i) {
        std::swap(a[std::size_t(n - 1)], a[std::size_t(i)]);
        work[std::size_t(k - 1)] = a[std::size_t(n - 1)];
        Enumerate(a, n - 1, k - 1, work, rows);
        // Undoing the swap gives the next i the order this call started with. Without it later
        // picks would come from a shuffled array and the rows would follow another order.
        std::swap(a[std::size_t(n - 1)], a[std::size_t(i)]);
    }
}

TEST(CombinationArrangements, RowFromIndexMatchesTheFullEnumeration) {
    // k runs one past n, where no arrangement exists: rows stays empty and the count must be 0.
    for (int n = 0; n <= 6; ++n)
        for (int k = 0; k <= n + 1; ++k) {
            std::vector<std::int32_t> entries;
            // The values differ from their positions, so a row made of indexes instead of entries
            // would not match.
            for (int i = 0; i < n; ++i) entries.push_back(10 + 3 * i);
            std::vector<std::vector<std::int32_t>> rows;
            if (k <= n) {
                std::vector<std::int32_t> a = entries;
                std::vector<std::int32_t> work(static_cast<std::size_t>(k));
                Enumerate(a, n, k, work, rows);
            }
            ASSERT_EQ(combi::CountArrangements(n, k), rows.size()) << n << " " << k;
            for (std::size_t r = 0; r < rows.size(); ++r)
                ASSERT_EQ(combi::ArrangementRow(entries, k, r), rows[r]) << n << " " << k << " row " << r;
            // The first index past the end gives an empty row, not a wrapped one.
            EXPECT_TRUE(combi::ArrangementRow(entries, k, rows.size()).empty());
        }
}

TEST(CombinationArrangements, KnownOrdersOfThreePatterns) {
    const std::vector<std::int32_t> p = {1, 2, 3};
    // The last slot changes slowest: two rows end in 3, two in 2 and two in 1.
    const std::vector<std::vector<std::int32_t>> two = {{2, 3}, {1, 3}, {3, 2}, {1, 2}, {2, 1}, {3, 1}};
    for (std::size_t r = 0; r < two.size(); ++r) EXPECT_EQ(combi::ArrangementRow(p, 2, r), two[r]);
    const std::vector<std::vector<std::int32_t>> one = {{3}, {2}, {1}};
    for (std::size_t r = 0; r < one.size(); ++r) EXPECT_EQ(combi::ArrangementRow(p, 1, r), one[r]);
}

TEST(CombinationArrangements, HugeCountsAreBoundedAndRowsStayDistinct) {
    // The product is 2,763,633,600, more than a signed 32-bit int holds, so the first factor is
    // made 64-bit.
    EXPECT_EQ(combi::CountArrangements(40, 6), 40ull * 39 * 38 * 37 * 36 * 35);
    // The true count is far beyond 64 bits, so counting stops at the bound.
    EXPECT_EQ(combi::CountArrangements(200, 100), combi::kArrangementBound);
    EXPECT_EQ(combi::CountArrangements(3, 4), 0u);
    std::vector<std::int32_t> entries(200);
    for (int i = 0; i < 200; ++i) entries[std::size_t(i)] = i;
    for (std::uint64_t r : {std::uint64_t(0), std::uint64_t(123456789), combi::kArrangementBound - 1}) {
        // No enumeration can be written out at this size. A set of 100 values from a row of 100
        // proves that no entry was picked twice, up to the last index under the bound.
        const auto row = combi::ArrangementRow(entries, 100, r);
        ASSERT_EQ(row.size(), 100u);
        EXPECT_EQ(std::set<std::int32_t>(row.begin(), row.end()).size(), 100u) << r;
    }
}

TEST(CombinationArrangements, CellsSampleAtAStrideOrPageThrough) {
    struct TCase {
        std::uint64_t count;
        int cells, run, factor, cell;
        std::uint64_t row;
    };
    // In the first case 108 / 6 gives stride 18, so cell 2 shows 2 * 18 = 36, and run 1 adds 1,
    // not the factor 6. When paging, the row is run * factor + cell: 1 * 9 + 1 = 10, while 1 * 6 +
    // 0 = 6 wraps to 0 in a count of 6.
    const TCase cases[] = {
        {18 * 6, 6, 0, 0, 2, 36},  // step 18: cells at stride 18
        {18 * 6, 6, 1, 6, 2, 37},  // the next run moves each one row on
        {6, 6, 1, 6, 0, 0},        // step 1: the second page of six is the first again
        {20, 6, 1, 9, 1, 10},      // step 3: page factor 9, run 1
        {20, 6, 0, 0, 4, 4},       // a fresh build shows row i
    };
    for (const TCase& c : cases)
        EXPECT_EQ(combi::TArrangementPager(c.count, c.cells).RowOfCell(std::uint64_t(c.run), c.factor, c.cell), c.row)
            << c.count << " " << c.run << " " << c.cell;
    // Run times factor goes far past a small page here; the check is that the row still lies below
    // the count.
    const combi::TArrangementPager huge(combi::kArrangementBound, 30);
    EXPECT_LT(huge.RowOfCell(1000000, 30, 29), combi::kArrangementBound);
}

} // namespace
