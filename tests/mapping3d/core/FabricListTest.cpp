// The fabric list of a 3D mapping: deleting a fabric renumbers the groups
// that use the ones after it, replacing one reaches its groups, and the
// dialog's thumbnail sizes, file sizes, captions and unit conversions.
#include "mapping3d/core/FabricList.h"

#include "image/SvBitmap.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TFabricData> Plain(int w, int h, std::uint8_t blue) {
    const std::uint8_t bgr[3] = {blue, 0, 0};
    return OneColourFabric(w, h, bgr);
}

} // namespace

TEST(FabricList, DeletingAFabricMovesTheLaterLettersUpForTheirGroups) {
    TData3D data;
    ASSERT_TRUE(AddFabricData(data, Plain(10, 10, 200)));  // A
    ASSERT_TRUE(AddFabricData(data, Plain(20, 10, 100)));  // B
    ASSERT_TRUE(AddFabricData(data, Plain(30, 10, 50)));   // C
    SetGroupFabric(data, 0, 2);
    SetGroupFabric(data, 1, 3);
    SetGroupFabric(data, 2, 1);
    TSvBitmap* oldC = data.FabricList[2]->Bitmap.get();
    DeleteFabricData(data, 1);  // B goes: C becomes B
    ASSERT_EQ(data.FabricList.size(), 2u);
    EXPECT_EQ(data.FabricList[1]->Width, 30);
    // The group that had B now uses the old C; the one that had C (3) has none.
    EXPECT_EQ(data.Groups[0].Fabric, 2);
    EXPECT_EQ(data.Groups[0].FabricBitmap, oldC);
    EXPECT_EQ(data.Groups[1].Fabric, 0);
    EXPECT_EQ(data.Groups[1].FabricBitmap, nullptr);
    EXPECT_EQ(data.Groups[2].FabricBitmap, data.FabricList[0]->Bitmap.get());

    // Replacing the fabric a group uses gives the group the new picture.
    ASSERT_TRUE(ReplaceFabricData(data, 1, Plain(5, 5, 10)));
    EXPECT_EQ(data.Groups[0].FabricBitmap, data.FabricList[1]->Bitmap.get());
    EXPECT_EQ(data.Groups[0].Brightness, data.FabricList[1]->Brightness);
    EXPECT_FALSE(ReplaceFabricData(data, 2, Plain(5, 5, 10)));
    // Eight at most.
    for (int n = 2; n < kMaxFabrics3D; ++n) ASSERT_TRUE(AddFabricData(data, Plain(4, 4, 1)));
    EXPECT_FALSE(AddFabricData(data, Plain(4, 4, 1)));
    EXPECT_EQ(data.FabricList.size(), std::size_t(kMaxFabrics3D));
}

TEST(FabricList, DialogTexts) {
    EXPECT_EQ(FabricThumbnailSize(100, 50), QSize(80, 40));
    EXPECT_EQ(FabricThumbnailSize(40, 200), QSize(20, 100));
    EXPECT_EQ(FabricFileSizeText(1536), "1.5KB");
    EXPECT_EQ(FabricFileSizeText(1048576), "1024KB");
    EXPECT_EQ(FabricFileSizeText(100), "0.09765625KB");
    EXPECT_EQ(FabricCaption(0, 100, 50, 0, 100), "A : 100 x 50");
    EXPECT_EQ(FabricCaption(2, 100, 50, 2, 100), "C : 2.54 x 1.27");
    EXPECT_EQ(FabricCaption(1, 150, 300, 1, 150), "B : 1.00 x 2.00");
    struct Case {
        double typed;
        int unit, dpi, pixels;
    } cases[] = {{2.54, 2, 100, 100}, {1.5, 1, 200, 300}, {37.9, 0, 72, 37}, {0.01, 2, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(SizeFromUnit(c.typed, c.unit, c.dpi), c.pixels) << c.typed;
    EXPECT_DOUBLE_EQ(SizeInUnit(100, 2, 100), 2.54);
    EXPECT_DOUBLE_EQ(SizeInUnit(300, 1, 200), 1.5);
}
