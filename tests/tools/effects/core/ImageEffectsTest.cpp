#include "tools/effects/core/ImageEffects.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TRgbPixels Pixels(int w, int h, std::initializer_list<int> values) {
    TRgbPixels p;
    p.width = w;
    p.height = h;
    for (int v : values)
        p.bgr.push_back(std::uint8_t(v));
    EXPECT_EQ(p.bgr.size(), std::size_t(w * h * 3));
    return p;
}

TRgbPixels Grey(int w, int h, int value) {
    TRgbPixels p;
    p.width = w;
    p.height = h;
    p.bgr.assign(std::size_t(w * h * 3), std::uint8_t(value));
    return p;
}

TEST(ImageEffectDefaults, StartWhereTheDialogsStart) {
    EXPECT_EQ(DefaultEffectParams(efPosterize).value, 2);
    EXPECT_EQ(DefaultEffectParams(efMosaic).value, 2);
    EXPECT_EQ(DefaultEffectParams(efAverage).value, 3);
    EXPECT_EQ(DefaultEffectParams(efMedian).value, 3);
    EXPECT_EQ(DefaultEffectParams(efEmboss).value, 50);
    EXPECT_EQ(DefaultEffectParams(efEmboss).valueB, 4);
    const TEffectParams grey = DefaultEffectParams(efGrayScale);
    EXPECT_EQ(grey.red + grey.green + grey.blue, 1000);
    EXPECT_EQ(grey.red, 333);
    EXPECT_EQ(grey.blue, 334);
    const int firsts[][2] = {{efGradient, 9}, {efLaplacian, 18}, {efSobel, 22},
                             {efPrewitt, 24}, {efShiftDifference, 27}, {efLineSegment, 31}};
    for (const auto& f : firsts) {
        EXPECT_EQ(DefaultEffectParams(f[0]).value, f[1]);
        // Every default runs.
        TRgbPixels p = Grey(3, 3, 90);
        EXPECT_TRUE(ApplyEffect(DefaultEffectParams(f[0]), p)) << f[0];
    }
}

TEST(ImageEffects, ColourEffectsGiveTheExpectedPixels) {
    {   // Two levels: every channel to 0 or 255.
        TRgbPixels p = Pixels(2, 1, {10, 130, 250, 127, 128, 0});
        ASSERT_TRUE(ApplyEffect(DefaultEffectParams(efPosterize), p));
        EXPECT_EQ(p.bgr, (std::vector<std::uint8_t>{0, 255, 255, 0, 255, 0}));
    }
    {   // Grey from the factors, blue-green-red order kept in mind.
        TRgbPixels p = Pixels(1, 1, {0, 0, 255});  // pure red
        TEffectParams params = DefaultEffectParams(efGrayScale);
        params.red = 1000;
        params.green = params.blue = 0;
        ASSERT_TRUE(ApplyEffect(params, p));
        EXPECT_EQ(p.bgr, (std::vector<std::uint8_t>{255, 255, 255}));
    }
    {   // Inside the band the inside colour, else the outside one.
        TRgbPixels p = Pixels(2, 1, {100, 100, 100, 250, 250, 250});
        TEffectParams params = DefaultEffectParams(efIntensityDetect);
        params.low = 50;
        params.high = 150;
        params.inside = RGB(255, 0, 0);
        params.outside = RGB(0, 0, 255);
        ASSERT_TRUE(ApplyEffect(params, p));
        EXPECT_EQ(p.bgr, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0}));
    }
    {   // Solarize through the imaging library: above the threshold inverted.
        TRgbPixels p = Pixels(2, 1, {20, 20, 20, 200, 200, 200});
        TEffectParams params = DefaultEffectParams(efSolarize);
        params.value = 128;
        ASSERT_TRUE(ApplyEffect(params, p));
        EXPECT_EQ(p.bgr[0], 20);
        EXPECT_EQ(p.bgr[3], 55);
    }
}

TEST(ImageEffects, NeighbourhoodEffects) {
    {   // A lone spike goes with the median.
        TRgbPixels p = Grey(5, 5, 40);
        p.Row(2)[2 * 3 + 1] = 255;
        ASSERT_TRUE(ApplyEffect(DefaultEffectParams(efMedian), p));
        EXPECT_EQ(p.Row(2)[2 * 3 + 1], 40);
    }
    {   // Mosaic tiles take their mean; the short last tile its own.
        TRgbPixels p = Pixels(3, 1, {0, 0, 0, 100, 100, 100, 7, 7, 7});
        ASSERT_TRUE(ApplyEffect(DefaultEffectParams(efMosaic), p));
        EXPECT_EQ(p.bgr, (std::vector<std::uint8_t>{50, 50, 50, 50, 50, 50, 7, 7, 7}));
    }
    {   // A flat picture has no edges and no relief.
        TRgbPixels p = Grey(4, 4, 77);
        TEffectParams sobel = DefaultEffectParams(efSobel);
        ASSERT_TRUE(ApplyEffect(sobel, p));
        EXPECT_EQ(p.bgr, Grey(4, 4, 0).bgr);
        TRgbPixels q = Grey(4, 4, 77);
        ASSERT_TRUE(ApplyEffect(DefaultEffectParams(efEmboss), q));
        EXPECT_EQ(q.bgr, Grey(4, 4, 128).bgr);
    }
}

TEST(ImageEffects, ValuesOutsideTheirRangeChangeNothing) {
    const struct {
        int effect, value, valueB;
    } cases[] = {
        {efPosterize, 1, 0}, {efPosterize, 65, 0}, {efMosaic, 1, 0}, {efAverage, 256, 0}, {efMedian, 101, 0},
        {efSharpen, 1001, 0}, {efAddNoise, 10, 4}, {efEmboss, 50, 8}, {efSobel, 24, 0}, {efLaplacian, 17, 0},
        {efSolarize, 256, 0}, {99, 0, 0},
    };
    for (const auto& c : cases) {
        TRgbPixels p = Grey(2, 2, 60);
        TEffectParams params = DefaultEffectParams(c.effect);
        params.value = c.value;
        params.valueB = c.valueB;
        EXPECT_FALSE(ApplyEffect(params, p)) << c.effect << " " << c.value;
        EXPECT_EQ(p.bgr, Grey(2, 2, 60).bgr);
    }
    TRgbPixels p = Grey(2, 2, 60);
    TEffectParams grey = DefaultEffectParams(efGrayScale);
    grey.blue = 335;
    EXPECT_FALSE(ApplyEffect(grey, p));
}

TEST(ImageEffectsOnDesigns, EightBitDesignsMapBackToTheirPaletteInsideTheSelection) {
    RGBQUAD palette[256] = {};
    palette[1] = {255, 255, 255, 0};  // white
    palette[2] = {0, 0, 200, 0};      // red
    palette[3] = {90, 90, 90, 0};     // grey
    TUnionBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 2, 8, palette));
    std::vector<std::uint8_t> rows(8, 2);
    ASSERT_TRUE(bitmap.WriteRowSegment(rows.data(), 4, {0, 0, 4, 2}));
    // Grey scale of the red pixels in the 2 x 2 square at (1, 0), only where the mask is set.
    const std::vector<std::uint8_t> inside = {1, 0, 1, 1};
    ASSERT_TRUE(ApplyEffectToBitmap(bitmap, QRect(1, 0, 2, 2), &inside, palette, DefaultEffectParams(efGrayScale)));
    std::vector<std::uint8_t> out(8);
    ASSERT_TRUE(bitmap.ReadRowSegment(out.data(), 4, {0, 0, 4, 2}));
    // Red 200 gives a grey of 67, nearest to entry 3 (90).
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2, 3, 2, 2, 2, 3, 3, 2}));
}

TEST(ImageEffectsOnDesigns, ResultsNeverTakeTheReservedEntries) {
    // Entries 0 and 1 (the background) hold pure black and white; black and
    // white results still take the nearest entries a design may use.
    RGBQUAD palette[256] = {};
    palette[1] = {255, 255, 255, 0};
    for (int i = 2; i < 256; ++i) palette[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    TUnionBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(2, 1, 8, palette));
    const std::vector<std::uint8_t> row = {100, 200};
    ASSERT_TRUE(bitmap.WriteRowSegment(row.data(), 2, {0, 0, 2, 1}));
    TEffectParams detect = DefaultEffectParams(efIntensityDetect);
    detect.low = 0;
    detect.high = 127;
    detect.inside = 0x000000;
    detect.outside = 0xFFFFFF;
    ASSERT_TRUE(ApplyEffectToBitmap(bitmap, QRect(0, 0, 2, 1), nullptr, palette, detect));
    std::vector<std::uint8_t> out(2);
    ASSERT_TRUE(bitmap.ReadRowSegment(out.data(), 2, {0, 0, 2, 1}));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2, 255}));
}

TEST(ImageEffectsOnDesigns, FullColourDesignsChangeOnlyTheRectangle) {
    TUnionBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(3, 1, 24, nullptr));
    std::vector<std::uint8_t> row = {10, 20, 30, 10, 20, 30, 10, 20, 30};
    ASSERT_TRUE(bitmap.WriteRowSegment(row.data(), 9, {0, 0, 3, 1}));
    TEffectParams params = DefaultEffectParams(efPosterize);
    ASSERT_TRUE(ApplyEffectToBitmap(bitmap, QRect(2, 0, 5, 1), nullptr, nullptr, params));
    std::vector<std::uint8_t> out(9);
    ASSERT_TRUE(bitmap.ReadRowSegment(out.data(), 9, {0, 0, 3, 1}));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{10, 20, 30, 10, 20, 30, 0, 0, 0}));
    // A failing effect writes nothing; a mask of the wrong size is refused.
    params.value = 1;
    EXPECT_FALSE(ApplyEffectToBitmap(bitmap, QRect(0, 0, 3, 1), nullptr, nullptr, params));
    const std::vector<std::uint8_t> wrong(2, 1);
    EXPECT_FALSE(ApplyEffectToBitmap(bitmap, QRect(0, 0, 3, 1), &wrong, nullptr, DefaultEffectParams(efPosterize)));
    ASSERT_TRUE(bitmap.ReadRowSegment(out.data(), 9, {0, 0, 3, 1}));
    EXPECT_EQ(out[0], 10);
}

} // namespace

