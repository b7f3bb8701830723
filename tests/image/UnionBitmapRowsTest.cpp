// Row access of the tiled image: nesting, buffers, tile shares and the undo hook.
#include "UnionTestSupport.h"
#include "UndoManagerSeam.h"

#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace uniontest;

namespace {

TEST(UnionRows, NestedOpensShareTheOuterBuffersAndNeverMissOne) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 10, 24, nullptr));
    ASSERT_TRUE(image.BeginScanLine());
    std::uint8_t* outer = image.RowBuffer(0);
    ASSERT_TRUE(image.BeginScanLines(3));
    EXPECT_EQ(image.RowBuffer(0), outer);
    // The inner call asked for three buffers: they exist even though the outer asked for one.
    ASSERT_NE(image.RowBuffer(2), nullptr);
    EXPECT_EQ(image.RowBuffer(2), outer + 2 * image.GetBytesPerLine());
    image.GetScanLineBuffer(3, 2)[0] = 0x5A;
    image.SetScanLineBuffer(3, 2);
    image.EndScanLine();
    EXPECT_EQ(image.ScanNest(), 1);
    EXPECT_EQ(image.RowBuffer(0), outer);
    image.EndScanLine();
    EXPECT_EQ(image.RowBuffer(0), nullptr);
    image.EndScanLine();
    EXPECT_EQ(image.ScanNest(), 0);
    EXPECT_EQ(image.GetPixel(0, 3) & 0xFF0000, 0x5A0000u);  // blue byte first
    EXPECT_FALSE(image.BeginScanLines(12));
    EXPECT_EQ(image.ScanNest(), 0);
}

TEST(UnionRows, RangeTransfersTouchOnlyTheirTiles) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 500, 8, nullptr));
    WritePattern(image, 2);
    image.ReleaseTileCache();
    ASSERT_TRUE(image.BeginScanLine());
    std::uint8_t* row = image.RowBuffer(0);
    std::fill(row, row + image.GetBytesPerLine(), 0xEE);
    image.GetScanLineRange(7, 500, 100);  // inside tile 1 only
    EXPECT_EQ(row[0], 0xEE);
    EXPECT_EQ(row[480], PatternByte(2, 480, 7));
    EXPECT_EQ(row[959], PatternByte(2, 959, 7));
    EXPECT_EQ(row[960], 0xEE);
    EXPECT_FALSE(image.IsTileLoaded(0, 0));
    EXPECT_FALSE(image.IsTileLoaded(2, 0));
    // Left of the image: the first tile column.
    image.GetScanLineRange(7, -50, 10);
    EXPECT_EQ(row[0], PatternByte(2, 0, 7));
    // Right of it: the last.
    image.GetScanLineRange(7, 2000, 10);
    EXPECT_EQ(row[999], PatternByte(2, 999, 7));
    // Rows above and below the image reach no tile, in either direction.
    std::fill(row, row + image.GetBytesPerLine(), 0xEE);
    for (std::int32_t y : {-1, 500, 100000}) {
        EXPECT_EQ(image.GetScanLine(y)[3], 0xEE);
        image.SetScanLine(y);
        image.WriteScanLine(y, 0);
    }
    image.EndScanLine();
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 2));
    image.SetPixel(-1, 5, 0x11);
    image.SetPixel(5, 500, 0x11);
    EXPECT_EQ(image.GetPixel(1000, 5), 0u);
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 2));
}

TEST(UnionRows, WritesSaveEachTileOnceAndMarkItWritten) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 100, 8, nullptr));
    TUndoManager& undo = *image.UndoManager();
    // No step yet: nothing is saved, the tile is still marked.
    image.BeginScanLine();
    image.GetScanLine(0);
    image.SetScanLine(0);
    EXPECT_FALSE(undo.Undo());  // no step to undo
    EXPECT_EQ(image.State(0).Saved, 0);
    EXPECT_EQ(image.State(0).Blank, 0);
    EXPECT_EQ(image.State(0).Modified, 1);
    undo.BeginStep(false);
    image.GetScanLine(1);
    image.SetScanLine(1);
    image.SetScanLine(2);
    EXPECT_EQ(undo.Step(0).before.size(), 3u);
    // Count 0 or less writes nothing.
    image.SetScanLineRange(3, 0, 0);
    image.WriteScanLineSegment(3, 0, -1, 0);
    EXPECT_EQ(undo.Step(0).before.size(), 3u);
    image.EndScanLine();
    EXPECT_EQ(image.State(2, 3).Current, 0);
}

TEST(UnionRows, ChangeDetectingWritesLeaveUnchangedTilesOutOfTheStep) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 100, 8, nullptr));
    WritePattern(image, 4);
    for (int t = 0; t < 3; ++t)
        image.State(t).Modified = 0;
    TUndoManager& undo = *image.UndoManager();
    undo.BeginStep(false);
    image.BeginScanLine();
    std::uint8_t* row = image.GetScanLine(10);
    image.WriteScanLine(10, 0);
    EXPECT_TRUE(undo.Step(0).before.empty());
    EXPECT_EQ(image.State(0).Modified, 0);
    row[500] ^= 0xFF;  // tile 1 only
    image.WriteScanLine(10, 0);
    ASSERT_EQ(undo.Step(0).before.size(), 1u);
    EXPECT_EQ(undo.Step(0).before[0].tile, 1);
    EXPECT_EQ(image.State(0).Modified, 0);
    EXPECT_EQ(image.State(1).Modified, 1);
    // A saved tile is written and marked even when equal.
    image.State(1).Modified = 0;
    image.WriteScanLineSegment(10, 500, 10, 0);
    EXPECT_EQ(image.State(1).Modified, 1);
    image.EndScanLine();
}

TEST(UnionRows, BeforeRowsShowTheImageAsBeforeTheStep) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 600, 24, nullptr));
    WritePattern(image, 1);
    TUndoManager& undo = *image.UndoManager();
    undo.BeginStep(false);
    WritePattern(image, 2);  // every tile saved
    // Without a reference the before-rows are the live rows.
    ASSERT_TRUE(image.BeginScanLine());
    ASSERT_TRUE(image.BeginUndoScanLine());
    EXPECT_EQ(image.GetUndoScanLine(5)[100], PatternByte(2, 100, 5));
    image.EndUndoScanLine();
    undo.UseStepAsReference(nullptr);
    ASSERT_TRUE(image.BeginUndoScanLines(2));
    const std::uint8_t* before = image.GetUndoScanLineBuffer(590, 1);
    for (int x = 0; x < image.GetBytesPerLine(); x += 37)
        ASSERT_EQ(before[x], PatternByte(1, x, 590)) << x;
    // Reading the current rows in between does not disturb the before-rows.
    EXPECT_EQ(image.GetScanLine(590)[37], PatternByte(2, 37, 590));
    EXPECT_EQ(image.GetUndoScanLineRange(10, 990, 5)[2999], PatternByte(1, 2999, 10));
    image.EndUndoScanLine();
    image.EndScanLine();
    EXPECT_EQ(TUndoManagerSeam::RowUsers(undo), 0);
}

TEST(UnionRows, RevertStepKeepsTheCallersBuffers) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(500, 50, 8, nullptr));
    WritePattern(image, 1);
    TUndoManager& undo = *image.UndoManager();
    undo.BeginStep(false);
    WritePattern(image, 2);
    ASSERT_TRUE(image.BeginUndoScanLines(3));
    std::uint8_t* third = undo.RowBuffer(2);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(image.RevertStep(nullptr));
    EXPECT_EQ(TUndoManagerSeam::RowUsers(undo), 1);
    EXPECT_EQ(undo.RowBuffer(2), third);
    image.GetUndoScanLineBuffer(0, 2);
    image.EndUndoScanLine();
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 1));
    // The step stays open: the next write saves nothing new.
    EXPECT_EQ(undo.CurrentIndex(), 0);
}

TEST(UnionRows, BulkTransfers) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(481, 3, 8, nullptr));
    // Bottom-up: buffer rows R0 R1 R2 become image rows R2 R1 R0; stride 484
    // gives the second tile its 4 bytes.
    std::vector<std::uint8_t> buffer(484 * 3);
    for (int r = 0; r < 3; ++r)
        std::fill(buffer.begin() + r * 484, buffer.begin() + (r + 1) * 484, std::uint8_t(r + 1));
    image.SetAllScanLines(buffer.data(), 484, true);
    EXPECT_EQ(image.GetPixel(0, 0), 3u);
    EXPECT_EQ(image.GetPixel(480, 0), 3u);
    EXPECT_EQ(image.GetPixel(480, 2), 1u);
    EXPECT_EQ(image.ActiveList()->EntryCount(), 0);
    // A stride wider than the image never spills past a tile's row.
    std::vector<std::uint8_t> wide(600 * 3, 9);
    image.SetAllScanLines(wide.data(), 600, false);
    EXPECT_EQ(image.GetPixel(480, 1), 9u);

    std::vector<std::uint8_t> out(10 * 2);
    TTileRect rect{475, 1, 485, 3};
    ASSERT_TRUE(image.ReadRowSegment(out.data(), 10, rect) == true);

    TUnionBitmap mirror;
    ASSERT_TRUE(mirror.Create(4, 1, 8, nullptr));
    const std::uint8_t row[4] = {1, 2, 3, 4};
    mirror.SetAllScanLines(row, 4, false);
    mirror.MirrorRows();
    EXPECT_EQ(mirror.GetPixel(0, 0), 4u);
    EXPECT_EQ(mirror.GetPixel(3, 0), 1u);
    mirror.MirrorRows();
    EXPECT_EQ(mirror.GetPixel(0, 0), 1u);
}

// A rectangle read out holds the pattern's bytes of its pixels, whichever
// tiles it crosses, at both depths, in a buffer wider than its rows.
TEST(UnionRows, ARowSegmentReadHoldsEveryByteOfItsRectangle) {
    for (int bits : {8, 24}) {
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(1000, 700, bits, nullptr));
        WritePattern(image, 4);
        const int bytes = bits / 8;
        for (const TTileRect rect : {TTileRect{0, 0, 1000, 700}, TTileRect{470, 500, 530, 520},
                                     TTileRect{999, 699, 1000, 700}, TTileRect{3, 255, 260, 257}}) {
            const std::int32_t stride = (rect.right - rect.left) * bytes + 7;
            std::vector<std::uint8_t> out(std::size_t(stride) * std::size_t(rect.bottom - rect.top), 0xEE);
            ASSERT_TRUE(image.ReadRowSegment(out.data(), stride, rect));
            std::size_t wrong = 0;
            for (int y = rect.top; y < rect.bottom; ++y) {
                const std::uint8_t* row = out.data() + std::size_t(y - rect.top) * std::size_t(stride);
                for (int i = 0; i < (rect.right - rect.left) * bytes; ++i)
                    wrong += row[i] != PatternByte(4, rect.left * bytes + i, y);
                // The buffer's bytes past the rectangle's row stay as they were.
                wrong += row[stride - 1] != 0xEE;
            }
            EXPECT_EQ(wrong, 0u) << bits << " bits, rectangle at " << rect.left << ", " << rect.top;
        }
    }
}

// A rectangle written goes straight into the tiles: the image holds the
// same bytes as one written row by row through the row buffer, whichever
// tiles the rectangle crosses, at both depths, from a buffer wider than its
// rows, and the same tiles go into the open undo step.
TEST(UnionRows, ARowSegmentWriteEqualsTheRowByRowWrite) {
    for (int bits : {8, 24})
        for (const TTileRect rect : {TTileRect{0, 0, 1000, 700}, TTileRect{470, 470, 490, 490},
                                     TTileRect{999, 699, 1000, 700}, TTileRect{3, 255, 960, 257},
                                     TTileRect{479, 0, 481, 700}}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, rectangle at " << rect.left << ", " << rect.top);
            const int bytes = bits / 8, w = rect.right - rect.left;
            const std::int32_t stride = w * bytes + 7;
            std::vector<std::uint8_t> block(std::size_t(stride) * std::size_t(rect.bottom - rect.top));
            for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::uint8_t(i * 13 + 5);
            TUnionBitmap direct, plain;
            for (TUnionBitmap* image : {&direct, &plain}) {
                ASSERT_TRUE(image->Create(1000, 700, bits, nullptr));
                WritePattern(*image, 7);
                image->UndoManager()->BeginStep(false);
            }
            ASSERT_TRUE(direct.WriteRowSegment(block.data(), stride, rect));
            plain.BeginScanLine();
            for (int y = rect.top; y < rect.bottom; ++y) {
                std::uint8_t* row = plain.GetScanLineRange(y, rect.left, w);
                std::memcpy(row + std::size_t(rect.left) * std::size_t(bytes),
                            block.data() + std::size_t(y - rect.top) * std::size_t(stride), std::size_t(w * bytes));
                plain.SetScanLineRange(y, rect.left, w);
            }
            plain.EndScanLine();
            EXPECT_EQ(direct.UndoManager()->Step(0).before.size(), plain.UndoManager()->Step(0).before.size());
            EXPECT_TRUE(ReadAllRows(direct) == ReadAllRows(plain));
        }
}

// SetAllScanLines top down and bottom up, then ReadRowSegment of the whole
// image and of an inner rectangle (odd offsets on both sides), over a
// full-colour image of `width` x `height`: every byte lands in its row and
// tile, and a rectangle read holds its own bytes only.
void CheckWholeImageTransfers(std::int32_t width, std::int32_t height) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(width, height, 24, nullptr));
    const std::int32_t bpl = image.GetBytesPerLine(), stride = bpl + 5;
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom up" : "top down");
        std::vector<std::uint8_t> buffer(std::size_t(stride) * std::size_t(height));
        for (std::int32_t r = 0; r < height; ++r)
            for (std::int32_t x = 0; x < stride; ++x)
                buffer[std::size_t(r) * std::size_t(stride) + std::size_t(x)] = PatternByte(bottomUp ? 2 : 3, x, r);
        image.SetAllScanLines(buffer.data(), stride, bottomUp);
        EXPECT_EQ(image.ActiveList()->EntryCount(), 0);
        const std::vector<std::uint8_t> rows = ReadAllRows(image);
        std::size_t wrong = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width * 3; ++x)
                wrong += rows[std::size_t(y) * std::size_t(bpl) + std::size_t(x)] !=
                         PatternByte(bottomUp ? 2 : 3, x, bottomUp ? height - 1 - y : y);
        EXPECT_EQ(wrong, 0u);
    }
    WritePattern(image, 5);
    for (const TTileRect rect : {TTileRect{0, 0, width, height}, TTileRect{5, 7, width - 3, height - 5}}) {
        const std::int32_t bytes = (rect.right - rect.left) * 3, outStride = bytes + 7;
        std::vector<std::uint8_t> out(std::size_t(outStride) * std::size_t(rect.bottom - rect.top), 0xEE);
        ASSERT_TRUE(image.ReadRowSegment(out.data(), outStride, rect));
        std::size_t wrong = 0;
        for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
            const std::uint8_t* row = out.data() + std::size_t(y - rect.top) * std::size_t(outStride);
            for (std::int32_t i = 0; i < bytes; ++i)
                wrong += row[i] != PatternByte(5, rect.left * 3 + i, y);
            wrong += row[outStride - 1] != 0xEE;
        }
        EXPECT_EQ(wrong, 0u) << "rectangle at " << rect.left << ", " << rect.top;
    }
}

// Over 8 MB the whole-image copies go tile row by tile row, each tile row's
// rows in bands side by side: every byte lands in its row and tile however
// the bands split the tile rows (rows of 480 and a last one of 80).
TEST(UnionRows, LargeBulkTransfersSplitByTileRowsKeepEveryByteInItsRow) {
    CheckWholeImageTransfers(1500, 2000);  // 4 tiles across, 5 down: 9 MB
}

// Beyond 64 MB the rows go with streaming stores on one thread, whose
// aligned stores start and end on 16-byte boundaries: the caller's rows
// (5 and 7 bytes over whole rows apart) start at every alignment, the
// rectangle's rows 15 bytes into a tile's row, and the last tile row has
// 380 rows; both reads move more than 64 MB.
TEST(UnionRows, StreamedTransfersOfImagesBeyondTheCachesKeepEveryByteInItsRow) {
    CheckWholeImageTransfers(4800, 4700);  // 10 tiles across and down: 68 MB
}

TEST(UnionRows, RowSegmentsRoundTripAndSaveBeforeImages) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 500, 24, nullptr));
    WritePattern(image, 6);
    image.UndoManager()->BeginStep(false);
    const TTileRect rect{470, 470, 490, 490};  // four tiles
    std::vector<std::uint8_t> block(60 * 20, 0x33);
    ASSERT_TRUE(image.WriteRowSegment(block.data(), 60, rect));
    EXPECT_EQ(image.UndoManager()->Step(0).before.size(), 4u);
    std::vector<std::uint8_t> back(60 * 20);
    ASSERT_TRUE(image.ReadRowSegment(back.data(), 60, rect));
    EXPECT_EQ(back, block);
    image.UndoManager()->UseStepAsReference(nullptr);
    ASSERT_TRUE(image.ReadUndoRowSegment(back.data(), 60, rect));
    EXPECT_EQ(back[0], PatternByte(6, 470 * 3, 470));
    EXPECT_EQ(image.GetPixel(469, 469) & 0xFF, PatternByte(6, 469 * 3 + 2, 469));

    TUnionBitmap mono;
    ASSERT_TRUE(mono.Create(40, 2, 1, nullptr));
    mono.SetBackColor(0);
    const std::uint8_t bits[1] = {0xFF};
    ASSERT_TRUE(mono.WriteRowSegment(bits, 1, TTileRect{3, 0, 6, 1}));
    // The span is whole bytes: bits 0 to 2 of that byte travel with it.
    EXPECT_EQ(mono.Tile(0)->PixelRow(0)[0], 0xFF);
}

} // namespace

TEST(UnionRows, SpansMoveOnlyTheirOwnBytesAndSaveTheirTiles) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 20, 8, nullptr));
    WritePattern(image, 3);
    TUndoManager& undo = *image.UndoManager();
    undo.BeginStep(false);
    ASSERT_TRUE(image.BeginScanLine());
    std::uint8_t* row = image.RowBuffer(0);
    std::fill(row, row + image.GetBytesPerLine(), 0xEE);
    EXPECT_EQ(image.GetScanLineSpan(5, 470, 20), row);  // across tiles 0 and 1
    EXPECT_EQ(row[469], 0xEE);
    EXPECT_EQ(row[470], PatternByte(3, 470, 5));
    EXPECT_EQ(row[489], PatternByte(3, 489, 5));
    EXPECT_EQ(row[490], 0xEE);
    std::fill(row + 470, row + 490, 0x42);
    image.SetScanLineSpan(5, 470, 20);  // the 0xEE beside the span stays out of the image
    EXPECT_EQ(undo.Step(0).before.size(), 2u);
    // Clipped to the image at both ends; rows outside and empty spans do nothing.
    std::fill(row, row + image.GetBytesPerLine(), 0x43);
    image.SetScanLineSpan(6, -5, 10);
    image.SetScanLineSpan(6, 995, 10);
    image.SetScanLineSpan(20, 0, 10);
    image.SetScanLineSpan(7, 10, 0);
    image.EndScanLine();
    std::vector<std::uint8_t> expected = PatternRows(image, 3);
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    std::fill_n(expected.begin() + std::ptrdiff_t(5 * bpl + 470), 20, 0x42);
    std::fill_n(expected.begin() + std::ptrdiff_t(6 * bpl), 5, 0x43);
    std::fill_n(expected.begin() + std::ptrdiff_t(6 * bpl + 995), 5, 0x43);
    EXPECT_EQ(ReadAllRows(image), expected);
    EXPECT_EQ(undo.Step(0).before.size(), 3u);
    EXPECT_TRUE(image.RevertStep(nullptr));
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 3));

    // A 1-bit row moves whole bytes: the other bits of a byte the span shares keep their values.
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(1000, 4, 1, nullptr));
    for (int x = 0; x < 9; ++x) mask.SetPixel(x, 1, 1);
    mask.SetPixel(1, 1, 0);
    mask.SetPixel(6, 1, 0);
    ASSERT_TRUE(mask.BeginScanLine());
    std::uint8_t* bits = mask.GetScanLineSpan(1, 3, 2);
    bits[0] &= std::uint8_t(~0x18);
    mask.SetScanLineSpan(1, 3, 2);
    mask.EndScanLine();
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(mask.GetPixel(x, 1), (x == 1 || x == 3 || x == 4 || x == 6) ? 0u : 1u) << x;
}

// The row block stays with the image between openings (small ones) or is
// made anew (large ones); either way a fresh opening reads zeros wherever it
// has not loaded a row, whatever the last opening left in the buffers.
TEST(UnionRows, AFreshOpeningReadsZerosWhateverTheLastOneLeft) {
    struct TCase {
        std::int32_t width;
        int bits;
    };
    for (const TCase c : {TCase{1000, 8}, TCase{1000, 24}, TCase{1000, 1}, TCase{100000, 8}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.bits);
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(c.width, 3, c.bits, nullptr));
        WritePattern(image, 5);
        const std::size_t bpl = std::size_t(image.GetBytesPerLine());
        const auto zeros = [&](const std::uint8_t* row, std::size_t from, std::size_t to) {
            return std::all_of(row + from, row + to, [](std::uint8_t b) { return b == 0; });
        };
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(image.BeginScanLines(TUnionBitmap::MaxRowBuffers));
            for (int k = 0; k < TUnionBitmap::MaxRowBuffers; ++k)
                EXPECT_TRUE(zeros(image.RowBuffer(k), 0, bpl)) << "round " << round << " buffer " << k;
            // Rows outside the image load nothing; a range loads only its tile's share.
            EXPECT_TRUE(zeros(image.GetScanLineBuffer(-1, 1), 0, bpl));
            const std::uint8_t* part = image.GetScanLineBufferRange(1, 0, 10, 2);
            const std::size_t share = std::min<std::size_t>(bpl, std::size_t(kTileSize) * std::size_t(c.bits) / 8);
            EXPECT_EQ(part[0], PatternByte(5, 0, 1));
            EXPECT_TRUE(zeros(part, share, bpl));
            // A nested opening keeps what the outer one holds.
            image.GetScanLineBuffer(2, 3);
            ASSERT_TRUE(image.BeginScanLine());
            EXPECT_EQ(image.RowBuffer(3)[1], PatternByte(5, 1, 2));
            image.EndScanLine();
            for (int k = 0; k < TUnionBitmap::MaxRowBuffers; ++k)
                std::fill_n(image.RowBuffer(k), bpl, std::uint8_t(0xA5 + k));
            image.EndScanLine();
            EXPECT_EQ(image.RowBuffer(0), nullptr);
        }
        EXPECT_EQ(ReadAllRows(image), PatternRows(image, 5));
    }
}

// One value over a span straight in the tiles, or a span changed in place in
// the tiles, gives what reading the span, changing it and writing it back
// gives: the same pixels, the same tiles in the undo step, the same clipping.
TEST(UnionRows, FilledAndEditedSpansEqualSpansWrittenThroughTheRowBuffer) {
    struct TSpan {
        std::int32_t y, x, count;
    };
    const TSpan spans[] = {{5, 470, 20}, {6, -5, 10}, {6, 995, 10}, {20, 0, 10}, {-1, 0, 10},
                           {7, 10, 0},   {8, 3, 2},   {9, 13, 1},   {10, 7, 17},  {11, 0, 1000}};
    for (const int bits : {8, 24, 1}) {
        SCOPED_TRACE(bits);
        const COLORREF value = bits == 24 ? 0x00123456 : (bits == 8 ? 0x42 : 1);
        const std::uint8_t bytes[3] = {0x12, 0x34, 0x56};  // 24 bits: blue, green, red
        TUnionBitmap filled, edited, written;
        for (TUnionBitmap* image : {&filled, &edited, &written}) {
            ASSERT_TRUE(image->Create(1000, 20, bits, nullptr));
            WritePattern(*image, 3);
            image->UndoManager()->BeginStep(false);
        }
        // Without open row access a span writes nothing.
        filled.FillSpan(5, 0, 10, value);
        const auto spanOf = [](const TSpan& s) {
            return [s](std::int32_t, std::int32_t& first, std::int32_t& last) { first = s.x, last = s.x + s.count - 1; };
        };
        edited.EditRows(5, 6, spanOf({5, 0, 10}), [](std::uint8_t* p, std::size_t) { p[0] = 0; });
        ASSERT_TRUE(filled.BeginScanLine());
        ASSERT_TRUE(edited.BeginScanLine());
        ASSERT_TRUE(written.BeginScanLine());
        for (const TSpan& s : spans) {
            filled.FillSpan(s.y, s.x, s.count, value);
            std::vector<std::size_t> parts;
            edited.EditRows(s.y, s.y + 1, spanOf(s), [&](std::uint8_t* p, std::size_t n) {
                parts.push_back(n);
                for (std::size_t i = 0; i < n * std::size_t(bits) / 8; ++i) p[i] = bits == 8 ? 0x42 : bytes[i % 3];
            });
            // A span across the tiles' border comes as one part per tile.
            if (s.x == 470 && bits != 1) {
                EXPECT_EQ(parts, (std::vector<std::size_t>{10, 10}));
            }
            std::uint8_t* row = written.GetScanLineSpan(s.y, s.x, s.count);
            for (std::int32_t x = std::max(s.x, 0); x < std::min(s.x + s.count, written.Width); ++x) {
                if (bits == 8) row[x] = 0x42;
                else if (bits == 24) row[3 * x] = 0x12, row[3 * x + 1] = 0x34, row[3 * x + 2] = 0x56;
                else row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            }
            written.SetScanLineSpan(s.y, s.x, s.count);
        }
        filled.EndScanLine();
        edited.EndScanLine();
        written.EndScanLine();
        EXPECT_EQ(ReadAllRows(filled), ReadAllRows(written));
        EXPECT_EQ(filled.UndoManager()->Step(0).before.size(), written.UndoManager()->Step(0).before.size());
        EXPECT_EQ(filled.State(1).Modified, 1);
        EXPECT_TRUE(filled.RevertStep(nullptr));
        EXPECT_EQ(ReadAllRows(filled), PatternRows(filled, 3));
        if (bits == 1) {
            // Bits are not handed out: the image stays as it was, outside the step.
            EXPECT_EQ(ReadAllRows(edited), PatternRows(edited, 3));
            EXPECT_TRUE(edited.UndoManager()->Step(0).before.empty());
            continue;
        }
        EXPECT_EQ(ReadAllRows(edited), ReadAllRows(written));
        EXPECT_EQ(edited.UndoManager()->Step(0).before.size(), written.UndoManager()->Step(0).before.size());
        EXPECT_EQ(edited.State(1).Modified, 1);
        EXPECT_TRUE(edited.RevertStep(nullptr));
        EXPECT_EQ(ReadAllRows(edited), PatternRows(edited, 3));
    }
    // Rows edited together: each tile's rows one after another, and only the
    // tiles a row's pixels reach are saved and marked, not every tile of the
    // rows' bounding box. Rows 470 - 479 reach tile 0, rows 480 - 489 tile 4.
    TUnionBitmap rows;
    ASSERT_TRUE(rows.Create(1000, 1000, 8, nullptr));
    WritePattern(rows, 4);
    // The view's reduced copies of the four tiles around the rows, up to date.
    for (const int t : {0, 1, 3, 4}) rows.ReleaseLevelTileDC(rows.GetLevelTileDC(t, 1), t, 1);
    rows.UndoManager()->BeginStep(false);
    ASSERT_TRUE(rows.BeginScanLine());
    std::vector<std::int32_t> order;
    const auto span = [](std::int32_t y, std::int32_t& first, std::int32_t& last) {
        first = y < 480 ? -20 : 500, last = y < 480 ? 9 : 519;
    };
    rows.EditRows(470, 490, span, [&](std::uint8_t* p, std::size_t n) {
        std::fill_n(p, n, std::uint8_t(0x99));
        order.push_back(std::int32_t(n));
    });
    rows.EndScanLine();
    std::vector<std::int32_t> parts(10, 10);
    parts.resize(20, 20);
    EXPECT_EQ(order, parts);
    std::vector<int> saved;
    for (const TUndoEntry& e : rows.UndoManager()->Step(0).before) saved.push_back(e.tile);
    EXPECT_EQ(saved, (std::vector<int>{0, 4}));
    for (const int t : {0, 1, 3, 4}) EXPECT_EQ(rows.State(t, 1).Current, t == 1 || t == 3) << t;
    std::vector<std::uint8_t> expected = PatternRows(rows, 4);
    const std::size_t bpl = std::size_t(rows.GetBytesPerLine());
    for (std::size_t y = 470; y < 490; ++y) std::fill_n(expected.begin() + std::ptrdiff_t(y * bpl + (y < 480 ? 0 : 500)), y < 480 ? 10 : 20, 0x99);
    EXPECT_EQ(ReadAllRows(rows), expected);

    // A cleared bit span keeps the other bits of the bytes it shares.
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(1000, 2, 1, nullptr));
    for (int x = 0; x < 24; ++x) mask.SetPixel(x, 1, 1);
    ASSERT_TRUE(mask.BeginScanLine());
    mask.FillSpan(1, 3, 15, 0);
    mask.EndScanLine();
    for (int x = 0; x < 24; ++x) EXPECT_EQ(mask.GetPixel(x, 1), (x >= 3 && x < 18) ? 0u : 1u) << x;
}

// Rows overwritten whole straight in the tiles, and a rectangle filled over
// whole tiles, leave every tile byte for byte (the padding of the last tile
// column included) as the plain row writes and fills leave them: a tile they
// cover whole is made without its background, the others as before.
TEST(UnionRows, OverwrittenRowsAndFilledTilesMatchThePlainWrites) {
    struct TCase {
        const char* name;
        int bits;
        std::int32_t top, bottom;  // rows written; tiles are 480 rows high
    };
    const TCase cases[] = {{"8 bits, every row", 8, 0, 1000},
                           {"24 bits, every row", 24, 0, 1000},
                           {"8 bits, one tile row whole and parts of two", 8, 300, 980},
                           {"24 bits, within one tile row", 24, 490, 700}};
    constexpr std::int32_t kW = 1001, kH = 1000;  // the last tile column is 41 pixels wide: padded rows
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int bytes = c.bits / 8;
        const auto value = [](std::int32_t y, std::int32_t i) { return std::uint8_t(3 + (i * 7 + y * 13) % 250); };
        // `plain` takes the rows through SetScanLineRows and has every tile
        // made resident (with the background) before the fill; `fast` is fresh.
        TUnionBitmap plain, fast;
        RGBQUAD palette[256] = {};
        for (TUnionBitmap* b : {&plain, &fast}) {
            ASSERT_TRUE(b->Create(kW, kH, c.bits, c.bits == 8 ? palette : nullptr));
            b->SetBackColor(c.bits == 8 ? 0x10000C9 : 0x123456);
        }
        const std::size_t rowBytes = std::size_t(kW) * std::size_t(bytes);
        std::vector<std::uint8_t> rows(rowBytes * std::size_t(c.bottom - c.top));
        for (std::int32_t y = c.top; y < c.bottom; ++y)
            for (std::size_t i = 0; i < rowBytes; ++i) rows[std::size_t(y - c.top) * rowBytes + i] = value(y, std::int32_t(i));
        plain.SetScanLineRows(rows.data(), std::int32_t(rowBytes), c.top, c.bottom);
        ASSERT_TRUE(fast.BeginScanLine());
        fast.OverwriteRows(c.top, c.bottom, [&](std::int32_t y, std::int32_t x, std::int32_t count, std::uint8_t* out) {
            for (std::int32_t i = 0; i < count * bytes; ++i) out[i] = value(y, x * bytes + i);
        });
        fast.EndScanLine();
        const auto sameTiles = [&](const char* after) {
            SCOPED_TRACE(after);
            for (int t = 0; t < 9; ++t) {
                ASSERT_EQ(plain.IsTileResident(t, 0), fast.IsTileResident(t, 0)) << "tile " << t;
                if (!plain.IsTileResident(t, 0)) continue;
                const TSelvanBitmap& a = *plain.TileBitmap(t, 0);
                const TSelvanBitmap& b = *fast.TileBitmap(t, 0);
                ASSERT_EQ(a.Handle.ImageBytes(), b.Handle.ImageBytes());
                EXPECT_TRUE(std::equal(a.Handle.Bits.get(), a.Handle.Bits.get() + a.Handle.ImageBytes(), b.Handle.Bits.get()))
                    << "tile " << t;
            }
        };
        sameTiles("the rows written");
        // Tiles 1, 2, 4 and 5 lie wholly inside the rectangle.
        for (int t = 0; t < 9; ++t) plain.EnsureTile(t, 0);
        for (TUnionBitmap* b : {&plain, &fast}) b->FillRect(0x00C0FFEE, 480, 0, kW, 960);
        for (int t = 0; t < 9; ++t) fast.EnsureTile(t, 0);
        sameTiles("a rectangle filled");
    }
}
