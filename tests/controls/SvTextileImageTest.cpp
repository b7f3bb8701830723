#include "controls/SvSelectImage.h"
#include "controls/SvTextileImage.h"
#include "controls/core/ScreenSurface.h"

#include <gtest/gtest.h>

namespace {

// The controls with their mouse handlers reachable, as a press on them arrives.
struct TTextile : TSvTextileImage {
    void Press(int x, int y) { MouseDown(mbLeft, 0, x, y); }
};
struct TSelect : TSvSelectImage {
    void Press(int x, int y) { MouseDown(mbLeft, 0, x, y); }
};

QRgb At(const TSvImage& c, int x, int y) { return c.Picture().pixel(x, y) & 0xFFFFFF; }

// A 24-bit picture of w x h in one colour with a black first column.
void Fill(TSelvanBitmap& b, int w, int h, COLORREF c) {
    ASSERT_TRUE(b.Create(w, h, 24, nullptr));
    b.FillColor(c, 0, 0, w, h);
    b.FillColor(0, 0, 0, 1, h);
}

// A control of 300 x 200, green outside its picture, showing a red picture
// of 100 x 80 with a black first column.
void ShowRedPicture(TSvTextileImage& t) {
    t.resize(300, 200);
    t.show();
    t.Color = 0x00FF00;
    Fill(*t.SelvanBitmap(), 100, 80, platform::RGB(255, 0, 0));
}

TEST(SvTextileImage, TopPainting) {
    TSvTextileImage t;
    ShowRedPicture(t);
    t.Paint();
    EXPECT_EQ(At(t, 50, 40), 0xFF0000u);
    EXPECT_EQ(At(t, 150, 40), 0x00FF00u);
    EXPECT_EQ(At(t, 50, 150), 0x00FF00u);
    int ranges = 0;
    t.OnPaintRange = [&](QObject*, HDC, bool isrect, int x, int y) {
        EXPECT_FALSE(isrect);
        EXPECT_EQ(x, 0);
        ++ranges;
    };
    t.Paint();
    EXPECT_EQ(ranges, 1);
}

TEST(SvTextileImage, EmptyPieceAndMissingMaskPaintNothing) {
    TSvTextileImage t;
    t.resize(100, 100);
    t.show();
    Fill(*t.SelvanBitmap(), 3, 50, platform::RGB(255, 0, 0));
    int painted = 0;
    const auto count = [&painted](QObject*) { ++painted; };
    t.SetZoom(1, 4, nullptr);
    t.OnPaint = count;
    t.Paint();  // the piece rounds to nothing
    EXPECT_EQ(painted, 0);
    t.OnPaint = nullptr;
    t.SetZoom(1, 1, nullptr);
    t.SetMask(std::make_unique<TUnionBitmap>());
    t.SetMaskEnabled(true);
    t.OnPaint = count;
    t.Paint();  // a mask with no picture
    EXPECT_EQ(painted, 0);
}

TEST(SvTextileImage, MousePositionsInPicturePixels) {
    TTextile t;
    t.resize(300, 200);
    t.show();
    Fill(*t.SelvanBitmap(), 100, 80, platform::RGB(255, 0, 0));
    EXPECT_EQ(t.CanvasToBitmapX(250), 250);
    std::vector<QPoint> seen;
    t.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int x, int y) { seen.emplace_back(x, y); };
    t.CoordinationTransfer = true;
    t.SetZoom(2, 1, nullptr);
    t.Press(250, 30);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QPoint(125, 15));
}

TEST(SvTextileImage, RectPaintAndFullView) {
    TSvTextileImage t;
    t.resize(300, 300);
    t.show();
    Fill(*t.SelvanBitmap(), 100, 100, platform::RGB(0, 0, 255));
    t.SetZoom(2, 1, nullptr);
    int calls = 0;
    t.OnPaintRange = [&](QObject*, HDC, bool isrect, int x, int y) {
        EXPECT_TRUE(isrect);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 10);
        ++calls;
    };
    t.SelvanBitmap()->FillColor(platform::RGB(0, 255, 0), 10, 10, 20, 20);
    t.RectPaint(TRect{10, 10, 20, 20});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(At(t, 25, 25), 0x00FF00u);
    t.OnPaintRange = nullptr;
    // An overlay drawn at picture resolution.
    t.RectEditPaint(TRect{30, 30, 40, 40},
                    [](HDC dc, int x, int y, void*) { dc->FillRect(QRect(0, 0, 1, 1), platform::RGB(255, 0, 0)); },
                    nullptr);
    EXPECT_EQ(At(t, 61, 61), 0xFF0000u);
    EXPECT_EQ(At(t, 63, 63), 0x0000FFu);
    // The whole picture at 1 : 3 fills 33 x 33.
    TScreenSurface out;
    out.Resize(40, 40);
    out.DC()->FillRect(QRect(0, 0, 40, 40), 0xFFFFFF);
    t.FullViewPaint(out.DC(), 1, 3);
    EXPECT_EQ(out.Image().pixel(32, 32) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(out.Image().pixel(33, 33) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(SvSelectImage, TopDownAndBottomUpPlacement) {
    TSvSelectImage s;
    s.resize(200, 200);
    s.show();
    Fill(*s.SelvanBitmap(), 100, 50, platform::RGB(255, 0, 0));
    s.PropertyChange();
    s.Paint();
    EXPECT_EQ(s.OffsetY, 0);
    EXPECT_EQ(At(s, 50, 25), 0xFF0000u);
    EXPECT_NE(At(s, 50, 100), 0xFF0000u);
    s.SelvanBitmap()->BottomUp = 1;
    s.PropertyChange();
    EXPECT_EQ(s.OffsetY, 150);
    EXPECT_EQ(s.FirstRow, 0);
    EXPECT_FALSE(s.PositionChange());  // nothing changed since
    s.Paint();
    EXPECT_EQ(At(s, 50, 175), 0xFF0000u);
}

TEST(SvSelectImage, MouseAndConversions) {
    TSelect s;
    s.resize(100, 100);
    s.show();
    Fill(*s.SelvanBitmap(), 500, 500, platform::RGB(255, 0, 0));
    s.CoordinationTransfer = true;
    s.SetZoom(2, 1, nullptr);
    s.SetPosition(30, 40);
    s.PositionChange();
    std::vector<QPoint> seen;
    s.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int x, int y) { seen.emplace_back(x, y); };
    s.Press(10, 20);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QPoint(30 + 5, s.FirstRow + 10));
    EXPECT_EQ(s.BitmapToCanvasX(35), 10);
    EXPECT_EQ(s.CanvasToBitmapY(s.BitmapToCanvasY(77)), 77);
}

TEST(SvSelectImage, BottomUpMaskIsCombinedLikeTopDown) {
    TSvSelectImage s;
    s.resize(20, 20);
    s.show();
    Fill(*s.SelvanBitmap(), 20, 20, platform::RGB(255, 0, 0));
    s.SelvanBitmap()->BottomUp = 1;
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(20, 20, 24, nullptr));
    mask->FillRect(0, 0, 0, 20, 20);  // all black: an exclusive or leaves the picture
    s.SetMask(std::move(mask));
    s.SetMaskEnabled(true);
    s.PropertyChange();
    s.Paint();
    EXPECT_EQ(At(s, 10, 10), 0xFF0000u);
}

// Repeat tiles the picture over the control from its origin; stretch fills
// the control with it and takes precedence. Setting the same value again
// paints nothing anew.
TEST(SvTextileImage, RepeatAndStretchPainting) {
    TSvTextileImage t;
    ShowRedPicture(t);
    int ranges = 0;
    t.OnPaintRange = [&](QObject*, HDC, bool, int, int) { ++ranges; };
    t.SetRepeat(true);
    EXPECT_EQ(ranges, 1);
    EXPECT_EQ(At(t, 150, 40), 0xFF0000u);  // the second copy
    EXPECT_EQ(At(t, 200, 40), 0u);          // its first column
    EXPECT_EQ(At(t, 250, 190), 0xFF0000u);  // the third row, cut at 200
    t.SetRepeat(true);
    EXPECT_EQ(ranges, 1);
    t.SetStretch(true);   // no range event
    EXPECT_EQ(ranges, 1);
    EXPECT_EQ(At(t, 290, 190), 0xFF0000u);
    EXPECT_EQ(At(t, 1, 100), 0u);   // the first column, three pixels wide now
    t.SetStretch(false);
    EXPECT_EQ(At(t, 250, 190), 0xFF0000u);   // repeating again
}

// Stretched, the picture fills the control to its right and bottom edges,
// each of its columns and rows as wide as the control's share of it: the
// last column (blue) ends at the control's last column, the last row at
// its last row; nothing of the control's own colour shows.
TEST(SvTextileImage, StretchFillsTheControlEdgeToEdge) {
    TSvTextileImage t;
    ShowRedPicture(t);
    t.SelvanBitmap()->FillColor(platform::RGB(0, 0, 255), 99, 0, 100, 80);
    t.SelvanBitmap()->FillColor(platform::RGB(0, 0, 255), 0, 79, 100, 80);
    t.SetStretch(true);
    t.Paint();
    struct TProbe {
        int x, y;
        QRgb colour;
    };
    // 100 columns over 300: three each; 80 rows over 200: two and a half each.
    for (const TProbe& p : {TProbe{2, 100, 0u}, TProbe{3, 100, 0xFF0000u}, TProbe{296, 100, 0xFF0000u},
                            TProbe{297, 100, 0x0000FFu}, TProbe{299, 100, 0x0000FFu}, TProbe{150, 196, 0xFF0000u},
                            TProbe{150, 199, 0x0000FFu}, TProbe{299, 199, 0x0000FFu}})
        EXPECT_EQ(At(t, p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
}

TEST(SvTextileImage, RepeatEdgesGridAndAnEmptyPiece) {
    TSvTextileImage t;
    t.resize(200, 100);
    t.show();
    Fill(*t.SelvanBitmap(), 50, 50, platform::RGB(255, 255, 255));
    t.BorderColor = 0x0000FF;  // red edges
    t.SetGrid(true);
    t.SetGridGapX(10);
    t.SetGridGapY(10);
    t.SetRepeat(true);
    EXPECT_EQ(At(t, 50, 5), 0xFF0000u);   // the second tile's left edge
    EXPECT_EQ(At(t, 60, 5), 0u);          // an ordinary grid line
    EXPECT_EQ(At(t, 55, 5), 0xFFFFFFu);

    TSvTextileImage thin;
    thin.resize(100, 100);
    thin.show();
    Fill(*thin.SelvanBitmap(), 3, 50, platform::RGB(255, 0, 0));
    int painted = 0;
    thin.OnPaint = [&](QObject*) { ++painted; };
    thin.SetZoom(1, 4, nullptr);
    thin.SetRepeat(true);  // the piece rounds to nothing: no endless tiling
    EXPECT_EQ(painted, 0);
    thin.SetStretch(true);  // a stretch still paints
    EXPECT_EQ(painted, 1);
}

TEST(SvTextileImage, CoordinatesWrapWhileRepeating) {
    TTextile t;
    t.resize(300, 200);
    t.show();
    Fill(*t.SelvanBitmap(), 100, 80, platform::RGB(255, 0, 0));
    t.SetRepeat(true);
    struct Case { int at, x, y; };
    for (const Case c : {Case{250, 50, 10}, Case{-1, 99, 79}, Case{170, 70, 10}}) {
        EXPECT_EQ(t.CanvasToBitmapX(c.at), c.x) << c.at;
        EXPECT_EQ(t.CanvasToBitmapY(c.at), c.y) << c.at;
    }
    t.SetRepeat(false);
    EXPECT_EQ(t.CanvasToBitmapX(250), 250);
    std::vector<QPoint> seen;
    t.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int x, int y) { seen.emplace_back(x, y); };
    t.CoordinationTransfer = true;
    t.SetZoom(2, 1, nullptr);
    t.SetRepeat(true);
    t.Press(250, 30);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QPoint(25, 15));
}

// With the colour on, the select view fills around the picture in its
// colour, on the side the picture's row order leaves free.
TEST(SvSelectImage, TheColourFillsAroundThePicture) {
    TSvSelectImage s;
    s.resize(200, 200);
    s.show();
    s.Color = 0x00FF00;
    s.SetColorEnable(true);
    Fill(*s.SelvanBitmap(), 100, 50, platform::RGB(255, 0, 0));
    s.PropertyChange();
    s.Paint();
    EXPECT_EQ(At(s, 50, 25), 0xFF0000u);
    EXPECT_EQ(At(s, 150, 25), 0x00FF00u);
    EXPECT_EQ(At(s, 50, 100), 0x00FF00u);
    s.SelvanBitmap()->BottomUp = 1;
    s.PropertyChange();
    s.Paint();
    EXPECT_EQ(At(s, 50, 175), 0xFF0000u);
    EXPECT_EQ(At(s, 50, 100), 0x00FF00u);
    EXPECT_EQ(At(s, 150, 175), 0x00FF00u);
}

} // namespace
