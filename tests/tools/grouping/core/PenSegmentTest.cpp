// The workshop's round pen as row spans, and the colour work along them.
#include "GroupingTestImages.h"

#include "tools/grouping/core/PenSegment.h"

#include <set>

using namespace groupingtest;

namespace {

// The covered pixels of a segment as a picture: '#' covered.
std::vector<std::string> Covered(QPoint a, QPoint b, int size, int w, int h)
{
    TPenRows rows;
    EXPECT_TRUE(rows.AllocLineMem(h));
    std::vector<std::string> out(std::size_t(h), std::string(std::size_t(w), '.'));
    for (const TPenSpan& s : rows.Segment(a, b, size, w, h))
        for (int x = s.x; x < s.x + s.length; ++x) out[std::size_t(s.y)][std::size_t(x)] = '#';
    return out;
}

// The row memory knows the rows it was made for: 0 before and after.
TEST(PenSegment, RowMemoryCountsItsRows)
{
    TPenRows rows;
    EXPECT_EQ(rows.LineRows(), 0);
    for (int n : {6, 6, 3}) {
        ASSERT_TRUE(rows.AllocLineMem(n));
        EXPECT_EQ(rows.LineRows(), n);
    }
    rows.DelLineMem();
    EXPECT_EQ(rows.LineRows(), 0);
    EXPECT_TRUE(rows.Segment({0, 0}, {2, 0}, 1, 4, 4).empty());   // no room: nothing
}

TEST(PenSegment, PressesOfSmallPensCoverTheirBlocks)
{
    EXPECT_EQ(Covered({2, 2}, {2, 2}, 1, 5, 5), (std::vector<std::string>{".....", ".....", "..#..", ".....", "....."}));
    EXPECT_EQ(Covered({2, 2}, {2, 2}, 2, 5, 5), (std::vector<std::string>{".....", ".##..", ".##..", ".....", "....."}));
    EXPECT_EQ(Covered({2, 2}, {2, 2}, 3, 5, 5), (std::vector<std::string>{".....", ".###.", ".###.", ".###.", "....."}));
}

TEST(PenSegment, SizeOneStrokesPaintExactlyThePath)
{
    EXPECT_EQ(Covered({0, 1}, {5, 1}, 1, 6, 3), (std::vector<std::string>{"......", "######", "......"}));
    EXPECT_EQ(Covered({1, 0}, {1, 3}, 1, 3, 4), (std::vector<std::string>{".#.", ".#.", ".#.", ".#."}));
    EXPECT_EQ(Covered({0, 0}, {3, 3}, 1, 4, 4), (std::vector<std::string>{"#...", ".#..", "..#.", "...#"}));
}

TEST(PenSegment, StrokesAlongTheEdgesStayInsideTheImage)
{
    TPenRows rows;
    ASSERT_TRUE(rows.AllocLineMem(6));
    for (const auto& [a, b] : {std::pair{QPoint(0, 5), QPoint(7, 5)}, std::pair{QPoint(7, 0), QPoint(7, 5)},
                               std::pair{QPoint(-3, -3), QPoint(9, 8)}})
        for (int size : {1, 4, 9})
            for (const TPenSpan& s : rows.Segment(a, b, size, 8, 6)) {
                EXPECT_GE(s.x, 0);
                EXPECT_GT(s.length, 0);
                EXPECT_LE(s.x + s.length, 8);
                EXPECT_TRUE(s.y >= 0 && s.y < 6);
            }
    EXPECT_EQ(TPenRows::OutRect({1, 1}, {6, 4}, 4, 8, 6), QRect(0, 0, 8, 6));
    EXPECT_EQ(TPenRows::OutRect({20, 20}, {30, 24}, 4, 100, 100), QRect(13, 13, 24, 18));
}

TEST(PenSegment, ColoursChangeOnlyWhereTheyEqualASource)
{
    const std::map<char, std::uint32_t> colours = {
        {'s', 0x102030}, {'n', 0x102031}, {'t', 0x00FF00}, {'o', 0x0000FF}};
    TUnionBitmap b;
    Draw24(b, {"snto", "sssn", "oooo"}, colours);
    TPenRows rows;
    ASSERT_TRUE(rows.AllocLineMem(3));
    const auto spans = rows.Segment({0, 0}, {3, 1}, 2, 4, 3);
    // A 2-pixel pen from (0, 0) to (3, 1): row 0 whole, row 1 from column 2.
    EXPECT_EQ(ReplaceInSpans(b, spans, {0x102030}, 0x00FF00), 2);
    EXPECT_EQ(Read24(b, colours), (std::vector<std::string>{"tnto", "sstn", "oooo"}));
    EXPECT_EQ(ReplaceInSpans(b, spans, {}, 0x0000FF), 0);

    // The pen clean-up counts the colours in image under the stroke, then
    // paints the first filter colour over with the most frequent one.
    const auto counts = CountInSpans(b, spans, {0x102031, 0x00FF00, 0x0000FF});
    EXPECT_EQ(counts, (std::vector<std::uint16_t>{2, 3, 1}));
    EXPECT_EQ(MostCounted(counts), 1);
    EXPECT_EQ(MostCounted({3, 1, 3}), 2);
    EXPECT_EQ(MostCounted({}), -1);
    TUnionBitmap preview;
    Draw24(preview, {"snto", "sssn", "oooo"}, colours);
    PaintOverInSpans(b, &preview, spans, 0x102031, 0x00FF00);
    EXPECT_EQ(Read24(b, colours), (std::vector<std::string>{"ttto", "sstt", "oooo"}));
    EXPECT_EQ(preview.GetPixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(preview.GetPixel(0, 0) & 0xFFFFFF, 0x102030u);
}

} // namespace
