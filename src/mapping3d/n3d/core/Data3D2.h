#pragma once
// A surface grid of a control-point set: a lattice of points over the picture
// (image pixels) with heights, the placement of its pattern and the colour
// that marks its region in the set's colour map. Control points are placed by
// the user; GenerateSurface interpolates every other point from them.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }
class TUnionBitmap;
class TSelvanBitmap;
class PatternGroup;
class TN3DProgress;

// In memory aligned; the file record packs it into 26 bytes field by field.
struct TSurfacePoint {
    double X = 0, Y = 0, Z = 0;
    std::uint8_t IsControl = 0;
    std::uint8_t Spare = 0;
};

// A point coordinate as a whole pixel, truncated toward zero. Values a file
// may hold beyond any picture (or not a number) are held inside a range whose
// squares and products still fit 64-bit integers.
inline int PixelOf(double v) {
    constexpr double kLimit = double(1 << 28);
    if (!(v == v)) return 0;
    return int(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

class TData3D2 {
public:
    static constexpr std::int32_t kVersion = 8;
    // Bytes of one point in a version-8 record.
    static constexpr std::int64_t kPointBytes = 26;

    TData3D2() = default;

    TSurfacePoint* GetPoint(std::int32_t i, std::int32_t j);
    const TSurfacePoint* GetPoint(std::int32_t i, std::int32_t j) const;
    std::uint8_t* GetMark(std::int32_t i, std::int32_t j);
    bool HasPoints() const { return !Points.empty(); }

    // Counts below 2 are refused; the old points are not kept.
    void SetxyUnitCount(std::int32_t xCount, std::int32_t yCount);
    void InitGrid(QPoint topLeft, QPoint bottomLeft, QPoint topRight, QPoint bottomRight);
    void ResetZ();
    void Normal();
    void Invert(std::int32_t mode);
    // Copies the stored record of `source`: everything but UnitWidth,
    // UnitHeight, Focus and the marks. False when the scratch file failed.
    bool Copy(const TData3D2& source);
    QPoint FindNearestPoint(std::int32_t x, std::int32_t y, bool controlOnly) const;
    QPoint FindNearestPointZ(std::int32_t x, std::int32_t y, bool controlOnly) const;
    // Where the height view shows point (i, j).
    QPointF ShownPointZ(std::int32_t i, std::int32_t j) const;

    // Piecewise cubic Hermite interpolation over the control lattice.
    void GenerateSurface();

    // Renders the grid's region of `colorMap` into `target` (24 bits) with
    // the group's pattern (or the mapping colour) shaded by the heights;
    // pixels whose `mask` bit (1 bit per pixel) is set stay. In slabs of
    // rows, each in bands on all cores; false when the progress's sink asked
    // to cancel between two slabs (the target then holds part of the grid).
    // Only the pixels inside `area` are drawn; the others stay.
    bool Rendering(TSelvanBitmap& target, const PatternGroup* group, const TSelvanBitmap& colorMap,
                   const TSelvanBitmap& mask, TN3DProgress* progress, const QRect& area) const;

    bool SaveToFile(platform::TFile& file) const;
    bool SavePointToFile(platform::TFile& file) const;
    bool ReadFromFile(platform::TFile& file);
    bool ReadPointFromFile(platform::TFile& file);
    void update_point_data();

    std::int32_t XUnitCount = 0;
    std::int32_t YUnitCount = 0;
    std::vector<TSurfacePoint> Points;
    std::vector<std::uint8_t> Marks;
    std::int32_t Version = kVersion;
    std::int32_t XRatio = 100;
    std::int32_t YRatio = 100;
    QPoint PatternOffset{0, 0};
    QPoint PatternOrigin{0, 0};
    std::int32_t UnitWidth = 3;
    std::int32_t UnitHeight = 3;
    std::int32_t PatternIndex = -1;
    std::uint32_t MappingColor = 0xFFFFFF;
    QPoint Focus{0, 0};
};

// A scratch file for the N3D copies and the undo store: unique, private to
// the user, removed when the object goes. Null when it cannot be made.
std::unique_ptr<QTemporaryFile> MakeN3DScratchFile();
