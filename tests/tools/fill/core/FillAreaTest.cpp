// The connected area search on designs several tiles wide, against a plain
// breadth-first search over 4-neighbours: the one-colour test, which scans
// eight pixels a step and steps over marked stretches, must mark the same
// pixels and the same rectangle as any other test that passes them.
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillArea.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct TPoint {
    int x, y;
};

std::vector<bool> BreadthFirst(TUnionBitmap& layer, TPoint seed, std::uint32_t colour)
{
    const int w = layer.Width, h = layer.Height;
    std::vector<bool> area(std::size_t(w) * std::size_t(h));
    std::vector<TPoint> queue{seed};
    area[std::size_t(seed.y * w + seed.x)] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const TPoint p = queue[i];
        for (const TPoint q : {TPoint{p.x + 1, p.y}, TPoint{p.x - 1, p.y}, TPoint{p.x, p.y + 1}, TPoint{p.x, p.y - 1}}) {
            if (q.x < 0 || q.y < 0 || q.x >= w || q.y >= h || area[std::size_t(q.y * w + q.x)]) continue;
            if ((layer.GetPixel(q.x, q.y) & (layer.BitsPerPixel == 8 ? 0xFF : 0xFFFFFF)) != colour) continue;
            area[std::size_t(q.y * w + q.x)] = true;
            queue.push_back(q);
        }
    }
    return area;
}

template <class TMatch>
bool Search(TUnionBitmap& layer, TPoint seed, const TMatch& match, TAreaMask& mask, TTileRect& area)
{
    const TTileRect clip{0, 0, layer.Width, layer.Height};
    if (!mask.Create(layer.Width, layer.Height, 0, 0)) return false;
    return layer.BitsPerPixel == 8
               ? fillarea::MatchConnected<8>(layer, nullptr, false, clip, seed.x, seed.y, match, mask, area)
               : fillarea::MatchConnected<24>(layer, nullptr, false, clip, seed.x, seed.y, match, mask, area);
}

class ConnectedSearch : public ::testing::TestWithParam<int> {};

TEST_P(ConnectedSearch, OneColourRunsMatchABreadthFirstSearchAcrossTiles)
{
    const int bits = GetParam();
    const int W = 1100, H = 48;  // three tiles across
    const std::uint32_t ground = bits == 8 ? 4 : 0x405060, other = bits == 8 ? 9 : 0x405061;
    platform::RGBQUAD table[256] = {};
    TUnionBitmap layer;
    ASSERT_TRUE(layer.Create(W, H, bits, bits == 8 ? table : nullptr));
    std::mt19937 random(35);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Scattered pixels of another colour (one byte apart at 24 bits),
            // long runs broken at every place of an eight-pixel step, and walls
            // on and beside the tile edges that leave gaps.
            const bool scattered = random() % 29 == 0;
            const bool wall = (x == 479 || x == 480 || x == 961) && y % 16 != 7;
            layer.SetPixel(x, y, scattered || wall || (y % 9 == 4 && x % 37 < 3) ? other : ground);
        }
    for (const TPoint seed : {TPoint{5, 5}, TPoint{700, 30}, TPoint{1099, 47}, TPoint{481, 0}}) {
        const std::vector<bool> want = BreadthFirst(layer, seed, ground);
        TAreaMask fast, plain;
        TTileRect fastArea, plainArea;
        ASSERT_TRUE(Search(layer, seed, fillarea::TSameColour{ground}, fast, fastArea));
        ASSERT_TRUE(Search(layer, seed, [ground](std::uint32_t v) { return v == ground; }, plain, plainArea));
        int left = W, right = 0, top = H, bottom = 0, count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool in = want[std::size_t(y * W + x)];
                ASSERT_EQ(fast.Test(x, y), in) << bits << " bits, seed " << seed.x << "," << seed.y << ", pixel " << x
                                               << "," << y;
                ASSERT_EQ(plain.Test(x, y), in) << "the pixel-by-pixel test, pixel " << x << "," << y;
                if (!in) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
                ++count;
            }
        EXPECT_GT(count, 500);
        for (const TTileRect& r : {fastArea, plainArea}) {
            EXPECT_EQ(r.left, left);
            EXPECT_EQ(r.right, right);
            EXPECT_EQ(r.top, top);
            EXPECT_EQ(r.bottom, bottom);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bits, ConnectedSearch, ::testing::Values(8, 24));

} // namespace
