// The pattern span writers: the tiling's phase at every offset of the motif,
// spans across the motif's edges, transparency, the colour selector, the
// layer mask, and the Irregular colours.
#include "tools/pattern/core/PatternSpans.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 indexed motif: values 10 + 3y + x, one pixel (1, 1) transparent.
TMotifImage SmallMotif() {
    TMotifImage m;
    m.Create(3, 2, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            m.Set(x, y, 10 + 3 * y + x);
    // Index 0 is the transparent value of an indexed motif, so the 14 set by the loop becomes a
    // hole that leaves the ground showing.
    m.Set(1, 1, 0);
    return m;
}

TEST(RegularSpan, EveryPixelTakesTheMotifAtItsPhaseFromTheOrigin) {
    const TMotifImage m = SmallMotif();
    // Origins on both sides of zero give each phase of the 3 x 2 motif, also with the origin to
    // the right of the span's first pixels.
    for (int ox = -4; ox <= 4; ++ox)
        for (int oy = -3; oy <= 3; ++oy)
            for (int start = 0; start < 4; ++start) {
                // The ground value 7 is not among the motif's 10 to 15, so a pixel still at 7 was
                // not written. The longest span ends before x 16, which leaves a tail to catch
                // overruns.
                std::vector<std::uint8_t> row(20, 7);
                TRegularTiling t{&m, ox, oy, 0, nullptr};
                const int y = 5;
                RegularSpan(t, {row.data(), nullptr}, start, y, 13);
                for (int X = 0; X < 20; ++X) {
                    // The remainder of a negative number is negative in C++, hence the second
                    // step: for X 0 and ox 4, -4 % 3 is -1, plus 3 gives column 2.
                    const int mx = ((X - ox) % 3 + 3) % 3, my = ((y - oy) % 2 + 2) % 2;
                    const std::uint32_t s = m.At(mx, my);
                    const bool inSpan = X >= start && X < start + 13;
                    const std::uint32_t want = inSpan && s != 0 ? s : 7;
                    ASSERT_EQ(row[X], want) << "origin " << ox << "," << oy << " start " << start << " x " << X;
                }
            }
}

TEST(RegularSpan, FullColourSkipsTheTransparentColourAndClearsLayerBits) {
    TMotifImage m;
    m.Create(2, 1, 3);
    m.Set(0, 0, 0x112233);
    m.Set(1, 0, 0x0000FE);  // the transparent colour
    std::vector<std::uint8_t> row(3 * 16, 0x55), layer(2, 0xFF);
    TRegularTiling t{&m, 0, 0, 0x0000FE, nullptr};
    // The span covers x 3 to 8 and starts on the transparent column, so only x 4, 6 and 8 are
    // painted.
    RegularSpan(t, {row.data(), layer.data()}, 3, 0, 6);
    for (int X = 0; X < 16; ++X) {
        const bool painted = X >= 3 && X < 9 && X % 2 == 0;
        EXPECT_EQ(PixelRef(&row[3 * X]), painted ? 0x112233u : 0x555555u) << X;
        // The layer holds one bit per pixel here, highest bit first, and a cleared bit marks a
        // painted pixel: x 4 is 0x08 of byte 0, x 8 is 0x80 of byte 1.
        EXPECT_EQ((layer[X >> 3] & (0x80 >> (X & 7))) == 0, painted) << X;
    }
    // Laid byte-wise with the opaque mask (no layer): the same pixels.
    const TMotifImage opaque = OpaqueMask(m, 0x0000FE);
    std::vector<std::uint8_t> again(3 * 16, 0x55);
    t.Opaque = &opaque;
    RegularSpan(t, {again.data(), nullptr}, 3, 0, 6);
    EXPECT_EQ(again, row);
}

TEST(RegularSpan, SelectorKeepsPixelsWhoseColourIsNotChosenAndLayerOnlyMarksPainted) {
    const TMotifImage m = SmallMotif();
    std::vector<std::uint8_t> row = {1, 2, 1, 2, 1, 2}, layer(6, 255);
    bool chosen[256] = {};
    // The selector is looked up with the colour already in the row, not the motif's. Pixels 1, 3
    // and 5 hold 2 and qualify, but 1 falls on the motif's hole and keeps its value and its layer
    // byte.
    chosen[2] = true;
    TRegularTiling t{&m, 0, 0, 0, chosen};
    RegularSpan(t, {row.data(), layer.data()}, 0, 1, 6);
    // Row 1 of the motif: 13, 0 (transparent), 15.
    EXPECT_EQ(row, (std::vector<std::uint8_t>{1, 2, 1, 13, 1, 15}));
    EXPECT_EQ(layer, (std::vector<std::uint8_t>{255, 255, 255, 0, 255, 0}));
}

TEST(RegularSpan, MirrorPutsTheRightmostColumnAtTheOrigin) {
    TMotifImage m = SmallMotif();
    TurnByDirection(m, 1);
    std::vector<std::uint8_t> row(8, 0);
    // The turned row reads 12, 11, 10. With the origin at 4, x 3 has phase -1, which wraps to
    // column 2.
    RegularSpan({&m, 4, 0, 0, nullptr}, {row.data(), nullptr}, 0, 0, 8);
    EXPECT_EQ(row[4], 12);  // column 2 of the unturned motif
    EXPECT_EQ(row[3], 10);  // left of the origin: the last column of the turned motif
}

TEST(IrregularSpan, IndexedPaintsOnlyColoursOfTheSelectionAndNothingForColourZero) {
    TStrokeRandom random(5);
    std::vector<std::uint8_t> row(50, 9);
    TIrregularColours colours;
    // With 0 as the sole colour to draw, the whole row must keep its 9.
    colours.Indices = {0};
    IrregularSpan(colours, random, {row.data(), nullptr}, 0, 50);
    EXPECT_EQ(row, std::vector<std::uint8_t>(50, 9));
    colours.Indices = {3, 4};
    IrregularSpan(colours, random, {row.data(), nullptr}, 10, 30);
    for (int X = 0; X < 50; ++X)
        EXPECT_TRUE(X >= 10 && X < 40 ? row[X] == 3 || row[X] == 4 : row[X] == 9) << X;
}

TEST(IrregularSpan, FullColourDrawsMotifPixelsButNeverItsOutside) {
    TMotifImage m;
    // Three of the four pixels stay transparent, so draws that hit the outside are likely and must
    // leave the ground at 0.
    m.Create(2, 2, 3, 0x0000FE);
    m.Set(0, 0, 0x010203);
    TStrokeRandom random(9);
    std::vector<std::uint8_t> row(3 * 40, 0);
    TIrregularColours colours;
    colours.Motif = &m;
    colours.Transparent = 0x0000FE;
    IrregularSpan(colours, random, {row.data(), nullptr}, 0, 40);
    int painted = 0;
    for (int X = 0; X < 40; ++X) {
        const std::uint32_t v = PixelRef(&row[3 * X]);
        ASSERT_TRUE(v == 0 || v == 0x010203u);
        painted += v != 0;
    }
    // Without this check a span that wrote nothing would pass the loop above.
    EXPECT_GT(painted, 0);
}

} // namespace
