#pragma once
// The rubber bands that tools show over a design: line batches, a curve, a
// rectangle, an ellipse and an arc band. Tools hand image pixels; the bands
// are remembered here and turned into control-pixel shapes that the window
// draws inverted over the design, so drawing a band twice removes it.
#include <QPoint>
#include <optional>
#include <vector>

namespace platform { class TDeviceContext; }

// Image pixels to control pixels: (x - PositionX) * ZoomIn / ZoomOut.
struct TViewMapping {
    int PositionX = 0, PositionY = 0;
    int ZoomIn = 1, ZoomOut = 1;
    int ToControlX(int x) const;
    int ToControlY(int y) const;
    QPoint ToControl(QPoint p) const { return {ToControlX(p.x()), ToControlY(p.y())}; }
};

// Rectangles as stored: left, top, right, bottom (not QRect's inclusive form).
struct TLTRB {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TLTRB&) const = default;
};

struct TFeedbackSegment {
    QPoint From;
    QPoint To;
};

// One shape to draw in control pixels. Rectangles and ellipses use Win32
// corner conventions (right and bottom exclusive); an arc runs counter-clockwise
// from the radial through Start to the radial through End.
struct TBandShape {
    enum Kind { Line, Rectangle, Ellipse, Arc } kind = Line;
    QPoint p1, p2;       // line ends, or arc start and end points
    TLTRB box;           // rectangle, ellipse or arc box
};

enum class TBandPainter { None, Lines, Curve, Rect, Ellipse, Arc };

// The areas remembered for every design window of the process, so that the
// band of one drag can be wiped whichever call ends it.
struct TBandMemory {
    TLTRB LastLinesRect;
    int LinesBatchCount = 0;
    TLTRB LastCurveRect;
    QPoint CurveLastPoint;
    bool CurveStarted = false;
    TLTRB LastRectRect, LastEllipseRect, LastArcRect;
};
TBandMemory& BandMemory();


class TFeedbackBands {
public:
    // Each setter returns the area to invalidate, when it hides a band.
    std::optional<TLTRB> SetLines(QPoint p1, QPoint p2, int count, const TViewMapping& view);
    std::optional<TLTRB> SetCurve(QPoint pt, int mode, const TViewMapping& view);
    std::optional<TLTRB> SetRect(int x1, int y1, int x2, int y2, bool show, const TViewMapping& view);
    std::optional<TLTRB> SetEllipse(int x1, int y1, int x2, int y2, bool show, const TViewMapping& view);
    std::optional<TLTRB> SetArc(QPoint centre, double radius, double width, double startAngle, double endAngle,
                                bool concentric, bool closed, bool show, const TViewMapping& view);
    void Clear();

    int PointCount() const { return int(segments_.size()); }
    TBandPainter Painter() const { return painter_; }
    const TLTRB& Rect() const { return rect_; }
    int LineCount() const { return lineCount_; }

    // The shapes of the shown band; `view` converts the lines and the curve at
    // paint time, so they follow zoom and scroll.
    std::vector<TBandShape> Shapes(const TViewMapping& view) const;

private:
    std::optional<TLTRB> SetBox(int x1, int y1, int x2, int y2, bool show, const TViewMapping& view,
                                TBandPainter painter, TLTRB& last);
    TLTRB Bounds(std::size_t count, const TViewMapping& view) const;
    void ArcShapes(const TViewMapping& view, std::vector<TBandShape>& out) const;

    std::vector<TFeedbackSegment> segments_;
    TBandPainter painter_ = TBandPainter::None;
    int lineCount_ = 0;
    TLTRB rect_;
    QPoint arcCentre_;
    double arcRadius_ = 0, arcWidth_ = 0, arcStart_ = 0, arcEnd_ = 0;
    bool arcConcentric_ = false, arcClosed_ = false;
};

// Draws the shapes inverted (null brush, black pen, R2_NOT) and puts the
// device context's drawing state back; arcs are drawn as short line runs.
void PaintBandShapes(platform::TDeviceContext& dc, const std::vector<TBandShape>& shapes);
// The same inverted drawing for the two cross lines through `at`.
void PaintInvertedCross(platform::TDeviceContext& dc, QPoint at, int width, int height);

// What the pen cursor last drew, shared by all design windows: drawing again
// at the same point uses the same pen, so the second drawing removes the first.
struct TPenCursorMemory {
    QPoint Point{-1, -1};
    int Width = 0;
    int Shape = 0;
};
TPenCursorMemory& PenCursorMemory();

// The pen cursor at control point `at`, inverted: the outline of a `width`-pixel
// pen (an ellipse for shape 0, else a square) once it is more than 5 screen
// pixels wide at zoom `zoomIn` / `zoomOut`, and a 31-pixel cross.
void PaintPenCursor(platform::TDeviceContext& dc, QPoint at, int width, int shape, int zoomIn, int zoomOut);

// The repeat tile's frame in control pixels: black dash-dot, white in the gaps.
void PaintRepeatFrame(platform::TDeviceContext& dc, const TLTRB& frame);
