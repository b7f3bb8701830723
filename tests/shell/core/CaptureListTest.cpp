/*
 * Tests the order in which captures stand in their list and the making of a capture from a bitmap.
 * The order tests use captures without pixels, told apart by a number hidden in their rectangle,
 * and compare the whole list after each step. The other test cuts a part out of a bitmap with
 * known bytes and compares image and mask with the source.
 */
#include "shell/core/CaptureList.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TCaptureData> Capture(std::uint8_t kind, int marker) {
    auto c = std::make_unique<TCaptureData>();
    c->Kind = kind;
    c->Rect = QRect(marker, 0, 1, 1);
    return c;
}

// Packs kind and marker into one number, which needs markers below 100: the fill capture 1 reads
// 101, the menu capture 2 reads 2.
std::vector<int> Markers(const TCaptureList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.At(i).Rect.left() + 100 * list.At(i).Kind);
    return out;
}

TEST(CaptureList, TheFillToolsCaptureStaysFirstForInsertButNotForOverwrite) {
    TCaptureList list;
    list.Add(Capture(ckFill, 1));
    list.Insert(Capture(ckMenu, 2));
    list.Insert(Capture(ckMenu, 3));
    EXPECT_EQ(Markers(list), (std::vector<int>{101, 3, 2}));
    // Overwrite replaces the first menu capture and puts the new one first.
    list.Overwrite(Capture(ckMenu, 4));
    EXPECT_EQ(Markers(list), (std::vector<int>{4, 101, 2}));
    // A capture that could not be made leaves the list alone.
    list.Overwrite(nullptr);
    list.Insert(nullptr);
    EXPECT_EQ(list.Count(), 3);
    // Several menu captures stand on both sides of the deletion's one survivor or behind it, so
    // removing just the first would not pass.
    for (int i = 0; i < 3; ++i)
        list.Insert(Capture(ckMenu, 5 + i));
    EXPECT_TRUE(list.HasMenuCapture());
    list.DeleteMenuCaptures();
    EXPECT_EQ(Markers(list), (std::vector<int>{101}));
    EXPECT_FALSE(list.HasMenuCapture());
}

TEST(CaptureList, ACaptureCopiesTheSelectedRectangleAndItsMask) {
    for (int depth : {8, 24}) {
        platform::RGBQUAD palette[256] = {};
        TUnionBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(6, 5, depth, palette));
        const int bytes = depth / 8;
        std::vector<std::uint8_t> pixels(std::size_t(6 * 5 * bytes));
        // At most 6 * 5 * 3 = 90 bytes, so no value repeats and a copy from the wrong place shows.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t(i);
        ASSERT_TRUE(bitmap.WriteRowSegment(pixels.data(), 6 * bytes, {0, 0, 6, 5}));
        // One mask byte for each pixel of the 3 by 2 part, row by row.
        const std::vector<std::uint8_t> inside = {1, 0, 1, 1, 1, 0};
        auto capture = MakeCapture(bitmap, QRect(2, 1, 3, 2), inside, ckMenu);
        ASSERT_TRUE(capture) << depth;
        EXPECT_EQ(capture->Rect, QRect(2, 1, 3, 2));
        std::vector<std::uint8_t> got(std::size_t(3 * 2 * bytes)), mask(6);
        ASSERT_TRUE(capture->Image->ReadRowSegment(got.data(), 3 * bytes, {0, 0, 3, 2}));
        ASSERT_TRUE(capture->Mask->ReadRowSegment(mask.data(), 3, {0, 0, 3, 2}));
        // At 24 bits got[0] must equal pixels[18 + 6], which is 24: one row down and two pixels
        // in.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3 * bytes; ++x)
                EXPECT_EQ(got[std::size_t(y * 3 * bytes + x)], pixels[std::size_t((1 + y) * 6 * bytes + 2 * bytes + x)]);
        EXPECT_EQ(mask, inside);
        // Outside the design, or a mask of the wrong size: nothing.
        EXPECT_FALSE(MakeCapture(bitmap, QRect(4, 1, 3, 2), inside, ckMenu));
        // The part needs six mask bytes and gets two. The rectangle before it ends at 4 + 3 = 7,
        // past the width of 6.
        EXPECT_FALSE(MakeCapture(bitmap, QRect(2, 1, 3, 2), {1, 1}, ckMenu));
    }
}

} // namespace
