#pragma once
// TPenObject: the pen of the application. Its width, round or square shape,
// the width's dependence on tablet pressure and the geometry of a stroke: it
// turns a stroke of positions into dabs and each dab into pixel offsets, and
// calls the pixel event for every pixel; it writes no pixel itself. The water
// pens use its stamps: a painter called once a stamp, which paints the
// stamp's footprint (offsets ordered by distance from the centre).
#include "image/TileLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Where a pen reads pressure from. Pure interface: the shell adapts the tablet.
class TPenTablet {
public:
    virtual ~TPenTablet() = default;
    virtual std::int32_t Pressure() const = 0;
    virtual std::int32_t MaxPressure() const = 0;
    // Stores a new current pressure (the clamp to the maximum writes it back).
    virtual void SetPressure(std::int32_t pressure) = 0;
};

// Has a changed rectangle of the design repainted (image coordinates, right
// and bottom exclusive).
class TPenRepaint {
public:
    virtual ~TPenRepaint() = default;
    virtual void RepaintRect(const TTileRect& r) = 0;
};

struct TPenShapePoint {
    int dx = 0, dy = 0;
    double size = 0.0;  // the smallest dab width whose dab holds the pixel
};

// One stroke; the caller owns it and hands it to every stroke operation.
struct TPenStrokeData {
    int StartX = 0, StartY = 0;
    int EndX = 0, EndY = 0;
    int X = 0, Y = 0;
    int StartWidth = 0, EndWidth = 0;
    int Width = 0;
    int OffsetX = 0, OffsetY = 0;
    TPenRepaint* Image = nullptr;
};

// The record a water stamp fills for its painter.
struct TDabContext {
    int LastX = 0, LastY = 0;      // centre of the previous stamp
    int CenterX = 0, CenterY = 0;  // centre of this stamp
    int Size = 0;                  // stamp size: the footprint's points up to this distance
    TPenRepaint* Image = nullptr;
};

// One point of a stamp's footprint: its offset from the centre and its distance.
struct TStampPoint {
    int dx, dy;
    double distance;
};

class TPenObject {
public:
    static constexpr int EvenCount = 64 * 64;
    static constexpr int OddCount = 63 * 63;

    explicit TPenObject(TPenTablet* tablet);
    ~TPenObject();
    TPenObject(const TPenObject&) = delete;
    TPenObject& operator=(const TPenObject&) = delete;

    void SetWidth(int w);
    void SetRatio(double r);
    void SetShape(int s);
    int GetCurrentWidth();

    void StartLine(TPenStrokeData& stroke, int x, int y);
    void LineTo(TPenStrokeData& stroke, int x, int y);
    void DrawDot(TPenStrokeData& stroke, int x, int y);
    void DrawShape(TPenStrokeData& stroke);

    // Water stamps through `Painter`: the first centre of a stroke, one stamp,
    // and stamps along the way from the last centre to (x, y).
    void BeginStamps(TDabContext& dab, int x, int y);
    void StampDab(TDabContext& dab, int x, int y);
    void StampAlong(TDabContext& dab, int x, int y);

    const TPenShapePoint* Table(bool even) const { return even ? EvenTable.get() : OddTable.get(); }

    TPenTablet* Tablet;
    std::unique_ptr<TPenShapePoint[]> EvenTable;
    std::unique_ptr<TPenShapePoint[]> OddTable;
    int Width = 12;
    bool Pressure = false;
    // 1: every operation follows pressure while Pressure is on; 0: none does.
    int PressureMode = 1;
    int StepDivisor = 8;
    int Shape = 0;
    int EffectiveWidth = 12;
    double Ratio = 1.0;
    std::function<void(TPenStrokeData&)> OnPixel;
    // The water painter, called once a stamp; StampDab does nothing without one.
    std::function<void(TDabContext&)> Painter;
    // Offsets around a stamp centre, nearest first (equal distances in row
    // order), reaching at least as far as every stamp made so far.
    const std::vector<TStampPoint>& Footprint() const { return footprint_; }

private:
    void MakeShapeTable();
    int PressureWidth(bool follow);
    // Stamp size of the current pressure.
    int StampSize();
    // Footprint offsets within `radius` of the centre, nearest first.
    void EnsureFootprint(int radius);
    void Stamp(TDabContext& dab, int x, int y, int size);

    std::vector<TStampPoint> footprint_;
    int footprintRadius_ = -1;
};
