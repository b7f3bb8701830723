/*
 * Turns presses, drags and menu commands into the positions of a frame's nine points: corners 0 to
 * 3, edge handles 4 to 7 and the centre 8. MouseDown picks a MouseState, MouseMove hands the steps
 * of the drag to CalculatePoints, and MouseUp ends it. The drag code moves corners, then
 * MakeBaseRect derives the handles and, where allowed, the centre. An Angle of exactly 0 marks an
 * upright frame, which corners 0 and 2 alone define.
 */
#include "tools/transform/core/CtrlTFrame.h"

#include "image/SvRotation.h"
#include "platform/ScreenCursors.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Where the centre stands while it follows the frame (as MakeBaseRect puts it).
TPointF Middle(const TPointF& a, const TPointF& b) {
    return {a.X + (b.X - a.X) * 0.5f, a.Y + (b.Y - a.Y) * 0.5f};
}

// The angle of p about c with the screen's y turned upwards, in [0, 2 pi).
double AngleAbout(const TPointF& c, const TPointF& p) {
    double a = std::atan2(double(c.Y) - p.Y, double(p.X) - c.X);
    if (a < 0) a += 2 * kPi;
    return a;
}

// The turn from corner 0 to corner 1 about the frame's middle, counter-clockwise on screen.
double CornerTurn(const TPointF* p) {
    const TPointF c = Middle(p[0], p[2]);
    const double a0 = AngleAbout(c, p[0]), a1 = AngleAbout(c, p[1]);
    // The second form covers a way that passes angle 0: from 350 to 10 degrees gives 20. An
    // upright square turns 90 degrees, its mirror image 270.
    return a0 <= a1 ? a1 - a0 : 2 * kPi - (a0 - a1);
}

bool Same(const TPointF& a, const TPointF& b) { return a.X == b.X && a.Y == b.Y; }

} // namespace

double ProjectToLine(const TPointF& o, TPointF& q, const TPointF& t) {
    // s counts from o, away from q: 0 at o and -1 at the old q. With o (0,0), q (10,0) and t (4,7)
    // it is -0.4, and q becomes (4,0).
    const double dx = double(o.X) - q.X, dy = double(o.Y) - q.Y;
    const double length = dx * dx + dy * dy;
    if (length == 0) return 0;
    const double s = ((double(t.X) - o.X) * dx + (double(t.Y) - o.Y) * dy) / length;
    q = {float(o.X + s * dx), float(o.Y + s * dy)};
    return s;
}

int SnapToLine(const TPointF& p1, const TPointF& p2, int& x, int& y) {
    if (p2.X == p1.X) return -1;
    const double m = (double(p2.Y) - p1.Y) / (double(p2.X) - p1.X);
    const double lineY = m * x + p1.Y - m * p1.X;
    // A point below the line on screen is lifted onto it, another is shifted sideways. On the line
    // from (0,0) to (10,20) the point (4,10) becomes (4,8), and (4,5) becomes (2,5), as 2.5 is
    // truncated.
    if (y - lineY > 0) {
        y = int(std::trunc(lineY));
        return y;
    }
    if (m == 0) return -1;
    x = int(std::trunc((y - p1.Y + m * p1.X) / m));
    return x;
}

void TCtrlTFrame::Lay(float left, float top, float right, float bottom) {
    MakeBaseRect(true, {left, top}, {right, bottom});
}

void TCtrlTFrame::MakeBaseRect(bool recentre, TPointF a, TPointF b) {
    TPointF* p = Points;
    // A turned frame keeps the corners its caller has placed, and a and b go unused. They are
    // passed by value because callers hand in p[0] and p[2], which are written here.
    if (Angle == 0) {
        p[0] = a;
        p[1] = {a.X, b.Y};
        p[2] = b;
        p[3] = {b.X, a.Y};
    }
    // The order is left, bottom, right, top: Lay(0, 0, 40, 20) on an upright frame puts the
    // handles at (0,10), (20,20), (40,10) and (20,0).
    for (int i = 0; i < 4; ++i) p[4 + i] = Middle(p[i], p[(i + 1) % 4]);
    if (CenterFollows && recentre) p[8] = Middle(p[0], p[2]);
}

int TCtrlTFrame::ConfigMousePosition(float x, float y, int& cursor) const {
    const TPointF c = Middle(Points[0], Points[2]);
    // Corner k plays the top-left corner in the frame's present orientation.
    int k = 0;
    double best = 0;
    bool found = false;
    // Takes the corner with the smallest angle above 90 degrees. An upright, unmirrored frame
    // yields 0; after a quarter turn counter-clockwise corner 3 stands at the top left and k is 3,
    // which swaps the cursors within each pair.
    for (int i = 0; i < 4; ++i) {
        const double a = AngleAbout(c, Points[i]);
        if (a > kPi / 2 && (!found || a < best)) best = a, k = i, found = true;
    }
    for (int i = 0; i < 9; ++i) {
        // The first hit wins, so on a small frame, where the catch areas overlap, a corner goes
        // before an edge handle and a handle before the centre.
        if (!(std::fabs(x - Points[i].X) < 5 && std::fabs(y - Points[i].Y) < 5)) continue;
        if (i == 8) cursor = platform::crDefault;
        else if (i < 4) cursor = (i - k + 4) % 2 == 0 ? platform::crSizeNWSE : platform::crSizeNESW;
        else cursor = (i - 4 - k + 4) % 2 == 0 ? platform::crSizeWE : platform::crSizeNS;
        return i;
    }
    return -1;
}

bool TCtrlTFrame::CursorOnImage(float x, float y) const {
    const double x0 = std::trunc(Points[0].X), y0 = std::trunc(Points[0].Y);
    const double ux = std::trunc(Points[1].X) - x0, uy = std::trunc(Points[1].Y) - y0;
    const double vx = std::trunc(Points[3].X) - x0, vy = std::trunc(Points[3].Y) - y0;
    const double wx = x - x0, wy = y - y0;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
    if (uu == 0 || vv == 0) return false;
    // Shares of the way to corners 1 and 3, which relies on sides at right angles. In an upright
    // frame 40 wide and 20 high, a point 10 across and 5 down gives 0.25 for both. The border
    // counts as outside.
    const double s = (ux * wx + uy * wy) / uu, t = (vx * wx + vy * wy) / vv;
    return s > 0 && s < 1 && t > 0 && t < 1;
}

void TCtrlTFrame::MouseDown(bool rightButton, bool shift, float x, float y, int& cursor) {
    if (rightButton) return;  // the pop-up menu opens instead
    const int r = ConfigMousePosition(x, y, cursor);
    if (r == fdCentre) {
        MouseState = fdCentre;
    } else if (r >= 0) {
        // In rotate mode only the centre can be dragged by its handle; leaving before Dragging is
        // set means that no drag begins.
        if (TransformMode == tmRotate) {
            if (r >= 1 && r <= 6) cursor = platform::crCross;
            return;
        }
        MouseState = r;
    }
    if (r >= 0 && shift)
        for (int i = 0; i < 9; ++i) StartPoints[i] = Points[i];
    if (r < 0) {
        if (CursorOnImage(x, y)) {
            MouseState = fdMove;
        } else {
            if (TransformMode == tmScale) return;
            MouseState = fdRotate;
            for (int i = 0; i < 9; ++i) StartPoints[i] = Points[i];
        }
    }
    MousePoint = {x, y};
    Dragging = true;
}

bool TCtrlTFrame::MouseMove(bool shift, float x, float y, int& cursor) {
    if (!Dragging) {
        const int r = ConfigMousePosition(x, y, cursor);
        if (TransformMode == tmRotate && r >= 1 && r <= 6) cursor = platform::crDefault;
        else if (r < 0) cursor = CursorOnImage(x, y) ? platform::crHandPoint : platform::crCross;
        return false;
    }
    if (MouseState == fdIdle) return false;
    if (MouseState == fdRotate && TransformMode != tmScale) {
        const TPointF& c = StartPoints[8];
        // Measured from the press: with the centre at (0,0), a press at (10,0) and the pointer at
        // (0,-10) give a quarter turn counter-clockwise.
        Angle = float(std::atan2(double(c.Y) - y, double(x) - c.X) -
                      std::atan2(double(c.Y) - MousePoint.Y, double(MousePoint.X) - c.X));
    }
    // The centre found away from the middle stays where the user put it. A
    // rounding residue of the frame's own arithmetic is not "away".
    const TPointF m = Middle(Points[0], Points[2]);
    // Tested before the step is applied, so a centre moved by a single step is found detached at
    // the next drag's first move, before that drag can pull it back.
    if (std::fabs(Points[8].X - m.X) > 1e-3f || std::fabs(Points[8].Y - m.Y) > 1e-3f) CenterFollows = false;
    return CalculatePoints(x, y, shift);
}

void TCtrlTFrame::MouseUp() {
    MousePoint = {0, 0};
    Dragging = false;
    MouseState = fdIdle;
}

bool TCtrlTFrame::CalculatePoints(float x, float y, bool shift) {
    const float dx = x - MousePoint.X, dy = y - MousePoint.Y;
    TPointF* p = Points;
    switch (MouseState) {
    case fdIdle: return false;
    case fdMove:
        for (int i = 0; i < (CenterFollows ? 9 : 8); ++i) p[i].X += dx, p[i].Y += dy;
        break;
    case fdCentre:
        p[8].X += dx, p[8].Y += dy;
        break;
    case fdRotate: {
        const TPointF& c = StartPoints[8];
        // The corners are computed from the points saved at the press and not from the last step,
        // so rounding does not build up during a long drag.
        const double cosA = std::cos(double(Angle)), sinA = std::sin(double(Angle));
        for (int i = 0; i < 4; ++i) {
            const double u = double(StartPoints[i].X) - c.X, v = double(c.Y) - StartPoints[i].Y;
            p[i] = {float(c.X + u * cosA - v * sinA), float(c.Y - (u * sinA + v * cosA))};
        }
        MakeBaseRect(false, p[0], p[2]);
        return true;  // the press position stays the reference of the angle
    }
    default:
        if (MouseState < 4) DragCorner(MouseState, x, y, dx, dy, shift);
        else DragEdge(MouseState - 4, dx, dy);
        MakeBaseRect(true, p[0], p[2]);
        break;
    }
    MousePoint = {x, y};
    return true;
}

void TCtrlTFrame::DragCorner(int c, float x, float y, float dx, float dy, bool shift) {
    TPointF* p = Points;
    const int o = (c + 2) % 4;
    if (shift) {
        // Onto the diagonal saved at the last press that saved the points.
        int sx = int(x), sy = int(y);
        SnapToLine(StartPoints[c], StartPoints[o], sx, sy);
        p[c] = {float(sx), float(sy)};
    } else {
        p[c].X += dx, p[c].Y += dy;
    }
    if (Angle == 0) {
        // Corners 1 and 3 pass their coordinates to 0 and 2, from which MakeBaseRect rebuilds the
        // frame; a change left on 1 or 3 alone would be lost.
        if (c == 1) p[0].X = p[1].X, p[2].Y = p[1].Y;
        if (c == 3) p[0].Y = p[3].Y, p[2].X = p[3].X;
        return;
    }
    // A turned frame stays a rectangle of its orientation: each neighbour is
    // the foot of the perpendicular from the dragged corner onto its line
    // through the opposite corner.
    const int n1 = (c + 1) % 4, n2 = (c + 3) % 4;
    // Both tests come before the projections, which can themselves bring a neighbour onto the
    // opposite corner.
    const bool flat1 = Same(p[o], p[n1]), flat2 = Same(p[o], p[n2]);
    if (!flat1) ProjectToLine(p[o], p[n1], p[c]);
    if (!flat2) ProjectToLine(p[o], p[n2], p[c]);
    // Without width or height: the coinciding neighbour completes a parallelogram.
    if (flat1 && !flat2) p[n1] = {p[c].X + p[o].X - p[n2].X, p[c].Y + p[o].Y - p[n2].Y};
    if (flat2 && !flat1) p[n2] = {p[c].X + p[o].X - p[n1].X, p[c].Y + p[o].Y - p[n1].Y};
}

void TCtrlTFrame::DragEdge(int e, float dx, float dy) {
    TPointF* p = Points;
    if (Angle == 0) {
        switch (e) {
        case 0: p[0].X += dx; break;
        case 1: p[2].Y += dy; break;
        case 2: p[2].X += dx; break;
        case 3: p[0].Y += dy; break;
        }
        return;
    }
    // The handle serves as a target only: the projections keep the part of the drag across the
    // edge, and MakeBaseRect then returns the handle to the edge's middle.
    TPointF& h = p[4 + e];
    h.X += dx, h.Y += dy;
    // The edge moves parallel to itself through the handle: its corners slide
    // along the lines to their neighbours across the frame.
    const int a = e, b = (e + 1) % 4;
    const int acrossA = (e + 3) % 4, acrossB = (e + 2) % 4;
    if (!Same(p[a], p[acrossA]) && !Same(p[b], p[acrossB])) {
        ProjectToLine(p[acrossA], p[a], h);
        ProjectToLine(p[acrossB], p[b], h);
        return;
    }
    // No extent across the edge: place it by the opposite edge instead.
    TPointF foot = p[4 + (e + 2) % 4];
    ProjectToLine(p[acrossB], foot, h);
    const float ox = h.X - foot.X, oy = h.Y - foot.Y;
    p[a] = {p[acrossA].X + ox, p[acrossA].Y + oy};
    p[b] = {p[acrossB].X + ox, p[acrossB].Y + oy};
}

bool TCtrlTFrame::CanDraw() {
    const double d = CornerTurn(Points);
    if (d < 0.015 || (d > 3.126592653589793 && d < 3.1565926535897932) || d > 6.2681853071795866)
        Orientation = foFlat;
    else
        Orientation = d < kPi ? foInitial : foMirrored;
    const double length = std::fabs(double(Points[0].X) - Points[2].X) + std::fabs(double(Points[0].Y) - Points[2].Y);
    if (d < 0.14 || (d > 3.0 && d < 3.28) || d > 6.14) {
        // e is the distance from the nearest collapsed angle (0, pi or 2 pi). The flatter the
        // frame, the longer it must be: a turn of 0.1 needs 5 / 0.1 = 50 between corners 0 and 2,
        // counted as x plus y.
        const double e = d < 0.14 ? d : d > 6.14 ? 2 * kPi - d : std::fabs(kPi - d);
        if (5 / e > length) Orientation = foFlat;
    }
    if (length < 8) Orientation = foFlat;
    return Orientation != foFlat;
}

bool TCtrlTFrame::IsPivotCentred() const {
    const TPointF m{(Points[0].X + Points[2].X) * 0.5f, (Points[0].Y + Points[2].Y) * 0.5f};
    return m.X - 0.5f <= Points[8].X && Points[8].X <= m.X + 0.5f && m.Y - 0.5f <= Points[8].Y &&
           Points[8].Y <= m.Y + 0.5f;
}

bool TCtrlTFrame::PopupMenuClick(int tag) {
    TPointF* p = Points;
    const TPointF q = p[8];
    switch (tag) {
    case 0: TransformMode = tmFree; return false;
    case 1: TransformMode = tmScale; return false;
    case 2: TransformMode = tmRotate; return false;
    case 3:
    case 4:
    case 5: {
        QuickAngle = tag == 3 ? float(kPi) : tag == 4 ? float(-kPi / 2) : float(kPi / 2);
        // Counter-clockwise on screen for a positive angle; the shared matrix
        // snaps quarter turns, so whole corners stay whole.
        TSvRotation turn;
        turn.Rotate(-(long double)QuickAngle);
        for (int i = 0; i < 4; ++i) {
            long double x = (long double)p[i].X - q.X, y = (long double)p[i].Y - q.Y;
            turn.TransformInPlace(x, y);
            p[i] = {float(x + q.X), float(y + q.Y)};
        }
        // The frame is turned from now on (a turn back to upright is upright again).
        Angle += QuickAngle;
        break;
    }
    case 6:
        // Reflects about the pivot: with q.X at 10, a corner at 4 goes to 16.
        for (int i = 0; i < 4; ++i) p[i].X = p[i].X - 2 * (p[i].X - q.X);
        break;
    case 7:
        for (int i = 0; i < 4; ++i) p[i].Y = p[i].Y - 2 * (p[i].Y - q.Y);
        break;
    case 8:
        CenterFollows = true;
        MakeBaseRect(true, p[0], p[2]);
        return true;
    case 9: MoveMode = false; return false;
    case 10: MoveMode = true; return false;
    default: return false;
    }
    // Asked after the corners have changed but before the centre does: a centre within half a
    // pixel of the middle may be set exactly there, and one placed elsewhere was the pivot and
    // stays.
    MakeBaseRect(IsPivotCentred(), p[0], p[2]);
    return true;
}

bool TCtrlTFrame::CheckExtention(int areaWidth, int areaHeight, double& width, double& height) const {
    const double wx = double(Points[3].X) - Points[0].X, wy = double(Points[3].Y) - Points[0].Y;
    const double hx = double(Points[1].X) - Points[0].X, hy = double(Points[1].Y) - Points[0].Y;
    width = std::sqrt(wx * wx + wy * wy);
    height = std::sqrt(hx * hx + hy * hy);
    // The comparison is exact, so even a rounding difference counts as a change. Both sizes are
    // filled in for either answer.
    return width != areaWidth || height != areaHeight;
}
