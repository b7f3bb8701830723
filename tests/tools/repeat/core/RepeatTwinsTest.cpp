// The repeat display on real tiled bitmaps with their undo store: an edit
// anywhere in the display area reaches every copy of the pixels it changed,
// in the same undo step.
#include "tools/repeat/core/RepeatSpread.h"
#include "tools/repeat/core/RepeatTwins.h"
#include "tools/repeat/core/UnitPoint.h"

#include "image/UndoManager.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::COLORREF;

// A unit whose every pixel differs from its neighbours', spread, then a step
// opened for the edit.
struct TDesign {
    TDesign(const TRepeatLayout& layout, int bits, int width, int height, COLORREF ground = 0) : layout(layout) {
        EXPECT_TRUE(image.Create(width, height, bits, nullptr));
        if (ground)
            image.FillRect(ground, 0, 0, width, height);
        for (int y = layout.Unit.top; y < layout.Unit.bottom; ++y)
            for (int x = layout.Unit.left; x < layout.Unit.right; ++x)
                image.SetPixel(x, y, Colour(x * 7 + y * 13));
        EXPECT_TRUE(SpreadRepeatUnit(layout, image));
        before = Pixels();
        image.UndoManager()->BeginStep(false);
    }
    COLORREF Colour(int n) const {
        return image.BitsPerPixel == 8 ? COLORREF(n % 200 + 2) : COLORREF(0x010203u * std::uint32_t(n % 77) + 5);
    }
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> p;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                p.push_back(image.GetPixel(x, y));
        return p;
    }
    void Dab(int x0, int y0, int size, COLORREF c) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                image.SetPixel(x, y, c);
    }
    // Every pixel of the display area shows its unit pixel.
    void ExpectConsistent() {
        const TTileRect a = layout.DisplayArea();
        const std::vector<COLORREF> now = Pixels();
        const auto at = [&](int x, int y) { return now[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)]; };
        for (int y = std::max(a.top, 0); y < std::min(a.bottom, image.Height); ++y)
            for (int x = std::max(a.left, 0); x < std::min(a.right, image.Width); ++x) {
                int ux = x, uy = y;
                UnitPointOf(layout, ux, uy);
                ASSERT_EQ(at(x, y), at(ux, uy)) << x << "," << y << " shows " << ux << "," << uy;
            }
    }
    TRepeatLayout layout;
    TUnionBitmap image;
    std::vector<COLORREF> before;
};

TRepeatLayout Layout(int kind, TTileRect unit, int drop) {
    TRepeatLayout l;
    l.Kind = kind;
    l.Unit = unit;
    (kind == rkHalfDropVertical ? l.VertDivide : l.HorzDivide) = drop;
    return l;
}

struct TEditCase {
    const char* where;
    int x, y;  // top left of a 4 x 4 dab, relative to the unit's top left
};

TEST(RepeatTwins, AnEditAtEveryEdgeAndCornerReachesAllCopiesAndUndoesWithThem) {
    const TRepeatLayout layouts[] = {
        Layout(rkNormal, {30, 25, 70, 55}, 0),
        Layout(rkNormal, {31, 26, 70, 55}, 0),  // odd sizes
        Layout(rkHalfDropVertical, {30, 25, 70, 55}, 7),
        Layout(rkHalfDropVertical, {31, 26, 70, 55}, 14),  // half of 29
        Layout(rkHalfDropHorizontal, {30, 25, 70, 55}, 11),
        Layout(rkHalfDropHorizontal, {31, 26, 70, 55}, 19),  // half of 39
    };
    const TEditCase edits[] = {
        {"across the right edge", 37, 10},  {"across the left edge", -2, 12}, {"across the top edge", 15, -2},
        {"across the bottom edge", 8, 28},  {"top left corner", -2, -2},      {"bottom right corner", 37, 27},
        {"in the left copy", -12, 4},       {"in the lower copy", 20, 34},    {"inside the unit", 10, 10},
    };
    for (int bits : {8, 24})
        for (const TRepeatLayout& layout : layouts)
            for (const TEditCase& e : edits) {
                SCOPED_TRACE(testing::Message() << bits << " bits, kind " << layout.Kind << ", unit "
                                                << layout.Width() << "x" << layout.Height() << ", " << e.where);
                TDesign d(layout, bits, 120, 100);
                const COLORREF paint = bits == 8 ? 250 : 0xABCDEF;
                d.Dab(layout.Unit.left + e.x, layout.Unit.top + e.y, 4, paint);
                ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
                d.ExpectConsistent();
                // Each dab pixel's unit pixel took the paint.
                int ux = layout.Unit.left + e.x + 1, uy = layout.Unit.top + e.y + 1;
                UnitPointOf(layout, ux, uy);
                EXPECT_EQ(d.image.GetPixel(ux, uy), paint);
                // Pixels outside the display area are as they were.
                EXPECT_EQ(d.image.GetPixel(0, 0), d.before[0]);
                ASSERT_TRUE(d.image.UndoManager()->Undo());
                EXPECT_EQ(d.Pixels(), d.before);
            }
}

TEST(RepeatTwins, DifferentChangesOfOnePixelKeepTheUnitsInTheNormalRepeat) {
    // Unit 40 x 30 at (30, 25): the right copy lies 40 to the right, the lower one 30 below.
    const TRepeatLayout layout = Layout(rkNormal, {30, 25, 70, 55}, 0);
    TDesign d(layout, 8, 120, 100);
    d.image.SetPixel(40, 30, 240);  // the unit
    d.image.SetPixel(40, 60, 241);  // its lower copy, changed differently
    d.image.SetPixel(85, 35, 244);  // the right copy of (45, 35), changed alone
    ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
    d.ExpectConsistent();
    EXPECT_EQ(d.image.GetPixel(40, 60), 240u);
    EXPECT_EQ(d.image.GetPixel(45, 35), 244u);
}

TEST(RepeatTwins, TheLayerMaskTravelsWithChangedPixelsOnly) {
    const TRepeatLayout layout = Layout(rkNormal, {30, 25, 70, 55}, 0);
    TDesign d(layout, 24, 120, 100);
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(120, 100, 1, nullptr));
    mask.FillRect(0, 0, 0, 120, 100);
    mask.UndoManager()->BeginStep(false);
    // A pixel painted with its mask bit set, and a mask bit set over an unchanged pixel.
    d.image.SetPixel(35, 30, 0x00FF00);
    mask.SetPixel(35, 30, 1);
    mask.SetPixel(50, 40, 1);
    ASSERT_TRUE(CarryEditToTwins(layout, d.image, &mask));
    d.ExpectConsistent();
    for (auto [x, y] : {std::pair{75, 30}, {35, 60}, {75, 60}})
        EXPECT_EQ(mask.GetPixel(x, y), 1u) << x << "," << y;
    for (auto [x, y] : {std::pair{90, 40}, {50, 70}, {90, 70}})
        EXPECT_EQ(mask.GetPixel(x, y), 0u) << x << "," << y;
    // The mask's copies belong to its own step as well.
    ASSERT_TRUE(mask.UndoManager()->Undo());
    EXPECT_EQ(mask.GetPixel(75, 30), 0u);
}

TEST(RepeatTwins, ADisplayAreaPastTheImageIsClippedAndAnEditOutsideItChangesNothing) {
    // The unit hard at the image's corner: half of its copies lie off the image.
    const TRepeatLayout layout = Layout(rkHalfDropVertical, {0, 0, 40, 30}, 6);
    TDesign d(layout, 8, 60, 50);
    d.Dab(36, 10, 8, 251);  // across the unit's right edge into the right copy
    ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
    d.ExpectConsistent();
    EXPECT_EQ(d.image.GetPixel(0, 4), 251u);  // the right copy's (40, 10) shows (0, 4)

    const TRepeatLayout away = Layout(rkNormal, {10, 10, 20, 20}, 0);
    TDesign e(away, 8, 100, 100);
    e.Dab(60, 60, 5, 252);
    const std::vector<COLORREF> edited = e.Pixels();
    ASSERT_TRUE(CarryEditToTwins(away, e.image, nullptr));
    EXPECT_EQ(e.Pixels(), edited);
}

TEST(RepeatTwins, OnADesignOfManyTilesWholeRowsAndFarApartEditsReachEveryCopy) {
    // 1000 x 700 is three tiles across and two down; the unit's display area spans the
    // design's width, so a stroke across the unit gives rows its copies
    // cover whole, and two dabs far apart leave many rows between them with
    // no copy in a changed tile.
    const TTileRect unit{250, 200, 750, 500};
    const TRepeatLayout layouts[] = {Layout(rkNormal, unit, 0), Layout(rkHalfDropVertical, unit, 150),
                                     Layout(rkHalfDropHorizontal, unit, 250)};
    for (int bits : {8, 24})
        for (const TRepeatLayout& layout : layouts)
            for (const bool stroke : {true, false}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, kind " << layout.Kind << (stroke ? ", stroke" : ", dabs"));
                TDesign d(layout, bits, 1000, 700);
                const COLORREF paint = bits == 8 ? 250 : 0xABCDEF;
                if (stroke) {
                    for (int x = unit.left; x < unit.right; ++x)
                        for (int y = 477; y < 483; ++y)  // across a tile edge
                            d.image.SetPixel(x, y, paint);
                } else {
                    d.Dab(476, 206, 8, paint);  // across a tile edge, near the unit's top
                    d.Dab(740, 490, 8, paint);  // the far corner
                }
                ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
                d.ExpectConsistent();
                ASSERT_TRUE(d.image.UndoManager()->Undo());
                EXPECT_EQ(d.Pixels(), d.before);
            }
}

TEST(RepeatTwins, RowsWhoseCopiesLieInNoChangedTileArePassedOverUpToTheChangedOnes) {
    // A unit 1,000 rows high over five tile bands: the rows between a dab at
    // its top and one just below a tile edge near its bottom have no copy in a
    // changed tile and are passed over band by band, without passing the dab.
    // The design is a tile wider than the display area, so rows are written in part.
    const TTileRect unit{250, 500, 750, 1500};
    for (const TRepeatLayout& layout : {Layout(rkNormal, unit, 0), Layout(rkHalfDropVertical, unit, 500)}) {
        SCOPED_TRACE(testing::Message() << "kind " << layout.Kind);
        TDesign d(layout, 8, 1500, 2000, 7);
        d.Dab(300, 502, 6, 250);
        d.Dab(600, 1440, 6, 251);
        ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
        d.ExpectConsistent();
        // Right of the display area nothing changed.
        for (int y = 0; y < d.image.Height; y += 7)
            for (int x = 1000; x < d.image.Width; ++x)
                ASSERT_EQ(d.image.GetPixel(x, y), d.before[std::size_t(y) * 1500 + std::size_t(x)]) << x << "," << y;
    }
}

TEST(RepeatTwins, TheUndoPensLookBackKeepsItsReferenceAcrossTheCopying) {
    const TRepeatLayout layout = Layout(rkNormal, {30, 25, 70, 55}, 0);
    TDesign d(layout, 8, 120, 100);
    const COLORREF original = d.image.GetPixel(40, 30);
    d.image.SetPixel(40, 30, 240);
    ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
    // Looking back one step: the before-rows show the design before the paint.
    TUndoManager& undo = *d.image.UndoManager();
    undo.BeginReview();
    undo.ReviewStepBack(nullptr);
    // An undo-pen stroke elsewhere, copied to its twins.
    undo.BeginStep(false);
    d.image.SetPixel(45, 35, original);
    ASSERT_TRUE(CarryEditToTwins(layout, d.image, nullptr));
    EXPECT_EQ(d.image.GetPixel(85, 35), original);
    ASSERT_TRUE(d.image.BeginUndoScanLine());
    EXPECT_EQ(d.image.GetUndoScanLine(30)[40], original);
    d.image.EndUndoScanLine();
    undo.EndReview();
}

TEST(RepeatTwins, SelectTwinDecidesByMajorityAndTheUnitsBeforeValue) {
    struct TCase {
        std::uint32_t a, b, c, d, before;
        int wins;
    } cases[] = {
        {1, 2, 2, 2, 2, 0}, {2, 1, 2, 2, 2, 1}, {2, 2, 1, 2, 2, 2}, {2, 2, 2, 1, 2, 3},  // a lone value
        {1, 1, 2, 2, 1, 2}, {1, 1, 2, 2, 5, 0},  // two pairs: A unchanged gives the other pair, else A
        {1, 2, 1, 2, 1, 1}, {1, 2, 1, 2, 5, 0}, {1, 2, 2, 1, 1, 1}, {1, 2, 2, 1, 5, 0},
        {1, 1, 2, 3, 1, 2}, {1, 2, 1, 3, 1, 1}, {1, 2, 3, 1, 1, 1},  // A in a pair: the first single one
        {1, 2, 2, 3, 1, 0}, {1, 2, 3, 3, 1, 0},                      // A single beside a pair
        {1, 2, 3, 4, 1, -1},
    };
    for (const TCase& c : cases) {
        const std::uint32_t v[4] = {c.a, c.b, c.c, c.d};
        EXPECT_EQ(SelectTwin(v, c.before), c.wins) << c.a << c.b << c.c << c.d << " before " << c.before;
    }
}

} // namespace
