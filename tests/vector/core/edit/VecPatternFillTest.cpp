// The pattern fill: tiles of the design's pixels laid into the selected
// outlines with a tile's centre on the click, one undo step, and patterns
// that follow their outline when it changes.
#include "VecEditFixture.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecPatternFill.h"

#include <functional>

namespace {

// A design layer whose pixel (x, y) is value(x, y) (0x00BBGGRR, or an index).
void Paint(TUnionBitmap& image, int width, int height, int bits, const std::function<COLORREF(int, int)>& value) {
    // ASSERT_TRUE returns only from Paint, and only because Paint is void. A failed Create does
    // not stop the calling test.
    ASSERT_TRUE(image.Create(width, height, bits, nullptr));
    ASSERT_TRUE(image.BeginScanLine());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.FillSpan(y, x, 1, value(x, y));
    image.EndScanLine();
}

// A closed square path with its corners on (l, t) and (r, b).
std::unique_ptr<TVecData> Square(std::int32_t window, double l, double t, double r, double b) {
    // The fifth point repeats the first, so the closing edge is a segment of its own. Closed is a
    // separate flag and has to be set as well.
    auto o = Polyline(window, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
    o->Closed = true;
    return o;
}

// The work image's pixel as 0x00BBGGRR.
COLORREF WorkPixel(const TVecData& o, int x, int y) {
    // Three bytes per pixel, stored blue, green, red. Red therefore comes from p[2] and goes into
    // the low byte of the COLORREF.
    const std::uint8_t* p = o.PatternWork->Handle.Row(y) + 3 * x;
    return COLORREF(p[2] | p[1] << 8 | p[0] << 16);
}

// Tile pixel (tx, ty) of the 40 by 30 area at (10, 10) carries its own place: red tx, green ty.
COLORREF Place(int x, int y) {
    // Design pixel (30, 25) gives red 20, green 15, blue 7. The constant 7 keeps even tile pixel
    // (0, 0) from being black, so a filled pixel can be told from an empty one.
    return x >= 10 && y >= 10 ? COLORREF(((x - 10) & 0xFF) | ((y - 10) & 0xFF) << 8 | 7 << 16) : 0;
}
// Right and bottom are exclusive: 50 - 10 = 40 wide, 40 - 10 = 30 high.
constexpr TVecRect kArea{10, 10, 50, 40};

// GoogleTest builds a new fixture for each test, so each one starts from a freshly painted design
// and cannot see another test's fill.
class VecPatternFill : public VecEdit {
protected:
    void SetUp() override { Paint(design, 200, 120, 24, Place); }
    TUnionBitmap design;
};

TEST_F(VecPatternFill, TheClickedPointGetsTheTilesCentre) {
    TVecData& square = Add(Square(kWindow, 0, 0, 200, 100));
    // All three flags start opposite to what the fill must leave, so the checks below cannot pass
    // by default.
    square.Fill = true, square.Gradient = true, square.Winding = false;
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    ExpectOneStep([&] { engine.PatternFill.ObjectPatternFill(100, 50, 0, 100, 100); });
    ASSERT_TRUE(square.PatternFill && square.PatternWork && square.PatternMask && square.PatternImage);
    EXPECT_FALSE(square.Fill || square.Gradient);
    EXPECT_TRUE(square.Winding);
    EXPECT_EQ(square.PatternImage->Handle.Width, 40);
    EXPECT_EQ(square.PatternWork->Handle.Width, 200);
    EXPECT_EQ(square.PatternWork->Handle.Height, 100);
    // The centre of a 40 by 30 tile is (20, 15); adding the area's corner (10, 10) gives design
    // pixel (30, 25).
    EXPECT_EQ(WorkPixel(square, 100, 50), Place(30, 25)) << "tile pixel (20, 15) under the click";
    // The tiles repeat every 40 by 30 pixels.
    EXPECT_EQ(WorkPixel(square, 140, 80), WorkPixel(square, 100, 50));
    // One pixel to the right is one tile column further, so the tile is laid neither mirrored nor
    // stretched.
    EXPECT_EQ(WorkPixel(square, 101, 50), Place(31, 25));
    EXPECT_FALSE(engine.PatternFill.PatternTile) << "a fill uses the tile up";
    EXPECT_EQ(tools.Repaints.size(), 1u);
}

TEST_F(VecPatternFill, OutsideTheOutlineTheWorkImageIsBlackAndTheMaskWhite) {
    // A triangle: its lower left half is outside.
    auto& o = Add(Polyline(kWindow, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    o.Closed = true;
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    engine.PatternFill.ObjectPatternFill(50, 50, 0, 100, 100);
    ASSERT_TRUE(o.PatternWork && o.PatternMask);
    // One bit per pixel, the leftmost in the highest bit: x = 10 is byte 1, shifted right by 5.
    const auto maskBit = [&](int x, int y) { return (o.PatternMask->Handle.Row(y)[x >> 3] >> (7 - (x & 7))) & 1; };
    // The slanted edge runs along y = x. (10, 90) lies below it, outside the path; (90, 10) lies
    // above it, inside.
    EXPECT_EQ(maskBit(10, 90), 1);
    EXPECT_EQ(WorkPixel(o, 10, 90), 0u);
    EXPECT_EQ(maskBit(90, 10), 0);
    EXPECT_NE(WorkPixel(o, 90, 10), 0u);
}

TEST_F(VecPatternFill, FillColourIsTheMeanOfThePackedValues) {
    struct TCase {
        int bits;
        COLORREF a, b, mean;
    };
    // 24 bits: the mean of the packed values, not one per channel.
    for (const TCase c : {TCase{24, 255, 65280, 32767}, TCase{8, 3, 10, 6}}) {
        SCOPED_TRACE(c.bits);
        TUnionBitmap halves;
        // Both halves are 30 columns wide, so the mean is (255 + 65280) / 2 = 32767.5, cut to
        // 32767; a mean per channel would give 32639. For the indices, 6.5 becomes 6.
        Paint(halves, 60, 40, c.bits, [&](int x, int) { return x < 30 ? c.a : c.b; });
        // Emptied for each case, so that index 0 is the path just added.
        List().clear();
        Add(Square(kWindow, 0, 0, 50, 50));
        Select({0});
        ASSERT_TRUE(engine.PatternFill.InitPatternFill(halves, {0, 0, 60, 40}, 100, 100, 0));
        engine.PatternFill.ObjectPatternFill(10, 10, 0, 100, 100);
        EXPECT_EQ(List()[0]->FillColor, c.mean);
    }
}

TEST_F(VecPatternFill, OnlySelectedPathsOfTheWindowWithABoxAreFilled) {
    Add(Square(kWindow, 0, 0, 80, 80));
    Add(Square(kOther, 0, 0, 80, 80));
    Line(0, 20);  // a box without height
    Add(Square(kWindow, 10, 10, 60, 60));
    // With all selected and then the last one cleared, each refused path fails for one reason: the
    // other window, no height, not selected.
    for (auto& o : List()) o->Selected = true;
    List()[3]->Selected = false;
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    engine.PatternFill.ObjectPatternFill(20, 20, 0, 100, 100);
    std::vector<bool> filled;
    for (auto& o : List()) filled.push_back(o->PatternFill);
    EXPECT_EQ(filled, (std::vector<bool>{true, false, false, false}));
}

TEST_F(VecPatternFill, AStraightLineGetsItsBitmapsButNoRepaint) {
    Add(Polyline(kWindow, {{0, 0}, {60, 40}}));
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    engine.PatternFill.ObjectPatternFill(20, 20, 0, 100, 100);
    // The box is 60 by 40, so the bitmaps can be made, though a single straight line encloses
    // nothing.
    EXPECT_TRUE(List()[0]->PatternFill && List()[0]->PatternMask);
    EXPECT_TRUE(tools.Repaints.empty());
}

TEST_F(VecPatternFill, NothingToDivideByFillsNothing) {
    Add(Square(kWindow, 0, 0, 80, 80));
    Select({0});
    EXPECT_FALSE(engine.PatternFill.InitPatternFill(design, {10, 10, 10, 40}, 100, 100, 0)) << "an area without width";
    EXPECT_FALSE(engine.PatternFill.PatternTile);
    // Taken before both attempts, so the one comparison at the end covers the fill without a tile
    // and the fill with a tile too small.
    const auto steps = window.Undo.StepCount();
    engine.PatternFill.ObjectPatternFill(20, 20, 0, 100, 100);
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    // 1 percent of 40 is 0.4, which leaves no whole pixel of width; the height stays 30.
    engine.PatternFill.ObjectPatternFill(20, 20, 0, 1, 100);  // a tile 0 pixels wide
    EXPECT_FALSE(List()[0]->PatternFill);
    EXPECT_EQ(window.Undo.StepCount(), steps);
}

TEST_F(VecPatternFill, ScalingKeepsTheTilesSizeInTheNewOutline) {
    Add(Square(kWindow, 0, 0, 100, 60));
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 50, 50, 0));
    engine.PatternFill.ObjectPatternFill(10, 10, 0, 50, 50);
    TVecData& o = *List()[0];
    EXPECT_EQ(engine.PatternFill.LastPatternScaleX, 50);
    // Read before the scaling, as the reference for the rebuilt image.
    const COLORREF corner = WorkPixel(o, 5, 5);
    engine.Transform.InitProportion();
    engine.Transform.ObjectProportion(200, 200);
    ASSERT_TRUE(o.PatternWork);
    EXPECT_EQ(o.PatternWork->Handle.Width, 200);
    EXPECT_EQ(o.PatternWork->Handle.Height, 120);
    // 20 by 15 pixel tiles, as before the scaling.
    EXPECT_EQ(WorkPixel(o, 5, 5), corner);
    EXPECT_EQ(WorkPixel(o, 25, 20), corner);
    // 185 = 9 * 20 + 5 and 110 = 7 * 15 + 5, so this is the same tile pixel as (5, 5), far into
    // the enlarged part.
    EXPECT_EQ(WorkPixel(o, 185, 110), corner);
}

TEST_F(VecPatternFill, EditedPointsRebuildThePatternAfterTheGesture) {
    Add(Square(kWindow, 0, 0, 100, 60));
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    engine.PatternFill.ObjectPatternFill(10, 10, 0, 100, 100);
    TVecData& o = *List()[0];
    for (tagDPOINT& p : o.Points)
        if (p.x == 100) p.x = 150;
    // The points were written directly, so the box is refreshed and the flag raised by hand before
    // UpdateModifiedObject, which rebuilds the pattern and clears the flag.
    o.CalcBoundRect();
    o.Modified = true;
    engine.UpdateModifiedObject();
    EXPECT_FALSE(o.Modified);
    ASSERT_TRUE(o.PatternWork);
    EXPECT_EQ(o.PatternWork->Handle.Width, 150);
}

TEST_F(VecPatternFill, ATurnedTileDiffersFromTheUpright) {
    Add(Square(kWindow, 0, 0, 100, 60));
    Add(Square(kWindow, 0, 0, 100, 60));
    for (int i = 0; i < 2; ++i) {
        Select({i});
        // The tile is prepared anew in each pass because the fill before used it up.
        ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, i * 30));
        EXPECT_TRUE(engine.PatternFill.PatternPreview);
        engine.PatternFill.ObjectPatternFill(50, 30, i * 30, 100, 100);
    }
    EXPECT_EQ(engine.PatternFill.LastPatternAngle, 30);
    int differ = 0;
    // Both squares have the same box and the same click, so equal coordinates can be compared
    // directly; only the angle differs.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) differ += WorkPixel(*List()[0], x, y) != WorkPixel(*List()[1], x, y);
    // More than half of the 6000 pixels.
    EXPECT_GT(differ, 3000);
}

} // namespace

namespace {

// Offsets read from a file may be negative (or past the tile): the tile is
// still sampled inside itself, as the positive offset one tile along.
TEST_F(VecPatternFill, NegativeOffsetsStayInsideTheTile) {
    TVecData& square = Add(Square(kWindow, 0, 0, 100, 80));
    Select({0});
    ASSERT_TRUE(engine.PatternFill.InitPatternFill(design, kArea, 100, 100, 0));
    engine.PatternFill.ObjectPatternFill(50, 40, 0, 100, 100);
    ASSERT_TRUE(square.PatternWork);
    const COLORREF shifted = WorkPixel(square, 5, 5);
    for (const auto& [dx, dy] : {std::pair{-40, -30}, std::pair{-400, 300}, std::pair{40, -3000}}) {
        // The shifts add up on the same object, ending at -400 and -2730 from the start. Each is a
        // whole number of 40 by 30 tiles, so pixel (5, 5) must keep its colour.
        square.PatternX += dx;
        square.PatternY += dy;
        // Changing the offsets alone does not redraw anything, so the work image is rebuilt here
        // before it is read.
        MakeObjectPatternBitmap(square, false);
        ASSERT_TRUE(square.PatternWork);
        EXPECT_EQ(WorkPixel(square, 5, 5), shifted) << dx << ", " << dy;
    }
}

} // namespace
