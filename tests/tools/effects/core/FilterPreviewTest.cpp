#include "tools/effects/core/FilterPreview.h"

#include <gtest/gtest.h>

namespace {
const QSize kBox(201, 177);
}

TEST(FilterPreview, RealSizePlacements) {
    struct Case {
        QSize area;
        QPoint origin;
        QRect source, target;
    };
    const Case cases[] = {
        // Smaller than the box: centred, the origin unused.
        {{100, 50}, {30, 30}, {0, 0, 100, 50}, {50, 63, 100, 50}},
        // Wide and low: centred vertically, scrolled across.
        {{1000, 100}, {799, 0}, {799, 0, 201, 100}, {0, 38, 201, 100}},
        // Narrow and high: centred across, scrolled down.
        {{60, 500}, {0, 12}, {0, 12, 60, 177}, {70, 0, 60, 177}},
        // Larger both ways: the box full from the origin.
        {{400, 300}, {5, 7}, {5, 7, 201, 177}, {0, 0, 201, 177}},
    };
    for (const Case& c : cases) {
        const TPreviewPlacement p = PreviewPlacement(kBox, c.area, c.origin, true);
        EXPECT_EQ(p.source, c.source) << c.area.width();
        EXPECT_EQ(p.target, c.target) << c.area.width();
    }
}

TEST(FilterPreview, FullViewFitsTheLongerSide) {
    // 100 x 50 scaled up to the box's width (rx 0.4975 > ry 0.2825), centred vertically.
    TPreviewPlacement p = PreviewPlacement(kBox, {100, 50}, {}, false);
    EXPECT_EQ(p.source, QRect(0, 0, 100, 50));
    EXPECT_EQ(p.target.left(), 0);
    EXPECT_EQ(p.target.width(), 201);
    EXPECT_EQ(p.target.top(), 38);      // trunc((177 - 100.5) / 2)
    EXPECT_EQ(p.target.bottom() + 1, 138);  // trunc(38 + 100.5)
    // A high area spans the box's height.
    p = PreviewPlacement(kBox, {50, 400}, {}, false);
    EXPECT_EQ(p.target.top(), 0);
    EXPECT_EQ(p.target.height(), 177);
    EXPECT_EQ(p.target.left(), 89);     // trunc((201 - 22.125) / 2)
}

TEST(FilterPreview, DraggedOriginStaysWithinTheArea) {
    EXPECT_EQ(ClampViewOrigin({-20, 5}, kBox, {1000, 100}), QPoint(0, -77));
    EXPECT_EQ(ClampViewOrigin({900, 500}, kBox, {1000, 400}), QPoint(799, 223));
    EXPECT_EQ(ClampViewOrigin({40, 40}, kBox, {1000, 400}), QPoint(40, 40));
}
