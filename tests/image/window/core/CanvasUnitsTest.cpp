/*
 * Checks the conversions between typed lengths, dots and paper sizes against worked numbers. The
 * cases pin down where a result is rounded, where it is truncated and where it is clamped, since a
 * slip of one dot changes a design's size. The functions are called with plain values and the
 * tests share no state.
 */
#include "image/window/core/CanvasUnits.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CanvasUnits, TypedLengthsBecomeDots) {
    struct Case { double value; int unit; int dpi; bool rounded; std::int32_t dots; };
    // Centimetres go through 2.54 to the inch: 30 / 2.54 * 200 = 2362.2. With rounded false the
    // fraction is dropped: 19.79 cm at 160 dpi is 1246.6 and gives 1246. Dots ignore the
    // resolution and are truncated even with rounded true, so 1234.9 gives 1234.
    const Case cases[] = {
        {30, suCm, 200, true, 2362},    // 2362.2
        {25.4, suCm, 200, true, 2000},
        {12.7, suCm, 200, true, 1000},
        {6.35, suCm, 200, true, 500},   // 499.99.. rounds up, never one short
        {11.81, suInch, 200, true, 2362},
        {12, suInch, 200, true, 2400},
        {2500, suDot, 200, true, 2500},
        {1234.9, suDot, 72, true, 1234},
        {10, suInch, 160, false, 1600},
        {7.794, suInch, 160, false, 1247},
        {19.79, suCm, 160, false, 1246},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DotsOfLength(c.value, c.unit, c.dpi, c.rounded), c.dots) << c.value << " unit " << c.unit;
}

TEST(CanvasUnits, HugeLengthsClampInsteadOfWrapping) {
    EXPECT_EQ(DotsOfLength(1e12, suInch, 1000, true), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(DotsOfLength(-1e12, suCm, 1000, true), std::numeric_limits<std::int32_t>::min());
    // 2,000,000,000 * 1000 / 50 is 40,000,000,000, far above what 32 bits hold.
    EXPECT_EQ(RescaleDots(2'000'000'000, 1000, 50), std::numeric_limits<std::int32_t>::max());
}

TEST(CanvasUnits, ResolutionsAreHeldToTheDialogRange) {
    EXPECT_EQ(ClampCanvasDPI(0), 50);
    EXPECT_EQ(ClampCanvasDPI(-3), 50);
    EXPECT_EQ(ClampCanvasDPI(160), 160);
    EXPECT_EQ(ClampCanvasDPI(70000), 1000);
    // The count is multiplied by the second argument and divided by the third; 999 * 100 / 200 =
    // 499.5 is cut to 499.
    EXPECT_EQ(RescaleDots(2000, 100, 200), 1000);
    EXPECT_EQ(RescaleDots(1000, 300, 200), 1500);
    EXPECT_EQ(RescaleDots(999, 100, 200), 499);
}

TEST(CanvasUnits, LengthsOfDots) {
    EXPECT_DOUBLE_EQ(LengthOfDots(2000, suCm, 200), 25.4);
    EXPECT_DOUBLE_EQ(LengthOfDots(2362, suInch, 200), 11.81);
    // Dots need no resolution, so 0 dpi does no harm here; for centimetres it gives length 0
    // instead of a division by zero.
    EXPECT_DOUBLE_EQ(LengthOfDots(1234, suDot, 0), 1234);
    EXPECT_DOUBLE_EQ(LengthOfDots(1234, suCm, 0), 0);
    EXPECT_EQ(TwoDecimals(25.4), "25.40");
}

// The papers' real sizes, truncated to whole dots.
TEST(CanvasUnits, PaperDotsAt160And100Dpi) {
    struct Case { int type; int dpi; std::int32_t shortSide, longSide; };
    // A4 at 160 dpi is 21.0 / 2.54 * 160 = 1322.8 by 1870.9, so rounding to nearest would give
    // 1323 by 1871 and fail.
    const Case cases[] = {
        {cstA4, 160, 1322, 1870}, {cstA3, 160, 1870, 2645}, {cstA2, 160, 2645, 3741},
        {cstA1, 160, 3741, 5297}, {cstA0, 160, 5297, 7489}, {cstLetter, 160, 1360, 1760},
        {cstLegal, 160, 1360, 2240}, {cstTabloid, 160, 1760, 2720}, {cstA4, 100, 826, 1169},
        {cstLetter, 100, 850, 1100}, {cstA0, 100, 3311, 4681},
    };
    for (const Case& c : cases) {
        // Zeroed for each case, so a call that sets nothing cannot pass on the previous case's
        // sizes.
        std::int32_t s = 0, l = 0;
        PaperDots(c.type, c.dpi, s, l);
        EXPECT_EQ(s, c.shortSide) << "type " << c.type << " at " << c.dpi;
        EXPECT_EQ(l, c.longSide) << "type " << c.type << " at " << c.dpi;
    }
}

TEST(CanvasUnits, PaperListEntriesAndTexts) {
    // The position in this array is the list entry. The loop indexes it up to PaperEntryCount, so
    // a new paper needs its type added here in list order.
    const int types[] = {cstA4, cstA3, cstA2, cstA1, cstA0, cstLetter, cstLegal, cstTabloid, cstUser};
    for (int entry = 0; entry < PaperEntryCount; ++entry) {
        EXPECT_EQ(SizeTypeOfPaperEntry(entry), types[entry]);
        EXPECT_EQ(PaperEntryOfSizeType(types[entry]), entry);
    }
    EXPECT_EQ(PaperEntryOfSizeType(9), -1);
    EXPECT_EQ(PaperEntryText(0, suCm, 160), "A4 Size (21.0 Cm * 29.7 Cm)");
    EXPECT_EQ(PaperEntryText(7, suInch, 160), "Tabloid Size (11.0 Inch * 17.0 Inch)");
    EXPECT_EQ(PaperEntryText(0, suDot, 160), "A4 Size (1322 Dot * 1870 Dot)");
    // The flag puts a space before A4's width but none before A2's, though both have four digits,
    // so it is not plain padding to a width.
    EXPECT_EQ(PaperEntryText(0, suDot, 160, true), "A4 Size ( 1322 Dot * 1870 Dot)");
    EXPECT_EQ(PaperEntryText(2, suDot, 160, true), "A2 Size (2645 Dot * 3741 Dot)");
    EXPECT_EQ(PaperEntryText(8, suDot, 160), "User Defines");
}

} // namespace
