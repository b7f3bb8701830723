/*
 * Checks the arithmetic of adjusting a run of palette entries: colours turned into edit values and
 * back, the base colour of a run, and the shift of its entries by the difference between the edits
 * and that base. The adjusting calls read a source palette and write a target, so repeated edits
 * do not add up. A last test checks when the adjusted copies still fit into the palette.
 */
#include "colour/core/Palette.h"
#include "tools/colourchange/core/PaletteAdjust.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TRgb {
    int r, g, b;
    bool operator==(const TRgb&) const = default;
};

// Reduces an entry to its three channels, so that one comparison covers the whole colour and a
// channel held at its limit shows.
TRgb At(const TPalette& p, int i)
{
    const TColorData& c = p.GetColorData(i);
    return {c.Red, c.Green, c.Blue};
}

} // namespace

// Colours are written 0xRRGGBB here. For 0x102030 the channels are 16, 32 and 48: lightness (16 +
// 48) / 510 is 12.5 percent, shown as 13, and saturation is 32 / 64 = 50 percent. Each CMY value
// is 255 less its channel, so it converts back exactly, which whole percents cannot promise.
TEST(PaletteAdjust, EditValuesOfAColour)
{
    struct TCase {
        std::uint32_t rgb;
        THlsValues hls;
        TCmyValues cmy;
    };
    const TCase cases[] = {
        {0x000000, {0, 0, 0}, {255, 255, 255}},
        {0xFFFFFF, {0, 100, 0}, {0, 0, 0}},
        {0x808080, {0, 50, 0}, {127, 127, 127}},  // a grey: no hue, no saturation
        {0xFF0000, {0, 50, 100}, {0, 255, 255}},
        {0x0000FF, {240, 50, 100}, {255, 255, 0}},
        {0x102030, {210, 13, 50}, {239, 223, 207}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.rgb);
        const THlsValues h = HlsEditValues(c.rgb);
        EXPECT_EQ(std::tie(h.Hue, h.Lightness, h.Saturation), std::tie(c.hls.Hue, c.hls.Lightness, c.hls.Saturation));
        const TCmyValues m = CmyEditValues(c.rgb);
        EXPECT_EQ(std::tie(m.Cyan, m.Magenta, m.Yellow), std::tie(c.cmy.Cyan, c.cmy.Magenta, c.cmy.Yellow));
        EXPECT_EQ(ColourOfCmy(m), c.rgb);
    }
    EXPECT_EQ(ColourOfHls({120, 50, 100}), 0x00FF00u);
}

TEST(PaletteAdjust, BaseHueAcrossZeroAndWithGreys)
{
    TPalette p;
    p.SetHLS(1, 350, 0.5, 1);
    p.SetHLS(2, 10, 0.5, 1);
    for (const auto& [first, count] : {std::pair{1, 2}}) {
        const double hue = BaseColour(p, first, count).Hue;
        EXPECT_LT(std::min(hue, 360 - hue), 1.0) << hue;
    }
    // The same two hues in the other order: the mean must not depend on which side of zero comes
    // first.
    p.SetHLS(1, 10, 0.5, 1);
    p.SetHLS(2, 350, 0.5, 1);
    const double back = BaseColour(p, 1, 2).Hue;
    EXPECT_LT(std::min(back, 360 - back), 1.0) << back;

    // A blue before a grey gives 120, after it 300; the saturation is halved either way.
    p.SetNormal(3, 0, 0, 255);
    p.SetNormal(4, 128, 128, 128);
    p.SetNormal(5, 0, 0, 255);
    const TBaseColour before = BaseColour(p, 3, 2), after = BaseColour(p, 4, 2);
    // A grey counts with hue 0. 120 is the plain half of 240, whereas 300 is the middle between 0
    // and 240 the short way round, so the order of the entries matters here.
    EXPECT_DOUBLE_EQ(before.Hue, 120);
    EXPECT_DOUBLE_EQ(after.Hue, 300);
    EXPECT_DOUBLE_EQ(before.Saturation, 0.5);
    EXPECT_DOUBLE_EQ(after.Saturation, 0.5);
    // Unlike the hue, the grey's own lightness enters the mean.
    EXPECT_NEAR(before.Lightness, (0.5 + 128 / 255.0) / 2, 1e-9);
}

TEST(PaletteAdjust, CmyMovesEveryCopyByTheEditsDifferenceFromTheBase)
{
    TPalette source;
    source.SetNormal(10, 255, 0, 0);
    source.SetNormal(11, 0, 0, 255);
    source.SetNormal(12, 1, 2, 3);
    TPalette target = source;
    const TBaseColour base = BaseColour(source, 10, 2);  // hue 300, magenta
    ASSERT_DOUBLE_EQ(base.Hue, 300);
    // The edits stand for red 200, green 50, blue 255: -55, +50, 0 from magenta.
    AdjustByCmy(source, target, 10, 2, base, {55, 205, 0});
    EXPECT_EQ(At(target, 10), (TRgb{200, 50, 0}));
    // Red 0 - 55 is held at 0, while green and blue move as they do for entry 10.
    EXPECT_EQ(At(target, 11), (TRgb{0, 50, 255}));
    EXPECT_EQ(At(target, 12), (TRgb{1, 2, 3}));
    // Every run starts from the source: the same edits twice give the same.
    AdjustByCmy(source, target, 10, 2, base, {55, 205, 0});
    EXPECT_EQ(At(target, 10), (TRgb{200, 50, 0}));
    // Unchanged edits change nothing.
    const TCmyValues start = CmyEditValues(ColourOfHls({300, 50, 100}));
    // These edits are the base colour's own values, so each difference is 0 and the target, still
    // altered from the run before, returns to the source.
    AdjustByCmy(source, target, 10, 2, base, start);
    EXPECT_EQ(At(target, 10), At(source, 10));
}

TEST(PaletteAdjust, HlsTurnsHuesAndTintsGreys)
{
    TPalette source;
    source.SetNormal(20, 255, 0, 0);
    source.SetNormal(21, 128, 128, 128);
    TPalette target = source;
    AdjustByHls(source, target, 20, 2, {0, 0.5, 0.5}, {120, 50, 100});
    // The change is +120 in hue and 1.0 - 0.5 = +0.5 in saturation. Red already has saturation 1,
    // so the sum 1.5 is held at 1 and pure green results.
    EXPECT_EQ(At(target, 20), (TRgb{0, 255, 0}));  // turned by 120 degrees, saturation held at 1
    const TRgb grey = At(target, 21);
    EXPECT_GT(grey.g, grey.r);  // the grey takes the hue change as its hue
    EXPECT_EQ(grey.r, grey.b);
    // Lowering the saturation below the base leaves greys grey.
    AdjustByHls(source, target, 20, 2, {0, 0.5, 0.5}, {0, 50, 20});
    // The change in saturation is 0.2 - 0.5 = -0.3; a grey is at 0 already and is held there.
    EXPECT_EQ(At(target, 21), (TRgb{128, 128, 128}));
}

TEST(PaletteAdjust, RoomForTheCopies)
{
    struct TCase {
        int used, count;
        bool selection, fits;
    };
    // 240 + 11 = 251 fits with a selection but not without one, where 240 + 10 = 250 is the most
    // that still fits; 252 is too many even with a selection.
    for (const TCase& c : {TCase{240, 11, true, true}, TCase{240, 11, false, false}, TCase{240, 12, true, false},
                           TCase{240, 10, false, true}, TCase{0, 1, false, true}}) {
        EXPECT_EQ(CopiesFit(c.used, c.count, c.selection), c.fits) << c.used << " " << c.count << " " << c.selection;
    }
}
