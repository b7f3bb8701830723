// The effect fill's lightness gauge: the marker's width from the design's
// colours, the step under the marker and the picture drawn.
#include "textile/core/LightnessGauge.h"

#include "colour/core/Palette.h"

#include <gtest/gtest.h>

namespace {

TEST(LightnessGauge, RangeStepAndPicture) {
    TPalette palette;
    palette.SetNormal(2, 255, 255, 255);  // lightness 1
    palette.SetNormal(3, 51, 51, 51);     // lightness 0.2
    palette.SetNormal(4, 0, 0, 0);        // past the used count: not looked at
    palette.SetUseColor(3);
    const TLightnessGauge gauge = GaugeForPalette(palette);
    EXPECT_NEAR(gauge.maxLightness, 1.0, 1e-9);
    EXPECT_NEAR(gauge.minLightness, 0.2, 1e-9);
    EXPECT_NEAR(gauge.halfRange, 0.4, 1e-9);
    EXPECT_EQ(gauge.markerHalfWidth, 72);

    TLightnessGauge narrow;
    narrow.halfRange = 0.1;
    const struct {
        int x;
        double step;
    } cases[] = {{60, 0.4}, {0, -0.1}, {-30, -0.1}, {120, 0.9}, {500, 0.9}};
    for (const auto& c : cases) EXPECT_NEAR(LightnessStepAt(narrow, c.x), c.step, 1e-9) << c.x;

    const QImage picture = GaugePicture(10, 0, 50, 19);
    ASSERT_EQ(picture.size(), QSize(120, 20));
    EXPECT_EQ(picture.pixelColor(60, 10), QColor(127, 127, 127)) << "the ramp: 255 x / 120";
    EXPECT_EQ(picture.pixelColor(30, 0), QColor(0, 255, 255)) << "the marker's top side";
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 255, 255)) << "its left side";
    EXPECT_EQ(picture.pixelColor(30, 10), QColor(63, 63, 63)) << "inside: the ramp";
}

} // namespace
