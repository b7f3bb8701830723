#pragma once
// The frame of the free transform: nine handles over the selection (four
// corners, the midpoints of the four edges, the centre of rotation) that the
// user drags to move, scale, turn and mirror it. This is the frame's whole
// state and geometry, free of any window: the tool feeds it the pointer in
// image pixels and repaints when it says so.
//
// Handles: corners 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right of
// the untouched frame (counter-clockwise on screen); edge handle 4 + i lies
// between corners i and (i + 1) mod 4; 8 is the centre. Coordinates are
// image pixels, y downwards.

struct TPointF {
    float X = 0, Y = 0;
    bool operator==(const TPointF&) const = default;
};

// What a drag does (TCtrlTFrame::MouseState).
enum TFrameDrag : int {
    fdCentre = 8,   // 0 .. 7: the handle being dragged; 8 the centre
    fdMove = 9,     // a press inside the frame
    fdRotate = 10,  // a press outside it
    fdIdle = 11,
};

// The pop-up's kinds of transform (TCtrlTFrame::TransformMode).
enum TFrameMode : int { tmFree = 1, tmScale = 2, tmRotate = 3 };

// Orientation of the frame as CanDraw finds it.
enum TFrameOrientation : int { foInitial = 0, foMirrored = 1, foFlat = 2 };

class TCtrlTFrame {
public:
    // The frame on the rectangle left, top, right, bottom (right and bottom exclusive).
    void Lay(float left, float top, float right, float bottom);

    // Rebuilds the frame from corners 0 and 2 while it was never turned,
    // then the edge handles and, when asked and the centre follows, the centre.
    void MakeBaseRect(bool recentre, TPointF a, TPointF b);

    // The handle under the pointer (0 .. 8, lower indexes first) or -1; sets
    // `cursor` to the pointer that fits the handle's direction (a number of
    // platform/ScreenCursors.h), leaves it as it is when no handle is hit.
    int ConfigMousePosition(float x, float y, int& cursor) const;
    // The pointer lies inside the frame.
    bool CursorOnImage(float x, float y) const;

    // The pointer protocol. `cursor` is set when the pointer should change and
    // left alone otherwise; MouseMove answers whether the frame moved.
    void MouseDown(bool rightButton, bool shift, float x, float y, int& cursor);
    bool MouseMove(bool shift, float x, float y, int& cursor);
    void MouseUp();

    // One pointer step of a drag; false when nothing changed (idle).
    bool CalculatePoints(float x, float y, bool shift);

    // False when the frame is too flat or too small to transform into;
    // records the orientation.
    bool CanDraw();

    // The pop-up's commands: 0 free, 1 scale, 2 rotate, 3 rotate 180, 4 rotate
    // 90 clockwise, 5 rotate 90 counter-clockwise, 6 flip horizontally, 7 flip
    // vertically, 8 the centre back to the middle, 9 copy, 10 move. True when
    // the frame changed (repaint).
    bool PopupMenuClick(int tag);
    bool IsPivotCentred() const;

    // The lengths of the edges from corner 0 to 3 (width) and 0 to 1 (height);
    // true when they differ from the selection's size.
    bool CheckExtention(int areaWidth, int areaHeight, double& width, double& height) const;

    TPointF Points[9];
    TPointF StartPoints[9];
    TPointF MousePoint;
    bool Dragging = false;
    // Angle of the last turn, radians, counter-clockwise on screen; exactly 0
    // selects the rules of an axis-parallel frame.
    float Angle = 0;
    float QuickAngle = 0;
    bool CenterFollows = true;
    bool MoveMode = false;
    int Orientation = foInitial;
    int TransformMode = tmFree;
    int MouseState = fdIdle;

private:
    void DragCorner(int c, float x, float y, float dx, float dy, bool shift);
    void DragEdge(int e, float dx, float dy);
};

// The foot of the perpendicular from t onto the line through o and q goes
// into q; returns the line parameter (0 at o). q stays when o and q coincide.
double ProjectToLine(const TPointF& o, TPointF& q, const TPointF& t);

// Moves (x, y) onto the line through p1 and p2: straight up or down when the
// line runs above the point at its x, else sideways. The changed coordinate,
// or -1 when nothing changed (a vertical line; a level line above the point).
int SnapToLine(const TPointF& p1, const TPointF& p2, int& x, int& y);

// The handles' size on screen at a view scale.
inline int HandleSize(double zoom) { return zoom < 0.4 ? 2 : 6; }
