/*
 * Selects pixels by colour on small in-memory images and compares the outcome with regions worked
 * out by hand. The helpers write the images and build a TColorTest; Fill then runs OutlineFill
 * from a seed, checks its status and hands back the region. Further tests cover the RGB and HLS
 * bands and SimilarRegion, which takes matching pixels without regard to connection. The connected
 * fill is also held against a separate breadth-first search on random images, so that errors in
 * hand-made cases do not hide.
 */
#include "tools/workarea/core/OutlineFill.h"

#include "colour/core/ColorConvert.h"
#include "image/UnionBitmap.h"
#include "support/RegionArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <random>

using platform::TRegion;

namespace {

// An 8-bit image from rows of digits ('0'..'9' are palette indices).
std::unique_ptr<TUnionBitmap> Image8(const std::vector<std::string>& rows) {
    // The first row sets the width, so rows must not be empty and no later row may be shorter than
    // the first.
    auto image = std::make_unique<TUnionBitmap>();
    EXPECT_TRUE(image->Create(int(rows[0].size()), int(rows.size()), 8, nullptr));
    image->BeginScanLine();
    for (int y = 0; y < image->Height; ++y) {
        std::uint8_t* row = image->GetScanLine(y);
        for (int x = 0; x < image->Width; ++x)
            row[x] = std::uint8_t(rows[std::size_t(y)][std::size_t(x)] - '0');
        image->SetScanLine(y);
    }
    image->EndScanLine();
    return image;
}

// The three bytes f returns are copied as they stand, so f must give them in stored order, blue
// first.
std::unique_ptr<TUnionBitmap> Image24(int w, int h, const std::function<std::array<std::uint8_t, 3>(int, int)>& f) {
    auto image = std::make_unique<TUnionBitmap>();
    EXPECT_TRUE(image->Create(w, h, 24, nullptr));
    image->BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image->GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            const auto p = f(x, y);
            std::copy(p.begin(), p.end(), row + 3 * x);
        }
        image->SetScanLine(y);
    }
    image->EndScanLine();
    return image;
}

// The remaining fields keep their defaults. A Multi8 test passes 0 as pick and marks its colours
// in Chosen afterwards.
TColorTest ColourTest(TColorTestKind kind, std::uint32_t pick) {
    TColorTest t;
    t.Kind = kind;
    t.PickColor = pick;
    return t;
}

// A status other than OUTLINE_OK is recorded as a failure here, so callers can use the region
// directly. Without a layer nothing but colour limits the fill.
TRegion Fill(TUnionBitmap& image, QPoint seed, const TColorTest& test, TUnionBitmap* layer = nullptr) {
    TRegion out;
    EXPECT_EQ(OutlineFill(image, seed, test, out, layer), OUTLINE_OK);
    return out;
}

// Right and bottom edges are exclusive, so one pixel is the rectangle from (x, y) to (x + 1, y +
// 1). A point given twice changes nothing, as the parts are united.
TRegion Pixels(std::initializer_list<std::pair<int, int>> points) {
    TRegion r;
    for (auto [x, y] : points)
        r = r.United(TRegion::FromRect(x, y, x + 1, y + 1));
    return r;
}

} // namespace

TEST(OutlineFill, FourConnectedAroundTheSeed) {
    auto image = Image8({
        "1100",
        "1101",
        "0011",
        "0111",
    });
    // The two areas of 1 touch only at a corner: the fill stays in one.
    EXPECT_EQ(Fill(*image, {0, 0}, ColourTest(TColorTestKind::Surface8, 1)), TRegion::FromRect(0, 0, 2, 2));
    EXPECT_EQ(Fill(*image, {3, 3}, ColourTest(TColorTestKind::Surface8, 1)),
              Pixels({{3, 1}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));

    // Border: the clicked border pixel belongs, and so does the area around it.
    auto framed = Image8({
        "00000",
        "02220",
        "02520",
        "02220",
    });
    const TRegion fromBorder = Fill(*framed, {1, 1}, ColourTest(TColorTestKind::Border8, 2));
    EXPECT_TRUE(fromBorder.Contains(1, 1));
    EXPECT_TRUE(fromBorder.Contains(0, 0));
    EXPECT_FALSE(fromBorder.Contains(2, 1));
    EXPECT_FALSE(fromBorder.Contains(2, 2));  // inside the frame: not reached
    // The 0 pixels around the frame number 5 in the top row and 2 in each of the three rows below,
    // 11 in all; the border seed makes 12. Starting on a 0 pixel, as in the next check, adds no
    // border pixel.
    EXPECT_EQ(testsupport::RegionArea(fromBorder), 12);
    EXPECT_EQ(testsupport::RegionArea(Fill(*framed, {0, 0}, ColourTest(TColorTestKind::Border8, 2))), 11);
    EXPECT_EQ(Fill(*framed, {2, 2}, ColourTest(TColorTestKind::Border8, 2)), TRegion::FromRect(2, 2, 3, 3));

    // A one-pixel vertical line is one rectangle.
    auto line = Image8({"010", "010", "010", "010"});
    const TRegion column = Fill(*line, {1, 2}, ColourTest(TColorTestKind::Surface8, 1));
    // Comparing regions would not show how they are divided, so the number of rectangles is
    // checked by itself.
    EXPECT_EQ(column.Rects().size(), 1u);
    EXPECT_EQ(column, TRegion::FromRect(1, 0, 2, 4));
}

TEST(OutlineFill, ChosenColoursAndTheUnchosenSeed) {
    auto image = Image8({
        "1231",
        "4444",
        "1111",
    });
    TColorTest test = ColourTest(TColorTestKind::Multi8, 0);
    test.Chosen[1] = test.Chosen[2] = true;
    // Seed on 4, not chosen: the seed and the chosen pixels touching its row run.
    const TRegion r = Fill(*image, {0, 1}, test);
    EXPECT_TRUE(r.Contains(0, 1));
    EXPECT_FALSE(r.Contains(1, 1));
    EXPECT_TRUE(r.Contains(0, 0) && r.Contains(1, 0) && r.Contains(0, 2) && r.Contains(3, 2));
    EXPECT_FALSE(r.Contains(2, 0));
    EXPECT_FALSE(r.Contains(3, 0));
}

TEST(OutlineFill, AgreesWithABreadthFirstFillOnRandomImages) {
    // A fixed seed gives the same images on every run, so a failing round can be repeated by its
    // number.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        const int w = 5 + int(rng() % 60), h = 5 + int(rng() % 40);
        std::vector<std::string> rows(std::size_t(h), std::string(std::size_t(w), '0'));
        for (auto& row : rows)
            for (auto& c : row)
                c = char('0' + (rng() % 3 == 0 ? 1 : 0));
        auto image = Image8(rows);
        const QPoint seed(int(rng() % unsigned(w)), int(rng() % unsigned(h)));
        // The picked value is that of the seed's own pixel, so the seed always matches and the
        // unchosen-seed rule plays no part.
        const std::uint8_t pick = std::uint8_t(rows[std::size_t(seed.y())][std::size_t(seed.x())] - '0');
        // Reference: plain breadth-first search.
        std::vector<char> seen(std::size_t(w * h), 0);
        std::deque<QPoint> queue{seed};
        // Pixels are marked when queued, not when taken out; otherwise one reached from two
        // neighbours would be queued twice.
        seen[std::size_t(seed.y() * w + seed.x())] = 1;
        TRegion expected;
        while (!queue.empty()) {
            const QPoint p = queue.front();
            queue.pop_front();
            expected = expected.United(TRegion::FromRect(p.x(), p.y(), p.x() + 1, p.y() + 1));
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + d;
                if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                    continue;
                char& s = seen[std::size_t(q.y() * w + q.x())];
                if (!s && rows[std::size_t(q.y())][std::size_t(q.x())] - '0' == pick) {
                    s = 1;
                    queue.push_back(q);
                }
            }
        }
        EXPECT_EQ(Fill(*image, seed, ColourTest(TColorTestKind::Surface8, pick)), expected) << round;
    }
}

TEST(OutlineFill, LayerMaskStopsTheFill) {
    // One colour across; the mask covers column 3.
    auto image = Image24(8, 3, [](int, int) { return std::array<std::uint8_t, 3>{10, 20, 30}; });
    // The pick is made from the same three bytes as the image, through PixelValue, so the test
    // does not depend on how they are packed into a number.
    const std::uint32_t value = PixelValue(std::array<std::uint8_t, 3>{10, 20, 30}.data(), 0, 24);
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(8, 3, 1, nullptr));
    mask.BeginScanLine();
    for (int y = 0; y < 3; ++y) {
        std::uint8_t* row = mask.GetScanLine(y);
        // The leftmost pixel is the highest bit, so column 3 is 0x80 >> 3 = 0x10. Eight columns
        // fit in this one byte.
        row[0] = 0x10;  // bit of column 3
        mask.SetScanLine(y);
    }
    mask.EndScanLine();
    const TColorTest test = ColourTest(TColorTestKind::Surface24, value);
    EXPECT_EQ(Fill(*image, {0, 0}, test, &mask), TRegion::FromRect(0, 0, 3, 3));
    // A masked seed still belongs, with the unmasked pixels next to it.
    EXPECT_EQ(Fill(*image, {3, 1}, test, &mask), TRegion::FromRect(0, 0, 8, 3).Subtracted(TRegion::FromRect(3, 0, 4, 3)).United(TRegion::FromRect(3, 1, 4, 2)));
    // No bit set: as the fill without a layer.
    mask.FillRect(0, 0, 0, 8, 3);
    EXPECT_EQ(Fill(*image, {0, 0}, test, &mask), Fill(*image, {0, 0}, test));
}

TEST(ColorBands, RgbAndHlsBandsAtTheEdges) {
    TColorBands b;
    // Stored bytes 3, 250, 100 with T = 5: half 6, full 12.
    MakeRGBBands((3u << 16) | (250u << 8) | 100u, 5, b);
    // 100 gives 94 to 106. Near an edge the band is shifted and not merely cut: 3 gives 0 to 12
    // where cutting would end at 9, and 250 starts at 242, below 250 - 6 = 244.
    EXPECT_EQ(b.RGBLow, (std::array<std::uint8_t, 3>{0, 242, 94}));
    EXPECT_EQ(b.RGBHigh, (std::array<std::uint8_t, 3>{12, 255, 106}));

    struct {
        // The lightness band for T = 5 is 0.05 wide and keeps that width at the ends: 0.01 gives 0
        // to 0.05, not 0 to 0.035.
        double l, low, high;
    } light[] = {{0.01, 0.0, 0.05}, {0.99, 0.95, 1.0}, {0.5, 0.475, 0.525}};
    for (const auto& c : light) {
        TColorBands hls;
        const std::uint8_t v = std::uint8_t(std::lround(c.l * 255));
        MakeHLSBands((std::uint32_t(v) << 16) | (std::uint32_t(v) << 8) | v, 5, hls);  // grey
        // The margin of 0.01 absorbs the rounding to a byte: 0.5 becomes 128, which is about
        // 0.502.
        if (std::abs(hls.LightLow - c.low) > 0.01 || std::abs(hls.LightHigh - c.high) > 0.01)
            ADD_FAILURE() << c.l << ": " << hls.LightLow << " " << hls.LightHigh;
    }

    // Hue bands crossing 0 and 360 wrap in the test.
    auto pixelOfHue = [](double hue) {
        std::uint8_t r, g, bl;
        HLSToRGB(r, g, bl, hue, 0.5, 1.0);
        return std::array<std::uint8_t, 3>{bl, g, r};
    };
    TColorBands around5;
    around5.HueLow = -4, around5.HueHigh = 14, around5.LightHigh = 1, around5.SatHigh = 1;
    // 358 lies in the band from -4 to 14 as -2; further down, 3 lies in the band from 346 to 364
    // as 363.
    EXPECT_TRUE(PassesHLS(around5, pixelOfHue(358).data()));
    EXPECT_FALSE(PassesHLS(around5, pixelOfHue(20).data()));
    TColorBands around355 = around5;
    around355.HueLow = 346, around355.HueHigh = 364;
    EXPECT_TRUE(PassesHLS(around355, pixelOfHue(3).data()));
    // A grey reference has hue 999: any hue passes, lightness and saturation decide.
    TColorBands grey;
    MakeHLSBands(0x808080, 100, grey);
    EXPECT_TRUE(PassesHLS(grey, pixelOfHue(120).data()));
}

TEST(SimilarRegion, EveryMatchingPixelConnectedOrNot) {
    auto image = Image8({
        "3003",
        "0000",
        "0030",
    });
    TRegion out;
    // The colour under the point decides, not PickColor: the pick is 0, yet the result is the
    // three pixels of 3.
    ASSERT_TRUE(SimilarRegion(*image, {0, 0}, ColourTest(TColorTestKind::Surface8, 0), out));
    EXPECT_EQ(out, Pixels({{0, 0}, {3, 0}, {2, 2}}));
    TRegion again;
    ASSERT_TRUE(SimilarRegion(*image, {2, 2}, ColourTest(TColorTestKind::Surface8, 0), again));
    EXPECT_EQ(again, out);

    TColorTest multi = ColourTest(TColorTestKind::Multi8, 0);
    multi.Chosen[3] = true;
    // The region is filled beforehand so that the refused call can be seen to leave it alone.
    TRegion kept = TRegion::FromRect(0, 0, 1, 1);
    EXPECT_FALSE(SimilarRegion(*image, {1, 1}, multi, kept));  // 0 is not chosen
    EXPECT_EQ(kept, TRegion::FromRect(0, 0, 1, 1));
    ASSERT_TRUE(SimilarRegion(*image, {3, 0}, multi, kept));
    EXPECT_EQ(kept, out);
}
