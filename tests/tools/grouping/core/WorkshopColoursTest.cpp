// What the workshop's colour lists take from images and files, and its blur
// and sharpen filter.
#include "GroupingTestImages.h"

#include "tools/grouping/core/BackupColourList.h"
#include "tools/grouping/core/SharpenFilter.h"
#include "tools/grouping/core/WorkshopColours.h"

#include <QFile>
#include <QTemporaryDir>

using namespace groupingtest;

namespace {

// Checks the colour lists as text and on disk, the colours gathered or averaged from blocks of an
// image, the preview that whitens pixels, and the sharpening filter. Images are drawn from letters
// through this map and, where whole pictures matter, read back the same way. Colours are
// 0x00BBGGRR throughout, so the text lines run from the high byte down to the low one. The tests
// share no state, and the disk test uses its own temporary directory.
const std::map<char, std::uint32_t> kListColours = {
    {'r', 0x0000FF}, {'g', 0x00FF00}, {'b', 0xFF0000}, {'w', 0xFFFFFF}, {'k', 0x000000},
};

// 0x1E140A splits into blue 0x1E, green 0x14 and red 0x0A, hence 30 20 10. An empty list still
// writes its count.
TEST(BackupColourList, TextIsBlueGreenRedLinesAfterTheCount)
{
    EXPECT_EQ(BackupColourListText({0x1E140A, 0x0000FF}), QByteArray("2\r\n30 20 10\r\n0 0 255\r\n"));
    EXPECT_EQ(BackupColourListText({}), QByteArray("0\r\n"));
}

// Unclamped, 256 in the green place would carry into blue. A count too large for an integer still
// lets the lines present be read, while a negative one reads none.
TEST(BackupColourList, ReadingAppendsClampedValuesAndStopsAtTheFirstDamage)
{
    struct {
        const char* text;
        std::vector<TListColour> appended;
    } cases[] = {
        {"2\r\n0 0 255\r\n255 255 255\r\n", {0x0000FF, 0xFFFFFF}},  // red, then white
        {"1\n999 256 7\n", {0xFFFF07}},                 // each value clamped, no spill into the next channel
        {"3\n1 2 3\n", {0x010203}},                    // a count beyond the lines present
        {"2\n1 2 3\n4 x 6\n", {0x010203}},             // a line that is no numbers
        {"-1\n1 2 3\n", {}},
        {"", {}},
        {"99999999999999999999\n1 2 3\n", {0x010203}},
    };
    for (const auto& t : cases) {
        // The entry already in the list must survive every case, including those that append
        // nothing.
        std::vector<TListColour> list = {0xABCDEF};
        ParseBackupColourList(QByteArray(t.text), list);
        std::vector<TListColour> expected = {0xABCDEF};
        expected.insert(expected.end(), t.appended.begin(), t.appended.end());
        EXPECT_EQ(list, expected) << t.text;
    }
}

TEST(BackupColourList, AnEmptyListNeverRecalledLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(kGroupingBackupFile));
    ASSERT_TRUE(saveBackupColorList({0x0000FF, 0x00FF00}, path, 0));
    // Returns true although the file is left as it was, so success does not mean that something
    // was written.
    ASSERT_TRUE(saveBackupColorList({}, path, 0));
    std::vector<TListColour> read;
    loadBackupColorList(read, path);
    EXPECT_EQ(read, (std::vector<TListColour>{0x0000FF, 0x00FF00}));
    // Once colours were recalled from it, an empty list is written.
    ASSERT_TRUE(saveBackupColorList({}, path, 1));
    // Loading appends, so the list is emptied first; otherwise the two colours read earlier would
    // hide the result.
    read.clear();
    loadBackupColorList(read, path);
    EXPECT_TRUE(read.empty());
    loadBackupColorList(read, dir.filePath("missing.tmp"));
    EXPECT_TRUE(read.empty());
}

// The first block covers columns 0 to 3 of rows 0 and 1, read row by row: white, red, green, then
// blue at the start of row 1. Passing true leaves white out. Equal corners make an empty block,
// and the number given to ImageColours caps how many colours come back.
TEST(WorkshopColours, BlocksGiveTheirColoursInOrderOfFirstAppearance)
{
    TUnionBitmap b;
    Draw24(b, {"wrrg", "bwgr", "kkkk"}, kListColours);
    // Corners in any order; right and bottom exclusive, clipped.
    EXPECT_EQ(BlockColours(b, BlockBetween(b, 4, 2, 0, 0), false), (std::vector<TListColour>{0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(BlockColours(b, BlockBetween(b, 0, 0, 4, 2), true), (std::vector<TListColour>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(BlockColours(b, BlockBetween(b, 3, 2, 99, 99), false), (std::vector<TListColour>{0x000000}));
    EXPECT_TRUE(BlockColours(b, BlockBetween(b, 1, 1, 1, 1), false).empty());
    EXPECT_EQ(ImageColours(b, 100).size(), 5u);
    EXPECT_EQ(ImageColours(b, 2).size(), 2u);
}

// Here the second corner counts, unlike in BlockBetween. One white and one black pixel give 255 /
// 2 = 127, or 0x7F, rounded down; swapped corners over two rows give 510 / 4, again 127. An
// all-white block comes out one step darker in each channel.
TEST(WorkshopColours, AverageOfABlockIncludesBothCornersAndNeverGivesWhite)
{
    TUnionBitmap b;
    Draw24(b, {"wwk", "wwk"}, kListColours);
    EXPECT_EQ(getAverageColor(b, 0, 0, 1, 1), 0xFEFEFEu);
    EXPECT_EQ(getAverageColor(b, 1, 0, 2, 0), 0x7F7F7Fu);
    EXPECT_EQ(getAverageColor(b, 2, 1, 1, 0), 0x7F7F7Fu);
    EXPECT_EQ(getAverageColor(b, 2, 5, 9, 9), 0x000000u);  // clamped to the last row and column
}

TEST(WorkshopColours, MiddleRowWithMoreThan51ColoursIsNotGrouped)
{
    for (const auto& [distinct, grouped] : {std::pair{60, false}, std::pair{51, true}, std::pair{52, false}}) {
        TUnionBitmap b;
        ASSERT_TRUE(b.Create(120, 3, 24, nullptr));
        // Only row 1, the middle of three, is drawn. The factor gives each remainder its own
        // colour, and the largest, 59 * 3 = 177, stays within its channel.
        for (int x = 0; x < 120; ++x) b.SetPixel(x, 1, std::uint32_t(x % distinct) * 0x030201u);
        EXPECT_EQ(MiddleRowIsGrouped(b), grouped) << distinct;
    }
}

TEST(WorkshopColours, PreviewKeepsOnlyChosenColours)
{
    TUnionBitmap b;
    Draw24(b, {"rgbk", "kbgr"}, kListColours);
    ASSERT_TRUE(WhiteOutUnchosen(b, {0x00FF00, 0x000000}));
    EXPECT_EQ(Read24(b, kListColours), (std::vector<std::string>{"wgwk", "kwgw"}));
    // An empty choice whitens everything instead of leaving the image alone.
    ASSERT_TRUE(WhiteOutUnchosen(b, {}));
    EXPECT_EQ(Read24(b, kListColours), (std::vector<std::string>{"wwww", "wwww"}));
}

TEST(SharpenFilter, StrongestBlurIsTheMeanAndSharpeningPushesEdgesApart)
{
    TUnionBitmap b;
    ASSERT_TRUE(b.Create(5, 5, 24, nullptr));
    b.FillRect(0x000000, 0, 0, 5, 5);
    b.SetPixel(2, 2, 0xFFFFFF);
    ASSERT_TRUE(SharpenImage(b, kStrongestBlur));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // The mean covers 3 by 3 pixels, so the single white pixel reaches just its direct
            // neighbours, and each gets the same ninth.
            const bool near = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1;
            EXPECT_EQ(b.GetPixel(x, y) & 0xFF, near ? 28u : 0u) << x << "," << y;  // 255 / 9 rounded
        }

    // A step from 100 to 150: the sharpening step overshoots either side, and
    // a flat area keeps its value.
    TUnionBitmap step;
    ASSERT_TRUE(step.Create(6, 3, 24, nullptr));
    // Multiplying by 0x010101 puts the same grey in all three channels. Three equal rows give row
    // 1 full neighbours above and below, so the column alone decides the result.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 3; ++y) step.SetPixel(x, y, (x < 3 ? 100u : 150u) * 0x010101u);
    ASSERT_TRUE(SharpenImage(step, kSharpenStep));
    // The image edge must not count as black: a column of zeros outside would lower the mean to
    // 66.67 and raise this pixel to 127.
    EXPECT_EQ(step.GetPixel(0, 1) & 0xFF, 100u);
    // The mean here takes two columns of 100 and one of 150, which is 116.67; the result 86.67 is
    // rounded, not cut off.
    EXPECT_EQ(step.GetPixel(2, 1) & 0xFF, 87u);   // 100 + 0.8 * (100 - 116.67)
    EXPECT_EQ(step.GetPixel(3, 1) & 0xFF, 163u);  // 150 + 0.8 * (150 - 133.33)
    EXPECT_EQ(step.GetPixel(5, 1) & 0xFF, 150u);
}

} // namespace
