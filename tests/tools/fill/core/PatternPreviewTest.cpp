// The pattern preview's geometry and pixels: where the floating image goes
// for a mouse point, which pattern picture press chooses which anchor, the
// dragged sizes of a resized pattern, and the hatched, see-through preview
// composed over the design.
#include "tools/fill/core/PatternPreview.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

void Indexed(TUnionBitmap& b, int w, int h, std::initializer_list<int> pixels)
{
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(b.Create(w, h, 8, table));
    int i = 0;
    for (int v : pixels) {
        b.SetPixel(i % w, i / w, 0x01000000u | std::uint32_t(v));
        ++i;
    }
}

TEST(PreviewLocation, AnchorsAngleAndTheCanvasEdges)
{
    const QSize big(1000, 1000);
    struct Case {
        QPoint mouse;
        long double angle;
        QSize pattern, floating;
        int anchor;
        QSize layer;
        QPoint want;
        const char* why;
    } cases[] = {
        {{100, 100}, 0, {40, 20}, {40, 20}, 5, big, {80, 90}, "centre on the mouse"},
        {{100, 100}, 0, {40, 20}, {40, 20}, 1, big, {100, 100}, "top left on the mouse"},
        {{100, 100}, 0, {40, 20}, {40, 20}, 2, big, {60, 100}, "top right on the mouse"},
        {{100, 100}, 0, {40, 20}, {40, 20}, 3, big, {100, 80}, "bottom left on the mouse"},
        {{100, 100}, 0, {40, 20}, {40, 20}, 4, big, {60, 80}, "bottom right on the mouse"},
        {{995, 100}, 0, {40, 20}, {40, 20}, 5, big, {960, 90}, "pulled back from the right edge"},
        {{5, 3}, 0, {40, 20}, {40, 20}, 5, big, {0, 0}, "pulled to the left and top edges"},
        {{150, 10}, 0, {200, 20}, {200, 20}, 5, {100, 100}, {-100, 0}, "wider than the canvas: the negative difference"},
        {{7, 9}, 0, {0, 20}, {40, 20}, 5, big, {7, 9}, "no pattern: the mouse itself"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewLocation(c.mouse, c.angle, c.pattern, c.floating, c.anchor, c.layer), c.want) << c.why;
    // Turned a quarter (counter-clockwise), the pattern's top left corner
    // stays on the mouse: its centre lies 10 right of and 20 above it, and
    // the 20 x 40 bounding box is centred there (up to the truncation).
    const QPoint turned = PreviewLocation({100, 100}, kPi / 2, {40, 20}, {20, 40}, 1, big);
    EXPECT_NEAR(turned.x(), 100, 1);
    EXPECT_NEAR(turned.y(), 60, 1);
}

TEST(ResizedPattern, DraggedSizes)
{
    const TTileRect pattern{100, 100, 140, 120};  // 40 x 20
    EXPECT_EQ(DragFromRect(pattern, 60, 70), (TTileRect{60, 70, 140, 120})) << "left of and above: to the far sides";
    EXPECT_EQ(DragFromRect(pattern, 100, 150).Width(), 0) << "on the left edge: no width";
    EXPECT_EQ(DragFromPoint({50, 60}, 20, 90), (TTileRect{20, 60, 50, 90}));

    // A 100 x 100 drag below and right keeps 2 : 1, hanging from the top edge.
    const TTileRect below = DragFromRect(pattern, 200, 200);
    EXPECT_EQ(ProportionalDrag(below, pattern, 200, 200), (TTileRect{100, 100, 200, 150}));
    // Above the pattern it grows upward from the bottom edge.
    const TTileRect above = DragFromRect(pattern, 150, 0);
    EXPECT_EQ(ProportionalDrag(above, pattern, 150, 0), (TTileRect{100, 95, 150, 120}));
    // Too wide for its height: the width follows the height.
    const TTileRect flat = DragFromRect(pattern, 300, 130);
    EXPECT_EQ(ProportionalDrag(flat, pattern, 300, 130), (TTileRect{100, 100, 160, 130}));
    // A pattern without pixels has no proportions: nothing to drag.
    EXPECT_EQ(ProportionalDrag(below, {5, 5, 5, 9}, 200, 200).Width(), 0);

    EXPECT_EQ(PercentOfRect({10, 10, 30, 20}, 250), (TTileRect{10, 10, 60, 35}));
    EXPECT_EQ(PercentOfRect({10, 10, 30, 20}, 1), (TTileRect{10, 10, 11, 11})) << "at least one pixel";
}

TEST(SeeThroughPreview, HatchAndBackgroundOfAnIndexedTile)
{
    TUnionBitmap tile;
    Indexed(tile, 2, 2, {5, 0, 7, 9});
    TUnionBitmap image, mask;
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(MakeSeeThroughPreview(tile, TSeeThrough{}, table, image, mask));
    // (0, 0) on the hatch, (1, 0) background, the lower row shown.
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    EXPECT_EQ(image.GetPixel(1, 0), 0u);
    EXPECT_EQ(image.GetPixel(0, 1), 7u);
    EXPECT_EQ(image.GetPixel(1, 1), 9u);
    EXPECT_EQ(mask.GetPixel(0, 0), 0xFFu);
    EXPECT_EQ(mask.GetPixel(1, 0), 0xFFu);
    EXPECT_EQ(mask.GetPixel(0, 1), 0u);
    EXPECT_EQ(mask.GetPixel(1, 1), 0u);

    // Index 1 lets the design through only while the floating display is on.
    TUnionBitmap ones;
    Indexed(ones, 3, 1, {1, 1, 1});
    TSeeThrough on;
    on.DisplayOn = true;
    ASSERT_TRUE(MakeSeeThroughPreview(ones, TSeeThrough{}, table, image, mask));
    EXPECT_EQ(mask.GetPixel(1, 0), 0u);
    ASSERT_TRUE(MakeSeeThroughPreview(ones, on, table, image, mask));
    EXPECT_EQ(mask.GetPixel(1, 0), 0xFFu);
}

TEST(SeeThroughPreview, FullColourKeyAndComposition)
{
    TUnionBitmap tile;
    ASSERT_TRUE(tile.Create(5, 1, 24, nullptr));
    const std::uint32_t colours[5] = {0x112233, 0x00FF00, 0x445566, 0x00AA00, 0xFFFFFF};
    for (int x = 0; x < 5; ++x) tile.SetPixel(x, 0, colours[x]);
    bool ok = false;
    const std::uint32_t key = SearchFillColor(tile, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(key, 0x000001u) << "red 0 occurs, red 1 does not";
    tile.SetPixel(1, 0, key);

    TSeeThrough rule;
    rule.HasKey = true, rule.Key = key, rule.Back = 0xFFFFFF;
    TUnionBitmap image, mask;
    ASSERT_TRUE(MakeSeeThroughPreview(tile, rule, nullptr, image, mask));
    ASSERT_EQ(mask.BitsPerPixel, 1);
    // 0 and 3: hatch; 1: the key; 2: shown; 4: white is shown while the display is off.
    const bool hidden[5] = {true, true, false, true, false};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(mask.GetPixel(x, 0) != 0, hidden[x]) << x;
        EXPECT_EQ(image.GetPixel(x, 0), hidden[x] ? 0u : colours[x]) << x;
    }
    TSeeThrough on = rule;
    on.DisplayOn = true;
    TUnionBitmap onImage, onMask;
    ASSERT_TRUE(MakeSeeThroughPreview(tile, on, nullptr, onImage, onMask));
    EXPECT_NE(onMask.GetPixel(4, 0), 0u) << "the background colour lets the design through";

    // Over a layer the see-through pixels take the design's; off the layer none.
    TUnionBitmap layer;
    ASSERT_TRUE(layer.Create(5, 2, 24, nullptr));
    for (int x = 0; x < 5; ++x) layer.SetPixel(x, 1, 0x0A0B0C + std::uint32_t(x));
    TUnionBitmap sub, subMask;
    ASSERT_TRUE(ComposeOverLayer(layer, 3, 1, image, mask, sub, subMask));
    EXPECT_EQ(sub.GetPixel(0, 0), 0x0A0B0Fu) << "design pixel (3, 1) through the hatch";
    EXPECT_EQ(sub.GetPixel(1, 0), 0x0A0B10u) << "design pixel (4, 1) through the key";
    EXPECT_EQ(sub.GetPixel(2, 0), 0x445566u);
    EXPECT_EQ(subMask.GetPixel(0, 0), mask.GetPixel(0, 0));
    ASSERT_TRUE(ComposeOverLayer(layer, -1, 1, image, mask, sub, subMask));
    EXPECT_EQ(sub.GetPixel(0, 0), 0u) << "left of the layer";
}

} // namespace
