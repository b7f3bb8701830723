// The free transform's frame: which handle a press takes and the pointer it
// shows, what each kind of drag does to the nine handles (axis-parallel and
// turned frames, Shift snapping, the centre), when Enter may commit, and the
// pop-up's quarter turns and flips.
#include "tools/transform/core/CtrlTFrame.h"

#include "platform/ScreenCursors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace frame_test {

// The frame over (10, 10) - (50, 40): centre (30, 25).
TCtrlTFrame Laid() {
    TCtrlTFrame f;
    f.Lay(10, 10, 50, 40);
    return f;
}

void ExpectPoint(const TPointF& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.X, x, 1e-3) << what;
    EXPECT_NEAR(p.Y, y, 1e-3) << what;
}

// Every edge handle on its edge's middle and the corners a rectangle.
void ExpectRectangle(const TCtrlTFrame& f) {
    const TPointF* p = f.Points;
    for (int i = 0; i < 4; ++i) {
        const TPointF& a = p[i];
        const TPointF& b = p[(i + 1) % 4];
        const TPointF& c = p[(i + 2) % 4];
        ExpectPoint(p[4 + i], (a.X + b.X) / 2, (a.Y + b.Y) / 2, "edge handle");
        const double dot = double(b.X - a.X) * (c.X - b.X) + double(b.Y - a.Y) * (c.Y - b.Y);
        EXPECT_NEAR(dot, 0, 0.05) << "corner " << (i + 1) % 4 << " is square";
    }
}

// A press at (x0, y0), then the pointer at (x1, y1), then the release.
void Drag(TCtrlTFrame& f, float x0, float y0, float x1, float y1, bool shift = false) {
    int cursor = 0;
    f.MouseDown(false, shift, x0, y0, cursor);
    f.MouseMove(shift, x1, y1, cursor);
    f.MouseUp();
}

TEST(CtrlTFrame, PressTakesTheFirstHandleWithinFivePixelsAndShowsItsDirection) {
    struct Case {
        float x, y;
        int handle, cursor;
    };
    const Case cases[] = {
        {10, 10, 0, platform::crSizeNWSE}, {14, 14, 0, platform::crSizeNWSE}, {10, 40, 1, platform::crSizeNESW},
        {50, 40, 2, platform::crSizeNWSE}, {50, 10, 3, platform::crSizeNESW}, {10, 25, 4, platform::crSizeWE},
        {30, 40, 5, platform::crSizeNS},   {50, 25, 6, platform::crSizeWE},   {30, 10, 7, platform::crSizeNS},
        {30, 25, 8, platform::crDefault},  {15, 10, -1, 77},                  {10, 5, -1, 77},
    };
    const TCtrlTFrame f = Laid();
    for (const Case& c : cases) {
        int cursor = 77;
        EXPECT_EQ(f.ConfigMousePosition(c.x, c.y, cursor), c.handle) << c.x << "," << c.y;
        EXPECT_EQ(cursor, c.cursor) << c.x << "," << c.y;
    }
    // A small frame: handles near each other, the lower index wins (corners,
    // then edge handles, then the centre).
    TCtrlTFrame small;
    small.Lay(0, 0, 10, 10);
    int cursor = 0;
    EXPECT_EQ(small.ConfigMousePosition(1, 2, cursor), 0);
    EXPECT_EQ(small.ConfigMousePosition(3, 5, cursor), 4);
}

TEST(CtrlTFrame, CursorsFollowTheCornerStandingTopLeftAfterAFlip) {
    TCtrlTFrame f = Laid();
    ASSERT_TRUE(f.PopupMenuClick(6));  // flip horizontally: corner 3 stands top left
    ExpectPoint(f.Points[3], 10, 10, "corner 3");
    int cursor = 0;
    EXPECT_EQ(f.ConfigMousePosition(10, 10, cursor), 3);
    EXPECT_EQ(cursor, platform::crSizeNWSE);
    EXPECT_EQ(f.ConfigMousePosition(30, 10, cursor), 7);  // the top edge
    EXPECT_EQ(cursor, platform::crSizeWE);
}

TEST(CtrlTFrame, InsideIsStrict) {
    const TCtrlTFrame f = Laid();
    EXPECT_TRUE(f.CursorOnImage(30, 25));
    EXPECT_TRUE(f.CursorOnImage(11, 39));
    EXPECT_FALSE(f.CursorOnImage(10, 25));
    EXPECT_FALSE(f.CursorOnImage(51, 25));
    EXPECT_FALSE(f.CursorOnImage(30, 40));
}

TEST(CtrlTFrame, DragsOfAnUprightFrame) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        bool shift;
        float left, top, right, bottom;  // the frame after the drag
        float cx, cy;                    // its centre
    };
    const Case cases[] = {
        {"move", 35, 30, 40, 33, false, 15, 13, 55, 43, 35, 28},
        {"corner 2", 50, 40, 60, 45, false, 10, 10, 60, 45, 35, 27.5f},
        {"corner 1 sets left and bottom", 10, 40, 4, 47, false, 4, 10, 50, 47, 27, 28.5f},
        {"corner 3 sets top and right", 50, 10, 56, 2, false, 10, 2, 56, 40, 33, 21},
        {"left edge, along the edge ignored", 10, 25, 4, 35, false, 4, 10, 50, 40, 27, 25},
        {"bottom edge", 30, 40, 45, 52, false, 10, 10, 50, 52, 30, 31},
        // Shift keeps the proportions: the corner goes onto the diagonal
        // saved at the press (down onto it from below).
        {"corner 2 with Shift", 50, 40, 70, 70, true, 10, 10, 70, 55, 40, 32.5f},
        // Past the opposite corner in both directions: the frame is not normalised.
        {"corner 2 past corner 0", 50, 40, 0, 0, false, 10, 10, 0, 0, 5, 5},
    };
    for (const Case& c : cases) {
        TCtrlTFrame f = Laid();
        Drag(f, c.x0, c.y0, c.x1, c.y1, c.shift);
        ExpectPoint(f.Points[0], c.left, c.top, c.what);
        ExpectPoint(f.Points[1], c.left, c.bottom, c.what);
        ExpectPoint(f.Points[2], c.right, c.bottom, c.what);
        ExpectPoint(f.Points[3], c.right, c.top, c.what);
        ExpectPoint(f.Points[8], c.cx, c.cy, c.what);
        ExpectRectangle(f);
        EXPECT_EQ(f.MouseState, fdIdle);
        EXPECT_FALSE(f.Dragging);
    }
}

TEST(CtrlTFrame, ACentreMovedAwayStaysWhileTheFrameMoves) {
    TCtrlTFrame f = Laid();
    Drag(f, 30, 25, 20, 20);  // the centre handle
    ExpectPoint(f.Points[8], 20, 20, "moved centre");
    Drag(f, 40, 30, 45, 30);  // inside: move the frame
    ExpectPoint(f.Points[0], 15, 10, "frame moved");
    ExpectPoint(f.Points[8], 20, 20, "centre kept");
    EXPECT_FALSE(f.CenterFollows);
    ASSERT_TRUE(f.PopupMenuClick(8));  // back to the middle
    ExpectPoint(f.Points[8], 35, 25, "centre back");
    EXPECT_TRUE(f.CenterFollows);
}

TEST(CtrlTFrame, RotationTurnsAboutTheCentreFromThePressDirection) {
    TCtrlTFrame f = Laid();
    int cursor = 0;
    f.MouseDown(false, false, 80, 25, cursor);  // outside, right of the centre
    EXPECT_EQ(f.MouseState, fdRotate);
    f.MouseMove(false, 30, -25, cursor);  // straight above: a quarter turn counter-clockwise
    EXPECT_NEAR(f.Angle, std::numbers::pi / 2, 1e-6);
    ExpectPoint(f.Points[0], 15, 45, "corner 0");
    ExpectPoint(f.Points[2], 45, 5, "corner 2");
    ExpectRectangle(f);
    ExpectPoint(f.Points[8], 30, 25, "centre");
    f.MouseMove(false, 90, 25, cursor);  // back onto the press direction
    ExpectPoint(f.Points[0], 10, 10, "back");
    ExpectPoint(f.Points[2], 50, 40, "back");
    f.MouseUp();
}

TEST(CtrlTFrame, ATurnedFrameStaysARectangleOfItsOrientation) {
    TCtrlTFrame f = Laid();
    int cursor = 0;
    f.MouseDown(false, false, 80, 25, cursor);
    f.MouseMove(false, 80, 0, cursor);  // about 27 degrees
    f.MouseUp();
    const TPointF before[9] = {f.Points[0], f.Points[1], f.Points[2], f.Points[3], f.Points[4],
                               f.Points[5], f.Points[6], f.Points[7], f.Points[8]};
    // Corner 2 dragged: corner 0 stays, the edges keep their directions.
    Drag(f, before[2].X, before[2].Y, before[2].X + 7, before[2].Y + 3);
    ExpectPoint(f.Points[0], before[0].X, before[0].Y, "opposite corner");
    ExpectRectangle(f);
    const double cross = double(f.Points[3].X - f.Points[0].X) * (before[3].Y - before[0].Y) -
                         double(f.Points[3].Y - f.Points[0].Y) * (before[3].X - before[0].X);
    EXPECT_NEAR(cross, 0, 0.05) << "the top edge keeps its direction";
    // The bottom edge dragged: corners 0 and 3 stay, the edge moves parallel.
    const TPointF top0 = f.Points[0], top3 = f.Points[3];
    Drag(f, f.Points[5].X, f.Points[5].Y, f.Points[5].X - 2, f.Points[5].Y + 6);
    ExpectPoint(f.Points[0], top0.X, top0.Y, "corner 0");
    ExpectPoint(f.Points[3], top3.X, top3.Y, "corner 3");
    ExpectRectangle(f);
}

TEST(CtrlTFrame, AFrameWithoutWidthStaysDefined) {
    TCtrlTFrame f;
    f.Lay(10, 10, 10, 40);
    f.Angle = 0.5f;  // the turned-frame rules
    Drag(f, 10, 40, 20, 45);
    Drag(f, f.Points[4].X, f.Points[4].Y, f.Points[4].X - 5, f.Points[4].Y);
    for (const TPointF& p : f.Points) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

TEST(CtrlTFrame, ModesLimitWhatAPressStarts) {
    TCtrlTFrame f = Laid();
    f.PopupMenuClick(2);  // rotate
    int cursor = 0;
    f.MouseDown(false, false, 10, 40, cursor);
    EXPECT_FALSE(f.Dragging);
    EXPECT_EQ(cursor, platform::crCross);
    f.MouseDown(false, false, 30, 25, cursor);  // the centre still moves
    EXPECT_EQ(f.MouseState, fdCentre);
    f.MouseUp();
    f.PopupMenuClick(1);  // scale: outside starts nothing
    f.MouseDown(false, false, 80, 80, cursor);
    EXPECT_FALSE(f.Dragging);
    f.MouseDown(true, false, 30, 25, cursor);  // the right button opens the pop-up
    EXPECT_FALSE(f.Dragging);
    EXPECT_FALSE(f.MouseMove(false, 31, 26, cursor));  // no drag: nothing moves
    ExpectPoint(f.Points[0], 10, 10, "unchanged");
}

TEST(CtrlTFrame, EnterNeedsADrawableFrame) {
    struct Case {
        const char* what;
        float left, top, right, bottom;
        bool flip;
        bool drawable;
        int orientation;
    };
    const Case cases[] = {
        {"upright", 10, 10, 50, 40, false, true, foInitial},
        {"mirrored", 10, 10, 50, 40, true, true, foMirrored},
        {"diagonal 8", 0, 0, 4, 4, false, true, foInitial},
        {"diagonal 7", 0, 0, 4, 3, false, false, foFlat},
        {"no width", 0, 0, 0, 100, false, false, foFlat},
        {"too thin for its length", 0, 0, 1, 100, false, false, foFlat},
    };
    for (const Case& c : cases) {
        TCtrlTFrame f;
        f.Lay(c.left, c.top, c.right, c.bottom);
        if (c.flip) f.PopupMenuClick(6);
        EXPECT_EQ(f.CanDraw(), c.drawable) << c.what;
        EXPECT_EQ(f.Orientation, c.orientation) << c.what;
    }
}

TEST(CtrlTFrame, QuarterTurnsAreExactAndKeepTheSize) {
    TCtrlTFrame f = Laid();
    ASSERT_TRUE(f.PopupMenuClick(4));  // 90 degrees clockwise on screen about (30, 25)
    EXPECT_EQ(f.Points[0], (TPointF{45, 5}));
    EXPECT_EQ(f.Points[1], (TPointF{15, 5}));
    EXPECT_EQ(f.Points[2], (TPointF{15, 45}));
    EXPECT_EQ(f.Points[3], (TPointF{45, 45}));
    EXPECT_EQ(f.Points[8], (TPointF{30, 25}));
    double w = 0, h = 0;
    EXPECT_FALSE(f.CheckExtention(40, 30, w, h)) << w << " x " << h;
    for (int i = 0; i < 3; ++i) f.PopupMenuClick(4);
    EXPECT_EQ(f.Points[0], (TPointF{10, 10}));
    EXPECT_EQ(f.Points[2], (TPointF{50, 40}));
    f.PopupMenuClick(5);
    f.PopupMenuClick(3);
    EXPECT_EQ(f.Points[0], (TPointF{45, 5}));  // counter-clockwise then half: clockwise
    f.PopupMenuClick(7);                       // flip vertically about the centre
    EXPECT_EQ(f.Points[0], (TPointF{45, 45}));
    EXPECT_TRUE(f.IsPivotCentred());
}

TEST(CtrlTFrame, CommandsOutsideTheMenuChangeNothing) {
    TCtrlTFrame f = Laid();
    EXPECT_FALSE(f.PopupMenuClick(11));
    EXPECT_FALSE(f.PopupMenuClick(-1));
    EXPECT_FALSE(f.PopupMenuClick(10));
    EXPECT_TRUE(f.MoveMode);
    EXPECT_FALSE(f.PopupMenuClick(9));
    EXPECT_FALSE(f.MoveMode);
    ExpectPoint(f.Points[0], 10, 10, "unchanged");
}

TEST(CtrlTFrame, SnapToLine) {
    struct Case {
        const char* what;
        TPointF p1, p2;
        int x, y;
        int result, toX, toY;
    };
    const Case cases[] = {
        {"vertical line", {5, 0}, {5, 10}, 7, 3, -1, 7, 3},
        {"level line above", {0, 10}, {20, 10}, 5, 3, -1, 5, 3},
        {"level line, point below", {0, 10}, {20, 10}, 5, 15, 10, 5, 10},
        {"below a slope: up onto it", {0, 0}, {10, 5}, 8, 9, 4, 8, 4},
        {"above a slope: sideways onto it", {0, 0}, {10, 5}, 8, 2, 4, 4, 2},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        EXPECT_EQ(SnapToLine(c.p1, c.p2, x, y), c.result) << c.what;
        EXPECT_EQ(x, c.toX) << c.what;
        EXPECT_EQ(y, c.toY) << c.what;
    }
}

TEST(CtrlTFrame, ProjectionAndHandleSize) {
    TPointF q{10, 0};
    EXPECT_DOUBLE_EQ(ProjectToLine({0, 0}, q, {4, 7}), -0.4);
    ExpectPoint(q, 4, 0, "foot");
    TPointF same{3, 3};
    ProjectToLine({3, 3}, same, {9, 9});
    ExpectPoint(same, 3, 3, "no line");
    EXPECT_EQ(HandleSize(0.39), 2);
    EXPECT_EQ(HandleSize(0.4), 6);
}

} // namespace frame_test
