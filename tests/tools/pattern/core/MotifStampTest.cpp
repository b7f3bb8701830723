// One stamp of a motif: its placement by position and angle, and each
// display mode's pixel rule over buffers, with the design's edges, the mask,
// colour protection, the layer mask and Overlap's palette mixes.
#include "colour/core/Palette.h"
#include "image/window/core/BlendColour.h"
#include "tools/pattern/core/MotifStamp.h"

#include "BufferDesign.h"

#include <gtest/gtest.h>

namespace {


TPlacedMotif Placed(const TMotifImage& m, int x, int y) {
    TPlacedMotif p;
    EXPECT_TRUE(PlaceMotif(m, 0, spCenter, x, y, 0, p));
    return p;
}

TEST(PlaceMotif, PositionsAndBothSide) {
    TMotifImage m;
    m.Create(4, 2, 1, 5);
    TPlacedMotif p;
    ASSERT_TRUE(PlaceMotif(m, 0, spCenter, 10, 10, 0, p));
    EXPECT_EQ(p.Left, 8);
    EXPECT_EQ(p.Top, 9);
    // Unturned, "Left" stands the motif on the path: half its height up.
    ASSERT_TRUE(PlaceMotif(m, 0, spLeft, 10, 10, 0, p));
    EXPECT_EQ(p.Top, 8);
    ASSERT_TRUE(PlaceMotif(m, 0, spRight, 10, 10, 0, p));
    EXPECT_EQ(p.Top, 10);
    // Turned by 90 degrees, "Left" of travel downwards lies to the right on screen.
    ASSERT_TRUE(PlaceMotif(m, 9000, spLeft, 10, 10, 0, p));
    EXPECT_EQ(p.Picture.Width, 2);
    EXPECT_EQ(p.Left, 10);
    m.Set(0, 0, 7);
    ASSERT_TRUE(PlaceMotif(m, 0, spBothSide, 10, 10, 0, p));
    ASSERT_EQ(p.Picture.Height, 4);
    EXPECT_EQ(p.Picture.At(0, 0), 7u);
    EXPECT_EQ(p.Picture.At(0, 3), 7u);  // the mirror image below
    EXPECT_EQ(p.Picture.At(0, 1), 5u);
}

TEST(StampMotif, IndexedModesFollowTheirPixelRules) {
    // Motif row: 0 (outside), 1 (background colour), 5, 6.
    TMotifImage m;
    m.Create(4, 2, 1);
    const std::uint8_t values[] = {0, 1, 5, 6};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            m.Set(x, y, values[x]);
    struct TCase {
        int mode;
        std::uint8_t ground;  // every design pixel
        std::vector<std::uint8_t> row0, row1;
    };
    const TCase cases[] = {
        {smOff, 9, {9, 1, 5, 6}, {9, 1, 5, 6}},
        {smNormal, 9, {9, 9, 5, 6}, {9, 9, 5, 6}},
        {smGauze, 1, {1, 1, 5, 6}, {1, 1, 5, 6}},     // over ground the motif lies whole
        {smGauze, 9, {9, 9, 9, 6}, {9, 9, 5, 9}},     // over colour only where i + j is odd
        {smOverlap, 0, {0, 0, 5, 6}, {0, 0, 5, 6}},   // over ground: written
    };
    for (const TCase& c : cases) {
        TBufferDesign d(4, 2, 1, c.ground);
        TStampRules rules;
        rules.Mode = c.mode;
        EXPECT_EQ(StampMotif(d, Placed(m, 2, 1), rules), TStampResult::Done);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(d.pixels.At(x, 0), c.row0[x]) << "mode " << c.mode << " ground " << int(c.ground) << " x " << x;
            EXPECT_EQ(d.pixels.At(x, 1), c.row1[x]) << "mode " << c.mode << " ground " << int(c.ground) << " x " << x;
        }
    }
}

TEST(StampMotif, FullColourModesUseTheTransparentAndBackgroundColours) {
    const std::uint32_t T = 0x0000FE, bg = 0xFFFFFF, red = 0x0000FF, blue = 0xFF0000;
    TMotifImage m;
    m.Create(3, 1, 3);
    m.Set(0, 0, T);
    m.Set(1, 0, bg);
    m.Set(2, 0, red);
    for (int mode : {smOff, smNormal, smGauze, smOverlap}) {
        TBufferDesign d(3, 1, 3, blue);
        TStampRules rules;
        rules.Mode = mode;
        rules.Bytes = 3;
        rules.Transparent = T;
        rules.Background = bg;
        rules.OverlapLevel = 63;
        TPlacedMotif p;
        ASSERT_TRUE(PlaceMotif(m, 0, spCenter, 1, 0, T, p));
        StampMotif(d, p, rules);
        EXPECT_EQ(d.pixels.At(0, 0), blue) << mode;
        EXPECT_EQ(d.pixels.At(1, 0), mode == smOff ? bg : blue) << mode;
        // Gauze over colour writes only where i + j is odd: column 2 of row 0 is even.
        EXPECT_EQ(d.pixels.At(2, 0), mode == smGauze ? blue : red) << mode;
    }
    // Overlap mixes at the level, even over the background.
    TBufferDesign d(3, 1, 3, bg);
    TStampRules rules;
    rules.Mode = smOverlap, rules.Bytes = 3, rules.Transparent = T, rules.Background = bg, rules.OverlapLevel = 0;
    TPlacedMotif p;
    ASSERT_TRUE(PlaceMotif(m, 0, spCenter, 1, 0, T, p));
    StampMotif(d, p, rules);
    EXPECT_EQ(d.pixels.At(2, 0), BlendFullColour(bg, red, 0));
}

TEST(StampMotif, EdgesMaskProtectionAndLayer) {
    TMotifImage m;
    m.Create(4, 4, 1, 5);
    // Partly outside: only the inside is written, nothing wraps.
    TBufferDesign d(6, 6, 1, 9);
    d.layer.assign(36, 255);
    d.mask.assign(36, 0);
    d.mask[5 * 6 + 1] = 1;                 // masked pixel
    d.pixels.Set(0, 4, 3);                 // a protected colour
    bool prot[256] = {};
    prot[3] = true;
    TStampRules rules;
    rules.Protected = prot;
    rules.ProtectOn = true;
    StampMotif(d, Placed(m, 1, 5), rules);  // covers x -1..2, y 3..6
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool covered = x <= 2 && y >= 3 && !(x == 1 && y == 5) && !(x == 0 && y == 4);
            EXPECT_EQ(d.pixels.At(x, y), covered ? 5u : (x == 0 && y == 4 ? 3u : 9u)) << x << "," << y;
            EXPECT_EQ(d.layer[std::size_t(y * 6 + x)], covered ? 0 : 255) << x << "," << y;
        }
    EXPECT_EQ(d.puts, 3);
    // Wholly outside: nothing.
    TBufferDesign far(6, 6, 1, 9);
    StampMotif(far, Placed(m, 40, 40), TStampRules{});
    EXPECT_EQ(far.puts, 0);
    // Protection off: Off writes the protected colour, Overlap keeps it regardless.
    TBufferDesign off(1, 1, 1, 3), over(1, 1, 1, 3);
    TMotifImage dot;
    dot.Create(1, 1, 1, 5);
    rules.ProtectOn = false;
    StampMotif(off, Placed(dot, 0, 0), rules);
    rules.Mode = smOverlap;
    StampMotif(over, Placed(dot, 0, 0), rules);
    EXPECT_EQ(off.pixels.At(0, 0), 5u);
    EXPECT_EQ(over.pixels.At(0, 0), 3u);
}

TEST(StampMotif, OffLaysExactlyTheMotifPixelsAtEveryPlacementAndDepth) {
    // Ragged motifs (transparent holes and runs of every length) at placements
    // across every edge, the layer mask's bits not aligned to bytes, every
    // other round under an image mask: the design takes each opaque motif
    // pixel inside it and outside the mask, and nothing else.
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    const std::uint32_t T = 0x0000FE;
    for (int bytes : {1, 3})
        for (int round = 0; round < 60; ++round) {
            const int mw = 1 + next(23), mh = 1 + next(9), w = 1 + next(30), h = 1 + next(12);
            const std::uint32_t transparent = bytes == 1 ? 0 : T;
            TMotifImage m;
            m.Create(mw, mh, bytes);
            for (int y = 0; y < mh; ++y)
                for (int x = 0; x < mw; ++x)
                    m.Set(x, y, next(3) == 0 ? transparent : std::uint32_t(bytes == 1 ? 2 + next(250) : 0x10000 * next(256) + next(65000)));
            TBufferDesign d(w, h, bytes, 1);
            d.layer.assign(d.Stride() * std::size_t(h), 0xFF);
            if (round % 2)
                for (int k = 0; k < int(d.Stride()) * h; ++k)
                    d.mask.push_back(std::uint8_t(next(256)));
            auto masked = [&](int x, int y) { return !d.mask.empty() && MaskedAt(d.mask.data() + std::size_t(y) * d.Stride(), bytes, x); };
            TStampRules rules;
            rules.Bytes = bytes;
            rules.Transparent = T;
            TPlacedMotif p;
            ASSERT_TRUE(PlaceMotif(m, 0, spCenter, next(w + mw) - mw / 2, next(h + mh) - mh / 2, transparent, p));
            StampMotif(d, p, rules);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int i = x - p.Left, j = y - p.Top;
                    const bool laid = i >= 0 && i < mw && j >= 0 && j < mh && m.At(i, j) != transparent && !masked(x, y);
                    ASSERT_EQ(d.pixels.At(x, y), laid ? m.At(i, j) : 1u) << bytes << " round " << round << " at " << x << "," << y;
                    const bool painted = bytes == 1 ? d.layer[std::size_t(y * w + x)] == 0
                                                    : (d.layer[std::size_t(y) * d.Stride() + std::size_t(x >> 3)] & (0x80 >> (x & 7))) == 0;
                    ASSERT_EQ(painted, laid) << bytes << " round " << round << " at " << x << "," << y;
                }
        }
}

TEST(StampMotif, IndexedOverlapAddsOneEntryPerPairAndStopsOnAFullPalette) {
    TPalette palette;
    palette.SetNormal(5, 255, 0, 0);
    palette.SetNormal(9, 0, 0, 255);
    TMotifImage m;
    m.Create(3, 1, 1, 5);
    TBufferDesign d(3, 1, 1, 9);
    TWorkBuffer mixes;
    ASSERT_TRUE(mixes.Alloc(8));
    int used = 20;
    TStampRules rules;
    rules.Mode = smOverlap;
    rules.OverlapLevel = 63;
    rules.Palette = &palette;
    rules.UsedColours = &used;
    rules.Mixes = &mixes;
    EXPECT_EQ(StampMotif(d, Placed(m, 1, 0), rules), TStampResult::Done);
    EXPECT_EQ(used, 21);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(d.pixels.At(x, 0), 21u);
    EXPECT_EQ(palette.GetColor(21), 0x0000FFu);  // level 63: the motif's colour
    // A full palette: the stamp stops and says so.
    TBufferDesign e(3, 1, 1, 9);
    TWorkBuffer fresh;
    ASSERT_TRUE(fresh.Alloc(8));
    used = 251;
    rules.Mixes = &fresh;
    EXPECT_EQ(StampMotif(e, Placed(m, 1, 0), rules), TStampResult::PaletteFull);
}

} // namespace
