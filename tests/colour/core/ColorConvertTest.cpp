/*
 * Checks the conversions between 8-bit RGB, packed colour words and HLS against exact values. Hue
 * is in degrees, lightness and saturation run from 0 to 1, and a grey has the hue 999 because it
 * has none.
 */
#include "colour/core/ColorConvert.h"

#include <gtest/gtest.h>

TEST(ColorConvert, RGBToHLS) {
    struct Case { std::uint8_t r, g, b; double h, l, s; };
    const Case cases[] = {
        {255, 0, 0, 0.0, 0.5, 1.0},
        {0, 0, 255, 240.0, 0.5, 1.0},
        {0, 255, 0, 120.0, 0.5, 1.0},
        {128, 128, 128, 999.0, 128.0 / 255.0, 0.0},
        {255, 0, 255, 300.0, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        double h, l, s;
        RGBToHLS(c.r, c.g, c.b, h, l, s);
        EXPECT_NEAR(h, c.h, 1e-9);
        EXPECT_NEAR(l, c.l, 1e-12);
        EXPECT_NEAR(s, c.s, 1e-12);
    }
}

TEST(ColorConvert, HLSToRGB) {
    struct Case { double h, l, s; std::uint8_t r, g, b; };
    // Channels are cut, not rounded: half of 255 is 127.5 and gives 127. Hue 360 equals hue 0, and
    // without saturation the hue has no effect.
    const Case cases[] = {
        {0, 0.5, 1, 255, 0, 0},     {120, 0.5, 1, 0, 255, 0}, {360, 0.5, 1, 255, 0, 0},
        {240, 0.5, 1, 0, 0, 255},   {77, 0.5, 0, 127, 127, 127}, {0, 1, 1, 255, 255, 255},
        {0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::uint8_t r, g, b;
        HLSToRGB(r, g, b, c.h, c.l, c.s);
        EXPECT_EQ(r, c.r) << c.h;
        EXPECT_EQ(g, c.g) << c.h;
        EXPECT_EQ(b, c.b) << c.h;
    }
    EXPECT_EQ(HLSToColorRef(0, 0.5, 1), 0x0000FFu);
    EXPECT_EQ(HLSToRGBQuad(0, 0.5, 1), 0xFF0000u);
}

TEST(ColorConvert, RoundTripTakesFloor) {
    double h, l, s;
    RGBToHLS(200, 100, 50, h, l, s);
    std::uint8_t r, g, b;
    HLSToRGB(r, g, b, h, l, s);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 100);
    // Blue comes back as 49 because the computed value falls just below 50 and is cut.
    EXPECT_EQ(b, 49);
}

TEST(ColorConvert, Words) {
    EXPECT_EQ(ContrastColor(MakeColorRef(128, 128, 128)), 0u);
    // One step less red than above tips the contrast colour from black to white.
    EXPECT_EQ(ContrastColor(MakeColorRef(127, 128, 128)), 0xFFFFFFu);
    // The top byte 0x7F is dropped, not carried over.
    EXPECT_EQ(SwapRedBlue(0x7F123456), 0x563412u);
    EXPECT_EQ(MakeColorRef(1, 2, 3), 0x030201u);
    EXPECT_EQ(RGBQuadToColorRef(0x010203), 0x030201u);
    std::uint8_t r, g, b;
    SplitColorRef(0x030201, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b, 3);
    double h, l, s;
    ColorRefToHLS(0x0000FF, h, l, s);
    EXPECT_EQ(h, 0.0);
    RGBQuadToHLS(0x0000FF, h, l, s);
    EXPECT_EQ(h, 240.0);
    EXPECT_EQ(Max3(1, 3, 2), 3);
    EXPECT_EQ(Min3(1, 3, 0), 0);
}
