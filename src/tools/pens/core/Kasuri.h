#pragma once
// The kasuri stroke: a bundle of spline lines that fans out like the blurred
// threads of ikat yarn. The designer draws a few branch lines with the same
// number of control points; between neighbouring branches twig lines are
// interpolated along parabolas. Every line is a Catmull-Rom spline painted as
// a filled outline whose width follows the pen profile; the crayon pen shows
// a dab texture through that shape. The engine computes the lines, their
// outline and shape, draws the preview and edit line, and writes the stroke
// into a design with protected colours, the mask and layer masks. Widget-free.
#include "platform/Region.h"
#include "tools/pens/core/StrokeRandom.h"

#include <QPoint>
#include <QPointF>
#include <array>
#include <cstdint>
#include <vector>

class TPalette;
class TUnionBitmap;
namespace platform {
class TDeviceContext;
}

using TKasuriFour = std::array<QPoint, 4>;

// What guards the design's pixels when a stroke is applied.
struct TKasuriGuard {
    // Protected palette entries (8-bit designs) are tested on this bitmap's
    // indices: the picture under the current layer, or the layer itself.
    TUnionBitmap* Colours = nullptr;
    const TPalette* Palette = nullptr;
    bool Protect = false;
    // With MaskMode, a pixel whose mask value is not 0 (8 bits) or whose bit
    // is set (1 bit) is kept.
    TUnionBitmap* Mask = nullptr;
    bool MaskMode = false;
};

// The dab texture of the crayon pen.
struct TCrayonSettings {
    int Level = 0;    // 0 to 100: the higher, the smaller the patch around the centre
    int DabSize = 1;  // 1 to 5: the grid step and width of a dab
};

class TKasuri {
public:
    TKasuri() = default;

    // --- counts and pen, set by the dialog ---
    void SetPointCount(int n) { PointCount = n; }
    void SetBranchCount(int n) { BranchCount = n; }
    void SetTwigCount(int n) { TwigCount = n; }
    // The line table keeps its rows until CalculatePoints replaces it.
    void SetLineCount(int n) { LineCount = n; }
    // n tenths; 0 or less gives 0.05.
    void SetDistance(int n);
    void SetNormalPen(bool on) { NormalPen = on; }
    // colour packed blue first (lowest byte), then green, then red.
    void SetColor(std::uint32_t colour, int index);
    // The first four points of the profile, and the pen width in pixels.
    void SetPenPoints(const QPoint* points, int count, int width);

    // --- lines ---
    // The whole line table from the control points (two branches or more).
    void CalculatePoints();
    // The lines next to control point `index` after the dialog moved it.
    void ChangePoint(int index);
    // The largest twig count that keeps twigs apart for the current branches.
    int CalMaxTwigs() const;
    // The control points' box grown by the pen width.
    void CalculateBounds();
    bool Complete() const { return int(ControlPoints.size()) == PointCount * BranchCount && PointCount > 0; }

    // --- splines and outline of one line ---
    static TKasuriFour GetFourPoints(const std::vector<QPoint>& points, int count, int index);
    static TKasuriFour GetFourPoints(const QPoint* points, int count, int index);
    static QPoint CalculatePointsOnSpline(const TKasuriFour& p, double t);
    static QPointF CalculatePointsOnSpline2(const TKasuriFour& p, double t);
    static QPointF CalculatePointsNormalOnSpline2(const TKasuriFour& p, bool side, double t, double distance);
    static double CalculateSegmentLangth(const TKasuriFour& p, double end);
    double CalculateLineLangth(const std::vector<QPoint>& points) const;
    double nowPositionLength(const std::vector<QPoint>& points, int segment, double t) const;
    // The width at arc length `position` of a line `length` long.
    double CalNowPosPenWidth(int length, int position) const;
    // Side A runs from the line's first point along one side to its last
    // point, side B back along the other; both hold `count` points.
    void GetPathOutLine(const std::vector<QPoint>& points, std::vector<QPointF>& sideA, std::vector<QPointF>& sideB,
                        int capacity) const;

    // --- shapes and drawing ---
    // The pixels the normal pen fills, in drawing coordinates: an image point
    // p lands at ((p - scroll) * zoomIn / zoomOut - offset).
    platform::TRegion NormalPenShape(int zoomIn, int zoomOut, int scrollX, int scrollY, int offsetX, int offsetY);
    // The crayon pen's pixels in image coordinates: the stroke's shape where
    // the dab texture shows (rebuilt by ChangeCrayonPen).
    const platform::TRegion& CrayonShape();
    // The stroke over a view: the normal pen while a point is dragged or
    // without the crayon, else the crayon's dabs; in the pen colour.
    void DrawKasuri(platform::TDeviceContext& dc, int zoomIn, int zoomOut, int scrollX, int scrollY, int offsetX,
                    int offsetY);
    // The branches as curves with a marker on every control point.
    void DrawEditLine(platform::TDeviceContext& dc, int zoomIn, int zoomOut, int scrollX, int scrollY, int offsetX,
                      int offsetY) const;

    // --- crayon ---
    // The dab texture for the current control points (the dialog's crayon
    // settings); the engine keeps it and cuts it to the stroke's shape.
    void MakeCrayonTexture(const TCrayonSettings& settings, TStrokeRandom& random);
    void ChangeCrayonPen();
    // Dabs of a texture of width x height around (cx, cy): one byte a pixel,
    // 1 where a dab lies.
    static std::vector<std::uint8_t> CrayonDabs(int width, int height, int cx, int cy,
                                                 const TCrayonSettings& settings, TStrokeRandom& random);

    // --- into the design ---
    // Writes the stroke into target (a layer's bitmap, or with maskTarget its
    // layer mask, which then takes 0 where the stroke lies). Pixels outside
    // the target, protected or masked are kept.
    void Apply(TUnionBitmap& target, const TKasuriGuard& guard, bool maskTarget);

    bool NormalPen = true;
    int PointCount = 0;
    int BranchCount = 0;
    int TwigCount = 0;
    int LineCount = 0;
    double Distance = 0.2;
    std::vector<std::vector<QPoint>> Lines;  // the line table, LineCount rows of PointCount points
    std::array<QPoint, 4> PenProfile{};
    std::array<std::uint8_t, 4> PenColor{0, 0, 0, 255};  // blue, green, red, 255
    int PenColorIndex = 0;
    int PenWidth = 0;
    int ZoomIn = 1, ZoomOut = 1;
    int BoundLeft = 0, BoundTop = 0, BoundRight = 0, BoundBottom = 0;
    bool Dragging = false;
    bool PointsReady = false;
    // Point k of branch b at b * PointCount + k.
    std::vector<QPoint> ControlPoints;

private:
    void CalculateSegment(int segment);
    QPoint GetMiddlePoint(QPoint a, QPoint b, int segment, double distance) const;
    void CalculateSegmentTwigPositions(int segment, QPoint a, QPoint b, std::vector<QPoint>& twigs) const;
    std::uint32_t PenColorRef() const;  // red lowest

    platform::TRegion crayonTexture_;  // dab pixels in image coordinates
    platform::TRegion crayonShape_;
    bool crayonBuilt_ = false;
};
