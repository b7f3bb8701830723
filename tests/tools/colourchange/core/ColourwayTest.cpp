// The arithmetic of colourways: orderings, the colourway area, the mean hue,
// the pickers and a colourway written back into a layer.
#include "colour/core/ColorConvert.h"
#include "image/UnionBitmap.h"
#include "tools/colourchange/core/Colourway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Permutations(n, k) counts ordered choices of k out of n, n * (n-1) * ... over k factors: 12 and
// 4 give 12 * 11 * 10 * 9 = 11880. Choosing nothing is one way, so k = 0 gives 1, and asking for
// more than there are, as with 3 and 4, gives 0.
TEST(Colourway, PermutationsCountOrderedChoices)
{
    struct Case {
        int n, k;
        std::int64_t exact;
    };
    const Case cases[] = {
        {3, 0, 1}, {3, 3, 6}, {3, 4, 0}, {12, 4, 11880}, {8, 3, 336}, {20, 2, 380}, {13, 13, 6227020800LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.k);
        EXPECT_EQ(Permutations(c.n, c.k), c.exact);
    }
    // A product far past 64 bits stays positive.
    EXPECT_GT(Permutations(250, 40), 0);
}

// NthPermutation takes a rank counted from 0. Two out of four gives 4 * 3 = 12 orderings. Each
// must be lexicographically greater than the one before, which is what comparing two vectors with
// < means, and the set of 12 confirms that none is repeated.
TEST(Colourway, EveryOrderingComesOnceInOrder)
{
    std::set<std::vector<int>> seen;
    std::vector<int> previous;
    for (int r = 0; r < 12; ++r) {
        const std::vector<int> p = NthPermutation(4, 2, r);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NE(p[0], p[1]);
        if (r > 0) {
            EXPECT_LT(previous, p);
        }
        previous = p;
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 12u);
    // Each first element heads three orderings here, so rank 11 = 3 * 3 + 2 takes element 3 first
    // and then the last of the remaining 0, 1, 2, which is 2.
    EXPECT_EQ(NthPermutation(4, 2, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(NthPermutation(4, 2, 11), (std::vector<int>{3, 2}));
    // Past the last ordering the run starts again.
    EXPECT_EQ(NthPermutation(4, 2, 12), NthPermutation(4, 2, 0));
    // With all three placed, rank 5 = 2 * 2 + 1 * 1 + 0 is the last ordering, the fully descending
    // one.
    EXPECT_EQ(NthPermutation(3, 3, 5), (std::vector<int>{2, 1, 0}));
}

TEST(Colourway, MultiColourwayRunsAreCappedPastTwelveColours)
{
    struct Case {
        int n, k;
        std::int64_t total;
    };
    // Having more than twelve colours does not by itself bring the cap: 13 and 7 still give their
    // exact 8648640, and 250 and 3 give 250 * 249 * 248 = 15438000. It is the large products that
    // are replaced by kColourwayRunCap, while 12 and 12 keep the full 12! = 479001600.
    const Case cases[] = {
        {12, 12, 479001600}, {3, 2, 6},           {20, 2, 380},       {13, 13, kColourwayRunCap},
        {13, 7, 8648640},    {250, 3, 15438000},  {250, 20, kColourwayRunCap}, {25, 19, kColourwayRunCap},
        {13, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.k);
        EXPECT_EQ(MultiColourwayTotal(c.n, c.k), c.total);
    }
}

// ApplyCombination joins the ordering to the palette: element i of the ordering picks an entry of
// chosen, and the source colour of that entry goes to the palette entry slotCodes[i]. The
// combination number counts from 1, unlike the rank of NthPermutation.
TEST(Colourway, ACombinationGivesTheSlotsTheChosenColoursInItsOrder)
{
    TPalette source;
    // The red part equals the entry's own number, so the low byte of GetColor tells which source
    // entry a target entry now shows.
    for (int i = 0; i < 256; ++i) source.SetNormal(i, std::uint8_t(i), 0, 0);
    const std::vector<std::uint8_t> chosen{10, 20, 30};
    const std::vector<std::uint8_t> slotCodes{20, 30};
    // Orderings of 2 out of 3: (0 1) (0 2) (1 0) (1 2) (2 0) (2 1).
    struct Case {
        std::int64_t number;
        int at20, at30;
    };
    // Number 4 is the ordering (1 2), which gives entries 20 and 30 their own colours back.
    // Numbers outside 1 to 6 are held at the ends instead of starting again: 0 acts as 1, and 99
    // acts as 6, the ordering (2 1), so entry 20 shows 30 and entry 30 shows 20.
    const Case cases[] = {{1, 10, 20}, {4, 20, 30}, {6, 30, 20}, {0, 10, 20}, {99, 30, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Each case starts from a fresh copy, so a result left by the case before cannot make this
        // one pass.
        TPalette target = source;
        ApplyCombination(source, target, chosen, slotCodes, c.number);
        EXPECT_EQ(target.GetColor(20) & 0xFF, std::uint32_t(c.at20));
        EXPECT_EQ(target.GetColor(30) & 0xFF, std::uint32_t(c.at30));
        EXPECT_EQ(target.GetColor(10) & 0xFF, 10u);  // not a slot
    }
}

// The last two arguments are the furthest position, 700, and the step, 120. Key 0x24 goes to 0 and
// 0x23 to 700; 0x21 goes back a step (300 to 180) and 0x22 goes on a step (300 to 420). Both steps
// are held within the range: 50 - 120 becomes 0 and 650 + 120 becomes 700.
TEST(Colourway, ScrollBoxKeys)
{
    struct Case {
        int key, position, expected;
    };
    const Case cases[] = {{0x24, 300, 0}, {0x23, 10, 700}, {0x21, 300, 180}, {0x21, 50, 0}, {0x22, 300, 420}, {0x22, 650, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(BoxScrollPosition(c.key, c.position, 700, 120), c.expected);
    }
    // A key that does not scroll gives an empty result, which the caller can tell from position 0.
    EXPECT_FALSE(BoxScrollPosition(0x41, 300, 700, 120));
}

// With three slots the area is entries 240 to 251, four pages of three, and both page and slot
// count from 0. Entry 245 lies 5 behind the base: 5 / 3 is page 1 and the remainder 2 is the slot.
TEST(Colourway, AreaEntriesNameTheirPageAndSlot)
{
    EXPECT_EQ(ColourwayBase(3), 240);
    const auto at = ColourwaySlotOf(245, 3);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->Page, 1);
    EXPECT_EQ(at->Slot, 2);
    const auto last = ColourwaySlotOf(251, 3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Page, 3);
    EXPECT_EQ(last->Slot, 2);
    // The entries just before and just behind the area, 239 and 252, belong to no page.
    EXPECT_FALSE(ColourwaySlotOf(239, 3));
    EXPECT_FALSE(ColourwaySlotOf(252, 3));
    // The slot count is checked as well as the entry: neither 0 nor 37 slots gives an answer here.
    EXPECT_FALSE(ColourwaySlotOf(250, 0));
    EXPECT_FALSE(ColourwaySlotOf(200, 37));
}

// Hues lie on a circle, so plain subtraction would call 359 and 1 far apart. This takes the
// shorter way round, a value from 0 to 180: for 350 and 10 the difference is 340 and the result
// 360 - 340 = 20.
double HueDistance(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(Colourway, MeanHueTakesTheShortWayRound)
{
    TPalette palette;
    palette.SetHLS(10, 350, 0.5, 1);
    palette.SetHLS(11, 10, 0.5, 1);
    palette.SetHLS(12, 120, 0.4, 0.5);
    palette.SetNormal(13, 128, 128, 128);
    palette.SetNormal(14, 20, 20, 20);
    // A plain average of 350 and 10 would be 180, the opposite hue. The mean has to lie near 0,
    // and may come out just below 360 as well as just above 0, hence the distance check together
    // with the range check.
    const TMeanHls across = MeanHls(palette, {10, 11});
    EXPECT_LT(HueDistance(across.Hue, 0), 1.0);
    EXPECT_GE(across.Hue, 0);
    EXPECT_LT(across.Hue, 360);
    EXPECT_NEAR(across.Lightness, 0.5, 0.01);
    EXPECT_NEAR(across.Saturation, 1, 0.01);
    // Greys add nothing, but count in the division.
    const TMeanHls withGrey = MeanHls(palette, {12, 13});
    // The one coloured entry is divided by two entries: hue 120 becomes 60 and lightness 0.4
    // becomes 0.2, although the grey has a lightness of its own.
    EXPECT_NEAR(withGrey.Hue, 60, 1);
    EXPECT_NEAR(withGrey.Lightness, 0.2, 0.01);
    const TMeanHls greys = MeanHls(palette, {13, 14});
    EXPECT_EQ(greys.Hue, 0);
    EXPECT_EQ(greys.Lightness, 0);
    EXPECT_EQ(greys.Saturation, 0);
    // An empty choice must give 0 too; a division by the count of zero would give a NaN, which
    // equals nothing.
    EXPECT_EQ(MeanHls(palette, {}).Hue, 0);
}

// ShiftHls adds the difference between the wanted values and the mean to each chosen colour, so
// the colours keep their distances from one another. It reads from source and writes to target,
// which is why both are passed.
TEST(Colourway, ShiftMovesTheChosenColoursByTheChange)
{
    TPalette source;
    source.SetHLS(5, 100, 0.5, 0.8);
    source.SetHLS(6, 340, 0.3, 0.6);
    source.SetNormal(7, 1, 2, 3);
    TPalette target = source;
    const TMeanHls mean = MeanHls(source, {5, 6});
    // Thirty degrees on, lighter by 0.1, saturation unchanged; entry 7 is not chosen.
    ShiftHls(source, target, {5, 6}, mean, mean.Hue + 30, mean.Lightness + 0.1, mean.Saturation);
    double h = 0, l = 0, s = 0;
    target.GetHLS(5, h, l, s);
    EXPECT_LT(HueDistance(h, 130), 2);
    EXPECT_NEAR(l, 0.6, 0.01);
    target.GetHLS(6, h, l, s);
    // 340 + 30 passes the full circle and has to come out as 10, not 370.
    EXPECT_LT(HueDistance(h, 10), 2);
    EXPECT_NEAR(l, 0.4, 0.01);
    EXPECT_EQ(target.GetColor(7), source.GetColor(7));
    // Lightness is held to 1.
    ShiftHls(source, target, {5}, mean, mean.Hue, 5, mean.Saturation);
    // The wanted lightness 5 lies far above the mean, so the sum for entry 5 ends well past 1.
    // Held at 1, it is white whatever its hue and saturation.
    EXPECT_EQ(target.GetColor(5), 0xFFFFFFu);
}

// The pictures and the functions that read a press must agree on one geometry. On the disc the
// centre is (32, 32), hue 0 points right and hues grow anticlockwise, with saturation growing
// towards the rim. On the triangle white is top left, black bottom left and the pure hue at the
// right tip.
TEST(Colourway, PickersShowHueAndLightnessWhereThePressesFindThem)
{
    // An unusual face colour makes pixels that were left unpainted recognisable.
    const QRgb face = qRgb(1, 2, 3);
    const QImage disc = HueSaturationDisc(face);
    ASSERT_EQ(disc.size(), QSize(65, 65));
    EXPECT_EQ(disc.pixel(0, 0), face);
    EXPECT_EQ(disc.pixel(32, 0), face);  // row 0 stays unpainted
    // These points lie one pixel inside the rim, where the saturation is nearly full, so the
    // bounds allow for a little less than the pure colour.
    const QColor right = disc.pixelColor(63, 32), left = disc.pixelColor(1, 32), top = disc.pixelColor(32, 1);
    EXPECT_GT(right.red(), 200);
    EXPECT_LT(right.green(), 60);
    EXPECT_LT(left.red(), 60);  // hue 180: cyan
    EXPECT_GT(left.green(), 200);
    EXPECT_GT(left.blue(), 200);
    EXPECT_NEAR(top.hueF() * 360, 90, 4);
    // Saturation is 0 at the centre, so the pixel there is a grey.
    const QColor centre = disc.pixelColor(32, 32);
    EXPECT_EQ(centre.red(), centre.green());

    const QImage triangle = LightnessTriangle(240, face);
    EXPECT_EQ(triangle.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(triangle.pixelColor(0, 64), QColor(Qt::black));
    EXPECT_GT(triangle.pixelColor(64, 32).blue(), 250);
    EXPECT_LT(triangle.pixelColor(64, 32).red(), 5);
    EXPECT_EQ(triangle.pixel(64, 0), face);

    int hue = 0, saturation = 0;
    DiscPoint(64, 32, hue, saturation);
    EXPECT_EQ(hue, 0);
    EXPECT_EQ(saturation, 100);
    // 16 pixels straight up from the centre is hue 90 at half the radius of 32, hence saturation
    // 50.
    DiscPoint(32, 16, hue, saturation);
    EXPECT_EQ(hue, 90);
    EXPECT_EQ(saturation, 50);
    DiscPoint(32, 32, hue, saturation);
    // The centre has no direction, so only its saturation is checked.
    EXPECT_EQ(saturation, 0);
    EXPECT_EQ(TrianglePoint(0), 100);
    // Lightness falls from 100 at the top to 0, which row 63 already reaches; a press far below
    // the picture is held at 0.
    EXPECT_EQ(TrianglePoint(63), 0);
    EXPECT_EQ(TrianglePoint(200), 0);
}

// An 8-bit layer of 6 x 4 whose pixel (x, y) is (x + y) % (highest + 1).
struct TIndexLayer {
    explicit TIndexLayer(int highest)
    {
        platform::RGBQUAD table[256] = {};
        EXPECT_TRUE(layer.Create(6, 4, 8, table));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) layer.SetPixel(x, y, std::uint32_t((x + y) % (highest + 1)));
        // x + y reaches only 5 + 3 = 8, so a larger highest would never occur by itself. The last
        // pixel is set to it so that a search for the highest index finds it.
        if (highest > 8) layer.SetPixel(5, 3, std::uint32_t(highest));
    }
    int At(int x, int y) { return int(layer.GetPixel(x, y) & 0xFF); }
    TUnionBitmap layer;
};

TEST(Colourway, WritingAPageCopiesItsColoursBehindTheUsedOnes)
{
    TIndexLayer design(3);
    EXPECT_EQ(HighestIndex(design.layer), 3);
    TPalette palette, page;
    for (int i = 0; i < 4; ++i) {
        palette.SetNormal(i, std::uint8_t(i), 0, 0);
        page.SetNormal(i, 0, std::uint8_t(100 + i), 0);
    }
    palette.SetUseColor(3);
    // The page is the area (1, 1) .. (3, 2) as it was cut.
    const QRect area(1, 1, 3, 2);
    std::vector<std::uint8_t> pixels;
    // The page's pixels are one index per byte, row by row and without padding, here 3 * 2 = 6 of
    // them. They are taken before the write because the write changes the layer.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) pixels.push_back(std::uint8_t(design.At(x, y)));
    int highest = -1;
    ASSERT_EQ(WriteColourway(design.layer, palette, page, pixels, area, highest), TColourwayWrite::Done);
    EXPECT_EQ(highest, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int before = (x + y) % 4;
            // All four colours occur in the area and all differ between page and palette, so each
            // gets a copy: index i moves to 4 + i inside the area, while outside it nothing moves.
            EXPECT_EQ(design.At(x, y), area.contains(x, y) ? before + 4 : before);
        }
    // Index 0 of the page too has a copy of its own (it shows the page's colour 0).
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(palette.GetColor(4 + i), page.GetColor(i));
        EXPECT_EQ(palette.GetColor(i), std::uint32_t(i));
    }
    // The use value follows the last copy, from 3 to 7.
    EXPECT_EQ(palette.GetUseColor(), 7);
}

// A colour the page changed takes the entry behind the used colours while
// there is one below the reserved entries; past that an entry no pixel
// outside the area (nor another layer) shows; refused, unchanged, only when
// there are too few.
TEST(Colourway, APageTakesFreeEntriesWhenTheCopiesWouldPassTheReservedOnes)
{
    // The highest index used, the entry the page's colour 1 takes, the palette's colour count after.
    struct Case { int highest, entry, use; };
    // After 125 and 250 the next entry is free and is taken. After 251 nothing is left below 252,
    // so a free entry is looked for lower down. The page covers the whole layer, so no pixel
    // outside holds one back, and the first one taken is 2, not 0 or 1.
    for (const auto& [highest, entry, use] : {Case{125, 126, 126}, Case{250, 251, 251}, Case{251, 2, 251}}) {
        SCOPED_TRACE(highest);
        TIndexLayer design(highest);
        TPalette palette, page;
        page.SetNormal(1, 9, 99, 199);
        const std::vector<std::uint8_t> pixels(24, 1);
        int found = 0;
        EXPECT_EQ(WriteColourway(design.layer, palette, page, pixels, QRect(0, 0, 6, 4), found), TColourwayWrite::Done);
        // The reported index is the highest from before the write: the layer now shows just the
        // new entry, which is a different one.
        EXPECT_EQ(found, highest);
        EXPECT_EQ(design.At(0, 0), entry);
        EXPECT_EQ(palette.GetColor(entry), page.GetColor(1));
        EXPECT_EQ(palette.GetUseColor(), use);
    }
    // Six colours at 126 .. 131, the page over the left half: its colours go
    // to entries the right half leaves free, the right half keeps its colours.
    platform::RGBQUAD table[256] = {};
    TUnionBitmap layer;
    ASSERT_TRUE(layer.Create(6, 4, 8, table));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) layer.SetPixel(x, y, std::uint32_t(126 + (x + y) % 6));
    TPalette palette, page;
    for (int i = 126; i < 132; ++i) {
        palette.SetNormal(i, std::uint8_t(i), 0, 0);
        page.SetNormal(i, 0, std::uint8_t(i), 0);
    }
    // Columns 0 to 2 over four rows give x + y from 0 to 5, so all six colours occur in the page
    // and all six need an entry.
    const QRect left(0, 0, 3, 4);
    std::vector<std::uint8_t> cut;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) cut.push_back(std::uint8_t(126 + (x + y) % 6));
    int found = 0;
    ASSERT_EQ(WriteColourway(layer, palette, page, cut, left, found), TColourwayWrite::Done);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int was = 126 + (x + y) % 6;
            const int now = int(layer.GetPixel(x, y) & 0xFF);
            if (x >= 3) {
                EXPECT_EQ(now, was);
                EXPECT_EQ(palette.GetColor(now), std::uint32_t(was));
            } else {
                EXPECT_TRUE(now >= 132 && now < 138) << now;
                EXPECT_EQ(palette.GetColor(now), page.GetColor(was));
            }
        }

    // Every entry 0 .. 251 shown outside the area: nothing changes.
    TUnionBitmap full;
    ASSERT_TRUE(full.Create(252, 2, 8, table));
    // Both rows show all 252 entries. The area covers just four pixels of the second row, so the
    // first row keeps even those four entries in use.
    for (int x = 0; x < 252; ++x) full.SetPixel(x, 0, std::uint32_t(x)), full.SetPixel(x, 1, std::uint32_t(x));
    TPalette fullPalette = palette;
    page.SetNormal(7, 1, 2, 3);
    ASSERT_EQ(WriteColourway(full, fullPalette, page, std::vector<std::uint8_t>(4, 7), QRect(0, 1, 4, 1), found),
              TColourwayWrite::NoRoom);
    // A refusal must leave both the layer and the palette as they were, so the check for room has
    // to come before the first change.
    for (int x = 0; x < 252; ++x) ASSERT_EQ(int(full.GetPixel(x, 1) & 0xFF), x);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(fullPalette.GetColor(i), palette.GetColor(i));
    // Another layer's colours count as shown: with none behind the used
    // ones (251 is the highest), entries 2 to 9 are the other layer's, 10 the first free one.
    TIndexLayer one(251), other(3);
    for (int x = 0; x < 6; ++x) other.layer.SetPixel(x, 0, 9);
    for (int x = 2; x < 9; ++x) other.layer.SetPixel(x - 2, 1, std::uint32_t(x));
    other.layer.SetPixel(0, 2, 8);
    TPalette p1;
    page.SetNormal(1, 9, 99, 199);
    ASSERT_EQ(WriteColourway(one.layer, p1, page, std::vector<std::uint8_t>(24, 1), QRect(0, 0, 6, 4), found,
                             {&other.layer}),
              TColourwayWrite::Done);
    // With the same pixels and no other layer in the list, the highest index 251 led to entry 2
    // above; the list is what moves the choice to 10.
    EXPECT_EQ(one.At(0, 0), 10);
}

// A page that shows the design's own colours writes nothing; a page that
// changed one colour adds that one, and the others keep their entries.
TEST(Colourway, OnlyTheColoursThePageChangedAreAdded)
{
    TIndexLayer design(3);
    TPalette palette;
    for (int i = 0; i < 4; ++i) palette.SetNormal(i, std::uint8_t(i), 0, 0);
    palette.SetUseColor(3);
    // The page starts as an equal palette, so its colours compare equal to the design's entry by
    // entry.
    TPalette page = palette;
    const std::vector<std::uint8_t> pixels = [&] {
        std::vector<std::uint8_t> all;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) all.push_back(std::uint8_t(design.At(x, y)));
        return all;
    }();
    const TPalette before = palette;
    int highest = 0;
    EXPECT_EQ(WriteColourway(design.layer, palette, page, pixels, QRect(0, 0, 6, 4), highest), TColourwayWrite::Unchanged);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(palette.GetColor(i), before.GetColor(i)) << i;
    EXPECT_EQ(palette.GetUseColor(), 3);
    page.SetNormal(2, 0, 200, 0);
    // The first call left the layer alone, so the same pixels still describe it. Now colour 2
    // alone differs: it gets entry 4, the one behind the used 0 to 3.
    ASSERT_EQ(WriteColourway(design.layer, palette, page, pixels, QRect(0, 0, 6, 4), highest), TColourwayWrite::Done);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const int was = (x + y) % 4;
            EXPECT_EQ(design.At(x, y), was == 2 ? 4 : was) << x << "," << y;
        }
    EXPECT_EQ(palette.GetColor(4), page.GetColor(2));
    // The changed colour is added, not overwritten: entry 2 keeps the old colour for whatever
    // still shows it.
    EXPECT_EQ(palette.GetColor(2), before.GetColor(2));
    EXPECT_EQ(palette.GetUseColor(), 4);
}

TEST(Colourway, APageSmallerThanItsAreaIsNotReadPastItsEnd)
{
    TIndexLayer design(2);
    TPalette palette, page;
    int found = 0;
    // Three bytes do not even fill the first row of six. Both palettes are alike, yet the answer
    // is RowsFailed and not Unchanged, so a page that is too short takes precedence over one that
    // changes nothing.
    EXPECT_EQ(WriteColourway(design.layer, palette, page, std::vector<std::uint8_t>(3), QRect(0, 0, 6, 4), found),
              TColourwayWrite::RowsFailed);
    // The three bytes are 0, so copying even part of the row would have turned this pixel from 1
    // to 0.
    EXPECT_EQ(design.At(1, 0), 1);
}

} // namespace
