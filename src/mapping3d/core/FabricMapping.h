#pragma once
// The fabric mapping: every grid cell (the quadrilateral between four
// neighbouring nodes) receives a rectangle of fabric; each picture pixel in
// the cell takes the fabric pixel at its relative distances from the cell's
// edges, the fabric repeating across the cells, and keeps the picture's
// light and shade. Works on 24-bit planes in the HLS form (HlsForm.h); the
// mapping pass runs in bands of rows on all cores, each band writing only
// its own rows, so the result is the same as one pass in cell order.
#include "mapping3d/core/CellFrame.h"
#include "mapping3d/core/Data3D.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// A 24-bit plane: packed rows of width x 3 bytes, row 0 at the top.
struct TPixelPlane3D {
    int Width = 0, Height = 0;
    std::int64_t Stride = 0;
    std::vector<std::uint8_t> Bytes;
    void Make(int width, int height);
    std::uint8_t* Row(int y) { return Bytes.data() + y * Stride; }
    const std::uint8_t* Row(int y) const { return Bytes.data() + y * Stride; }
};

// A 1-bit mask of the picture's size: a set bit (128 >> x % 8 of byte x / 8) protects the pixel.
struct TMaskPlane3D {
    int Width = 0, Height = 0;
    std::int64_t Stride = 0;
    std::vector<std::uint8_t> Bytes;
    bool Protected(int x, int y) const {
        return !Bytes.empty() && (Bytes[std::size_t(y * Stride + (x >> 3))] & (0x80 >> (x & 7)));
    }
};

// One cell of a grid (CellFrame.h) with the fabric pixels it spans.
struct T3DPiece : TCellFrame {
    double CellFabricWidth = 0, CellFabricHeight = 0;
    // A convex cell's inside test reads the edge values' signs (Sign: +1 or -1).
    bool Convex = false;
    int Sign = 1;
    // The edges from the corners; false when an edge has no length.
    bool MakeEdges();
    // Inside the cell or on its outline.
    bool Inside(int x, int y) const;
};

// How pixels of a cell are chosen (the full view's mapping display mode).
enum TMapDisplay3D { mdOff = 0, mdNormal = 1, mdGauze = 2, mdOverlap = 3 };

struct TMapSettings3D {
    TMapDisplay3D Display = mdOff;
    // The background colour in the HLS form: in the Normal and Overlap modes
    // picture pixels of this colour keep the picture.
    std::uint8_t BackgroundHls[3] = {0, 0, 0};
    // Each grid's fabric shifted so its pattern fitting point lands on its picture point.
    bool UseFittingPoints = false;
    // Progress in work units of `total`; answers false to cancel the run.
    std::function<bool(std::int64_t done, std::int64_t total)> Progress;
};

// A group's fabric in the HLS form.
struct TFabricPlane3D {
    const TPixelPlane3D* Plane = nullptr;
};

enum class TMapResult3D { Done, NoActiveGroup, BadRatio, Cancelled };

// The shading parameters of one grid: the mean lightness of its unmasked
// cells (0: no shading) and the share of the deviation added.
struct TShade3D {
    std::uint8_t MeanLight = 0;
    double Shadow = 0.8;
};

// The mean lightness of the picture over a grid's complete cells (0 when no
// pixel counts); in bands of rows on all cores.
std::uint8_t MeanLightOfGrid(const TGridData& grid, const TPixelPlane3D& source, const TMaskPlane3D& mask);

// The written lightness and saturation of every byte pair, made once a grid:
// lightness by fabric and picture lightness, saturation by fabric lightness and saturation.
struct TShadeTables {
    explicit TShadeTables(TShade3D shade);
    std::vector<std::uint8_t> Light, Saturation;
};

// Maps cell (c, r) of `piece` (edges made) over rows [yFrom, yTo) only.
void MapCellRows(const T3DPiece& piece, int c, int r, const TPixelPlane3D& fabric, QPointF offset,
                 const TShadeTables& tables, const TMapSettings3D& settings, const TPixelPlane3D& source,
                 const TMaskPlane3D& mask, TPixelPlane3D& target, int yFrom, int yTo);

// Whether cell (c, r) has all four corners; fills the piece's corners when it has.
bool CompleteCell(const TGridData& grid, int c, int r, T3DPiece& piece);

// The run: every active group's fabric (fabrics[g], HLS form) through its
// grids of `grids` onto `target` (a copy of `source`).
TMapResult3D MapFabrics(const TData3D& data, const std::array<TGridData, kMaxGrids3D>& grids,
                        const std::array<const TPixelPlane3D*, kFabricGroups3D>& fabrics, const TPixelPlane3D& source,
                        const TMaskPlane3D& mask, TPixelPlane3D& target, const TMapSettings3D& settings);

// The cell fabric size of a group in percent (Ratio mode: RatioX, RatioY;
// Each Size and Model Size from the measured model length); (-1, -1) when
// the sizes entered cannot give one.
QPoint FabricRatio(const TData3D& data, int group, int fabricWidth);
// The model's length on the picture: the distance of the two points
// measured on it, truncated to whole pixels.
std::int32_t ModelLengthBetween(QPoint from, QPoint to);

// The Overlap display: a mapped row (blue-green-red) mixed with the picture's
// row at `level` (0 the picture .. 63 the mapping); masked pixels stay, and
// picture pixels of the background colour take the fabric off again.
void OverlapBlendRow(const std::uint8_t* picture, std::uint8_t* mapped, int width, const TMaskPlane3D& mask, int y,
                     const std::uint8_t background[3], int level);

// The fabric smoothed by a box average of `size` (odd, 3 and up) over the
// blue-green-red rows, edges clamped: rows in, rows out, same layout; in
// bands of rows on the shared workers.
void BoxAverage(const TPixelPlane3D& in, TPixelPlane3D& out, int size);
// A group's fabric for one run: the HLS rows of `bitmap`, smoothed by the
// box average of `effect` pixels (none below 2) in the blue-green-red form.
void FabricForRun(const class TSvBitmap& bitmap, int effect, TPixelPlane3D& plane);
