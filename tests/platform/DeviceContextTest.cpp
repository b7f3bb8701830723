/*
 * Draws through TDeviceContext into small in-memory buffers and checks the bytes that result. A
 * TBuffer owns pixels and palette, a context is made on its view, and the test reads the same
 * memory back, mostly through Row, so nothing has to be flushed in between. Expected raster
 * results come from Reference, which works from the operation code alone and shares no code with
 * the blitter. Several tests draw in steps on one buffer, so a later expectation can rest on what
 * an earlier call left there.
 */
#include "platform/DeviceContext.h"
#include "platform/RasterRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace platform;

namespace {

// An owned pixel buffer with a view on it.
struct TBuffer {
    // The view holds pointers into bytes and palette. The buffer must therefore outlive the
    // contexts made on its view, bytes must not be resized, and a copied TBuffer would still point
    // at the pixels of the first one.
    std::vector<std::uint8_t> bytes;
    std::array<RGBQUAD, 256> palette{};
    TPixelBufferView view;
    TBuffer(int w, int h, int bits, bool bottomUp = false) {
        const int stride = int(PaddedRowBytes(w, bits));
        bytes.assign(std::size_t(stride) * h, 0);
        // Entry i has blue i, green 255 - i and red i / 2, so entry 7 is blue 7, green 248, red 3.
        // No two entries are equal, because blue alone tells them apart; the depth round trip
        // needs that to get the same index back.
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
        // The view is filled last because data() is only valid for the final size once assign has
        // allocated the pixels.
        view = TPixelBufferView{bytes.data(), w, h, bits, stride, palette.data(), bottomUp};
    }
    std::uint8_t* Row(int y) { return view.Row(y); }
    // The leftmost pixel is the highest bit of its byte: x = 9 lies in byte 1 under mask 0x40.
    bool Bit(int x, int y) { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
    void SetBit(int x, int y, bool on) {
        auto& b = Row(y)[x >> 3];
        // Changes one bit and leaves the other seven pixels of the byte alone, so tests can build
        // a row in any order.
        b = on ? (b | (0x80 >> (x & 7))) : (b & ~(0x80 >> (x & 7)));
    }
};

// Reference: a ternary raster operation evaluated bit by bit from its truth table.
std::uint8_t Reference(TRasterOp rop, std::uint8_t p, std::uint8_t s, std::uint8_t d) {
    // Bits 16 to 23 of the operation code are its truth table; for SRCCOPY, 0x00CC0020, that is
    // 0xCC.
    const unsigned table = (rop >> 16) & 0xFF;
    std::uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // The pattern bit weighs 4, the source bit 2 and the destination bit 1. In 0xCC the set
        // entries are 2, 3, 6 and 7, exactly those with the source bit on, so the result is the
        // source.
        const int index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        r |= std::uint8_t(((table >> index) & 1) << bit);
    }
    return r;
}

const TRasterOp AllRops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY, NOTSRCERASE, MERGECOPY,
                             MERGEPAINT, PATCOPY, PATPAINT, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS};

} // namespace

TEST(DeviceContext, RasterOperationsAt8And24BitsFollowTheirTruthTables) {
    for (TRasterOp rop : AllRops) {
        SCOPED_TRACE(rop);
        // 8 bits: indices are combined bit by bit, never looked up.
        TBuffer dst(3, 1, 8), src(3, 1, 8);
        // With the pattern 0xF0, the first pixel alone (source 0xAC, destination 0xCA) meets all
        // eight combinations of pattern, source and destination bits, so a single wrong table
        // entry shows up there.
        const std::uint8_t d[3] = {0xCA, 0x00, 0xFF}, s[3] = {0xAC, 0x5A, 0x0F};
        std::copy(d, d + 3, dst.Row(0));
        std::copy(s, s + 3, src.Row(0));
        TDeviceContext tdc(dst.view), sdc(src.view);
        // PALETTEINDEX makes the brush an index instead of a colour to be matched, so the pattern
        // byte is exactly 0xF0.
        tdc.SelectBrush(TBrush{BS_SOLID, PALETTEINDEX(0xF0)});
        ASSERT_TRUE(tdc.BitBlt(0, 0, 3, 1, &sdc, 0, 0, rop));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dst.Row(0)[i], Reference(rop, 0xF0, s[i], d[i])) << i;

        // 24 bits: each byte of blue, green, red.
        TBuffer dst24(1, 1, 24), src24(1, 1, 24);
        const std::uint8_t d24[3] = {0x12, 0x34, 0x56}, s24[3] = {0xF0, 0x0F, 0x99};
        std::copy(d24, d24 + 3, dst24.Row(0));
        std::copy(s24, s24 + 3, src24.Row(0));
        TDeviceContext t24(dst24.view), s24dc(src24.view);
        t24.SelectBrush(TBrush{BS_SOLID, RGB(0x11, 0x22, 0x33)});
        ASSERT_TRUE(t24.BitBlt(0, 0, 1, 1, &s24dc, 0, 0, rop));
        // RGB takes red first while the pixel stores blue first, so the brush RGB(0x11, 0x22,
        // 0x33) acts as the bytes 0x33, 0x22, 0x11.
        const std::uint8_t pat[3] = {0x33, 0x22, 0x11};
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(dst24.Row(0)[b], Reference(rop, pat[b], s24[b], d24[b])) << b;
    }
}

TEST(DeviceContext, MonoTargetsCombineBitsAndThresholdColourSources) {
    TBuffer dst(10, 1, 1), src(10, 1, 1);
    for (int x = 0; x < 10; ++x) {
        // Odd columns are set in the target and multiples of three in the source, so the two rows
        // give all four bit pairs: column 3 has both set and turns to 0 under SRCINVERT, column 2
        // has neither.
        dst.SetBit(x, 0, x % 2);
        src.SetBit(x, 0, x % 3 == 0);
    }
    TDeviceContext tdc(dst.view), sdc(src.view);
    // Columns 1 to 8 start inside the first byte and end inside the second, so both edge bytes are
    // written only in part. Columns 0 and 9 would each flip if the blit reached them.
    ASSERT_TRUE(tdc.BitBlt(1, 0, 8, 1, &sdc, 1, 0, SRCINVERT));
    EXPECT_EQ(dst.Bit(0, 0), false);  // outside the rectangle
    for (int x = 1; x < 9; ++x)
        EXPECT_EQ(dst.Bit(x, 0), bool(x % 2) != (x % 3 == 0)) << x;
    EXPECT_EQ(dst.Bit(9, 0), true);

    // 24-bit source: set where the gray is above 127.
    TBuffer colour(2, 1, 24);
    // The channels of the first pixel average 128, just over the threshold, and the second pixel
    // is a plain gray of 10.
    const std::uint8_t px[6] = {127, 128, 129, 10, 10, 10};
    std::copy(px, px + 6, colour.Row(0));
    TBuffer mono(2, 1, 1);
    TDeviceContext mdc(mono.view), cdc(colour.view);
    ASSERT_TRUE(mdc.BitBlt(0, 0, 2, 1, &cdc, 0, 0, SRCCOPY));
    EXPECT_TRUE(mono.Bit(0, 0));
    EXPECT_FALSE(mono.Bit(1, 0));
}

TEST(DeviceContext, DepthConversionsOfSourcePixels) {
    // 8-bit into 24-bit: the palette colour as blue, green, red.
    TBuffer src(2, 1, 8), dst(2, 1, 24);
    src.Row(0)[0] = 7;
    src.Row(0)[1] = 200;
    TDeviceContext tdc(dst.view), sdc(src.view);
    ASSERT_TRUE(tdc.BitBlt(0, 0, 2, 1, &sdc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Row(0)[0], src.palette[7].rgbBlue);
    EXPECT_EQ(dst.Row(0)[1], src.palette[7].rgbGreen);
    EXPECT_EQ(dst.Row(0)[2], src.palette[7].rgbRed);
    // Byte 5 is the red of the second pixel: three bytes for the first pixel, then blue and green.
    EXPECT_EQ(dst.Row(0)[5], src.palette[200].rgbRed);

    // 24-bit into 8-bit: the nearest palette entry.
    TBuffer back(2, 1, 8);
    TDeviceContext bdc(back.view);
    // The source here is the 24-bit result of the first blit. Both 8-bit buffers have the same
    // palette, so the nearest entry is an exact match and indices 7 and 200 come back.
    ASSERT_TRUE(bdc.BitBlt(0, 0, 2, 1, &tdc, 0, 0, SRCCOPY));
    EXPECT_EQ(back.Row(0)[0], 7);
    EXPECT_EQ(back.Row(0)[1], 200);
}

TEST(DeviceContext, RefusesUnknownOperationsAndDepths) {
    TBuffer a(4, 4, 8), b(4, 4, 8), four(4, 4, 4);
    a.Row(0)[0] = 9;
    TDeviceContext adc(a.view), bdc(b.view), fdc(four.view);
    // An operation code that is not known must fail before any pixel is touched, which the check
    // on the 9 confirms.
    EXPECT_FALSE(adc.BitBlt(0, 0, 4, 4, &bdc, 0, 0, 0x00123456));
    EXPECT_EQ(a.Row(0)[0], 9);
    EXPECT_FALSE(fdc.BitBlt(0, 0, 4, 4, &adc, 0, 0, SRCCOPY));
    // SRCCOPY cannot work without a source context, so a null one is refused. PatBlt has no source
    // at all, and DSTINVERT through it turns 9 into 246.
    EXPECT_FALSE(adc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(adc.PatBlt(0, 0, 4, 4, DSTINVERT));
    EXPECT_EQ(a.Row(0)[0], 255 - 9);
}

TEST(DeviceContext, ClipRegionAndOverlappingCopies) {
    TBuffer buf(4, 4, 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            buf.Row(y)[x] = std::uint8_t(y * 4 + x);
    TDeviceContext dc(buf.view);
    // Scroll down by one row inside the same buffer.
    ASSERT_TRUE(dc.BitBlt(0, 1, 4, 3, &dc, 0, 0, SRCCOPY));
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(buf.Row(y)[x], (y - 1) * 4 + x);

    // The last two numbers of QRect are width and height, so the clip is columns 1 and 2 of rows 1
    // and 2: four pixels out of the sixteen that the fill asks for. The buffer held no value above
    // 11, so every 99 counted comes from the fill.
    const QRegion clip(QRect(1, 1, 2, 2));
    dc.SelectClipRgn(&clip);
    dc.FillRect(QRect(0, 0, 4, 4), PALETTEINDEX(99));
    int filled = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            filled += buf.Row(y)[x] == 99;
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(buf.Row(1)[1], 99);
    EXPECT_NE(buf.Row(0)[0], 99);
}

TEST(DeviceContext, BottomUpBuffersAreAddressedByImageRow) {
    TBuffer buf(1, 3, 8, true);
    TDeviceContext dc(buf.view);
    dc.SetPixel(0, 0, PALETTEINDEX(5));
    // This reads bytes directly because Row would hide the mapping. With three rows stored bottom
    // first, image row 0 begins two strides into memory.
    EXPECT_EQ(buf.bytes[std::size_t(buf.view.stride) * 2], 5);  // last row in memory
}

TEST(DeviceContext, StretchSamplesNearestAndAveragesOnlyFullColour) {
    TBuffer src(4, 1, 8), dst(8, 1, 8);
    for (int x = 0; x < 4; ++x)
        src.Row(0)[x] = std::uint8_t(10 + x);
    TDeviceContext sdc(src.view), ddc(dst.view);
    ddc.SetStretchBltMode(COLORONCOLOR);
    ASSERT_TRUE(ddc.StretchBlt(0, 0, 8, 1, &sdc, 0, 0, 4, 1, SRCCOPY));
    // Each target column x takes source column x / 2, so every index appears twice and no value in
    // between is made up.
    const std::uint8_t expected[8] = {10, 10, 11, 11, 12, 12, 13, 13};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dst.Row(0)[x], expected[x]);

    // Halftone shrink of indices still picks source indices.
    TBuffer small(2, 1, 8);
    TDeviceContext smdc(small.view);
    smdc.SetStretchBltMode(HALFTONE);
    ASSERT_TRUE(smdc.StretchBlt(0, 0, 2, 1, &sdc, 0, 0, 4, 1, SRCCOPY));
    // Target columns 0 and 1 take source columns 0 and 2. An average of palette indices would name
    // an entry whose colour has nothing to do with the two pixels, so halftone must not blend
    // here.
    EXPECT_EQ(small.Row(0)[0], 10);
    EXPECT_EQ(small.Row(0)[1], 12);

    // Halftone at 24 bits averages the box.
    TBuffer c(2, 2, 24), one(1, 1, 24);
    const std::uint8_t v[4] = {0, 100, 200, 100};
    // Pixel i goes to row i / 2 and column i % 2, with the same value in its three channels. The
    // box average is (0 + 100 + 200 + 100) / 4 = 100, whereas sampling the top left pixel would
    // give 0.
    for (int i = 0; i < 4; ++i)
        std::fill_n(c.Row(i / 2) + (i % 2) * 3, 3, v[i]);
    TDeviceContext cdc(c.view), odc(one.view);
    odc.SetStretchBltMode(HALFTONE);
    ASSERT_TRUE(odc.StretchBlt(0, 0, 1, 1, &cdc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(one.Row(0)[0], 100);

    // A negative target width mirrors.
    TBuffer mirrored(4, 1, 8);
    TDeviceContext mdc(mirrored.view);
    ASSERT_TRUE(mdc.StretchBlt(4, 0, -4, 1, &sdc, 0, 0, 4, 1, SRCCOPY));  // covers columns 0 to 3
    // Source column 3, value 13, lands in column 0, and source column 0, value 10, in column 3.
    EXPECT_EQ(mirrored.Row(0)[0], 13);
    EXPECT_EQ(mirrored.Row(0)[3], 10);
}

TEST(DeviceContext, PensWritePaletteIndicesAndXorUndoesItself) {
    TBuffer buf(10, 10, 8);
    for (auto& b : buf.bytes)
        b = 3;
    TDeviceContext dc(buf.view);
    dc.SelectPen(TPen{PS_SOLID, 1, PALETTEINDEX(200)});
    dc.SelectBrush(TBrush{BS_SOLID, PALETTEINDEX(50)});
    dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(buf.Row(2)[2], 200);
    EXPECT_EQ(buf.Row(7)[7], 200);
    EXPECT_EQ(buf.Row(8)[8], 3);  // right and bottom are exclusive
    EXPECT_EQ(buf.Row(4)[4], 50);
    // Blending at an edge would write indices between those of pen, brush and background, which
    // are unrelated palette entries. This scan over the whole buffer catches them.
    for (auto b : buf.bytes)
        EXPECT_TRUE(b == 3 || b == 200 || b == 50 || b == 0);

    // A line leaves out its end point.
    dc.MoveTo(0, 0);
    dc.LineTo(0, 5);
    EXPECT_EQ(buf.Row(4)[0], 200);
    EXPECT_EQ(buf.Row(5)[0], 3);

    const std::vector<std::uint8_t> before = buf.bytes;
    // XOR with the same pen twice restores any pixel: 3 ^ 200 is 203, and 203 ^ 200 is 3 again.
    // The null brush keeps the inside out of it.
    dc.SetROP2(R2_XORPEN);
    dc.SelectBrush(TBrush{BS_NULL, 0});
    dc.Ellipse(1, 1, 9, 9);
    // Without this check the comparison after the second ellipse would also pass if nothing had
    // been drawn.
    EXPECT_NE(buf.bytes, before);
    dc.Ellipse(1, 1, 9, 9);
    EXPECT_EQ(buf.bytes, before);
}

// A wide pen's ellipse keeps its round sides: the stroke half outside the
// box is drawn, not cut flat at the box.
TEST(DeviceContext, AWidePensEllipseIsNotClippedToItsBox) {
    TBuffer buf(40, 40, 8);
    TDeviceContext dc(buf.view);
    dc.SelectPen(TPen{PS_SOLID, 6, PALETTEINDEX(200)});
    dc.SelectBrush(TBrush{BS_NULL, 0});
    dc.Ellipse(10, 10, 30, 30);
    // Half of the 6 pixel stroke, 3 pixels, lies outside the box, which covers columns and rows 10
    // to 29. Positions 8 and 30 are just beyond it on each side and must still carry the pen; the
    // inside starts about 3 pixels in, so the centre stays 0.
    for (const auto& [x, y] : {std::pair{8, 19}, std::pair{30, 19}, std::pair{19, 8}, std::pair{19, 30}})
        EXPECT_EQ(buf.Row(y)[x], 200) << x << "," << y;
    EXPECT_EQ(buf.Row(19)[19], 0) << "hollow";
}

TEST(DeviceContext, ThirtyTwoBitTargetsAreOpaqueBlueGreenRed) {
    TBuffer src(2, 1, 8), dst(2, 2, 32);
    src.Row(0)[0] = 7;
    src.Row(0)[1] = 9;
    TDeviceContext sdc(src.view), ddc(dst.view);
    ASSERT_TRUE(ddc.BitBlt(0, 0, 2, 1, &sdc, 0, 0, SRCCOPY));
    // Pixels are four bytes wide, so byte 4 is the blue of the second pixel, byte 6 its red and
    // byte 7 its opacity.
    EXPECT_EQ(dst.Row(0)[4], src.palette[9].rgbBlue);
    EXPECT_EQ(dst.Row(0)[6], src.palette[9].rgbRed);
    // The palette entries have 0 in their fourth byte, so 0xFF has to be set by the conversion and
    // cannot come from copying the entry.
    EXPECT_EQ(dst.Row(0)[7], 0xFF);
    ddc.FillRect(QRect(0, 1, 2, 1), RGB(1, 2, 3));
    // GetPixel gives back the plain RGB value, without the 0xFF stored beside it.
    EXPECT_EQ(ddc.GetPixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(dst.Row(1)[7], 0xFF);
}

// The shape is 600 rows high and is probed at rows 256, 300, 400 and 599, so drawing that stops or
// wraps part of the way down is noticed. Right and bottom are exclusive, which puts the edges in
// column 19 and row 599.
TEST(DeviceContext, TallShapesAreDrawnWhole) {
    TBuffer buf(20, 600, 8);
    TDeviceContext dc(buf.view);
    dc.SelectPen(TPen{PS_SOLID, 1, PALETTEINDEX(1)});
    dc.SelectBrush(TBrush{BS_SOLID, PALETTEINDEX(2)});
    dc.Rectangle(0, 0, 20, 600);
    EXPECT_EQ(buf.Row(0)[10], 1);
    EXPECT_EQ(buf.Row(599)[10], 1);
    EXPECT_EQ(buf.Row(400)[19], 1);
    EXPECT_EQ(buf.Row(300)[10], 2);
    EXPECT_EQ(buf.Row(256)[1], 2);
    dc.MoveTo(5, 0);
    dc.LineTo(5, 600);
    EXPECT_EQ(buf.Row(599)[5], 1);
}

TEST(DeviceContext, StyledPensRunTheirPatternAndFillTheGapsOnlyWhenOpaque) {
    // One period of each style: P the pen, G a gap.
    const struct {
        int style;
        const char* period;
    } cases[] = {
        {PS_DASH, "PPPPPPPPPPPPPPPPPPGGGGGG"},
        {PS_DOT, "PPPGGG"},
        {PS_DASHDOT, "PPPPPPPPPGGGGGGPPPGGGGGG"},
        {PS_DASHDOTDOT, "PPPPPPPPPGGGPPPGGGPPPGGG"},
    };
    for (const auto& c : cases) {
        for (const int mode : {OPAQUE, TRANSPARENT}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " mode " << mode);
            TBuffer buf(60, 3, 8);
            // The background 3 differs from the pen's 9 and the gap colour 5, so an untouched
            // pixel reads as a dot in the picture.
            std::fill(buf.bytes.begin(), buf.bytes.end(), std::uint8_t(3));
            TDeviceContext dc(buf.view);
            dc.SelectPen(TPen{c.style, 1, PALETTEINDEX(9)});
            dc.SetBkColor(PALETTEINDEX(5));
            dc.SetBkMode(mode);
            // Two segments: the pattern runs on through the joint.
            dc.MoveTo(0, 1);
            dc.LineTo(20, 1);
            // The joint falls at step 20. For PS_DASH that is inside the gap of steps 18 to 23, so
            // a pattern restarted at the joint would show a dash there.
            dc.LineTo(50, 1);
            std::string drawn;
            for (int x = 0; x < 50; ++x)
                drawn += buf.Row(1)[x] == 9 ? 'P' : buf.Row(1)[x] == 5 ? 'G' : '.';
            std::string expected;
            while (expected.size() < 50) expected += c.period;
            expected.resize(50);
            // In transparent mode the gaps are not painted, so the background shows where opaque
            // mode puts the background colour.
            if (mode == TRANSPARENT) std::replace(expected.begin(), expected.end(), 'G', '.');
            EXPECT_EQ(drawn, expected);
            EXPECT_EQ(buf.Row(1)[50], 3);  // the end point stays out
        }
    }

    // A styled rectangle outline is one run round the corners; a null brush leaves the inside.
    TBuffer buf(12, 12, 8);
    TDeviceContext dc(buf.view);
    dc.SelectPen(TPen{PS_DASHDOT, 1, PALETTEINDEX(9)});
    dc.SelectBrush(TBrush{BS_NULL, 0});
    dc.SetBkColor(PALETTEINDEX(5));
    // The run goes clockwise from the top left corner, so pixel (9, 6) is step 9 + 6 = 15, where
    // the dot begins.
    dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(buf.Row(0)[8], 9);   // top edge: steps 0-8 are the dash
    EXPECT_EQ(buf.Row(0)[9], 5);   // the corner is step 9, a gap
    EXPECT_EQ(buf.Row(6)[9], 9);   // right edge steps 15-17 are the dot
    EXPECT_EQ(buf.Row(5)[5], 0);
    EXPECT_EQ(buf.Row(10)[10], 0);
    // Restarting the line starts the pattern again.
    dc.MoveTo(0, 11);
    dc.LineTo(12, 11);
    EXPECT_EQ(buf.Row(11)[0], 9);
    EXPECT_EQ(buf.Row(11)[9], 5);
}

namespace {

// The colour table of an indexed target takes entries from `first` on, cut
// at entry 255; a full-colour target or a bad range takes none.
TEST(DeviceContext, ColourTableWritesAndReadsBack) {
    TBuffer indexed(4, 4, 8);
    TDeviceContext dc(indexed.view);
    // RGBQUAD lists blue first, then green and red.
    const RGBQUAD red{0, 0, 255, 0}, blue{255, 0, 0, 0};
    const RGBQUAD entries[3] = {red, blue, red};
    struct Case { int first, count, taken; };
    // 254 + 3 would pass the end, so only entries 254 and 255 are taken and the third colour is
    // dropped; that leaves blue in 255. A negative start, a start of 256 and a count of 0 change
    // nothing, so entry 10 still holds its colours when read back.
    for (const Case c : {Case{10, 2, 2}, Case{254, 3, 2}, Case{-1, 2, 0}, Case{256, 1, 0}, Case{5, 0, 0}})
        EXPECT_EQ(dc.SetDIBColorTable(c.first, c.count, entries), c.taken) << c.first << "+" << c.count;
    RGBQUAD back[2];
    ASSERT_EQ(dc.GetDIBColorTable(10, 2, back), 2);
    EXPECT_EQ(back[0].rgbRed, 255);
    EXPECT_EQ(back[1].rgbBlue, 255);
    EXPECT_EQ(indexed.palette[255].rgbBlue, 255);
    EXPECT_EQ(dc.SetDIBColorTable(0, 1, nullptr), 0);
    TBuffer full(4, 4, 24);
    // TBuffer supplies a palette at every depth, so it is taken away here to get a target without
    // a colour table.
    full.view.palette = nullptr;
    TDeviceContext fullDc(full.view);
    EXPECT_EQ(fullDc.SetDIBColorTable(0, 1, entries), 0);
}

} // namespace
