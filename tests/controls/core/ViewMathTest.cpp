#include "controls/core/ViewMath.h"

#include <gtest/gtest.h>

TEST(ViewMath, ConversionsTruncateAfterTheProduct)
{
    struct Case { int v, pos, zin, zout, control; };
    // Zoom 3/2 from 10: image 11 at control 1; zoom 1/4: image 7 at control 1.
    for (const Case& c : {Case{11, 10, 3, 2, 1}, Case{7, 0, 1, 4, 1}, Case{9, 10, 1, 1, -1}, Case{5, 0, 4, 1, 20}})
        EXPECT_EQ(ImageToControl(c.v, c.pos, c.zin, c.zout), c.control) << c.v << " " << c.zin << "/" << c.zout;
    EXPECT_EQ(ControlToImage(2, 10, 3, 2), 11);
    EXPECT_EQ(ControlToImage(1, 0, 1, 4), 4);
}

TEST(ViewMath, LargeCoordinatesAtHighZoomDoNotOverflow)
{
    // 2^31 / 64 image pixels at 64x would overflow a 32-bit product.
    EXPECT_EQ(ImageToControl(40'000'000, 39'999'990, 64, 1), 640);
    EXPECT_EQ(ControlToImage(2'000'000'000, 0, 1, 2), 2'147'483'647);
}
