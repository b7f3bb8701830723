#pragma once
// What the spray engine reads of the spray panel and shows over the design
// while a spray path is drawn. The vector tool window implements it and
// hands itself to the engine (TVecSpray::SprayHost) for its lifetime.
#include <QPoint>
#include <cstdint>

struct TSprayControls {
    // 0 free-hand path, 1 straight line, 2 horizontal or vertical line,
    // 3 rectangle, 4 circle, 5 ellipse, 6 three-point curve.
    std::int32_t Shape = 0;
    // 0 on the path, 1 to one side, 2 to the other, 3 with the mirror image.
    std::int32_t Position = 0;
    bool UseCount = true;
    double Count = 5;        // copies along the path
    double Length = 0;       // spacing in Unit, or the circle's step in degrees
    bool Continuous = false; // the three-point curve in pieces
    std::int32_t Unit = 0;   // 0 dots, 1 inches, 2 centimetres
};

// The rubber band of a spray shape, in image pixels.
struct TSprayBand {
    enum TKind { None, Line, Rectangle, Ellipse } Kind = None;
    QPoint a, b;  // the line's ends, or the box's corners
};

class TVecSprayHost {
public:
    virtual TSprayControls SprayControls() const = 0;
    // The feedback curve of the design window: mode -1 a segment to `p`, 0
    // cleared (the next segment starts at `p`), n > 0 cut back to n segments.
    virtual void SprayCurve(QPoint p, int mode) = 0;
    virtual int SprayCurveCount() const = 0;
    virtual void SprayShapeBand(const TSprayBand& band) = 0;
    // The panel's Run button may place the continuous pieces drawn so far.
    virtual void SprayRunEnabled(bool enabled) = 0;

protected:
    ~TVecSprayHost() = default;
};
