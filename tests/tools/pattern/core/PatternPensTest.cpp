// The pattern pens: a REGULAR dab reproduces the tiling under it and joins
// the next one seamlessly, transparency, protection, selection, the mask, the
// layer mask, the design's edges, the crayon's share and Irregular colours.
#include "tools/pattern/core/PatternPens.h"

#include "BufferDesign.h"

#include <gtest/gtest.h>

namespace {


// A square footprint: every cell of the rows lo .. hi.
const TFootprintRow kSquare = [](int, int& first, int& last) { first = 0, last = 50; };
// Five by five cells around the centre.
const TFootprintRow kFive = [](int r, int& first, int& last) {
    first = r >= 23 && r <= 27 ? 23 : 1;
    last = r >= 23 && r <= 27 ? 27 : 0;
};

TMotifImage Motif() {
    TMotifImage m;
    m.Create(5, 3, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            m.Set(x, y, 20 + 5 * y + x);
    return m;
}

TEST(PatternPen, RegularDabsPaintTheTilingUnderThemAndSkipTheOutside) {
    TMotifImage m = Motif(), inside;
    inside.Create(5, 3, 1, 1);
    inside.Set(2, 1, 0);  // outside the selection's shape
    TPatternPen pen;
    pen.Pattern = &m;
    pen.PatternMask = &inside;
    pen.OriginX = 3, pen.OriginY = 2;
    TBufferDesign d(30, 20, 1, 7);
    d.layer.assign(600, 255);
    TStrokeRandom random(1);
    PaintPatternDab(d, pen, kFive, 10, 10, 5, random);   // cells 23 .. 27: pixels 8 .. 12
    PaintPatternDab(d, pen, kFive, 15, 10, 5, random);   // five to the right: 13 .. 17
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const int mx = ((x - 3) % 5 + 5) % 5, my = ((y - 2) % 3 + 3) % 3;
            const bool covered = x >= 8 && x <= 17 && y >= 8 && y <= 12 && !(mx == 2 && my == 1);
            ASSERT_EQ(d.pixels.At(x, y), covered ? m.At(mx, my) : 7u) << x << "," << y;
            ASSERT_EQ(d.layer[std::size_t(y * 30 + x)], covered ? 0 : 255) << x << "," << y;
        }
}

TEST(PatternPen, ProtectionSelectionAndMaskKeepPixels) {
    TMotifImage m = Motif();
    bool prot[256] = {}, chosen[256] = {};
    prot[7] = true;
    chosen[8] = chosen[7] = true;
    TPatternPen pen;
    pen.Pattern = &m;
    pen.Protected = prot;
    pen.Chosen = chosen;
    TBufferDesign d(3, 1, 1, 0);
    d.pixels.Set(0, 0, 7);  // protected
    d.pixels.Set(1, 0, 8);  // chosen, but masked
    d.pixels.Set(2, 0, 9);  // not chosen
    d.mask = {0, 1, 0};
    TStrokeRandom random(1);
    PaintPatternDab(d, pen, kSquare, 1, 0, 3, random);
    EXPECT_EQ(d.pixels.At(0, 0), 7u);
    EXPECT_EQ(d.pixels.At(1, 0), 8u);
    EXPECT_EQ(d.pixels.At(2, 0), 9u);
    d.mask = {0, 0, 0};
    PaintPatternDab(d, pen, kSquare, 1, 0, 3, random);
    EXPECT_EQ(d.pixels.At(1, 0), m.At(1, 0));
}

TEST(PatternPen, RowsOutsideTheDesignAreNeitherReadNorWritten) {
    TMotifImage m = Motif();
    TPatternPen pen;
    pen.Pattern = &m;
    TBufferDesign d(10, 10, 1, 7);
    TStrokeRandom random(1);
    PaintPatternDab(d, pen, kSquare, 0, 0, 9, random);
    for (int y : d.rowsRead)
        EXPECT_TRUE(y >= 0 && y < 10);
    EXPECT_EQ(d.rowsRead.size(), 5u);
    EXPECT_EQ(d.pixels.At(4, 4), m.At(4, 1));
    EXPECT_EQ(d.pixels.At(5, 5), 7u);
}

TEST(PatternPen, CrayonPaintsItsShareAndIrregularOnlyMotifColours) {
    TMotifImage m = Motif();
    const std::vector<std::uint8_t> colours = {40, 41};
    TPatternPen pen;
    pen.Pattern = &m;
    pen.Regular = false;
    pen.Colours = &colours;
    pen.Crayon = true;
    pen.CrayonDensity = 1;  // 5000 / 50 of 32768: about one cell in 330
    TBufferDesign d(51, 51, 1, 7);
    TStrokeRandom random(3);
    int painted = 0;
    for (int k = 0; k < 40; ++k)
        PaintPatternDab(d, pen, kSquare, 25, 25, 50, random);
    for (std::uint8_t v : d.pixels.Pixels) {
        ASSERT_TRUE(v == 7 || v == 40 || v == 41);
        painted += v != 7;
    }
    // 40 dabs of 2,601 cells at 0.3 %: about 310 tries, fewer distinct cells.
    EXPECT_GT(painted, 150);
    EXPECT_LT(painted, 450);
}

TEST(PatternPen, FullColourSkipsTheTransparentColourAndClearsLayerBits) {
    TMotifImage m;
    m.Create(2, 1, 3);
    m.Set(0, 0, 0x123456);
    m.Set(1, 0, 0x0000FE);
    TPatternPen pen;
    pen.Bytes = 3;
    pen.Pattern = &m;
    pen.Transparent = 0x0000FE;
    TBufferDesign d(4, 1, 3, 0);
    d.layer = {0xFF};
    TStrokeRandom random(1);
    PaintPatternDab(d, pen, kSquare, 2, 0, 4, random);
    EXPECT_EQ(d.pixels.At(0, 0), 0x123456u);
    EXPECT_EQ(d.pixels.At(1, 0), 0u);
    EXPECT_EQ(d.pixels.At(2, 0), 0x123456u);
    EXPECT_EQ(d.layer[0], 0x5F);  // bits of x 0 and 2 cleared
}

} // namespace
