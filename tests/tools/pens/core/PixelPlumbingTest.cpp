// Pixel writers and scan-line iterators on small designs: what reaches the
// bitmap, its layer mask and the work-area mask for each kind and depth.
#include "tools/pens/core/LineItr.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A pixel takes three bytes, so pixel 2 starts at byte 6. The value 0xAA112233 is stored from bits
// 16 to 23 downwards: 0x11, 0x22, 0x33. getPixel puts the bytes together in the same order and
// leaves the top byte zero.
TEST(DrawingPen, TwentyFourBitsStoreBlueGreenRedAndReadBack) {
    std::array<std::uint8_t, 12> row{};
    DrawingPen_24 pen;
    pen.setLine(row.data());
    pen.setValue(0xAA112233);  // top byte ignored
    pen.putPixel(2);
    EXPECT_EQ(row[6], 0x11);
    EXPECT_EQ(row[7], 0x22);
    EXPECT_EQ(row[8], 0x33);
    EXPECT_EQ(pen.getPixel(row.data(), 2), 0x112233);
    // A set mask bit keeps the pixel; masks of 24-bit images are one bit a pixel.
    const std::uint8_t excluded[1] = {0x10}, allowed[1] = {0xEF};
    // Pixel 3 is the bit 0x80 >> 3 = 0x10, so the first mask holds just this pixel and the second
    // holds every pixel but this one. Its first byte is at 3 * 3 = 9.
    pen.setValue(0x445566);
    pen.putPixelMasked(3, excluded);
    EXPECT_EQ(row[9], 0);
    pen.putPixelMasked(3, allowed);
    EXPECT_EQ(row[9], 0x44);
    // Protection goes by palette index, so at 24 bits it holds nothing even when switched on. The
    // combined query is true here through the mask bit alone.
    pen.setProtect(true);
    EXPECT_FALSE(pen.isProtected(3));
    EXPECT_TRUE(pen.isProtectedOrMasked(3, excluded));
}

// No value is set, because a put at this depth can only clear. Pixel 9 is bit 0x80 >> 1 = 0x40 of
// byte 1, which turns 0xFF into 0xBF.
TEST(DrawingPen, OneBitPutsOnlyClearTheirBit) {
    std::array<std::uint8_t, 2> row{0xFF, 0xFF};
    DrawingPen_1 pen;
    pen.setLine(row.data());
    pen.putPixel(9);
    EXPECT_EQ(row[1], 0xBF);
    pen.putPixel(0);
    EXPECT_EQ(row[0], 0x7F);
    const std::uint8_t source[3] = {0, 0, 0};
    pen.copyPixel(1, source);  // copies nothing
    EXPECT_EQ(row[0], 0x7F);
    // The arguments are a start and a count: pixels 2 to 7 clear the bits 0x3F, and 0x7F becomes
    // 0x40. Pixel 1 stays set and the run stops short of the next byte.
    pen.putRun(2, 6, nullptr);
    EXPECT_EQ(row[0], 0x40);
    EXPECT_EQ(row[1], 0xBF);
}

// A masked copy skips the pixels its mask holds: a byte per pixel at 8
// bits, a bit (most significant first) at 24.
TEST(DrawingPen, MaskedCopiesSkipMaskedPixels) {
    // Any non-zero mask byte holds its pixel, so both 1 and 255 keep the old value here.
    std::array<std::uint8_t, 4> row8{1, 1, 1, 1};
    const std::uint8_t mask8[4] = {0, 1, 0, 255};
    const std::uint8_t source8 = 6;
    DrawingPen_8 pen8;
    pen8.setLine(row8.data());
    for (int x = 0; x < 4; ++x) pen8.copyPixelMasked(x, mask8, &source8);
    EXPECT_EQ(row8, (std::array<std::uint8_t, 4>{6, 1, 6, 1}));

    std::array<std::uint8_t, 9> row24{};
    const std::uint8_t mask24[1] = {0x40};   // pixel 1 masked
    const std::uint8_t source24[3] = {0x10, 0x20, 0x30};
    DrawingPen_24 pen24;
    pen24.setLine(row24.data());
    // The source points at one pixel and not at a row: the same three bytes go to each x, in the
    // order they are stored.
    for (int x = 0; x < 3; ++x) pen24.copyPixelMasked(x, mask24, source24);
    EXPECT_EQ(row24, (std::array<std::uint8_t, 9>{0x10, 0x20, 0x30, 0, 0, 0, 0x10, 0x20, 0x30}));
}

TEST(DrawingPen, EightBitsKeepProtectedColoursWhileProtectionIsOn) {
    TPalette palette;
    palette.GetColorData(9).SetProtect(true);
    std::array<std::uint8_t, 8> row{9, 9, 9, 9, 1, 1, 1, 1};
    const std::uint8_t source = 5;
    DrawingPen_8 pen;
    pen.setPalette(&palette);
    pen.setLine(row.data());
    // The protect line supplies the indices that are looked up in the palette. Here it is the row
    // being painted, so a pixel's present colour decides whether it is kept.
    pen.setProtectLine(row.data());
    pen.setValue(7);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The first pass has changed the row. Assigning into the array refills it at the same
        // address, so the pointers given to setLine and setProtectLine stay valid.
        row = {9, 9, 9, 9, 1, 1, 1, 1};
        pen.setProtect(on);
        EXPECT_EQ(pen.isProtected(0), on);
        pen.putPixel(0);
        pen.copyPixel(1, &source);
        // The run covers pixels 2 to 5 and straddles both colours: with protection on, 2 and 3
        // keep index 9 while 4 and 5 are still painted.
        pen.putRun(2, 4, nullptr);
        const std::uint8_t kept = on ? 9 : 0;
        EXPECT_EQ(row[0], on ? 9 : 7);
        EXPECT_EQ(row[1], on ? 9 : 5);
        EXPECT_EQ(row[2], on ? kept : 7);
        EXPECT_EQ(row[4], 7);
        EXPECT_EQ(row[5], 7);
    }
    const std::uint8_t mask[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    pen.setProtect(false);
    EXPECT_TRUE(pen.isProtectedOrMasked(4, mask));
}

// A design of one bitmap with an optional layer mask and work-area mask.
class TTestOwner : public TLineItrOwner {
public:
    // The masks start in opposite states: 0xFF in the layer mask means not painted yet, 0 in the
    // work-area mask means nothing is excluded. Both use a byte per pixel for an 8-bit image and a
    // bit per pixel otherwise.
    TTestOwner(int bits, bool layer, bool area) {
        palette.GetColorData(3).SetProtect(true);
        image.Create(40, 6, bits, nullptr);
        if (layer) {
            layerMask = std::make_unique<TUnionBitmap>();
            layerMask->Create(40, 6, bits == 8 ? 8 : 1, nullptr);
            Fill(*layerMask, 0xFF);
        }
        if (area) {
            areaMask = std::make_unique<TUnionBitmap>();
            areaMask->Create(40, 6, bits == 8 ? 8 : 1, nullptr);
            Fill(*areaMask, 0);
        }
    }
    static void Fill(TUnionBitmap& b, std::uint8_t v) {
        b.BeginScanLine();
        for (int y = 0; y < b.Height; ++y) b.FillSpan(y, 0, b.Width, v);
        b.EndScanLine();
    }
    // The index counts bytes, not pixels: column x of a 24-bit image starts at 3 * x, and in a
    // one-bit mask it lies in byte x / 8.
    std::uint8_t Byte(TUnionBitmap& b, int y, int index) {
        b.BeginScanLine();
        const std::uint8_t v = b.GetScanLine(y)[index];
        b.EndScanLine();
        return v;
    }
    TUnionBitmap* CurrentBitmap() override { return &image; }
    // Null when the constructor made no such mask. The owner keeps the bitmaps and hands out plain
    // pointers.
    TUnionBitmap* CurrentLayerMask() override { return layerMask.get(); }
    TUnionBitmap* WorkAreaMask() override { return areaMask.get(); }
    const TPalette* ProtectPalette() override { return &palette; }

    TPalette palette;
    TUnionBitmap image;
    std::unique_ptr<TUnionBitmap> layerMask, areaMask;
};

// A work-area mask alone does not select a masking kind. In the last case it exists, but mask mode
// is off, so the plain layer kind is expected.
TEST(LineItr, TheKindFollowsLayerMaskAndMaskMode) {
    struct Case { bool layer, area, maskMode; const char* kind; };
    for (const Case c : {Case{false, false, false, "plain"}, Case{false, true, true, "mask"},
                         Case{true, false, false, "layer"}, Case{true, true, true, "layer+mask"},
                         Case{true, true, false, "layer"}}) {
        TTestOwner owner(8, c.layer, c.area);
        const auto it = MakeLineItr(&owner, c.maskMode);
        // The combined kind is asked for first, since a type derived from one of the simpler kinds
        // would also pass their casts.
        const std::string kind = dynamic_cast<LineItr_Layer_Mask*>(it.get()) ? "layer+mask"
                                 : dynamic_cast<LineItr_Layer*>(it.get())    ? "layer"
                                 : dynamic_cast<LineItr_Mask*>(it.get())     ? "mask"
                                                                             : "plain";
        EXPECT_EQ(kind, c.kind);
    }
}

TEST(LineItr, LayerPutsMarkTheLayerMaskUnlessTheColourIsProtected) {
    for (bool protect : {false, true}) {
        SCOPED_TRACE(protect);
        TTestOwner owner(8, true, false);
        owner.image.BeginScanLine();
        owner.image.SetPixel(5, 2, 3);  // a protected colour
        owner.image.EndScanLine();
        auto it = MakeLineItr(&owner, false);
        it->setProtect(protect);
        ASSERT_TRUE(it->startScanLine());
        // The arguments are row, first column and count, so this loads columns 4 to 6. Later calls
        // still name pixels by their image column.
        it->getScanLine(2, 4, 3);
        EXPECT_EQ(it->GetPixel(5), 3);
        it->SetPenValue(7);
        it->putPixel(5);
        it->putScanLine(2, 4, 3);
        it->stopScanLine();
        EXPECT_EQ(owner.Byte(owner.image, 2, 5), protect ? 3 : 7);
        EXPECT_EQ(owner.Byte(*owner.layerMask, 2, 5), protect ? 0xFF : 0);
        // Column 4 was loaded and written back but never put, so its layer mask must stay
        // unpainted.
        EXPECT_EQ(owner.Byte(*owner.layerMask, 2, 4), 0xFF);
    }
}

TEST(LineItr, TwentyFourBitLayerClearsItsMaskBitAndTheWorkAreaHoldsPuts) {
    TTestOwner owner(24, true, true);
    owner.areaMask->BeginScanLine();
    owner.areaMask->FillSpan(1, 12, 1, 1);  // column 12 lies outside the work area
    owner.areaMask->EndScanLine();
    auto it = MakeLineItr(&owner, true);
    it->setProtect(true);
    ASSERT_TRUE(it->startScanLine());
    it->getScanLine(1, 8, 8);
    it->SetPenValue(0x0000FF);
    it->putPixel(10);
    it->putPixel(12);
    EXPECT_TRUE(it->isProtected(12));
    EXPECT_FALSE(it->isProtected(10));
    const std::uint8_t green[3] = {0, 0xFF, 0};
    // The put at column 12 was held, so the green and the cleared layer bit there can come only
    // from this copy.
    it->copyPixel(12, green);  // copies ignore the work area
    it->putScanLine(1, 8, 8);
    it->stopScanLine();
    EXPECT_EQ(owner.Byte(owner.image, 1, 3 * 10 + 2), 0xFF);
    EXPECT_EQ(owner.Byte(owner.image, 1, 3 * 12 + 1), 0xFF);
    // Byte 1 covers columns 8 to 15: column 10 is 0x80 >> 2 = 0x20 and column 12 is 0x80 >> 4 =
    // 0x08.
    EXPECT_EQ(owner.Byte(*owner.layerMask, 1, 1), 0xFF & ~0x20 & ~0x08);
}

TEST(LineItr, PutScanLineWritesOnlyItsColumnsAndSpansFollowTheMask) {
    TTestOwner owner(8, false, true);
    owner.areaMask->BeginScanLine();
    owner.areaMask->FillSpan(0, 0, 10, 0x0F);
    owner.areaMask->EndScanLine();
    TTestOwner::Fill(owner.image, 1);
    auto it = MakeLineItr(&owner, true);
    ASSERT_TRUE(it->startScanLine());
    it->getScanLine(0, 0, 40);
    it->SetPenValue(9);
    // The span changes only the loaded row, where columns 10 to 39 become 9. Writing back 5 to 24
    // leaves 9 in columns 10 to 24 of the image, while 25 and 39 still read 1.
    it->putSpan(0, 40);                 // columns 0..9 are masked
    it->putScanLine(0, 5, 20);          // only 5..24 go back
    it->stopScanLine();
    for (int x : {0, 9, 24, 25, 39}) EXPECT_EQ(owner.Byte(owner.image, 0, x), x >= 10 && x < 25 ? 9 : 1) << x;
}

TEST(LineItr, StartFailsWithoutTheMaskItNeedsAndOpensNothing) {
    TTestOwner owner(8, false, false);
    LineItr_Mask it(&owner);  // a mask kind on a design without a work-area mask
    EXPECT_FALSE(it.startScanLine());
    // A failed start must leave the scan-line nesting balanced, because the caller does not call
    // stopScanLine after it.
    EXPECT_EQ(owner.image.ScanNest(), 0);
}

// The row query answers as the pixel query does, for every kind and depth,
// over a span that starts and ends inside a mask byte.
TEST(LineItr, ProtectedSpanAgreesWithIsProtectedPixelByPixel) {
    struct Case { int bits; bool layer, area, maskMode, protect; };
    for (const Case c : {Case{8, false, false, false, true}, Case{8, false, true, true, true},
                         Case{8, true, false, false, true}, Case{8, true, true, true, true},
                         Case{8, false, true, true, false}, Case{24, false, false, false, true},
                         Case{24, false, true, true, true}, Case{24, true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " layer " << c.layer << " area " << c.area << " protect "
                                        << c.protect);
        TTestOwner owner(c.bits, c.layer, c.area);
        owner.palette.GetColorData(200).SetProtect(true);
        owner.image.BeginScanLine();
        if (owner.areaMask) owner.areaMask->BeginScanLine();
        for (int x = 0; x < 40; ++x) {
            // Indices 3 and 200 (protected) among others; a masked column every fifth.
            owner.image.SetPixel(x, 2, std::uint32_t(x % 3 == 0 ? 3 : x % 7 == 0 ? 200 : x + 10));
            // At one bit a pixel the fill covers a single column as well. Columns 1, 6, 11 and so
            // on are masked, some of them on protected colours and some not.
            if (owner.areaMask && x % 5 == 1) owner.areaMask->FillSpan(2, x, 1, c.bits == 8 ? 1 : 0xFF);
        }
        if (owner.areaMask) owner.areaMask->EndScanLine();
        owner.image.EndScanLine();
        auto it = MakeLineItr(&owner, c.maskMode);
        it->setProtect(c.protect);
        ASSERT_TRUE(it->startScanLine());
        // Columns 3 to 32 begin at the fourth bit of mask byte 0 and end at the first bit of byte
        // 4, which exercises a partial byte at both ends.
        it->getScanLine(2, 3, 30);
        std::array<std::uint8_t, 30> row{};
        it->protectedSpan(3, 30, row.data());
        int kept = 0;
        for (int i = 0; i < 30; ++i) {
            // The answers are indexed from the start of the span, so entry 0 belongs to column 3.
            EXPECT_EQ(row[std::size_t(i)] != 0, it->isProtected(3 + i)) << "column " << 3 + i;
            kept += row[std::size_t(i)];
        }
        it->stopScanLine();
        // Agreement alone would also hold if both queries answered no everywhere. This demands
        // some kept pixels whenever 8-bit protection or the mask applies, and none for 24 bits
        // with protection only.
        EXPECT_EQ(kept > 0, (c.protect && c.bits == 8) || c.maskMode);
    }
}

} // namespace
