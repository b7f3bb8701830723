#pragma once
// A grid formed from base lines: up to five vertical and five horizontal
// polylines drawn along the seams and folds of a garment. The outer lines
// become the grid's border (their ends joined into four corners), their mean
// distances and the new-grid cell size give its columns and rows, and the
// inner lines stretch the grid band by band so its columns and rows follow them.
#include "mapping3d/core/Data3D.h"

#include <QPoint>
#include <array>
#include <cstdint>

constexpr int kBaseLinesPerDirection = 5;
constexpr int kBasePointsPerLine = 50;

struct TBaseLine {
    std::int32_t PointCount = 0;
    std::array<QPoint, kBasePointsPerLine> Points{};
    // Only in arranged lines: [0] the whole length, [k] the length up to point k.
    std::array<std::int32_t, kBasePointsPerLine> Lengths{};
};

struct TBaseLineSet {
    std::int32_t LineCount = 1;  // the last line in use is the one being drawn
    std::array<TBaseLine, kBaseLinesPerDirection> Lines{};
    TBaseLine& Current() { return Lines[std::size_t(LineCount - 1)]; }
    void Clear() { *this = TBaseLineSet{}; }
};

// [0] the vertical lines, [1] the horizontal ones.
using TBaseLines = std::array<TBaseLineSet, 2>;

// One band between two neighbouring arranged lines of one direction.
struct TBandRatio {
    double FirstShare = 0, LastShare = 0, RowShare = 0, MeanShare = 0;
    std::int32_t FirstIndex = 0, LastIndex = 0;
};

std::int32_t BaseDistance(QPoint a, QPoint b);
QPoint MiddlePoint(QPoint a, QPoint b);
// Where the line through p1 and p2 meets the line through p3 and p4, clamped
// to the image; parallel or degenerate lines give the middle of p1 and p3.
QPoint LinesMeet(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint imageSize);
// The point i / n of the way along an arranged line, by its arc length.
QPoint EqualGapPoint(int i, int n, const TBaseLine& line);

class TBaseForming {
public:
    explicit TBaseForming(QPoint imageSize) : imageSize_(imageSize) {}
    // Ordered, oriented, corners joined and measured; false when a direction
    // keeps fewer than two lines (a last line of one point is dropped).
    bool Arrange(const TBaseLines& base);
    // The mean width (x) and height (y) between the outer lines.
    QPoint BaseSize(QPoint cell) const;
    // The grid's border, interior and band corrections (the store is made and
    // sized), then mirrored so column 0 and row 0 lie where the first lines began.
    void Form(TGridData& grid, const TBaseLines& base);

    TBaseLines Arranged;
    int Shape = 1;  // 1 the vertical lines run mainly upright
    std::array<TBandRatio, kBaseLinesPerDirection - 1> Bands{};

private:
    QPoint Crossing(const TGridData& grid, int direction, int line, int index) const;
    void Shares(const TGridData& grid, int direction, int index);
    void CorrectBands(TGridData& grid, int direction);
    QPoint imageSize_;
};

// The orientation of a base from the first line drawn in each direction.
int BaseShape(const TBaseLine& vertical, const TBaseLine& horizontal);
// Sizes `grid` for a base of `size` with cells of about `cell`: a new zeroed, locked store; false when no memory.
bool SizeBaseGrid(TGridData& grid, QPoint size, QPoint cell);
// Columns mirrored (bit 0) and rows (bit 1).
void MirrorGrid(TGridData& grid, int code);
