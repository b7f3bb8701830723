// The nearest-pixel scale of a tiled image, built a tile at a time: the same
// pixels as StretchDraw of the whole image gives, with the tiles that take
// only blank tiles or pixels of one colour left blank, and a cancelled build
// leaving the image as it was.
#include "UnionTestSupport.h"

#include "foundation/core/ProgressSink.h"

#include <gtest/gtest.h>

namespace {

using uniontest::ReadAllRows;

// A rectangle of one value written through row writes: at 24 bits the
// channels blue, green, red take value, value ^ 0x5A and value ^ 0xC3.
void Paint(TUnionBitmap& image, const TTileRect& r, std::uint8_t value) {
    const int bytes = image.BitsPerPixel / 8;
    const std::int32_t rowBytes = (r.right - r.left) * bytes;
    std::vector<std::uint8_t> block(std::size_t(rowBytes) * std::size_t(r.bottom - r.top), value);
    const std::uint8_t channels[3] = {value, std::uint8_t(value ^ 0x5A), std::uint8_t(value ^ 0xC3)};
    for (std::size_t i = 0; bytes == 3 && i < block.size(); ++i) block[i] = channels[i % 3];
    ASSERT_TRUE(image.WriteRowSegment(block.data(), rowBytes, r));
}

struct TScaleCase {
    const char* what;
    int bits;
    std::int32_t width, height;
};
void PrintTo(const TScaleCase& c, std::ostream* os) { *os << c.what; }

// 1,100 x 700 (three tiles by two): stripes and squares of several values in
// the first tile, the second tile one value all over, the rest blank.
void MakeSource(TUnionBitmap& image, int bits) {
    ASSERT_TRUE(image.Create(1100, 700, bits, nullptr));
    for (int k = 0; k < 12; ++k) Paint(image, {k * 40, 0, k * 40 + 20, 480}, std::uint8_t(10 + k * 19));
    Paint(image, {100, 200, 300, 260}, 0xEE);
    Paint(image, {480, 0, 960, 480}, 0x40);
}

// The tiles whose pixels all come from the second source tile (one value):
// each dest pixel takes the source pixel StretchDraw maps it to.
std::vector<int> TilesOfTheOneValue(TUnionBitmap& scaled) {
    std::vector<int> tiles;
    const auto column = [&](std::int32_t x) { return std::int32_t(double(x) * 1100 / scaled.Width); };
    const auto row = [&](std::int32_t y) { return std::int32_t(double(y) * 700 / scaled.Height); };
    for (int t = 0; t < scaled.Layout().Count(); ++t) {
        const TTileRect& r = scaled.TileRect(t);
        if (column(r.left) >= 480 && column(r.right - 1) < 960 && row(r.bottom - 1) < 480) tiles.push_back(t);
    }
    return tiles;
}

class UnionBitmapScale : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(UnionBitmapScale, GivesStretchDrawsPixelsAndKeepsTilesOfOneColourBlank) {
    const TScaleCase& c = GetParam();
    TUnionBitmap source, scaled;
    MakeSource(source, c.bits);
    MakeSource(scaled, c.bits);
    TUnionBitmap reference;
    ASSERT_TRUE(reference.Create(c.width, c.height, c.bits, nullptr));
    ASSERT_TRUE(reference.StretchDraw(0, 0, c.width, c.height, source, 0, 0, source.Width, source.Height, platform::SRCCOPY));
    ASSERT_TRUE(scaled.ScaleImage(c.width, c.height, false));
    ASSERT_EQ(scaled.Width, c.width);
    ASSERT_EQ(scaled.Height, c.height);
    EXPECT_TRUE(ReadAllRows(scaled) == ReadAllRows(reference)) << "the pixels differ from StretchDraw's";
    // The bottom right tile takes only blank tiles; the tiles that take only
    // the second source tile's one value stay blank too.
    const int last = scaled.Layout().Count() - 1;
    EXPECT_TRUE(scaled.State(last).Blank) << "a tile of blank tiles was drawn";
    for (const int t : TilesOfTheOneValue(scaled)) EXPECT_TRUE(scaled.State(t).Blank) << "tile " << t << " of one value was drawn";
    EXPECT_FALSE(scaled.State(0).Blank) << "the drawn tile was left blank";
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnionBitmapScale,
                         ::testing::Values(TScaleCase{"Up24", 24, 2400, 1500}, TScaleCase{"Up8", 8, 2400, 1500},
                                           TScaleCase{"UpUneven24", 24, 3317, 2099},
                                           TScaleCase{"Down24", 24, 500, 333}, TScaleCase{"Down8", 8, 500, 333},
                                           TScaleCase{"WideAndFlat8", 8, 4801, 97}),
                         [](const auto& info) { return std::string(info.param.what); });

// Cancels at its third question.
class TCancelAtThird final : public TProgressSink {
public:
    void Start(int) override {}
    void Progress(int position) override { last = position; }
    void Finish() override {}
    bool Cancelled() override { return ++asked >= 3; }
    int asked = 0, last = 0;
};

TEST(UnionBitmapScaleBuild, CancelledLeavesTheImageAsItWas) {
    TUnionBitmap image;
    MakeSource(image, 24);
    const std::vector<std::uint8_t> before = ReadAllRows(image);
    TUnionBitmap built;
    TCancelAtThird progress;
    int done = 0;
    EXPECT_FALSE(image.BuildScaled(built, 2400, 1500, &progress, done));
    EXPECT_EQ(done, 2) << "tiles made after Cancel";
    EXPECT_EQ(progress.last, 2);
    EXPECT_EQ(image.Width, 1100);
    EXPECT_TRUE(ReadAllRows(image) == before);
}

} // namespace
