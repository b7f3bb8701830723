#pragma once
// The spray of the vector layer: copies of the selection laid along a path
// drawn with the mouse (VecSpray.cpp: the path, the spacing and the
// positions of the three-point curve; VecSprayPlace.cpp: the copies).
// Points are image pixels; the spray panel is read through Host on every
// call. The engine holds one (TVecDraw::Spray) and lends it its current
// layer, selection, rotation and undo.
#include "vector/core/edit/VecSprayHost.h"

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

class TVecDraw;

class TVecSpray {
public:
    explicit TVecSpray(TVecDraw& engine) : engine_(engine) {}
    TVecSpray(const TVecSpray&) = delete;
    TVecSpray& operator=(const TVecSpray&) = delete;

    struct TSprayPosition {
        std::int32_t x = 0, y = 0;
        double direction = 0;  // hundredths of a degree, 0 .. 35999, as atan2 of image axes
    };
    TVecSprayHost* SprayHost = nullptr;
    std::int8_t SprayShape = 0;     // 0 free-hand .. 6 three-point curve (TSprayControls)
    std::int8_t SprayPosition = 0;  // 0 on the path, 1 and 2 to a side, 3 with the mirror image
    std::int32_t SprayClicks = 0;   // clicks taken for the current path, 0 .. 3
    QPoint SprayStart, SprayEnd, SprayThird, SprayPieceStart, SprayPieceEnd;
    double SprayCarry = 0;          // length walked since the last position
    std::int32_t SprayLimitDot = 1; // spacing along the path; at least 1
    bool SprayPressed = false;
    // The next copy turns with the path whatever the shape: set for the
    // first copy of each run.
    bool SprayOption = true;
    std::vector<QPoint> SprayPath;
    std::vector<TSprayPosition> SprayPoints;
    // The corners of the spray shape and the directions of the previous and
    // the current placement (hundredths of a degree) of the copies.
    std::int32_t SprayX1 = 0, SprayY1 = 0, SprayX2 = 0, SprayY2 = 0;
    std::int32_t SprayPreviousAngle = 0, SprayCurrentAngle = 0;
    void SprayMouseDown(std::int32_t x, std::int32_t y);
    void SprayMouseMove(std::int32_t x, std::int32_t y);
    void SprayMouseUp(std::int32_t x, std::int32_t y);
    void ClearSprayList();
    // The spacing from the panel's length edit, converted at a fixed 160 dots
    // per inch whatever the design's resolution.
    void CheckSprayCount();
    // The spacing for `points`: the length edit's, or the path's length
    // divided by the count.
    std::int32_t GetLimitDot(const std::vector<QPoint>& points);
    // The path from A to B bulging through C (two parabolas with their vertex
    // at C, or a straight piece) and the positions along it.
    void MakeSprayPoints(QPoint a, QPoint b, QPoint c);
    // The continuous three-point curve: what the last preview added after the
    // finished pieces goes, so that a run places the pieces drawn.
    void DropSprayPreview();
    // The rubber band of the current shape; four zeros hide it.
    void DrawSprayShapeXor(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void AddSprayPathPoint(std::int32_t x, std::int32_t y);
    void AddSprayRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void AddSprayEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The direction of the line in degrees, between -90 and 90.
    static double LineAngle(QPoint start, QPoint end);

    // Lays the copies along the collected path: one group, the sources
    // selected again, one undo step; the path is emptied.
    void RunSpray();
    // One copy of the selection at (x, y), turned toward (dx0, dy0) (the
    // shape's own tangent for the ellipse) and pushed to the chosen side.
    void VectorObjectPut(std::int32_t x, std::int32_t y, std::int32_t dx0, std::int32_t dy0);

private:
    // The panel's state, the feedback curve, a copy of the selection put
    // down centred on a point, a turn of the selection about a point.
    TSprayControls SprayInput() const;
    void SprayFeedback(QPoint p, int mode);
    void SprayStraightPiece(QPoint a, QPoint b);
    void DropSprayCopy(QPoint p, bool mirrored);
    void CentreSelectionOn(QPoint p);
    void TurnSelectionAbout(QPoint p, double degrees);
    void PushToSide(QPoint p, double phiDegrees, std::int32_t r);
    void SprayAlongCircle(const TSprayControls& c, std::int32_t r);
    void SprayAlongCurve(const TSprayControls& c, std::int32_t r);
    void SprayAlongLine(const TSprayControls& c);
    void SprayAlongPath(const TSprayControls& c);

    TVecDraw& engine_;
    std::size_t sprayKeptPositions_ = 0, sprayKeptPath_ = 0;
    int sprayKeptFeedback_ = 0;
    QPoint sprayLastMove_;
};
