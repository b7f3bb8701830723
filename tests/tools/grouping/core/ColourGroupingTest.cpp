// The workshop's grouping by shade families and its error-diffusion halftone
// on small full-colour fixtures.
#include "GroupingTestImages.h"

#include "foundation/core/ProgressSink.h"
#include "tools/grouping/core/ColourGrouping.h"

#include <functional>
#include <set>

using namespace groupingtest;

namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0x000000, kWhite = 0xFFFFFF;

std::set<std::uint32_t> ColoursOf(TUnionBitmap& b, int inset = 0)
{
    std::set<std::uint32_t> out;
    for (int y = inset; y < b.Height - inset; ++y)
        for (int x = inset; x < b.Width - inset; ++x) out.insert(b.GetPixel(x, y) & 0xFFFFFF);
    return out;
}

void Fill(TUnionBitmap& b, int w, int h, const std::function<std::uint32_t(int, int)>& colour)
{
    ASSERT_TRUE(b.Create(w, h, 24, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, colour(x, y));
}

// Restores the process-wide loss whatever a test sets.
struct TLossGuard {
    float saved = DiffusionLoss;
    ~TLossGuard() { DiffusionLoss = saved; }
};

TEST(ColourGrouping, ShadeFamilyRunsFromQuarterDarkerToFifthLighter)
{
    struct {
        int c, k, shade;
    } cases[] = {
        {200, 0, 200}, {200, 1, 190}, {200, 2, 202}, {200, 9, 150}, {200, 8, 211},
        {0, 8, 51},    {0, 9, 0},     {255, 2, 255}, {255, 9, 192}, {100, 7, 80},
    };
    for (const auto& t : cases) EXPECT_EQ(groupingdetail::Shade(t.c, t.k), t.shade) << t.c << " shade " << t.k;
}

TEST(ColourGrouping, RefusesEmptyAndOverlongListsWithoutTouchingTheImage)
{
    TUnionBitmap b;
    Fill(b, 6, 5, [](int x, int y) { return std::uint32_t(x * 40 + y * 9); });
    const std::set<std::uint32_t> before = ColoursOf(b);
    EXPECT_EQ(grouping(b, {}, nullptr), TGroupingResult::EmptyList);
    EXPECT_EQ(grouping(b, std::vector<TListColour>(101, kRed), nullptr), TGroupingResult::TooManyColours);
    EXPECT_EQ(ColoursOf(b), before);
    EXPECT_EQ(grouping(b, std::vector<TListColour>(100, kRed), nullptr), TGroupingResult::Grouped);
}

// Asks to stop once the run's progress reached `stopAt` of its total.
class TStopAt final : public TProgressSink {
public:
    explicit TStopAt(double stopAt) : stopAt_(stopAt) {}
    void Start(int total) override { total_ = total; }
    void Progress(int position) override { position_ = position; }
    void Finish() override {}
    bool Cancelled() override { return position_ >= stopAt_ * total_; }

private:
    double stopAt_;
    int total_ = 0, position_ = 0;
};

TEST(ColourGrouping, ACancelledRunLeavesTheImageAsItWas)
{
    // Stopped while smoothing, while classifying, and on the last row before
    // the passes (the copy read counts 30 of the 90 steps, each stage 30 more).
    for (const double stopAt : {0.4, 0.8, 89.0 / 90.0}) {
        SCOPED_TRACE(stopAt);
        TUnionBitmap b;
        Fill(b, 40, 30, [](int x, int y) { return std::uint32_t(x * 6 + (y * 8 << 8) + ((x * y) & 0xFF) * 0x10000); });
        std::vector<std::uint32_t> before;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) before.push_back(b.GetPixel(x, y));
        TStopAt stop(stopAt);
        std::int64_t changed = -1;
        EXPECT_EQ(grouping(b, {kRed, kBlue}, &stop, &changed), TGroupingResult::Cancelled);
        EXPECT_EQ(changed, 0);
        std::size_t i = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x, ++i) ASSERT_EQ(b.GetPixel(x, y), before[i]) << x << ", " << y;
    }
}

TEST(ColourGrouping, EveryPixelEndsInAListedColourNearestItsFamily)
{
    // A noisy left half near red, right half near blue, 12 x 9.
    TUnionBitmap b;
    Fill(b, 12, 9, [](int x, int y) {
        const std::uint32_t noise = std::uint32_t((x * 7 + y * 13) % 11);
        return x < 6 ? 0x000000E0u + noise + (noise << 8) : 0x00E00000u + (noise << 8) + noise;
    });
    ASSERT_EQ(grouping(b, {kRed, kBlue}, nullptr), TGroupingResult::Grouped);
    EXPECT_EQ(ColoursOf(b), (std::set<std::uint32_t>{kRed, kBlue}));
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(b.GetPixel(2, y) & 0xFFFFFF, kRed) << y;
        EXPECT_EQ(b.GetPixel(9, y) & 0xFFFFFF, kBlue) << y;
    }
}

TEST(ColourGrouping, TheSmallestImagesKeepTheirEdgesAsCopiesOfTheInside)
{
    // 3 x 3: the centre is painted and the edges copy it.
    TUnionBitmap square;
    Fill(square, 3, 3, [](int x, int y) { return std::uint32_t(0x101010 * (x + 3 * y)); });
    ASSERT_EQ(grouping(square, {kBlack, kWhite}, nullptr), TGroupingResult::Grouped);
    const std::set<std::uint32_t> all = ColoursOf(square);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(all.count(kBlack) || all.count(kWhite));

    // Two columns wide: smoothed, never painted, but rows 0 and 3 copy rows 1 and 2.
    TUnionBitmap narrow;
    Fill(narrow, 2, 4, [](int x, int y) { return std::uint32_t(0x0C0C0C * (1 + x + 2 * y)); });
    ASSERT_EQ(grouping(narrow, {kRed}, nullptr), TGroupingResult::Grouped);
    EXPECT_FALSE(ColoursOf(narrow).count(kRed));
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(narrow.GetPixel(x, 0), narrow.GetPixel(x, 1));
        EXPECT_EQ(narrow.GetPixel(x, 3), narrow.GetPixel(x, 2));
    }
    // Smoothing: (1,1) is the mean of (0,0), (1,0), (0,1), (1,1) of the original.
    EXPECT_EQ(narrow.GetPixel(0, 1) & 0xFF, std::uint32_t((12 + 24 + 36 + 48) / 4));
}

TEST(ColourGrouping, AColourHalfWayBetweenTwoFamiliesGoesToTheOneListedFirst)
{
    // Grey 63 lies 12 a channel from black's lightest shade (grey 51) and 12
    // from the darkest shade of grey 100 (75); a uniform image keeps its
    // colour through the smoothing.
    const std::uint32_t dark = 0x000000, grey = 0x646464;
    for (const auto& [list, expected] : {std::pair{std::vector<TListColour>{dark, grey}, dark},
                                         std::pair{std::vector<TListColour>{grey, dark}, grey}}) {
        TUnionBitmap b;
        Fill(b, 5, 5, [](int, int) { return 0x3F3F3Fu; });
        ASSERT_EQ(grouping(b, list, nullptr), TGroupingResult::Grouped);
        EXPECT_EQ(ColoursOf(b), (std::set<std::uint32_t>{expected}));
    }
}

TEST(ColourGrouping, LinePositionOfAColourBetweenTwoOthers)
{
    const std::uint8_t a[3] = {0, 0, 0}, b[3] = {100, 0, 200};
    struct {
        std::uint8_t p[3];
        long double t;
    } cases[] = {
        {{0, 0, 0}, 0.0L}, {{100, 0, 200}, 1.0L}, {{50, 0, 100}, 0.5L}, {{100, 255, 200}, 1.0L},  // off the line
        {{200, 0, 255}, (200.0L * 100 + 255.0L * 200) / 50000.0L},
    };
    for (const auto& t : cases) EXPECT_NEAR(double(colorLinePosition(t.p, a, b)), double(t.t), 1e-12);
    EXPECT_EQ(colorLinePosition(b, a, a), 0.0L);
}

// Halftone fixture: a target whose pixels are `listed` except a column of
// another colour, and a reference that runs from the first to the last colour.
struct THalftone {
    TUnionBitmap target, reference;
    THalftone(int w, int h, const std::function<std::uint32_t(int, int)>& tone)
    {
        Fill(target, w, h, [](int x, int) { return x == 1 ? 0x00FF00u : 0x808080u; });
        Fill(reference, w, h, tone);
    }
};

TEST(Halftone, MarkedPixelsTakeTheEndsAndNothingElseChanges)
{
    TLossGuard guard;
    DiffusionLoss = 0.2f;
    THalftone h(16, 12, [](int x, int) { return std::uint32_t(x * 16) * 0x010101u; });
    ASSERT_TRUE(gradation(h.target, h.reference, nullptr, {kBlack, 0x808080, kWhite}));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t c = h.target.GetPixel(x, y) & 0xFFFFFF;
            if (x == 1) EXPECT_EQ(c, 0x00FF00u);
            else EXPECT_TRUE(c == kBlack || c == kWhite) << x << "," << y;
        }
    // The dark left end stays black and the light right end white.
    EXPECT_EQ(h.target.GetPixel(0, 5) & 0xFFFFFF, kBlack);
    EXPECT_EQ(h.target.GetPixel(15, 5) & 0xFFFFFF, kWhite);
}

TEST(Halftone, WithoutDiffusionTheToneAloneDecides)
{
    TLossGuard guard;
    DiffusionLoss = 1.0f;
    // Positions: reference grey x * 32 along black-white; beyond the ends clamp.
    THalftone h(8, 3, [](int x, int) { return std::uint32_t(std::min(255, x * 32 + 10)) * 0x010101u; });
    ASSERT_TRUE(gradation(h.target, h.reference, nullptr, {kBlack, 0x808080, kWhite}));
    for (int x = 0; x < 8; ++x) {
        if (x == 1) continue;
        const bool light = (x * 32 + 10) / 255.0 > 0.5;
        EXPECT_EQ(h.target.GetPixel(x, 1) & 0xFFFFFF, light ? kWhite : kBlack) << x;
    }
}

TEST(Halftone, ErrorDiffusionKeepsTheMeanTone)
{
    TLossGuard guard;
    DiffusionLoss = 0.0f;
    for (int grey : {64, 128, 191}) {
        TUnionBitmap target, reference;
        Fill(target, 64, 64, [](int, int) { return 0x808080u; });
        Fill(reference, 64, 64, [grey](int, int) { return std::uint32_t(grey) * 0x010101u; });
        ASSERT_TRUE(gradation(target, reference, nullptr, {kBlack, 0x808080, kWhite}));
        int white = 0;
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 63; ++x) white += (target.GetPixel(x, y) & 0xFFFFFF) == kWhite;
        EXPECT_NEAR(white / (63.0 * 63.0), grey / 255.0, 0.03) << grey;
    }
}

TEST(Halftone, SelectionAndDegenerateListsLimitWhatChanges)
{
    TLossGuard guard;
    DiffusionLoss = 0.2f;
    auto light = [](int, int) { return 0xF0F0F0u; };
    // A selection: only its inside pixels of listed colours change.
    THalftone h(6, 6, light);
    const TSelectionMask s = Selection(2, 1, {"##.", "#.#"});
    ASSERT_TRUE(gradation(h.target, h.reference, &s, {kBlack, 0x808080, kWhite}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = (y == 1 && (x == 2 || x == 3)) || (y == 2 && (x == 2 || x == 4));
            const std::uint32_t c = h.target.GetPixel(x, y) & 0xFFFFFF;
            EXPECT_EQ(c, inside ? kWhite : (x == 1 ? 0x00FF00u : 0x808080u)) << x << "," << y;
        }
    // One colour, or the same colour at both ends: every marked pixel takes it.
    for (const std::vector<TListColour>& list : {std::vector<TListColour>{0x808080},
                                                  std::vector<TListColour>{0x808080, kWhite, 0x808080}}) {
        THalftone one(5, 4, light);
        ASSERT_TRUE(gradation(one.target, one.reference, nullptr, list));
        EXPECT_EQ(ColoursOf(one.target), (std::set<std::uint32_t>{0x808080, 0x00FF00}));
    }
    // An empty list changes nothing.
    THalftone none(5, 4, light);
    ASSERT_TRUE(gradation(none.target, none.reference, nullptr, {}));
    EXPECT_EQ(ColoursOf(none.target), (std::set<std::uint32_t>{0x808080, 0x00FF00}));
}

} // namespace
