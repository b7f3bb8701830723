/*
 * Checks TSvBitmap's row padding, its locking and its copies from files and packed rows. Pixels
 * are reached through Lock, which returns null when there is no block, and file calls must leave
 * the lock as they found it.
 */
#include "image/SvBitmap.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::TFile;
using platform::TFileMode;

TEST(SvBitmap, RowLengthsAndAFreshBlock) {
    struct TCase { int width; std::uint16_t bits; int bytesPerLine; };
    // Rows are rounded up to 4 bytes: 33 one-bit pixels need 5 bytes and take 8, and 5 pixels at
    // 24 bits need 15 and take 16.
    const TCase cases[] = {{33, 1, 8}, {5, 24, 16}, {3, 8, 4}, {3, 16, 8}, {1, 1, 4}};
    for (const TCase& c : cases) {
        TSvBitmap bmp;
        ASSERT_TRUE(bmp.Create(c.width, 2, c.bits));
        EXPECT_EQ(bmp.BytesPerLine, c.bytesPerLine) << c.width << "x" << c.bits;
        std::uint8_t* bits = bmp.Lock();
        ASSERT_NE(bits, nullptr);
        for (int i = 0; i < bmp.BytesPerLine * 2; ++i)
            ASSERT_EQ(bits[i], 0);
        // Reset fills the padding too, so the very last byte is checked.
        bmp.Reset(0xFF);
        EXPECT_EQ(bmp.ScanLine(1)[c.bytesPerLine - 1], 0xFF);
    }
    TSvBitmap none;
    EXPECT_EQ(none.Lock(), nullptr);
    EXPECT_FALSE(none.Create(0, 5, 8));
}

TEST(SvBitmap, FileBlocksKeepTheLockState) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("sv.bin");
    TSvBitmap bmp;
    ASSERT_TRUE(bmp.Create(5, 3, 24));
    bmp.Lock();
    // Byte 14 is the last one of the fifth pixel, just before the padding.
    bmp.ScanLine(2)[14] = 0x5A;
    bmp.Unlock();
    {
        TFile file(path, TFileMode::CreateAlways);
        ASSERT_TRUE(bmp.WriteToHandle(file, 2));  // unlocked: locks for the call only
        EXPECT_EQ(bmp.Bits, nullptr);
    }
    TSvBitmap back;
    ASSERT_TRUE(back.Create(5, 3, 24));
    std::uint8_t* bits = back.Lock();
    TFile file(path, TFileMode::Read);
    ASSERT_TRUE(back.ReadFromHandle(file, 2));
    EXPECT_EQ(back.Bits, bits);  // still locked
    EXPECT_EQ(back.ScanLine(2)[14], 0x5A);
}

TEST(SvBitmap, SetRowsFromPackedRows) {
    TSvBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2, 24));
    bmp.Lock();
    const std::uint8_t source[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // With 1 the rows are reversed: bytes 1 to 6 go to row 1.
    bmp.SetRows(source, 1);
    EXPECT_EQ(bmp.ScanLine(1)[0], 1);
    EXPECT_EQ(bmp.ScanLine(1)[5], 6);
    EXPECT_EQ(bmp.ScanLine(0)[0], 7);
    EXPECT_EQ(bmp.ScanLine(0)[6], 0);  // padding untouched

    // A 1-bit block takes no more than its own row length from each source row.
    TSvBitmap mask;
    ASSERT_TRUE(mask.Create(40, 2, 1));
    mask.Lock();
    std::vector<std::uint8_t> wide(80, 0xFF);
    mask.SetRows(wide.data(), 0);
    // Forty bits fill 5 bytes of an 8-byte row, so index 7 is padding, and here it is copied.
    EXPECT_EQ(mask.ScanLine(1)[7], 0xFF);
}
