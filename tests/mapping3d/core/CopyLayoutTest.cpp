// The sheet of copies: the lattice, the fit test, the automatic copy size,
// the canvas size named when a sheet does not fit, the copy under a point,
// and the copy area scaled out of the mapping's picture and mask.
#include "mapping3d/core/CopyLayout.h"
#include "mapping3d/core/Data3D.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

TEST(CopyLayout, PositionsFollowTheLatticeInReadingOrder) {
    struct Case {
        int k;
        QPoint size;
        int width;
        QPoint expected;
    } cases[] = {
        {0, {300, 400}, 1000, {0, 0}},      // the home area
        {1, {300, 400}, 1000, {300, 0}},
        {2, {300, 400}, 1000, {600, 0}},
        {3, {300, 400}, 1000, {0, 400}},    // three columns: copy 3 starts the second row
        {4, {300, 400}, 1000, {300, 400}},
        {1, {600, 100}, 1000, {0, 100}},    // wider than half the image: one a row
        {2, {600, 100}, 1000, {0, 200}},
        {1, {1200, 100}, 1000, {0, 100}},   // wider than the image still gets rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyPosition(c.k, c.size, c.width), c.expected) << "copy " << c.k << " of " << c.size.x();
}

TEST(CopyLayout, NormalSheetFitAndTheCanvasSizeItNeeds) {
    const QPoint area(300, 400), image(1000, 500);
    EXPECT_TRUE(NormalSheetFits(1, area, image));   // 3 x 1 areas hold the home area and one copy
    EXPECT_TRUE(NormalSheetFits(2, area, image));
    EXPECT_FALSE(NormalSheetFits(3, area, image));
    struct Case {
        int count;
        QPoint needed;
    } cases[] = {
        {3, {600, 800}},    // sqrt 4 = 2: 2 x 2 areas
        {4, {900, 800}},    // sqrt 5 = 2.24: 3 across, 2 down
        {6, {900, 1200}},   // sqrt 7 = 2.65: 3 x 3
        {15, {1200, 1600}}, // sqrt 16 = 4
    };
    for (const Case& c : cases) EXPECT_EQ(NeededSheetSize(c.count, area), c.needed) << c.count;
}

TEST(CopyLayout, AutoSizeShrinksTheLongerSideKeepingProportionsUntilAllFit) {
    // 15 copies of a 300 x 400 area on a 1000 x 500 image.
    const auto size = AutoCopySize(15, QPoint(300, 400), QPoint(1000, 500));
    ASSERT_TRUE(size);
    EXPECT_TRUE(CopiesFit(15, *size, QPoint(1000, 500)));
    EXPECT_EQ(size->x(), 300 * size->y() / 400);  // the width follows the height it was cut from
    // One pixel taller would not fit.
    EXPECT_FALSE(CopiesFit(15, QPoint(300 * (size->y() + 1) / 400, size->y() + 1), QPoint(1000, 500)));
    // An area that already fits keeps its size.
    EXPECT_EQ(AutoCopySize(1, QPoint(300, 400), QPoint(1000, 500)), QPoint(300, 400));
    // A wide area shrinks its width first and never goes below one pixel.
    const auto thin = AutoCopySize(3, QPoint(50, 1), QPoint(8, 1));
    ASSERT_TRUE(thin);
    EXPECT_EQ(*thin, QPoint(2, 1));
    // Sixteen cells of one pixel on a 4 x 3 image: no size fits, the search ends.
    EXPECT_FALSE(AutoCopySize(15, QPoint(3, 3), QPoint(4, 3)));
}

TEST(CopyLayout, CopyUnderAPoint) {
    const std::vector<QPoint> positions{{0, 0}, {300, 0}, {600, 0}, {0, 400}};
    const QPoint size(300, 400);
    struct Case {
        QPoint at;
        int expected;
    } cases[] = {
        {{0, 0}, kHomeCopy}, {{299, 399}, kHomeCopy}, {{300, 0}, 1}, {{899, 399}, 2},
        {{10, 400}, 3},      {{300, 400}, kNoCopy},   {{900, 10}, kNoCopy}, {{-1, 5}, kNoCopy},
    };
    for (const Case& c : cases) EXPECT_EQ(CopyUnder(positions, size, c.at), c.expected) << c.at.x() << "," << c.at.y();
}

namespace {

// A 24-bit picture whose pixel (x, y) is (x, y, 7) in its stored bytes.
std::unique_ptr<TUnionBitmap> RampPicture(int w, int h) {
    auto image = std::make_unique<TUnionBitmap>();
    EXPECT_TRUE(image->Create(w, h, 24, nullptr));
    std::vector<std::uint8_t> row(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            row[3 * x] = std::uint8_t(x);
            row[3 * x + 1] = std::uint8_t(y);
            row[3 * x + 2] = 7;
        }
        EXPECT_TRUE(image->WriteRowSegment(row.data(), w * 3, TTileRect{0, y, w, y + 1}));
    }
    return image;
}

} // namespace

TEST(CopyLayout, CopyImageAndMaskAreTheAreaScaledToTheCopySize) {
    TData3D data;
    data.BaseImage = RampPicture(40, 30);
    data.CopyOrigin = QPoint(10, 6);
    data.CopyAreaSize = QPoint(20, 12);
    data.CopySize = QPoint(10, 6);
    ASSERT_EQ(data.MakeCopyBitmap(), 0u);
    ASSERT_TRUE(data.CopyImage);
    EXPECT_EQ(data.CopyImage->Width, 10);
    std::vector<std::uint8_t> row(30);
    ASSERT_TRUE(data.CopyImage->ReadRowSegment(row.data(), 30, TTileRect{0, 3, 10, 4}));
    // Copy pixel (4, 3) is area pixel (8, 6): picture pixel (18, 12).
    EXPECT_EQ(row[12], 18);
    EXPECT_EQ(row[13], 12);

    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(40, 30, 1, nullptr));
    mask.FillRect(0, 0, 0, 40, 30);
    mask.FillRect(0xFFFFFF, 10, 6, 20, 18);  // the area's left half protected
    ASSERT_EQ(data.MakeCopyMask(&mask), 0u);
    ASSERT_TRUE(data.CopyMask);
    ASSERT_TRUE(data.CopyMask->BeginScanLine());
    const std::uint8_t* bits = data.CopyMask->GetScanLine(2);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0] & 0xFC, 0xF8);  // copy columns 0-4 set, 5 clear
    data.CopyMask->EndScanLine();

    // An area reaching outside the picture (a file may say so) makes no copy.
    data.CopyOrigin = QPoint(30, 0);
    EXPECT_NE(data.MakeCopyBitmap(), 0u);
    EXPECT_FALSE(data.CopyImage);
}

TEST(CopyLayout, PlacedCopiesAndTheirGridsFollowTheCopySize) {
    TData3D data;
    data.CopySize = QPoint(300, 400);
    data.PlaceCopies(4, 1000);
    EXPECT_EQ(data.CopyCount, 5);
    EXPECT_EQ(data.CopyPositions, (std::vector<QPoint>{{0, 0}, {300, 0}, {600, 0}, {0, 400}, {300, 400}}));
    data.RemoveCopy();
    EXPECT_EQ(data.CopyCount, 0);
    EXPECT_TRUE(data.CopyPositions.empty());
}
