/*
 * Checks the fills of a layer stack on small pictures drawn as text. FloodFill paints the region
 * joined to a seed, FloodFillMask marks such a region in a separate mask, and FloodFillMask3 marks
 * the pixels that pass a test whether joined or not. The caller supplies the test and, for
 * painting, the function that sets a pixel. Each fill reports the changed rectangle, whose right
 * and bottom edges lie just outside it.
 */
#include "LayerFixtures.h"

#include <gtest/gtest.h>

using namespace layertest;

namespace {

// An 8-bit layer 1 drawn from text rows: '#' index 1, '.' index 0.
struct TFillFixture : TStackFixture {
    explicit TFillFixture(std::initializer_list<const char*> rows)
    {
        // The first row sets the width, and that many characters are read from each row, so all
        // rows must be equally long.
        const int h = int(rows.size()), w = int(std::strlen(*rows.begin()));
        Build(2, w, h, 8, platform::PALETTEINDEX(0));
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < w; ++x) stack->CurrentBitmap->SetPixel(x, y, row[x] == '#' ? 1 : 0);
            ++y;
        }
    }
    int Count(std::uint32_t value)
    {
        // This counts on the current layer's bitmap, so it follows any change of the layer index.
        int n = 0;
        for (int y = 0; y < stack->CurrentBitmap->Height; ++y)
            for (int x = 0; x < stack->CurrentBitmap->Width; ++x) n += stack->CurrentBitmap->GetPixel(x, y) == value;
        return n;
    }
};

const TFloodTest isZero = [](std::uint8_t* row, std::uint8_t*, int x) { return row[x] == 0; };
// 7 is neither of the two drawn indexes, so Count(7) finds just the filled pixels.
const TFloodSet paint7 = [](std::uint8_t* row, int x) { row[x] = 7; };

} // namespace

TEST(FloodFill, FillsFourConnectedRegionsOnly)
{
    TFillFixture enclosed({"#.#..",
                           ".#...",
                           "#...."});
    TRect changed;
    enclosed.stack->FloodFill(QPoint(0, 1), isZero, paint7, changed, nullptr);
    EXPECT_EQ(enclosed.Count(7), 1);  // the diagonal neighbour (1, 0) is not joined
    // One pixel at (0, 1) gives right 1 and bottom 2.
    EXPECT_EQ(changed, (TRect{0, 1, 1, 2}));

    TFillFixture u({"#.#.#",
                    "#.#.#",
                    "#...#",
                    "#####"});
    u.stack->FloodFill(QPoint(1, 0), isZero, paint7, changed, nullptr);
    // Two pixels in each arm and three in the row that joins them; the fill has to go down one arm
    // and back up the other.
    EXPECT_EQ(u.Count(7), 7);  // both arms
    EXPECT_EQ(u.stack->CurrentBitmap->GetPixel(3, 0), 7u);
    EXPECT_EQ(changed, (TRect{1, 0, 4, 3}));
}

TEST(FloodFill, StopsAtTheBoundsAndIgnoresSeedsOutside)
{
    TFillFixture f({"......", "......", "......"});
    TRect changed;
    const TRect bounds{1, 0, 4, 2};
    f.stack->FloodFill(QPoint(2, 1), isZero, paint7, changed, &bounds);
    // The bounds span columns 1 to 3 and rows 0 and 1, which makes 3 x 2 = 6 pixels.
    EXPECT_EQ(f.Count(7), 6);
    EXPECT_EQ(changed, bounds);
    // This seed is inside the picture but outside the bounds; the next one is outside the picture
    // itself.
    f.stack->FloodFill(QPoint(5, 2), isZero, paint7, changed, &bounds);
    f.stack->FloodFill(QPoint(-1, 0), isZero, paint7, changed, nullptr);
    EXPECT_EQ(f.Count(7), 6);
}

TEST(FloodFill, AFillThatStillPassesTheTestEnds)
{
    TFillFixture f({"....", "....", "...."});
    TRect changed;
    // A painted pixel still passes this test, so the fill cannot rely on its own paint to keep it
    // from visiting pixels again.
    const TFloodTest any = [](std::uint8_t*, std::uint8_t*, int) { return true; };
    f.stack->FloodFill(QPoint(0, 0), any, paint7, changed, nullptr);
    EXPECT_EQ(f.Count(7), 12);
}

TEST(FloodFill, MaskFillMarksTheRegionWithoutWriting)
{
    TFillFixture f({"..#.", "..#.", "####"});
    TSvBitmap mask;
    TRect changed;
    ASSERT_TRUE(f.stack->FloodFillMask(QPoint(0, 0), isZero, nullptr, changed, &mask, nullptr));
    EXPECT_EQ(f.Count(7), 0);
    // The mask holds one bit per pixel with the leftmost in the highest bit: columns 0 and 1 give
    // binary 11000000, or 0xC0.
    EXPECT_EQ(mask.ScanLine(0)[0], 0xC0);
    EXPECT_EQ(mask.ScanLine(1)[0], 0xC0);
    EXPECT_EQ(mask.ScanLine(2)[0], 0x00);
    EXPECT_EQ(changed, (TRect{0, 0, 2, 2}));
    EXPECT_FALSE(f.stack->FloodFillMask(QPoint(0, 0), isZero, nullptr, changed, nullptr, nullptr));
}

TEST(FloodFill, SelectionByTestIsNotConnected)
{
    TFillFixture f({"#..#", "....", "..#."});
    TSvBitmap mask;
    TRect changed;
    const TFloodTest isOne = [](std::uint8_t* row, std::uint8_t*, int x) { return row[x] == 1; };
    ASSERT_TRUE(f.stack->FloodFillMask3(nullptr, isOne, nullptr, changed, &mask, nullptr));
    // Both ends of "#..#" are marked although nothing joins them: binary 1001 in the high half is
    // 0x90.
    EXPECT_EQ(mask.ScanLine(0)[0], 0x90);
    EXPECT_EQ(mask.ScanLine(2)[0], 0x20);
    EXPECT_EQ(changed, (TRect{0, 0, 4, 3}));
    const TRect area{1, 1, 3, 2};
    ASSERT_TRUE(f.stack->FloodFillMask3(&area, isOne, nullptr, changed, &mask, nullptr));
    // Left 3 lies beyond right 2: emptiness shows in the crossed edges, not in four zeros.
    EXPECT_EQ(changed, (TRect{3, 2, 2, 2}));  // nothing passed: an empty rectangle
}

// The bounds cut the rectangle scanned, alone or with an area: a pixel that
// passes the test outside them stays unmarked.
TEST(FloodFill, SelectionByTestStaysWithinTheBounds)
{
    TFillFixture f({"#..#", "....", "..#."});
    const TFloodTest isOne = [](std::uint8_t* row, std::uint8_t*, int x) { return row[x] == 1; };
    struct TCase {
        const TRect* area;
        TRect bounds;
        std::uint8_t row0, row2;
        TRect changed;
    };
    const TRect left3{0, 0, 3, 3};
    // In the second case area and bounds share only column 2, where just (2, 2) passes, hence {2,
    // 2, 3, 3}. The first also reaches (3, 0), and the third sees row 0 alone.
    for (const TCase& c : {TCase{nullptr, {2, 0, 4, 3}, 0x10, 0x20, {2, 0, 4, 3}},
                           TCase{&left3, {2, 0, 4, 3}, 0x00, 0x20, {2, 2, 3, 3}},
                           TCase{nullptr, {0, 0, 4, 1}, 0x90, 0x00, {0, 0, 4, 1}}}) {
        TSvBitmap mask;
        TRect changed;
        ASSERT_TRUE(f.stack->FloodFillMask3(c.area, isOne, nullptr, changed, &mask, &c.bounds));
        EXPECT_EQ(mask.ScanLine(0)[0], c.row0) << "bounds " << c.bounds.left << "," << c.bounds.top;
        EXPECT_EQ(mask.ScanLine(2)[0], c.row2) << "bounds " << c.bounds.left << "," << c.bounds.top;
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(FloodFill, TheBottomLayerHasNoMaskToFillWith)
{
    TFillFixture f({"...."});
    f.stack->SetIndex(0);
    TRect changed;
    f.stack->FloodFill(QPoint(0, 0), isZero, paint7, changed, nullptr);
    // The seed passes isZero, so it is the choice of the bottom layer that leaves it unpainted.
    EXPECT_EQ(f.L(0).Image->GetPixel(0, 0), 0u);
}
