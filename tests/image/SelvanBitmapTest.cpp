/*
 * Drives a TSelvanBitmap through creation, pixel and palette access, depth changes, device
 * contexts, row buffers and file transfer, checking state after each step. Each test builds its
 * own bitmaps, so nothing carries over between them. Two pieces of state decide what a call may
 * do: ScanNest counts nested row access, and IsOpen marks a device context or canvas as handed
 * out. Each open needs its matching end or release before the bitmap is free again.
 */
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

using platform::TFile;
using platform::TFileMode;
using testsupport::TScratchDir;

namespace {

// Gives each index its own colour, so a shifted or swapped entry shows up in a comparison; index
// 10, for example, becomes {10, 5, 245, 0}.
std::array<RGBQUAD, 256> RampPalette() {
    std::array<RGBQUAD, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i), 0};
    return p;
}

} // namespace

TEST(SelvanBitmap, EmptyBitmapRefusesEverything) {
    TSelvanBitmap bmp;
    EXPECT_EQ(bmp.GetHandle(), nullptr);
    EXPECT_EQ(bmp.GetBytesPerLine(), 0);
    EXPECT_FALSE(bmp.BeginScanLine());
    EXPECT_EQ(bmp.ScanNest, 0);
    EXPECT_EQ(bmp.UndoEmpty, 1);
    // The entries are filled beforehand so that a GetColors that wrote anything, even zeros, would
    // be noticed.
    RGBQUAD entries[4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}};
    bmp.GetColors(0, 4, entries);
    EXPECT_EQ(entries[3], (RGBQUAD{1, 2, 3, 4}));
    EXPECT_EQ(bmp.GetDC(), nullptr);
}

TEST(SelvanBitmap, CreatePixelsAndPalette) {
    TSelvanBitmap bmp;
    int changes = 0;
    bmp.OnChange = [&] { ++changes; };
    ASSERT_TRUE(bmp.Create(3, 2, 24, nullptr));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bmp.Width, 3);
    EXPECT_EQ(bmp.Height, 2);
    EXPECT_EQ(bmp.BitsPerPixel, 24);
    // Three pixels of 3 bytes make 9 bytes, and rows are padded to a multiple of four, hence 12.
    EXPECT_EQ(bmp.GetBytesPerLine(), 12);
    ASSERT_NE(bmp.GetHandle(), nullptr);
    bmp.SetPixel(0, 0, platform::RGB(0x11, 0x22, 0x33));
    // Pixel bytes lie in memory as blue, green, red, the reverse of the argument order of RGB().
    EXPECT_EQ(bmp.PixelRow(0)[0], 0x33);
    EXPECT_EQ(bmp.PixelRow(0)[1], 0x22);
    EXPECT_EQ(bmp.PixelRow(0)[2], 0x11);
    EXPECT_EQ(bmp.GetPixel(0, 0), platform::RGB(0x11, 0x22, 0x33));

    const auto palette = RampPalette();
    // Create on a bitmap that already holds an image replaces its size and depth, and here brings
    // in a palette.
    ASSERT_TRUE(bmp.Create(5, 1, 8, palette.data()));
    std::array<RGBQUAD, 256> back{};
    bmp.GetColors(0, 256, back.data());
    EXPECT_EQ(back, palette);
    bmp.SetPixel(4, 0, 0x00FFFF07);  // the low byte is the index
    EXPECT_EQ(bmp.GetPixel(4, 0), 7u);

    // Colours written from entries[0] on, read into entries[first] on.
    const RGBQUAD two[2] = {{9, 9, 9, 0}, {8, 8, 8, 0}};
    bmp.SetColors(10, 2, two);
    // Twelve entries are needed for a read of two, because the results land at read[10] and
    // read[11] rather than at the start.
    RGBQUAD read[12] = {};
    bmp.GetColors(10, 2, read);
    EXPECT_EQ(read[10], two[0]);
    EXPECT_EQ(read[11], two[1]);

    // A refused Create does not fall back to the previous 5 x 1 image: the handle is gone and the
    // depth is zero.
    EXPECT_FALSE(bmp.Create(0, 5, 8, nullptr));
    EXPECT_EQ(bmp.GetHandle(), nullptr);
    EXPECT_EQ(bmp.BitsPerPixel, 0);
}

TEST(SelvanBitmap, BottomUpFlipsOnlyOnAChange) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(1, 2, 24, nullptr));
    // The two rows get different colours so a flip is visible: row 0 starts as 0x0000FF and must
    // read 0xFF0000 afterwards.
    bmp.SetPixel(0, 0, 0x0000FF);
    bmp.SetPixel(0, 1, 0xFF0000);
    int changes = 0;
    bmp.OnChange = [&] { ++changes; };
    bmp.SetBottomUp(1);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(changes, 1);
    // Setting the value it already has must neither flip the rows back nor report a change.
    bmp.SetBottomUp(1);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(changes, 1);
}

TEST(SelvanBitmap, SetBitsPerPixelConvertsOrKeepsTheRealDepth) {
    TSelvanBitmap empty;
    int changes = 0;
    empty.OnChange = [&] { ++changes; };
    // With no pixels to convert, the call just records the depth; it still reports a change and
    // creates no image.
    EXPECT_TRUE(empty.SetBitsPerPixel(24));
    EXPECT_EQ(empty.BitsPerPixel, 24);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(empty.GetHandle(), nullptr);

    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 1, 24, nullptr));
    bmp.SetPixel(0, 0, platform::RGB(10, 20, 30));
    bmp.SetPixel(1, 0, platform::RGB(200, 100, 50));
    ASSERT_TRUE(bmp.SetBitsPerPixel(8));
    EXPECT_EQ(bmp.BitsPerPixel, 8);
    EXPECT_EQ(bmp.GetHandle()->BitsPerPixel, 8);
    RGBQUAD palette[256];
    bmp.GetColors(0, 256, palette);
    // The conversion is free to choose its palette indices, so the colour is looked up through the
    // index instead of expecting a fixed one.
    EXPECT_EQ(platform::ToColorRef(palette[bmp.GetPixel(0, 0)]), platform::RGB(10, 20, 30));
    EXPECT_EQ(platform::ToColorRef(palette[bmp.GetPixel(1, 0)]), platform::RGB(200, 100, 50));

    // A depth the pixels cannot take: the depth stays what the pixels are.
    EXPECT_FALSE(bmp.SetBitsPerPixel(7));
    EXPECT_EQ(bmp.BitsPerPixel, 8);
    EXPECT_EQ(bmp.GetHandle()->BitsPerPixel, 8);
}

TEST(SelvanBitmap, OneDeviceContextAtATime) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(4, 4, 8, nullptr));
    HDC dc = bmp.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(bmp.IsOpen, 1);
    EXPECT_EQ(bmp.GetDC(), nullptr);
    // Releasing a null context does not clear the flag, so the next GetDC is still refused.
    bmp.ReleaseDC(nullptr);
    EXPECT_EQ(bmp.GetDC(), nullptr);
    auto extra = bmp.CreateDC();  // does not look at the flag
    EXPECT_NE(extra, nullptr);
    auto unmarked = bmp.GetDCUnmarked();  // nor does this, and it leaves the flag set
    EXPECT_NE(unmarked, nullptr);
    EXPECT_EQ(bmp.IsOpen, 1);
    dc->FillRect(QRect(0, 0, 4, 4), platform::PALETTEINDEX(9));
    EXPECT_EQ(bmp.GetPixel(3, 3), 9u);
    bmp.ReleaseDC(dc);
    EXPECT_EQ(bmp.IsOpen, 0);
    // A canvas takes the same flag as a device context. It is moved back into ReleaseCanvas, after
    // which GetDC works again.
    auto canvas = bmp.GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(bmp.GetDC(), nullptr);
    bmp.ReleaseCanvas(std::move(canvas));
    EXPECT_NE(bmp.GetDC(), nullptr);
}

TEST(SelvanBitmap, NestedRowAccessKeepsEveryBufferOfTheOutermostOpen) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(6, 3, 8, nullptr));
    // Each value tells its position: 25 is row 2, column 5.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            bmp.SetPixel(x, y, std::uint32_t(y * 10 + x));
    ASSERT_TRUE(bmp.BeginScanLine());
    std::uint8_t* first = bmp.RowBuffer[0];
    ASSERT_NE(first, nullptr);
    // A nested open asking for more buffers finds them allocated.
    ASSERT_TRUE(bmp.BeginScanLines(3));
    EXPECT_EQ(bmp.RowBuffer[0], first);
    std::uint8_t* third = bmp.GetScanLineBuffer(2, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third[5], 25);
    std::uint8_t* row = bmp.GetScanLine(1);
    EXPECT_EQ(row[0], 10);
    row[0] = 99;
    bmp.SetScanLine(1);
    EXPECT_EQ(bmp.GetPixel(0, 1), 99u);
    EXPECT_EQ(bmp.GetScanLineBuffer(2, 2)[5], 25);  // buffers do not overlap

    // The inner end keeps the buffers, the outermost one frees them and nulls the pointer, and a
    // surplus end must not take the count below zero.
    bmp.EndScanLine();
    EXPECT_EQ(bmp.RowBuffer[0], first);
    bmp.EndScanLine();
    EXPECT_EQ(bmp.RowBuffer[0], nullptr);
    bmp.EndScanLine();
    EXPECT_EQ(bmp.ScanNest, 0);
    EXPECT_FALSE(bmp.BeginScanLines(12));
}

TEST(SelvanBitmap, PixelsThroughAFileHandle) {
    TScratchDir dir;
    const QString path = dir.file("pixels.bin");
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(5, 2, 8, nullptr));
    for (int x = 0; x < 5; ++x) {
        bmp.SetPixel(x, 0, std::uint32_t(x + 1));
        bmp.SetPixel(x, 1, std::uint32_t(x + 11));
    }
    {
        TFile file(path, TFileMode::CreateAlways);
        ASSERT_TRUE(bmp.SaveToHandle(file, 0));
    }
    const QByteArray raw = testsupport::ReadAll(path);
    // Mode 0 writes the rows as they lie, top row first: five pixels and three padding bytes per
    // row, 16 bytes in all.
    EXPECT_EQ(raw, QByteArray("\x01\x02\x03\x04\x05\x00\x00\x00\x0B\x0C\x0D\x0E\x0F\x00\x00\x00", 16));

    for (std::uint8_t mode : {0, 2}) {
        {
            TFile file(path, TFileMode::CreateAlways);
            ASSERT_TRUE(bmp.SaveToHandle(file, mode));
        }
        TSelvanBitmap back;
        // The receiving bitmap is created with the same size and depth first, since the 16 raw
        // bytes checked above carry neither.
        ASSERT_TRUE(back.Create(5, 2, 8, nullptr));
        TFile file(path, TFileMode::Read);
        ASSERT_TRUE(back.LoadFromHandle(file, mode));
        EXPECT_EQ(back.GetPixel(4, 1), 15u);
        EXPECT_EQ(back.GetPixel(0, 0), 1u);
    }

    // A failed read leaves the pixels as they were.
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray("\x01\x02", 2)));
    // Two bytes are there where 16 are needed, so the read falls short partway.
    TFile file(path, TFileMode::Read);
    EXPECT_FALSE(bmp.LoadFromHandle(file, 0));
    EXPECT_EQ(bmp.GetPixel(0, 0), 1u);
    EXPECT_EQ(bmp.GetPixel(4, 1), 15u);
}

TEST(SelvanBitmap, WholeImageRowCopies) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 3, 8, nullptr));
    const std::uint8_t source[] = {1, 2, 3, 4, 5, 6};  // packed rows of 2 bytes
    // The last argument 1 reverses the rows: {1, 2} lands in row 2 and {5, 6} in row 0. The 2 is
    // the source row length, while the bitmap's own rows are padded to 4 bytes.
    bmp.ReadRows(source, 2, 1);
    EXPECT_EQ(bmp.GetPixel(0, 2), 1u);
    EXPECT_EQ(bmp.GetPixel(1, 0), 6u);
    std::uint8_t out[6] = {};
    // With 0 the rows keep their order, so the output starts with row 0, {5, 6}, and ends with {1,
    // 2}.
    bmp.WriteRows(out, 2, 0);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[5], 2);
}

TEST(SelvanBitmap, ReshapingDuringRowAccessStaysInsideTheBuffers) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(4, 1, 8, nullptr));
    ASSERT_TRUE(bmp.BeginScanLine());
    ASSERT_TRUE(bmp.ChangeBitsPerPixel(24, 4, nullptr, 0));  // rows grow from 4 to 12 bytes
    // Forty pixels at 24 bits need 120 bytes a row, far more than the 4-byte row the access was
    // opened with, and row 1 did not exist then.
    ASSERT_TRUE(bmp.ResizeCanvas(40, 2, 0));
    EXPECT_NE(bmp.GetScanLine(1), nullptr);
    bmp.SetScanLine(1);
    EXPECT_EQ(bmp.ScanNest, 1);  // the caller's nesting is left alone
    bmp.EndScanLine();
    EXPECT_EQ(bmp.RowBuffer[0], nullptr);
}

