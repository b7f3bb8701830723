// Stripe rows, patterns and the whole-layer run against hand-built tables.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "textile/core/StripeApply.h"
#include "textile/core/StripePattern.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Passing 0 for inUse makes a placeholder, which takes a place in the list but lays no pixels
// whatever its length.
TStripeItem Stripe(std::uint8_t index, int length, int repetition, std::int8_t method = smNormal, std::uint8_t inUse = 1) {
    TStripeItem s;
    s.ColorIndex = index;
    s.Length = std::int16_t(length);
    s.Repetition = std::int16_t(repetition);
    s.Method = method;
    s.InUse = inUse;
    return s;
}

// The row as letters: index 10 is 'A', 11 'B' and so on.
std::string Letters(const TStripeList& list) {
    std::string out;
    // Only indices from 10 up give letters, which is why the row cases number their colours from
    // there.
    for (std::uint8_t v : MakeStripeRow(list, 1)) out += char('A' + v - 10);
    return out;
}

struct TRowCase {
    const char* what;
    TStripeList list;
    std::string row;
};

TEST(StripeRow, MethodsAndRepetitionsLayTheRowAndItsLength) {
    // In the centre case A lays 2 x 2 pixels, then come one B, three C and the mirrored B:
    // AAAABCCCB. Mirrored stripes return in opposite order, so A, B, C gives ABCBA. In the case
    // with a normal stripe between, only the reverse A comes back after C.
    const TRowCase cases[] = {
        {"a group of equal repetitions repeats together", {Stripe(10, 1, 3), Stripe(11, 1, 3)}, "ABABAB"},
        {"a centre mirrors the reverse stripes before it",
         {Stripe(10, 2, 2), Stripe(11, 1, 1, smReverse), Stripe(12, 3, 1, smCenter)}, "AAAABCCCB"},
        {"placeholders draw nothing and break no group", {Stripe(10, 1, 2), Stripe(0, 5, 1, smNormal, 0), Stripe(11, 1, 2)}, "ABAB"},
        {"a different repetition starts a new group", {Stripe(10, 1, 2), Stripe(11, 1, 1), Stripe(12, 2, 1)}, "AABCC"},
        {"two reverse stripes of one repetition mirror as a run",
         {Stripe(10, 1, 1, smReverse), Stripe(11, 1, 1, smReverse), Stripe(12, 1, 1, smCenter)}, "ABCBA"},
        {"a normal stripe between is passed over by the mirror",
         {Stripe(10, 1, 1, smReverse), Stripe(11, 2, 2), Stripe(12, 1, 1, smCenter)}, "ABBBBCA"},
        {"zero repetitions lay nothing", {Stripe(10, 3, 0), Stripe(11, 1, 1)}, "B"},
    };
    for (const TRowCase& c : cases) {
        EXPECT_EQ(Letters(c.list), c.row) << c.what;
        // The width has to agree with the row actually laid, mirrored stripes included: ABCBA is 5
        // wide though its three stripes add up to 3.
        EXPECT_EQ(StripeListWidth(c.list), std::int64_t(c.row.size())) << c.what;
    }
}

TEST(StripeRow, MethodCellCycles) {
    std::int8_t m = smNormal;
    std::string seen;
    // Each result is fed back as the next input, so the string records a whole run of clicks from
    // normal.
    for (int i = 0; i < 4; ++i) seen += char('0' + (m = NextStripeMethod(m, smNormal)));
    EXPECT_EQ(seen, "1010");
    m = smNormal;
    seen.clear();
    // With smReverse as the second argument the cycle leaves normal at the first step and then
    // alternates between 1 and 2 without coming back to 0.
    for (int i = 0; i < 5; ++i) seen += char('0' + (m = NextStripeMethod(m, smReverse)));
    EXPECT_EQ(seen, "12121");
}

// Indices 0 and 1 count as no thread. A coloured weft fills the columns where the warp has none
// and otherwise shows on odd x + y; where the weft has none the warp stays.
TEST(StripePattern, GauzeCrossesWarpColumnsWithWeftRows) {
    TStripeLists lists;
    lists.List[0] = {Stripe(10, 2, 1), Stripe(1, 1, 1), Stripe(11, 1, 1)};  // columns 10 10 1 11
    lists.List[1] = {Stripe(20, 1, 1), Stripe(0, 1, 1), Stripe(21, 1, 1)};  // rows 20 0 21
    TStripeMaking how;
    const TStripeMade made = MakeStripePattern(lists, how);
    ASSERT_EQ(made.Pattern.Width, 4);
    ASSERT_EQ(made.Pattern.Height, 3);
    const int warp[4] = {10, 10, 1, 11}, weft[3] = {20, 0, 21};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Traced by hand, row 0 (weft 20) is 10 20 20 20, row 1 (weft 0) is the bare warp 10
            // 10 1 11, and row 2 (weft 21) is 10 21 21 21.
            int want = warp[x];
            if (weft[y] > 1 && warp[x] <= 1) want = weft[y];
            else if (weft[y] > 1 && ((x + y) & 1)) want = weft[y];
            EXPECT_EQ(made.Pattern.Row(y)[x], want) << x << "," << y;
        }
}

// With only weft stripes the height is their row length, 2 + 1 = 3, and the thickness supplies the
// width, each row being one colour across. Two empty lists give an empty pattern, not a blank one.
TEST(StripePattern, OneEmptyListGivesTheOtherPartAtTheThickness) {
    TStripeLists lists;
    lists.List[1] = {Stripe(10, 2, 1), Stripe(11, 1, 1)};
    TStripeMaking how;
    how.Thickness = 5;
    const TStripeMade made = MakeStripePattern(lists, how);
    ASSERT_EQ(made.Pattern.Width, 5);
    ASSERT_EQ(made.Pattern.Height, 3);
    EXPECT_EQ(made.Pattern.Row(0)[4], 10);
    EXPECT_EQ(made.Pattern.Row(2)[0], 11);
    EXPECT_TRUE(MakeStripePattern(TStripeLists{}, how).Pattern.Empty());
}

// A repeat of more pixels than the design holds is never made, whichever
// lists make it; one of exactly that many is.
TEST(StripePattern, ARepeatBeyondTheDesignsPixelsIsNotMade) {
    struct TCase {
        const char* what;
        int warp, weft;
    } cases[] = {{"both lists", 200, 100}, {"the warp at the thickness", 400, 0}, {"the weft at the thickness", 0, 400}};
    // Every case comes to 20000 pixels, as 200 x 100 or as 400 x 50 at the thickness. The first
    // limit is met exactly and the second is one pixel short.
    for (const TCase& c : cases) {
        TStripeLists lists;
        if (c.warp) lists.List[0] = {Stripe(10, c.warp, 1)};
        if (c.weft) lists.List[1] = {Stripe(11, c.weft, 1)};
        TStripeMaking how;
        how.Thickness = 50;
        how.MaxPixels = 20000;
        const TStripeMade fits = MakeStripePattern(lists, how);
        EXPECT_FALSE(fits.TooLarge) << c.what;
        EXPECT_EQ(std::int64_t(fits.Pattern.Width) * fits.Pattern.Height, 20000) << c.what;
        how.MaxPixels = 19999;
        const TStripeMade beyond = MakeStripePattern(lists, how);
        EXPECT_TRUE(beyond.TooLarge) << c.what;
        EXPECT_TRUE(beyond.Pattern.Empty() && beyond.Pattern.Pixels.empty()) << c.what;
    }
}

TEST(StripePattern, MixtureAddsEachMixOnceAndReusesAnEqualColour) {
    TPalette palette;
    palette.SetNormal(2, 0, 0, 0);
    palette.SetNormal(3, 126, 126, 126);
    // Mixing 0 and 126 gives 62, not the exact half 63, because the weight is 31. With any other
    // value here entry 4 wouldn't match and a second new entry would be added.
    palette.SetNormal(4, 62, 62, 62);  // the mix of 2 and 3 at overlap 50 (weight 31)
    palette.SetNormal(5, 252, 0, 0);
    palette.SetUseColor(5);
    TStripeLists lists;
    lists.List[0] = {Stripe(2, 1, 1), Stripe(5, 1, 1)};
    lists.List[1] = {Stripe(3, 2, 1)};
    TStripeMaking how;
    how.Mix = mixMixture;
    how.Palette = &palette;
    const TStripeMade made = MakeStripePattern(lists, how);
    ASSERT_FALSE(made.PaletteFull);
    const std::uint8_t* row = made.Pattern.Row(0);
    EXPECT_EQ(row[0], 4) << "the mix equals entry 4, which is taken";
    // The used count is 5, so the first free entry is 6. The weft is two pixels high, and the
    // check on row 1 shows that the same mix met again uses entry 6 instead of taking 7.
    EXPECT_EQ(made.MixTopIndex, 6) << "one new entry for the mix of 5 and 3";
    EXPECT_EQ(palette.GetUseColor(), 5) << "mixed colours stay above the used colours until a run";
    EXPECT_EQ(palette.GetColor(6) & 0xFFFFFF,
              platform::RGB(MixStripeChannel(252, 126, 50), MixStripeChannel(0, 126, 50), MixStripeChannel(0, 126, 50)));
    EXPECT_EQ(made.Pattern.Row(1)[1], 6);
}

TEST(StripePattern, MixtureStopsWhenThePaletteIsFull) {
    TPalette palette;
    palette.SetNormal(2, 0, 0, 0);
    palette.SetNormal(3, 200, 200, 200);
    // The cloth needs a single mix, of entries 2 and 3. With 251 colours used there is no entry
    // left for it, and the result says so through PaletteFull.
    palette.SetUseColor(251);
    TStripeLists lists;
    lists.List[0] = {Stripe(2, 2, 1)};
    lists.List[1] = {Stripe(3, 2, 1)};
    TStripeMaking how;
    how.Mix = mixMixture;
    how.Palette = &palette;
    EXPECT_TRUE(MakeStripePattern(lists, how).PaletteFull);
}

// Makes a layer with every byte set to fill. An 8-bit layer needs a colour table, which can be all
// black here because the tests compare indices, not colours.
std::unique_ptr<TUnionBitmap> Layer(int w, int h, int bits, std::uint8_t fill) {
    auto made = std::make_unique<TUnionBitmap>();
    TUnionBitmap& b = *made;
    platform::RGBQUAD quads[256] = {};
    EXPECT_TRUE(b.Create(w, h, bits, bits == 8 ? quads : nullptr));
    std::vector<std::uint8_t> row(std::size_t(w) * (bits / 8), fill);
    // The rectangle's right and bottom edges are exclusive, so y to y + 1 is a single row.
    for (int y = 0; y < h; ++y) b.WriteRowSegment(row.data(), int(row.size()), TTileRect{0, y, w, y + 1});
    return made;
}

std::vector<std::uint8_t> RowOf(TUnionBitmap& b, int y) {
    std::vector<std::uint8_t> row(std::size_t(b.Width) * (b.BitsPerPixel / 8));
    b.ReadRowSegment(row.data(), int(row.size()), TTileRect{0, y, b.Width, y + 1});
    return row;
}

TEST(StripeApply, WholeAtAngleZeroTilesThePattern) {
    TStripePattern p;
    p.Width = 3;
    p.Height = 2;
    p.Pixels = {10, 11, 12, 13, 14, 15};
    // 7 x 5 isn't a multiple of the 3 x 2 pattern, so the last tiles are cut at the right and the
    // bottom. Pixel (6, 4), for example, takes pattern pixel (0, 0), which is 10.
    auto layerMade = Layer(7, 5, 8, 0);
    TUnionBitmap& layer = *layerMade;
    ASSERT_TRUE(ApplyStripesWhole(layer, p, {}));
    for (int y = 0; y < 5; ++y) {
        const auto row = RowOf(layer, y);
        for (int x = 0; x < 7; ++x) ASSERT_EQ(row[std::size_t(x)], p.Row(y % 2)[x % 3]) << x << "," << y;
    }
}

TEST(StripeApply, NinetyDegreesRoundsPositionsHalfUp) {
    TStripePattern p;  // three one-pixel warp stripes A B C
    p.Width = 3;
    p.Height = 1;
    p.Pixels = {'A', 'B', 'C'};
    auto layerMade = Layer(2, 7, 8, 0);
    TUnionBitmap& layer = *layerMade;
    TStripeApplying how;
    how.AngleDegrees = 90;
    ASSERT_TRUE(ApplyStripesWhole(layer, p, how));
    std::string down;
    for (int y = 0; y < 7; ++y) down += char(RowOf(layer, y)[0]);
    // Going down the column the stripes come in reverse, A C B, and wrap round. The first two rows
    // both land on A, and this doubled start is the part that depends on how positions are
    // rounded.
    EXPECT_EQ(down, "AACBACB");
}

TEST(StripeApply, ProtectedColoursAndTheirMaskKeep) {
    TStripePattern p;
    p.Width = 1;
    p.Height = 1;
    p.Pixels = {9};
    auto layerMade = Layer(4, 1, 8, 5);
    TUnionBitmap& layer = *layerMade;
    std::uint8_t mixed[4] = {5, 6, 5, 6};
    // Replaces the even fill with alternating 5 and 6, so painted and protected pixels lie side by
    // side.
    layer.WriteRowSegment(mixed, 4, TTileRect{0, 0, 4, 1});
    auto maskMade = Layer(4, 1, 8, 0xFF);
    TUnionBitmap& mask = *maskMade;
    std::array<bool, 256> protect{};
    protect[6] = true;
    TStripeApplying how;
    how.Protected = &protect;
    how.Mask = &mask;
    ASSERT_TRUE(ApplyStripesWhole(layer, p, how));
    EXPECT_EQ(RowOf(layer, 0), (std::vector<std::uint8_t>{9, 6, 9, 6}));
    // The mask is cleared to 0 exactly where the layer was painted and keeps 0xFF over the
    // protected index 6.
    EXPECT_EQ(RowOf(mask, 0), (std::vector<std::uint8_t>{0, 0xFF, 0, 0xFF}));
}

TEST(StripeApply, FullColourTakesThePatternBytes) {
    TStripePattern p;
    p.Width = 2;
    p.Height = 1;
    p.Bytes = 3;
    p.Pixels = {1, 2, 3, 4, 5, 6};
    auto layerMade = Layer(3, 1, 24, 0);
    TUnionBitmap& layer = *layerMade;
    ASSERT_TRUE(ApplyStripesWhole(layer, p, {}));
    // Width counts pixels, each of 3 bytes here. The third layer pixel wraps round to the first
    // pattern pixel, so the bytes 1 2 3 come again in the same order.
    EXPECT_EQ(RowOf(layer, 0), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 1, 2, 3}));
    auto eightMade = Layer(3, 1, 8, 0);
    TUnionBitmap& eight = *eightMade;
    EXPECT_FALSE(ApplyStripesWhole(eight, p, {})) << "a pattern of another depth is refused";
}

} // namespace
