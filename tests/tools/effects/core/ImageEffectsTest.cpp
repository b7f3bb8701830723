#include "tools/effects/core/ImageEffects.h"
#include "image/ImageLibrary.h"
#include "image/UnionBitmap.h"

#include <Magick++.h>
#include <algorithm>
#include <array>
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
        {efSharpen, 1001, 0}, {efAddNoise, 10, 4}, {efEmboss, 50, 8}, {efSobel, 24, 0}, {efLaplacian, 15, 0}, {efGradient, 16, 0}, {efLineSegment, 33, 0},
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

// A whole rectangle of a full-colour design goes back into the tiles as the
// effect made it, without the rows being read first: the design equals the
// one the same effect gives through a selection holding every pixel (which
// reads each row and puts the selected pixels in), over tile edges and for
// rectangles reaching past the design.
TEST(ImageEffectsOnDesigns, AWholeRectangleWrittenEqualsTheSameFullySelected) {
    const QRect rects[] = {QRect(0, 0, 1000, 600), QRect(470, 300, 40, 250), QRect(950, 590, 100, 30),
                           QRect(479, 479, 1, 1)};
    for (int bits : {8, 24})
        for (const QRect& rect : rects)
            for (int effect : {efSharpen, efAverage}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, effect " << effect << " at " << rect.x() << ", "
                                                << rect.y());
                RGBQUAD palette[256] = {};
                for (int i = 0; i < 256; ++i)
                    palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0};
                TUnionBitmap whole, selected;
                std::vector<std::uint8_t> pattern(std::size_t(1000) * 600 * std::size_t(bits / 8));
                for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = std::uint8_t((i * 37) ^ (i / 999));
                for (TUnionBitmap* b : {&whole, &selected}) {
                    ASSERT_TRUE(b->Create(1000, 600, bits, bits == 8 ? palette : nullptr));
                    ASSERT_TRUE(b->WriteRowSegment(pattern.data(), 1000 * (bits / 8), {0, 0, 1000, 600}));
                }
                const QRect area = rect.intersected(QRect(0, 0, 1000, 600));
                const std::vector<std::uint8_t> all(std::size_t(area.width()) * std::size_t(area.height()), 1);
                TEffectParams params = DefaultEffectParams(effect);
                params.value = effect == efAverage ? 3 : 100;
                const RGBQUAD* colours = bits == 8 ? palette : nullptr;
                ASSERT_TRUE(ApplyEffectToBitmap(whole, rect, nullptr, colours, params));
                ASSERT_TRUE(ApplyEffectToBitmap(selected, rect, &all, colours, params));
                std::vector<std::uint8_t> a(pattern.size()), b(pattern.size());
                ASSERT_TRUE(whole.ReadRowSegment(a.data(), 1000 * (bits / 8), {0, 0, 1000, 600}));
                ASSERT_TRUE(selected.ReadRowSegment(b.data(), 1000 * (bits / 8), {0, 0, 1000, 600}));
                EXPECT_TRUE(a == b);
                if (area.width() > 1) {  // a single pixel is its own average
                    EXPECT_FALSE(a == pattern);
                }
            }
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


namespace {

// A 5 x 3 grey picture with a vertical step: columns 0 and 1 at 10, 2 to 4 at 100.
TRgbPixels Step() {
    TRgbPixels p = Grey(5, 3, 10);
    for (int y = 0; y < 3; ++y)
        for (int x = 2; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                p.Row(y)[x * 3 + c] = 100;
    return p;
}

std::vector<int> MiddleRow(const TRgbPixels& p) {
    std::vector<int> out;
    for (int x = 0; x < p.width; ++x)
        out.push_back(p.Row(1)[x * 3 + 1]);
    return out;
}

} // namespace

TEST(ImageEffects, SpatialFilterCodesRunOnFromEightToThirtyTwo) {
    // Every code of every kind runs; the first code of each kind is the first list entry.
    const int ranges[][3] = {{efGradient, 8, 15}, {efLaplacian, 16, 21}, {efSobel, 22, 23},
                             {efPrewitt, 24, 25}, {efShiftDifference, 26, 28}, {efLineSegment, 29, 32}};
    for (const auto& [kind, first, last] : ranges) {
        EXPECT_EQ(FirstFilterNumber(kind), first);
        for (int code = first; code <= last; ++code) {
            TRgbPixels p = Step();
            TEffectParams params = DefaultEffectParams(kind);
            params.value = code;
            EXPECT_TRUE(ApplyEffect(params, p)) << kind << " " << code;
        }
    }
}

TEST(ImageEffects, KernelsOnAStepByHand) {
    // Each row: the filter and the middle row it gives (edges repeat, results clamped to 0..255).
    struct Case {
        int kind, value, valueB;
        std::vector<int> row;
    };
    const Case cases[] = {
        // Sobel horizontal (-1 -2 -1 / 0 0 0 / 1 2 1): rows are equal, nothing.
        {efSobel, 22, 0, {0, 0, 0, 0, 0}},
        // Sobel vertical (-1 0 1 / -2 0 2 / -1 0 1): 4 x 90 on both sides of the step.
        {efSobel, 23, 0, {0, 255, 255, 0, 0}},
        // Prewitt vertical: 3 x 90.
        {efPrewitt, 25, 0, {0, 255, 255, 0, 0}},
        // Laplacian Filter1 (0 -1 0 / -1 4 -1 / 0 -1 0): -90 left of the step, +90 right of it.
        {efLaplacian, 16, 0, {0, 0, 90, 0, 0}},
        // Shift and difference horizontal: the pixel minus its left neighbour.
        {efShiftDifference, 27, 0, {0, 0, 90, 0, 0}},
        // Line segment vertical (-1 2 -1 on each row): 3 x (2v - left - right).
        {efLineSegment, 30, 0, {0, 0, 255, 0, 0}},
        // Gradient east: the north ring turned two places (-1 1 1 / -1 -2 1 / -1 1 1): 3 x (right - left).
        {efGradient, 10, 0, {0, 255, 255, 0, 0}},
        // Emboss west at depth 100: 128 plus the pixel minus its left neighbour.
        {efEmboss, 100, 6, {128, 128, 218, 128, 128}},
        // Emboss east at depth 50: 128 + (v - right) / 2.
        {efEmboss, 50, 2, {128, 83, 128, 128, 128}},
        // Sharpen 100 %: v + (v - mean of 3 x 3).
        {efSharpen, 100, 0, {10, 0, 130, 100, 100}},
        // Sharpen -100 %: v - (v - mean): the 3 x 3 mean.
        {efSharpen, -100, 0, {10, 40, 70, 100, 100}},
    };
    for (const Case& c : cases) {
        TRgbPixels p = Step();
        TEffectParams params = DefaultEffectParams(c.kind);
        params.value = c.value;
        params.valueB = c.valueB;
        ASSERT_TRUE(ApplyEffect(params, p)) << c.kind;
        EXPECT_EQ(MiddleRow(p), c.row) << c.kind << " " << c.value << " " << c.valueB;
    }
}

TEST(ImageEffects, IntensityDetectionByChannel) {
    // Blue 200, green 40, red 100: the grey master (0.299 r + 0.587 g + 0.114 b) is 76.
    const std::initializer_list<int> bgr = {200, 40, 100};
    struct Case { int channel, low, high; bool inside; };
    const Case cases[] = {{0, 70, 80, true},        {0, 80, 255, false},
                          {kChannelRed, 100, 100, true}, {kChannelGreen, 41, 255, false},
                          {kChannelBlue, 200, 200, true}, {kChannelRed | kChannelBlue, 150, 150, true}};
    for (const Case& c : cases) {
        TRgbPixels p = Pixels(1, 1, bgr);
        TEffectParams params = DefaultEffectParams(efIntensityDetect);
        params.channel = c.channel;
        params.low = c.low;
        params.high = c.high;
        params.inside = RGB(1, 2, 3);
        params.outside = RGB(7, 8, 9);
        ASSERT_TRUE(ApplyEffect(params, p));
        EXPECT_EQ(p.bgr[2], c.inside ? 1 : 7) << c.channel << " " << c.low;
    }
}

TEST(ImageEffects, MedianOfThreeIsTheMiddleOfEachSquare) {
    // A random picture against a plain sort of each 3 x 3 square (edges
    // repeat); the widths go from a single column to rows whose inside
    // takes sixteen bytes at a time with and without a remainder.
    for (int width : {1, 2, 3, 7, 23, 40}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    TRgbPixels p;
    p.width = width;
    p.height = 17;
    std::uint32_t seed = 99;
    for (int i = 0; i < p.width * p.height * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        p.bgr.push_back(std::uint8_t(seed >> 23));
    }
    const TRgbPixels in = p;
    for (int size : {2, 3}) {
        p = in;
        TEffectParams params = DefaultEffectParams(efMedian);
        params.value = size;
        ASSERT_TRUE(ApplyEffect(params, p));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    std::vector<int> square;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int sx = std::clamp(x + dx, 0, p.width - 1), sy = std::clamp(y + dy, 0, p.height - 1);
                            square.push_back(in.Row(sy)[sx * 3 + c]);
                        }
                    std::nth_element(square.begin(), square.begin() + 4, square.end());
                    ASSERT_EQ(p.Row(y)[x * 3 + c], square[4]) << x << "," << y << " " << c;
                }
    }
    }
}

// The average against the plain definition: the rounded mean of the square
// about each pixel, cut at the picture's edges, for even and odd sizes, sizes
// larger than the picture and pictures one pixel thin.
TEST(ImageEffects, AverageIsTheRoundedMeanOfTheCutSquare) {
    struct Case { int w, h, size; };
    for (const Case c : {Case{9, 7, 2}, Case{9, 7, 3}, Case{9, 7, 4}, Case{13, 11, 7}, Case{5, 4, 255},
                         Case{1, 6, 3}, Case{6, 1, 5}, Case{1, 1, 2}, Case{40, 30, 15}, Case{40, 30, 16}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " size " << c.size);
        TRgbPixels p = Grey(c.w, c.h, 0);
        for (std::size_t i = 0; i < p.bgr.size(); ++i) p.bgr[i] = std::uint8_t((i * 37 + i / 5 * 11) % 256);
        const TRgbPixels source = p;
        TEffectParams params = DefaultEffectParams(efAverage);
        params.value = c.size;
        ASSERT_TRUE(ApplyEffect(params, p));
        const int before = (c.size - 1) / 2, after = c.size - before;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    long long sum = 0, n = 0;
                    for (int v = std::max(y - before, 0); v < std::min(y + after, c.h); ++v)
                        for (int u = std::max(x - before, 0); u < std::min(x + after, c.w); ++u, ++n)
                            sum += source.Row(v)[u * 3 + ch];
                    ASSERT_EQ(p.Row(y)[x * 3 + ch], (sum + n / 2) / n) << x << "," << y << " channel " << ch;
                }
    }
    // The largest sums: a white picture stays white.
    for (int size : {3, 15}) {
        TRgbPixels white = Grey(30, 20, 255);
        TEffectParams params = DefaultEffectParams(efAverage);
        params.value = size;
        ASSERT_TRUE(ApplyEffect(params, white));
        EXPECT_EQ(white.bgr, Grey(30, 20, 255).bgr) << size;
    }
}

namespace {

// Rows reported, and a cancel asked for once `stopAt` rows are done.
class TEffectRowLog final : public TProgressSink {
public:
    explicit TEffectRowLog(int stopAt = -1) : stopAt_(stopAt) {}
    void Start(int) override {}
    void Progress(int position) override { positions.push_back(position); }
    void Finish() override {}
    bool Cancelled() override { return stopAt_ >= 0 && !positions.empty() && positions.back() >= stopAt_; }
    std::vector<int> positions;

private:
    int stopAt_;
};

TRgbPixels Ramp(int w, int h) {
    TRgbPixels p = Grey(w, h, 0);
    for (std::size_t i = 0; i < p.bgr.size(); ++i) p.bgr[i] = std::uint8_t((i * 29 + i / 7 * 13 + i * i % 17) % 256);
    return p;
}

} // namespace

// The effects run a band of rows at a time, so a large area can show its
// progress and stop: every band height gives the pixels of one band over
// the whole picture (the imaging library's filters see the rows they reach
// beyond their band), and the rows are reported in order up to the height.
TEST(ImageEffects, BandsGiveThePixelsOfTheWholePictureAndReportTheirRows) {
    struct Case { int effect, value, valueB; };
    for (const Case c : {Case{efIntensityDetect, 0, 0}, Case{efSolarize, 100, 0}, Case{efPosterize, 5, 0},
                         Case{efMosaic, 4, 0}, Case{efAverage, 5, 0}, Case{efAverage, 24, 0},
                         Case{efMedian, 3, 0}, Case{efMedian, 7, 0},
                         Case{efSharpen, 300, 0}, Case{efAddNoise, 400, 0}, Case{efEmboss, 200, 3},
                         Case{efSobel, 23, 0}, Case{efLaplacian, 17, 0}, Case{efGrayScale, 0, 0},
                         Case{efEdgeEnhance, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " value " << c.value);
        TEffectParams params = DefaultEffectParams(c.effect);
        if (c.effect == efIntensityDetect) {
            params.low = 60, params.high = 180, params.inside = RGB(250, 10, 10), params.outside = RGB(0, 0, 90);
        } else if (c.effect != efGrayScale && c.effect != efEdgeEnhance) {
            params.value = c.value, params.valueB = c.valueB;
        }
        TRgbPixels whole = Ramp(19, 41);
        ASSERT_TRUE(ApplyEffect(params, whole, {nullptr, 0, 1000}));
        for (int band : {4, 9}) {
            SCOPED_TRACE(testing::Message() << "bands of " << band);
            TRgbPixels banded = Ramp(19, 41);
            TEffectRowLog log;
            ASSERT_TRUE(ApplyEffect(params, banded, {&log, 100, band}));
            EXPECT_EQ(banded.bgr, whole.bgr);
            ASSERT_FALSE(log.positions.empty());
            EXPECT_TRUE(std::is_sorted(log.positions.begin(), log.positions.end()));
            EXPECT_EQ(log.positions.back(), 100 + 41);
        }
    }
}

// Bands side by side on the workers, several rounds of them, give the
// pixels of one call over the whole picture (for the imaging library's
// filters that call is the library's own, on all its threads).
TEST(ImageEffects, BandsSideBySideGiveThePixelsOfOneWholeCall) {
    struct Case { int effect, value, valueB; };
    for (const Case c : {Case{efSharpen, 100, 0}, Case{efSobel, 22, 0}, Case{efMedian, 7, 0}, Case{efMedian, 3, 0},
                         Case{efAverage, 3, 0}, Case{efAverage, 10, 0}, Case{efEmboss, 100, 5}}) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " value " << c.value);
        TEffectParams params = DefaultEffectParams(c.effect);
        params.value = c.value, params.valueB = c.valueB;
        TRgbPixels whole = Ramp(97, 240);
        ASSERT_TRUE(ApplyEffect(params, whole, {nullptr, 0, 1 << 20}));
        TRgbPixels banded = Ramp(97, 240);
        ASSERT_TRUE(ApplyEffect(params, banded, {nullptr, 0, 4}));
        EXPECT_EQ(banded.bgr, whole.bgr);
        EXPECT_NE(banded.bgr, Ramp(97, 240).bgr);
    }
}

namespace {

// The picture through the imaging library's own 3 x 3 convolution, as the
// filters ran it before they had their own.
TRgbPixels LibraryConvolution(const TRgbPixels& in, const std::array<double, 9>& kernel) {
    imagelib::EnsureStarted();
    TRgbPixels out = in;
    Magick::Image image(std::size_t(in.width), std::size_t(in.height), "BGR", Magick::CharPixel, in.bgr.data());
    image.convolve(3, kernel.data());
    image.write(0, 0, std::size_t(in.width), std::size_t(in.height), "BGR", Magick::CharPixel, out.bgr.data());
    return out;
}

} // namespace

// The filters' own 3 x 3 sums give what the imaging library's convolution
// gave, byte for byte: the sharpen at percentages whose sums fall near the
// library's rounding edges and a few whole kernels, on a noisy picture, a
// gentle one (few results clamped) and the smallest the library took. A
// picture one pixel thin (the library refused those) gives the middle line
// of the picture three lines thick made of copies of it: its edges repeat.
TEST(ImageEffects, ThreeByThreeFiltersGiveTheImagingLibrarysConvolution) {
    std::uint32_t seed = 2024;
    const auto picture = [&seed](int w, int h, int low, int span) {
        TRgbPixels p = Grey(w, h, 0);
        for (auto& b : p.bgr) {
            seed = seed * 1103515245u + 12345u;
            b = std::uint8_t(low + int((seed >> 16) % std::uint32_t(span)));
        }
        return p;
    };
    // Each line of a thin picture three times over.
    const auto thickened = [](const TRgbPixels& thin) {
        TRgbPixels thick = Grey(thin.width == 1 ? 3 : thin.width, thin.height == 1 ? 3 : thin.height, 0);
        for (int y = 0; y < thick.height; ++y)
            for (int x = 0; x < thick.width; ++x)
                std::copy_n(thin.Row(thin.height == 1 ? 0 : y) + (thin.width == 1 ? 0 : x) * 3, 3, thick.Row(y) + x * 3);
        return thick;
    };
    const auto middleLine = [](const TRgbPixels& thick, const TRgbPixels& thin) {
        TRgbPixels line = thin;
        for (int y = 0; y < thin.height; ++y)
            for (int x = 0; x < thin.width; ++x)
                std::copy_n(thick.Row(thin.height == 1 ? 1 : y) + (thin.width == 1 ? 1 : x) * 3, 3, line.Row(y) + x * 3);
        return line;
    };
    struct Filter { int effect, value; std::array<double, 9> kernel; };
    std::vector<Filter> filters = {Filter{efGradient, 8, {1, 1, 1, 1, -2, 1, -1, -1, -1}},
                                   Filter{efLaplacian, 17, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
                                   Filter{efSobel, 22, {-1, -2, -1, 0, 0, 0, 1, 2, 1}},
                                   Filter{efLineSegment, 29, {-1, -1, -1, 2, 2, 2, -1, -1, -1}}};
    for (int percent : {-1000, -333, -50, 1, 3, 37, 100, 250, 999, 1000}) {
        const double a = percent / 100.0;
        std::array<double, 9> kernel;
        kernel.fill(-a / 9.0);
        kernel[4] = 1.0 + a - a / 9.0;
        filters.push_back({efSharpen, percent, kernel});
    }
    const TRgbPixels pictures[] = {picture(61, 47, 0, 256), picture(83, 59, 100, 40), picture(3, 3, 0, 256),
                                   picture(1, 9, 0, 256), picture(9, 1, 90, 60)};
    for (const TRgbPixels& in : pictures)
        for (const Filter& f : filters) {
            SCOPED_TRACE(testing::Message() << in.width << " x " << in.height << ", effect " << f.effect << " value "
                                            << f.value);
            TEffectParams params = DefaultEffectParams(f.effect);
            params.value = f.value;
            TRgbPixels ours = in;
            ASSERT_TRUE(ApplyEffect(params, ours));
            if (in.width >= 3 && in.height >= 3)
                EXPECT_EQ(ours.bgr, LibraryConvolution(in, f.kernel).bgr);
            else
                EXPECT_EQ(ours.bgr, middleLine(LibraryConvolution(thickened(in), f.kernel), in).bgr);
        }
}

// A cancel asked for part-way stops the effect there: the run fails and the
// written rows of the bitmap stop at the band that was done.
TEST(ImageEffects, ACancelledRunStopsAtItsBand) {
    TRgbPixels p = Ramp(8, 40);
    TEffectRowLog stopped(10);
    EXPECT_FALSE(ApplyEffect(DefaultEffectParams(efMedian), p, {&stopped, 0, 5}));
    EXPECT_EQ(stopped.positions.back(), 10);

    TUnionBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(8, 40, 24, nullptr));
    bitmap.FillRect(RGB(0, 0, 0), 0, 0, 8, 40);
    TRgbPixels before = ReadAreaPixels(bitmap, QRect(0, 0, 8, 40), nullptr);
    TRgbPixels after = Grey(8, 40, 200);
    TEffectRowLog writing(30);
    EXPECT_FALSE(WriteEffectToBitmap(bitmap, QRect(0, 0, 8, 40), nullptr, nullptr, before, after, {&writing, 20, 5}));
    EXPECT_EQ(writing.positions, (std::vector<int>{25, 30}));
    EXPECT_EQ(bitmap.GetPixel(3, 9) & 0xFFFFFF, 0xC8C8C8u);
    EXPECT_EQ(bitmap.GetPixel(3, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(EffectRowsTotal(bitmap, QRect(0, 30, 8, 20), false), 20);
    EXPECT_EQ(EffectRowsTotal(bitmap, QRect(0, 30, 8, 20), true), 10);
}
