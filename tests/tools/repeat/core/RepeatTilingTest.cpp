// The manual repeat's preview on real tiled bitmaps: the unit laid over the
// whole design pixel for pixel as the repeat's geometry says, the pixel
// rules of the mask, colour protection and gauze display, and the whole
// preview's failures.
#include "tools/repeat/core/RepeatPreview.h"
#include "tools/repeat/core/RepeatTiling.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "tools/repeat/core/PixelRect.h"

#include <QRegion>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using platform::COLORREF;

// Small designs with known pixels go through BuildRepeatPreview or TileRepeatUnit, and the
// resulting sub bitmap and sub mask are read back and set against a repeat worked out here one
// pixel at a time. The modulo and floor division below feed UnitPixelOf, the reference for which
// unit pixel belongs at a design position. In the mask 0 means the unit covers the pixel, while
// 0xFF at 8 bits or 1 at 24 bits lets the design show. Later tests reuse the same sub bitmaps
// across several builds, so what one build leaves behind must not show in the next.
std::int64_t TileMod(std::int64_t v, std::int64_t m) { return ((v % m) + m) % m; }
// Rounds down for negative values too, which bands above or left of the unit need. For v = -1 and
// m = 11 the modulo is 10 and the result (-1 - 10) / 11 = -1; plain division would give 0 and put
// that band in the unit's own.
std::int64_t TileFloorDiv(std::int64_t v, std::int64_t m) { return (v - TileMod(v, m)) / m; }

// The unit pixel design pixel (x, y) shows.
std::pair<int, int> UnitPixelOf(const TRepeatLayout& l, int x, int y) {
    // The band number counts units away from the unit itself, which is band 0 and so never
    // shifted. For the unit (20, 30)-(37, 41) with a horizontal drop of 16, design pixel (20, 29)
    // lies in band -1: its column is (0 + 16) mod 17 = 16 and its row is -1 mod 11 = 10.
    const int w = l.Width(), h = l.Height(), L = l.Unit.left, T = l.Unit.top;
    if (l.Kind == rkHalfDropHorizontal)
        return {int(TileMod(x - L - TileFloorDiv(y - T, h) * l.HorzDivide, w)), int(TileMod(y - T, h))};
    // Here the bands are columns of units and the shift goes into the row, so a pixel's column
    // inside the unit does not depend on the drop.
    if (l.Kind == rkHalfDropVertical)
        return {int(TileMod(x - L, w)), int(TileMod(y - T - TileFloorDiv(x - L, w) * l.VertDivide, h))};
    return {int(TileMod(x - L, w)), int(TileMod(y - T, h))};
}

// A design whose unit pixels all differ, every seventh one the background
// (left out of the unit in the Normal display).
struct TTiledDesign {
    // The bitmap must be created before the loop, since Colour reads its depth. EXPECT stands here
    // because the fatal ASSERT macros return from their function and cannot be used in a
    // constructor.
    TTiledDesign(int bits, int width, int height) {
        EXPECT_TRUE(image.Create(width, height, bits, nullptr));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixel(x, y, Colour(x + 11 * y));
    }
    // Ordinary colours can never be taken for the background. At 8 bits they are 2 to 251, clear
    // of 0 and 1; at 24 bits the low byte runs from 0x40 to 0x92 while the background's is 0xD0,
    // and with n % 83 at most 82 no byte carries into the next.
    COLORREF Colour(int n) const {
        if (n % 7 == 0)
            return image.BitsPerPixel == 8 ? 1 : kBackground;
        return image.BitsPerPixel == 8 ? COLORREF(2 + n % 250) : COLORREF(0x030201u * std::uint32_t(n % 83) + 0x40);
    }
    static constexpr COLORREF kBackground = 0xF0E0D0;
    TUnionBitmap image, subBitmap, subMask;
};

// The drop goes into the one field the kind uses. For rkNormal it lands in HorzDivide, which is
// why the normal layouts pass 0.
TRepeatLayout TiledLayout(int kind, TTileRect unit, int drop) {
    TRepeatLayout l;
    l.Kind = kind;
    l.Unit = unit;
    (kind == rkHalfDropVertical ? l.VertDivide : l.HorzDivide) = drop;
    return l;
}

TEST(RepeatTiling, EveryDesignPixelShowsItsUnitPixel) {
    const TRepeatLayout layouts[] = {
        TiledLayout(rkNormal, {13, 9, 30, 21}, 0),
        TiledLayout(rkNormal, {0, 0, 7, 5}, 0),  // at the design's corner
        TiledLayout(rkHalfDropHorizontal, {13, 9, 30, 21}, 5),
        TiledLayout(rkHalfDropHorizontal, {0, 0, 17, 1}, 6),   // one row high at the top: every row its own shift
        TiledLayout(rkHalfDropHorizontal, {20, 30, 37, 41}, 16),  // bands above the unit move left
        TiledLayout(rkHalfDropHorizontal, {13, 9, 30, 21}, 17),   // the unit's width: the normal repeat
        TiledLayout(rkHalfDropVertical, {13, 9, 30, 21}, 4),
        TiledLayout(rkHalfDropVertical, {0, 0, 1, 13}, 5),     // one column wide at the left edge
        TiledLayout(rkHalfDropVertical, {50, 3, 61, 16}, 12),  // columns left of the unit move up
        TiledLayout(rkHalfDropVertical, {13, 9, 30, 21}, 0),
    };
    for (int bits : {8, 24})
        for (const TRepeatLayout& layout : layouts) {
            SCOPED_TRACE(testing::Message() << bits << " bits, kind " << layout.Kind << ", unit at " << layout.Unit.left
                                            << "," << layout.Unit.top << " " << layout.Width() << "x"
                                            << layout.Height() << ", drop " << layout.HorzDivide + layout.VertDivide);
            // 67 x 45 is no multiple of the unit sizes 17 x 12 or 17 x 11, so cut-off units at the
            // right and bottom edges are checked as well.
            TTiledDesign d(bits, 67, 45);
            TRepeatUnitSource source;
            source.Design = &d.image;
            source.Unit = layout.Unit;
            source.OverlapMode = 1;  // the background stays out of the unit
            source.Background = TTiledDesign::kBackground;
            QString error;
            ASSERT_EQ(BuildRepeatPreview(layout, source, {}, {}, nullptr, d.subBitmap, d.subMask, &error),
                      TRepeatPreview::Built)
                << error.toStdString();
            ASSERT_EQ(d.subBitmap.BitsPerPixel, bits);
            // The sub mask takes its depth from the design: a byte per pixel beside 8 bits, a
            // single bit beside 24 bits.
            ASSERT_EQ(d.subMask.BitsPerPixel, bits == 8 ? 8 : 1);
            for (int y = 0; y < 45; ++y)
                for (int x = 0; x < 67; ++x) {
                    const auto [ux, uy] = UnitPixelOf(layout, x, y);
                    const COLORREF u = d.image.GetPixel(layout.Unit.left + ux, layout.Unit.top + uy);
                    // At 8 bits both index 0 and index 1 count as background, whatever colour the
                    // source names; at 24 bits the pixel must equal the background colour exactly.
                    const bool background = bits == 8 ? u <= 1 : u == TTiledDesign::kBackground;
                    // With no rules on, a pixel left out of the unit is stored as 0 and its mask
                    // value lets the design through. The design's own colour is not copied into
                    // the sub bitmap here, unlike in the tests with rules.
                    ASSERT_EQ(d.subBitmap.GetPixel(x, y), background ? 0 : u) << x << "," << y;
                    ASSERT_EQ(d.subMask.GetPixel(x, y), background ? (bits == 8 ? 0xFFu : 1u) : 0u) << x << "," << y;
                }
        }
}

// One pixel of the design under a unit of one pixel that covers everything.
struct TRuleCase {
    const char* what;
    int bits;
    TRepeatPixelRules rules;
    // False takes the unit's single pixel out of the unit, and then no rule may cover anything.
    bool unitPresent;
    COLORREF existing;
    // oddSum is the parity of x + y, on which the gauze rule depends: on even sums it covers
    // background pixels alone, on odd sums colours too.
    bool masked, protectedColour, oddSum;
    bool covered;
};

// The unit colours differ from every existing colour in the table, so reading the pixel back tells
// whether it was covered or kept.
constexpr COLORREF kUnit8 = 9, kUnit24 = 0x123456, kBack24 = 0x20A0F0;

TEST(RepeatTiling, ThePixelRulesDecideWhereTheUnitCovers) {
    // The three flags stand for mask, colour protection and gauze, in that order. When several are
    // on, each of them can keep the design's pixel, and the unit covers it when none objects.
    const TRepeatPixelRules none{}, gauze{false, false, true}, mask{true, false, false}, maskGauze{true, false, true},
        protect{false, true, false}, protectGauze{false, true, true}, maskProtect{true, true, false},
        all{true, true, true};
    const TRuleCase cases[] = {
        {"gauze 8: background 0 covered on an even pixel", 8, gauze, true, 0, false, false, false, true},
        {"gauze 8: background 1 covered on an even pixel", 8, gauze, true, 1, false, false, false, true},
        {"gauze 8: a colour stays on an even pixel", 8, gauze, true, 5, false, false, false, false},
        {"gauze 8: a colour covered on an odd pixel", 8, gauze, true, 5, false, false, true, true},
        {"gauze 8: no unit pixel covers nothing", 8, gauze, false, 0, false, false, true, false},
        {"mask 8: masked stays", 8, mask, true, 5, true, false, true, false},
        {"mask 8: unmasked covered, even or not", 8, mask, true, 5, false, false, false, true},
        {"mask 8: no unit pixel covers nothing", 8, mask, false, 5, false, false, true, false},
        {"mask gauze 8: unmasked colour even stays", 8, maskGauze, true, 5, false, false, false, false},
        {"mask gauze 8: unmasked colour odd covered", 8, maskGauze, true, 5, false, false, true, true},
        {"mask gauze 8: masked background stays", 8, maskGauze, true, 1, true, false, true, false},
        {"protect 8: protected stays", 8, protect, true, 5, false, true, true, false},
        {"protect 8: unprotected covered", 8, protect, true, 5, false, false, false, true},
        {"protect gauze 8: protected odd stays", 8, protectGauze, true, 5, false, true, true, false},
        {"protect gauze 8: unprotected background even covered", 8, protectGauze, true, 0, false, false, false, true},
        {"mask protect 8: unmasked protected stays", 8, maskProtect, true, 5, false, true, true, false},
        {"mask protect 8: masked unprotected stays", 8, maskProtect, true, 5, true, false, true, false},
        {"mask protect 8: neither covered", 8, maskProtect, true, 5, false, false, false, true},
        {"mask protect gauze 8: colour even stays", 8, all, true, 5, false, false, false, false},
        {"mask protect gauze 8: colour odd covered", 8, all, true, 5, false, false, true, true},
        {"mask protect gauze 8: protected background stays", 8, all, true, 1, false, true, true, false},
        {"plain 8: a protected colour is covered while protection is off", 8, none, true, 5, true, true, false, true},
        {"gauze 24: the background covered on an even pixel", 24, gauze, true, kBack24, false, false, false, true},
        {"gauze 24: one step from the background stays on an even pixel", 24, gauze, true, kBack24 + 1, false, false,
         false, false},
        {"gauze 24: a colour covered on an odd pixel", 24, gauze, true, 0x000001, false, false, true, true},
        {"gauze 24: no unit pixel covers nothing", 24, gauze, false, kBack24, false, false, true, false},
        {"mask 24: masked stays", 24, mask, true, 0x000001, true, false, false, false},
        {"mask 24: unmasked covered", 24, mask, true, 0x000001, false, false, false, true},
        {"mask gauze 24: colour even stays", 24, maskGauze, true, 0x000001, false, false, false, false},
        {"mask gauze 24: colour odd covered", 24, maskGauze, true, 0x000001, false, false, true, true},
        {"mask gauze 24: masked background stays", 24, maskGauze, true, kBack24, true, false, true, false},
        {"protect 24: protection plays no part", 24, protect, true, 5, false, true, false, true},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tested pixel lies at (4, 1) or (5, 1); the unit at (0, 0) differs from it
        // in unit and design coordinates, so a mask read in unit coordinates shows.
        const int x = c.oddSum ? 4 : 5, y = 1;
        TUnionBitmap design, displayMask, subBitmap, subMask;
        ASSERT_TRUE(design.Create(8, 3, c.bits, nullptr));
        ASSERT_TRUE(displayMask.Create(8, 3, c.bits == 8 ? 8 : 1, nullptr));
        const COLORREF unitColour = c.bits == 8 ? kUnit8 : kUnit24;
        // Writing 0 alone would not remove a 24-bit pixel, as black is a valid colour there; the
        // empty selection set further down does that.
        design.SetPixel(0, 0, c.unitPresent ? unitColour : 0);
        design.SetPixel(x, y, c.existing);
        displayMask.SetPixel(x, y, c.masked ? 0xFF : 0);
        TRepeatUnitSource source;
        source.Design = &design;
        source.Unit = {0, 0, 1, 1};
        source.OverlapMode = 0;  // an absent 24-bit unit pixel below comes from the empty selection
        TSelvanBitmap nothingSelected;
        ASSERT_TRUE(nothingSelected.Create(1, 1, 8, nullptr));
        nothingSelected.SetPixel(0, 0, 0);
        if (!c.unitPresent)
            source.Selection = &nothingSelected;
        TRepeatDesignPixels pixels;
        pixels.Source = &design;
        pixels.Mask = &displayMask;
        pixels.Background = kBack24;
        // Every protected case has 5 or 1 as its existing value, so marking both entries serves
        // them all. The 24-bit protection case also has the value 5, and must be covered all the
        // same because the table holds palette indices.
        pixels.Protected[5] = c.protectedColour;
        pixels.Protected[1] = c.protectedColour;
        QString error;
        // A unit of 1 x 1 repeats onto every design pixel, so the tested pixel meets the same unit
        // pixel wherever it lies and the rules alone decide the result.
        ASSERT_EQ(BuildRepeatPreview(TiledLayout(rkNormal, source.Unit, 0), source, c.rules, pixels, nullptr, subBitmap,
                                     subMask, &error),
                  TRepeatPreview::Built)
            << error.toStdString();
        // A pixel the rules keep holds the design's own colour in the sub bitmap and is also
        // marked in the mask as letting the design show.
        EXPECT_EQ(subBitmap.GetPixel(x, y), c.covered ? unitColour : c.existing);
        EXPECT_EQ(subMask.GetPixel(x, y), c.covered ? 0u : (c.bits == 8 ? 0xFFu : 1u));
    }
}

TEST(RepeatTiling, AUnitThatCannotBeReadSpreadsNothingAndSaysWhy) {
    TTiledDesign d(24, 40, 30);
    TUnionBitmap narrowMask;  // an upper layer's mask that does not cover the unit
    ASSERT_TRUE(narrowMask.Create(10, 10, 1, nullptr));
    TRepeatUnitSource source;
    source.Design = &d.image;
    source.LayerMask = &narrowMask;
    // The unit starts at 12 in both directions while the layer mask ends at 10, so no unit pixel
    // has a mask value to read.
    source.Unit = {12, 12, 20, 20};
    QString error;
    // The sub bitmaps were never created before this call. The mask values checked below therefore
    // need them to be made even though the build fails.
    EXPECT_EQ(BuildRepeatPreview(TiledLayout(rkNormal, source.Unit, 0), source, {}, {}, nullptr, d.subBitmap, d.subMask,
                                 &error),
              TRepeatPreview::Failed);
    EXPECT_FALSE(error.isEmpty());
    // The sub image is as freshly made: its mask lets the design show everywhere.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(d.subMask.GetPixel(x, y), 1u) << x << "," << y;
}

TEST(RepeatTiling, ARuleWithoutTheDesignsPixelsIsRefusedWithAMessage) {
    TTiledDesign d(8, 40, 30);
    TRepeatUnitSource source;
    source.Design = &d.image;
    source.Unit = {12, 12, 20, 20};
    TRepeatDesignPixels pixels;
    pixels.Source = &d.image;  // no display mask for the mask rule
    QString error;
    EXPECT_EQ(BuildRepeatPreview(TiledLayout(rkNormal, source.Unit, 0), source, {true, false, false}, pixels, nullptr,
                                 d.subBitmap, d.subMask, &error),
              TRepeatPreview::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(RepeatTiling, AMatchKindLeavesTheSubImageFreshlyMade) {
    TTiledDesign d(8, 40, 30);
    TRepeatUnitSource source;
    source.Design = &d.image;
    source.Unit = {12, 12, 20, 20};
    TRepeatLayout match = TiledLayout(rkNormal, source.Unit, 0);
    match.Kind = 3;
    // A kind with nothing to spread counts as Built, not Failed, so a caller cannot take Built to
    // mean that the unit covers anything. The call also shows that the error pointer may be null.
    ASSERT_EQ(BuildRepeatPreview(match, source, {}, {}, nullptr, d.subBitmap, d.subMask, nullptr),
              TRepeatPreview::Built);
    EXPECT_EQ(d.subBitmap.Width, 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(d.subMask.GetPixel(x, y), 0xFFu);
}

// The sub image of a design several tiles wide and high (its last column
// and row of tiles narrow, the last column's width no whole byte of mask
// bits), the unit straddling tile borders; the tiles are written on the
// worker pool and each design pixel is set against the repeat worked out
// pixel by pixel on one thread.
struct TSpreadCase {
    int kind;
    int drop;
};

// A 1-bit mask row of 1003 pixels takes 126 bytes, with three pixels in the last one, so writing
// whole bytes at the right edge would show up as a wrong value.
constexpr int kSpreadWidth = 1003, kSpreadHeight = 985;
constexpr COLORREF kSpreadBack = 0x0A0B0C;

// Bytes of a design pixel: a palette index, or blue, green, red.
std::vector<std::uint8_t> DesignPixel(int bits, int x, int y) {
    // About one pixel in nine is background, which gives the gauze rule both outcomes on even
    // pixels. The largest n is 7 * 1002 + 13 * 984 = 19806, so at 24 bits its two bytes hold all
    // of it.
    const int n = x * 7 + y * 13;
    if (bits == 8)
        return {std::uint8_t(n % 9 == 0 ? 1 : 2 + n % 240)};
    if (n % 9 == 0)
        return {platform::GetBValue(kSpreadBack), platform::GetGValue(kSpreadBack), platform::GetRValue(kSpreadBack)};
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(x ^ y)};
}

// Blocks of 5 x 3 pixels form diagonal stripes, one block in four masked: x from 0 to 4 in the top
// row, then 20 to 24. Five is no divisor of eight, so the block edges fall at varying bits within
// the mask bytes.
bool Masked(int x, int y) { return (x / 5 + y / 3) % 4 == 0; }

void WriteDesign(TUnionBitmap& design, TUnionBitmap& mask) {
    const int bits = design.BitsPerPixel, bytes = bits == 24 ? 3 : 1;
    ASSERT_TRUE(design.BeginScanLine());
    ASSERT_TRUE(mask.BeginScanLine());
    for (int y = 0; y < kSpreadHeight; ++y) {
        std::uint8_t* row = design.RowBuffer(0);
        std::uint8_t* m = mask.RowBuffer(0);
        for (int x = 0; x < kSpreadWidth; ++x) {
            const auto p = DesignPixel(bits, x, y);
            std::copy(p.begin(), p.end(), row + x * bytes);
            // The 1-bit form keeps the leftmost pixel in the highest bit: x = 10 is bit 0x20 of
            // byte 1. Bits are cleared as well as set, so the row does not depend on what the
            // buffer held before.
            if (mask.BitsPerPixel == 8)
                m[x] = Masked(x, y) ? 0xFF : 0;
            else if (Masked(x, y))
                m[x >> 3] = std::uint8_t(m[x >> 3] | (0x80u >> (x & 7)));
            else
                m[x >> 3] = std::uint8_t(m[x >> 3] & ~(0x80u >> (x & 7)));
        }
        // A row reaches the bitmap through SetScanLine, so it has to be called after the whole row
        // is filled and before EndScanLine closes the pass.
        design.SetScanLine(y);
        mask.SetScanLine(y);
    }
    design.EndScanLine();
    mask.EndScanLine();
}

// The unit is filled directly instead of being read from a design, so a mismatch points at the
// tiling and not at the reading. Pixel bytes run from 3 to 253, and absent pixels, every eleventh,
// carry such bytes too; that makes it visible whether their bytes are written.
TRepeatUnit SpreadUnit(int bits, int width, int height) {
    TRepeatUnit unit;
    unit.Width = width;
    unit.Height = height;
    unit.BitsPerPixel = bits;
    const int bytes = unit.PixelBytes();
    unit.Pixels.resize(std::size_t(width * height * bytes));
    unit.Absent.resize(std::size_t(width * height));
    for (std::size_t i = 0; i < unit.Pixels.size(); ++i)
        unit.Pixels[i] = std::uint8_t(3 + (i * 31 + i / 7) % 251);
    for (std::size_t i = 0; i < unit.Absent.size(); ++i)
        unit.Absent[i] = i % 11 == 0 ? 0xFF : 0;
    return unit;
}

TEST(RepeatTiling, TilesWrittenOnTheWorkersMatchTheRepeatPixelByPixel) {
    // Both drops stay inside the unit side they shift along, 37 of 103 rows and 101 of 161
    // columns. Neither is half of it, so a shift in the wrong direction gives different pixels.
    const TSpreadCase kinds[] = {{rkNormal, 0}, {rkHalfDropVertical, 37}, {rkHalfDropHorizontal, 101}};
    const TTileRect unitRect{451, 467, 612, 570};  // 161 x 103 across the first tile borders
    for (int bits : {8, 24})
        for (const TSpreadCase& k : kinds)
            for (bool ruled : {false, true}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, kind " << k.kind << (ruled ? ", rules on" : ""));
                TUnionBitmap design, displayMask, subBitmap, subMask;
                ASSERT_TRUE(design.Create(kSpreadWidth, kSpreadHeight, bits, nullptr));
                ASSERT_TRUE(displayMask.Create(kSpreadWidth, kSpreadHeight, bits == 8 ? 8 : 1, nullptr));
                WriteDesign(design, displayMask);
                // TileRepeatUnit writes into bitmaps that already exist, so the sub image has to
                // be prepared first; BuildRepeatPreview does this itself.
                ASSERT_TRUE(PrepareRepeatSubImage(design, nullptr, subBitmap, subMask));
                // Three tiles each way guarantee at least one tile that touches no edge of the
                // design, besides the narrow ones at the right and bottom.
                ASSERT_GE(subBitmap.TilesAcross(), 3);
                ASSERT_GE(subBitmap.TilesDown(), 3);
                const TRepeatLayout layout = TiledLayout(k.kind, unitRect, k.drop);
                const TRepeatUnit unit = SpreadUnit(bits, layout.Width(), layout.Height());
                TRepeatPixelRules rules;
                TRepeatDesignPixels pixels;
                if (ruled) {
                    rules = {true, true, true};
                    pixels.Source = &design;
                    pixels.Mask = &displayMask;
                    pixels.Background = kSpreadBack;
                    // Indices 0, 5, 10 up to 255 are protected, while the background index 1 is
                    // not. The table is filled at 24 bits too, where the expectation below ignores
                    // it.
                    for (int c = 0; c < 256; c += 5)
                        pixels.Protected[std::size_t(c)] = true;
                }
                QString error;
                ASSERT_TRUE(TileRepeatUnit(layout, unit, rules, pixels, subBitmap, subMask, &error))
                    << error.toStdString();
                // Spread again over the tiles it made: the same pixels.
                for (int pass = 0; pass < 2; ++pass) {
                    // The second pass starts from sub bitmaps that already hold the unit. The
                    // rules must still judge the design's pixels, because judging the pixels
                    // spread before would change the outcome.
                    if (pass == 1) {
                        ASSERT_TRUE(TileRepeatUnit(layout, unit, rules, pixels, subBitmap, subMask, &error));
                    }
                    const int bytes = bits == 24 ? 3 : 1;
                    ASSERT_TRUE(subBitmap.BeginScanLines(1));
                    ASSERT_TRUE(subMask.BeginScanLines(1));
                    for (int y = 0; y < kSpreadHeight; ++y) {
                        const std::uint8_t* got = subBitmap.GetScanLine(y);
                        const std::uint8_t* gotMask = subMask.GetScanLine(y);
                        for (int x = 0; x < kSpreadWidth; ++x) {
                            const auto [ux, uy] = UnitPixelOf(layout, x, y);
                            const std::size_t u = std::size_t(uy * unit.Width + ux);
                            const auto existing = DesignPixel(bits, x, y);
                            bool covered = unit.Absent[u] == 0;
                            // A present unit pixel covers when the design pixel is unmasked, its
                            // index is unprotected at 8 bits, and the gauze lets it: x + y is odd
                            // or the design shows background. A colour at (2, 2) stays, as the sum
                            // 4 is even, while at (3, 2) it can be covered.
                            if (covered && ruled)
                                covered = !Masked(x, y) && !(bits == 8 && pixels.Protected[existing[0]]) &&
                                          !(((x + y) & 1) == 0 && !IsBackgroundPixel(existing.data(), bits, kSpreadBack));
                            // Without rules the unit's bytes are expected even where the unit
                            // pixel is absent and only the mask hides it. With rules on, an
                            // uncovered pixel must carry the design's bytes instead.
                            const std::uint8_t* want =
                                covered || !ruled ? unit.Pixels.data() + u * std::size_t(bytes) : existing.data();
                            // Shifting by 7 - (x & 7) reads the highest bit first, matching how
                            // WriteDesign stores its mask: x = 10 takes byte 1 shifted right by 5.
                            const unsigned maskValue =
                                bits == 8 ? gotMask[x] : (gotMask[x >> 3] >> (7 - (x & 7))) & 1u;
                            ASSERT_EQ(maskValue, covered ? 0u : (bits == 8 ? 0xFFu : 1u))
                                << "pass " << pass << " at " << x << "," << y;
                            ASSERT_EQ(0, std::memcmp(got + x * bytes, want, std::size_t(bytes)))
                                << "pass " << pass << " at " << x << "," << y;
                        }
                    }
                    subBitmap.EndScanLine();
                    subMask.EndScanLine();
                }
            }
}

// Every byte of two bitmaps' rows alike.
void ExpectSameRows(TUnionBitmap& got, TUnionBitmap& want, const char* what) {
    ASSERT_EQ(got.Width, want.Width);
    ASSERT_EQ(got.BitsPerPixel, want.BitsPerPixel);
    // Rounded up to whole bytes, so a 1-bit row of 1003 pixels compares 126 bytes, including the
    // five spare bits after the last pixel.
    const std::size_t bytes = (std::size_t(got.Width) * std::size_t(got.BitsPerPixel) + 7) / 8;
    ASSERT_TRUE(got.BeginScanLines(1));
    ASSERT_TRUE(want.BeginScanLines(1));
    for (int y = 0; y < got.Height; ++y) {
        const std::uint8_t* a = got.GetScanLine(y);
        const std::vector<std::uint8_t> kept(a, a + bytes);
        ASSERT_EQ(0, std::memcmp(kept.data(), want.GetScanLine(y), bytes)) << what << ", row " << y;
    }
    got.EndScanLine();
    want.EndScanLine();
}

// The preview rebuilt for another kind, drop or rule goes over the tiles of
// the last one (they still fit the design) and shows exactly what a preview
// made into fresh bitmaps shows; a match kind and a failed rebuild leave
// nothing of the last preview behind.
TEST(RepeatTiling, APreviewRebuiltOverTheLastOnesTilesEqualsOneMadeAfresh) {
    struct TStep {
        int kind;
        int drop;
        bool gauze;
    };
    // The order changes kind, drop and gauze between builds and ends where it began. Pixels or
    // mask values left from a half-drop or gauze step would show up in the final normal one.
    const TStep steps[] = {{rkNormal, 0, false},
                           {rkHalfDropVertical, 37, false},
                           {rkHalfDropHorizontal, 101, true},
                           {rkNormal, 0, false}};
    for (int bits : {8, 24}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        TTiledDesign d(bits, kSpreadWidth, kSpreadHeight);
        TRepeatUnitSource source;
        source.Design = &d.image;
        source.Unit = {451, 467, 612, 570};  // across the first tile borders
        source.OverlapMode = 1;
        source.Background = TTiledDesign::kBackground;
        TRepeatDesignPixels pixels;
        pixels.Source = &d.image;
        pixels.Background = TTiledDesign::kBackground;
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const TStep& step = steps[i];
            // After the first preview the sub image fits the design and is kept.
            EXPECT_EQ(RepeatSubImageFits(d.image, nullptr, d.subBitmap, d.subMask), i > 0);
            const TRepeatLayout layout = TiledLayout(step.kind, source.Unit, step.drop);
            const TRepeatPixelRules rules{false, false, step.gauze};
            QString error;
            ASSERT_EQ(BuildRepeatPreview(layout, source, rules, pixels, nullptr, d.subBitmap, d.subMask, &error),
                      TRepeatPreview::Built)
                << error.toStdString();
            // Declared inside the loop, so the comparison bitmaps start empty at each step and
            // cannot carry anything over from the one before.
            TUnionBitmap freshBitmap, freshMask;
            ASSERT_EQ(BuildRepeatPreview(layout, source, rules, pixels, nullptr, freshBitmap, freshMask, &error),
                      TRepeatPreview::Built);
            ExpectSameRows(d.subBitmap, freshBitmap, "pixels");
            ExpectSameRows(d.subMask, freshMask, "mask");
        }
        TRepeatLayout match = TiledLayout(rkNormal, source.Unit, 0);
        match.Kind = 3;
        ASSERT_EQ(BuildRepeatPreview(match, source, {}, {}, nullptr, d.subBitmap, d.subMask, nullptr),
                  TRepeatPreview::Built);
        const unsigned through = bits == 8 ? 0xFFu : 1u;
        // Samples 25 rows by 28 columns, reaching the last row at 984 and column 999, so every
        // tile row and the narrow right edge are touched without reading each pixel singly.
        for (int y = 0; y < kSpreadHeight; y += 41)
            for (int x = 0; x < kSpreadWidth; x += 37)
                ASSERT_EQ(d.subMask.GetPixel(x, y), through) << "match kind at " << x << "," << y;
        // A rebuild that fails over kept tiles: the sub image is as freshly made.
        QString error;
        // A successful build comes first so that the kept tiles hold a covering unit again.
        // Without it the match kind above would already have emptied the mask, and the check after
        // the failure would prove nothing.
        ASSERT_EQ(BuildRepeatPreview(TiledLayout(rkNormal, source.Unit, 0), source, {}, {}, nullptr, d.subBitmap,
                                     d.subMask, &error),
                  TRepeatPreview::Built);
        // The mask rule is on but pixels.Mask was never set, which makes the build fail although
        // the unit itself can be read.
        ASSERT_EQ(BuildRepeatPreview(TiledLayout(rkNormal, source.Unit, 0), source, {true, false, false}, pixels,
                                     nullptr, d.subBitmap, d.subMask, &error),
                  TRepeatPreview::Failed);
        EXPECT_FALSE(error.isEmpty());
        for (int y = 0; y < kSpreadHeight; y += 41)
            for (int x = 0; x < kSpreadWidth; x += 37)
                ASSERT_EQ(d.subMask.GetPixel(x, y), through) << "after the failure at " << x << "," << y;
    }
}

// What the sub image must match to be kept: the design's size and depth, the
// colour table it was made with, no undo step and no region on it.
TEST(RepeatTiling, TheSubImageIsKeptOnlyWhileItIsWhatPreparingWouldMake) {
    // The two tables differ in one component of entry 9, so a comparison that skips entries or
    // looks at the table's address alone is not enough to explain both outcomes.
    std::array<platform::RGBQUAD, 256> palette{}, other{};
    other[9].rgbRed = 200;
    enum Change { None, Width, Depth, Palette, UndoStep, Region };
    struct TCase {
        int bits;
        Change change;
        bool kept;
    };
    const TCase cases[] = {{8, None, true},      {24, None, true},      {8, Width, false},
                           {24, Depth, false},   {8, Palette, false},   {24, Palette, true},  // no table at 24 bits
                           {8, UndoStep, false}, {24, Region, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, change " << c.change);
        TUnionBitmap design, subBitmap, subMask;
        ASSERT_TRUE(design.Create(50, 40, c.bits, palette.data()));
        // The sub image is made from the unchanged design first and one thing is altered
        // afterwards, so a refusal can be traced to that single change.
        ASSERT_TRUE(PrepareRepeatSubImage(design, palette.data(), subBitmap, subMask));
        const platform::RGBQUAD* asked = palette.data();
        switch (c.change) {
        case None:
            break;
        case Width:
            // The design is created anew under the finished sub image, which stays 50 pixels wide
            // and no longer matches.
            ASSERT_TRUE(design.Create(51, 40, c.bits, palette.data()));
            break;
        case Depth:
            ASSERT_TRUE(design.Create(50, 40, 8, palette.data()));
            break;
        case Palette:
            asked = other.data();
            break;
        case UndoStep:
            // The undo step is put on the sub bitmap and the region below on the sub mask, so the
            // two cases together show that both bitmaps are examined.
            subBitmap.UndoManager()->BeginStep(false);
            break;
        case Region:
            subMask.RegionBitmap()->SetRegion(QRegion(0, 0, 5, 5), REGION_SET);
            break;
        }
        EXPECT_EQ(RepeatSubImageFits(design, asked, subBitmap, subMask), c.kept);
    }
}

} // namespace
