// The stored record of a surface grid (any version 0 to 8 read, 8 written)
// and the height conversion of records older than version 7.
#include "mapping3d/n3d/core/Data3D2.h"

#include "image/InputBounds.h"
#include "image/SelvanBitmap.h"
#include "mapping3d/n3d/core/Hermite.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The image block mode of the discarded picture of records before version 5.
constexpr std::uint8_t kOldImageMode = 2;

// Packs the fields one by one into 26 bytes, so padding inside the struct never reaches the file.
// The offsets are the ones ReadPoint takes apart and must change together with it.
bool WritePoint(platform::TFile& file, const TSurfacePoint& p) {
    std::uint8_t bytes[TData3D2::kPointBytes];
    std::memcpy(bytes, &p.X, 8);
    std::memcpy(bytes + 8, &p.Y, 8);
    std::memcpy(bytes + 16, &p.Z, 8);
    bytes[24] = p.IsControl;
    bytes[25] = p.Spare;
    return file.Write(bytes, sizeof bytes);
}

// Bytes of one point in the form of `version`.
std::int64_t PointBytesOf(std::int32_t version) { return version >= 8 ? 26 : version >= 2 ? 32 : 8; }

// Takes the whole stored point first, whatever its form: 26 bytes from version 8, 32 in versions 2
// to 7, whose last six bytes are ignored, and 8 in version 1. Version 0 never comes here, as
// ReadFromFile stops before the points.
bool ReadPoint(platform::TFile& file, std::int32_t version, TSurfacePoint& p) {
    std::uint8_t bytes[32];
    if (!file.Read(bytes, std::size_t(PointBytesOf(version)))) return false;
    // Version 1 holds two whole-number coordinates and nothing else, so height and flags get zeros
    // here and ReadPointFromFile marks the corners afterwards.
    if (version == 1) {
        p.X = double(std::int32_t(platform::GetLE32(bytes)));
        p.Y = double(std::int32_t(platform::GetLE32(bytes + 4)));
        p.Z = 0;
        p.IsControl = 0;
        p.Spare = 0;
        return true;
    }
    std::memcpy(&p.X, bytes, 8);
    std::memcpy(&p.Y, bytes + 8, 8);
    std::memcpy(&p.Z, bytes + 16, 8);
    p.IsControl = bytes[24];
    p.Spare = bytes[25];
    return true;
}

bool WritePointXY(platform::TFile& file, QPoint p) { return file.WriteI32(p.x()) && file.WriteI32(p.y()); }

// Reads into locals first, so `p` keeps its value when either half fails.
bool ReadPointXY(platform::TFile& file, QPoint& p) {
    std::int32_t x = 0, y = 0;
    if (!file.ReadI32(x) || !file.ReadI32(y)) return false;
    p = {x, y};
    return true;
}

// The picture older records carry after their points, read and dropped.
// False when the block cannot be where the record says it is.
bool SkipOldImage(platform::TFile& file) {
    std::int32_t width = 0, height = 0;
    if (!file.ReadI32(width) || !file.ReadI32(height)) return false;
    // A picture with an empty side has no block behind it; the record ends after the two numbers.
    if (width == 0 || height == 0) return true;
    if (width < 0 || height < 0) return false;
    // The decoded size is weighed against the file before Create, so a damaged width or height
    // fails here instead of asking for a huge bitmap.
    const std::int64_t bytes = TSelvanBitmap::PixelBytes(width, height, 24);
    if (bytes <= 0 || !inputbounds::CompressedBlockFits(file, std::uint64_t(bytes), kOldImageMode)) return false;
    TSelvanBitmap picture;
    if (!picture.Create(width, height, 24, nullptr)) return false;
    picture.LoadFromHandle(file, kOldImageMode);
    return true;
}

} // namespace

// The counts go out even without points. They must then both be 0, since ReadPointFromFile takes
// no other lattice without points.
bool TData3D2::SavePointToFile(platform::TFile& file) const {
    if (!file.WriteI32(XUnitCount) || !file.WriteI32(YUnitCount)) return false;
    if (Points.empty()) return true;
    // Column by column, each column from row 0.
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        for (std::int32_t j = 0; j < YUnitCount; ++j)
            if (!WritePoint(file, *GetPoint(i, j))) return false;
    return true;
}

// The order of fields is the one ReadFromFile expects for version 8. The chain stops at the first
// failed write and leaves a partial record behind.
bool TData3D2::SaveToFile(platform::TFile& file) const {
    return file.WriteI32(kVersion) && file.WriteI32(XRatio) && file.WriteI32(YRatio) &&
           WritePointXY(file, PatternOffset) && WritePointXY(file, PatternOrigin) && file.WriteU32(MappingColor) &&
           file.WriteI32(PatternIndex) && SavePointToFile(file);
}

// Needs Version to hold the stored number already, because the size and form of each point follow
// from it.
bool TData3D2::ReadPointFromFile(platform::TFile& file) {
    std::int32_t xCount = 0, yCount = 0;
    if (!file.ReadI32(xCount) || !file.ReadI32(yCount)) return false;
    // A grid not drawn yet is stored as 0 x 0 and read back without points;
    // any other lattice needs two points each way and must fit what is left.
    if (xCount == 0 && yCount == 0) {
        Points.clear();
        Marks.clear();
        XUnitCount = YUnitCount = 0;
        return true;
    }
    if (xCount < 2 || yCount < 2) return false;
    const std::int64_t left = inputbounds::BytesLeft(file);
    // Tested before the lattice is sized. With 2600 bytes left at version 8, 2600 / 26 allows 100
    // points, so 10 x 10 passes and 10 x 11 is refused. The 64-bit product of two 32-bit counts
    // cannot overflow.
    if (std::int64_t(xCount) * std::int64_t(yCount) > left / PointBytesOf(Version)) return false;
    SetxyUnitCount(xCount, yCount);
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        for (std::int32_t j = 0; j < YUnitCount; ++j)
            if (!ReadPoint(file, Version, *GetPoint(i, j))) return false;
    // Version 1 stores no control flags, so the four corners become the control points.
    if (Version == 1)
        for (std::int32_t i : {0, XUnitCount - 1})
            for (std::int32_t j : {0, YUnitCount - 1}) GetPoint(i, j)->IsControl = 1;
    return true;
}

bool TData3D2::ReadFromFile(platform::TFile& file) {
    std::int32_t version = 0;
    if (!file.ReadI32(version)) return false;
    // A number outside the range is taken as its nearer end: 12 reads as 8, -1 as 0. Version 0 has
    // nothing more to read, and the fields keep their values.
    Version = std::clamp(version, 0, kVersion);
    if (Version >= 1) {
        if (!file.ReadI32(XRatio) || !file.ReadI32(YRatio)) return false;
        std::uint8_t skipped = 0;
        // Versions 4 and 5 carry one extra byte here; it is dropped so that the fields after it
        // line up.
        if ((Version == 4 || Version == 5) && !file.ReadU8(skipped)) return false;
        if (!ReadPointXY(file, PatternOffset)) return false;
        if (Version >= 3 && !ReadPointXY(file, PatternOrigin)) return false;
        if (!file.ReadU32(MappingColor)) return false;
        if (Version >= 5 && !file.ReadI32(PatternIndex)) return false;
        if (!ReadPointFromFile(file)) return false;
        // Must run while Version still holds the stored number, since the conversion does nothing
        // from version 7 on.
        if (Version < 7) update_point_data();
        if (Version < 5 && !SkipOldImage(file)) return false;
    }
    Version = kVersion;
    return true;
}

// Replaces each height by one derived from the shading of the old surface: every cell gets a
// brightness of 0 to 255 from its normal and a fixed light, and that brightness becomes the new Z.
void TData3D2::update_point_data() {
    if (Version >= 7 || Points.empty()) return;
    Vector light;
    light.Set(10, -20, 30);
    light.Normalize();
    Vector up;
    up.Set(0, 0, 1);
    const double c0 = light.Dot(up);
    // This equals 1 / c0, about 1.247 with c0 about 0.802, so a cell whose normal points straight
    // up comes out at about full brightness.
    const double gain = (1 - c0) / c0 + 1;
    const std::int32_t w = XUnitCount, h = YUnitCount;
    std::vector<std::int32_t> shade(std::size_t(w) * std::size_t(h), 127);
    auto at = [w](std::int32_t i, std::int32_t j) { return std::size_t(j) * std::size_t(w) + std::size_t(i); };
    for (std::int32_t i = 0; i + 1 < w; ++i)
        for (std::int32_t j = 0; j + 1 < h; ++j) {
            const TSurfacePoint& p = *GetPoint(i, j);
            const TSurfacePoint& r = *GetPoint(i + 1, j);
            const TSurfacePoint& d = *GetPoint(i, j + 1);
            Vector a, b, n;
            a.Set(r.X - p.X, r.Y - p.Y, r.Z - p.Z);
            b.Set(d.X - p.X, d.Y - p.Y, d.Z - p.Z);
            // Gives `n` its three dimensions; Cross returns without a result on a vector that has
            // fewer.
            n.Set(0, 0, 0);
            n.Cross(a, b);
            std::int32_t s = 127;
            // Edges that are parallel or of no length give no normal, and the cell keeps the
            // middle shade 127.
            if (n.Length() != 0) {
                n.Normalize();
                const double c = light.Dot(n);
                // Cells turned away from the light are black. Normals closer to the light than
                // straight up would exceed 1 and are capped, so the shade stays within 255.
                s = c <= 0 ? 0 : std::int32_t(std::trunc(std::min(c * gain, 1.0) * 255));
            }
            shade[at(i, j)] = s;
        }
    // The last column and row have no neighbour to span a cell with, so they repeat the one
    // before, and the far corner its diagonal neighbour. This needs at least two points each way.
    for (std::int32_t j = 0; j + 1 < h; ++j) shade[at(w - 1, j)] = shade[at(w - 2, j)];
    for (std::int32_t i = 0; i + 1 < w; ++i) shade[at(i, h - 1)] = shade[at(i, h - 2)];
    shade[at(w - 1, h - 1)] = shade[at(w - 2, h - 2)];
    // Heights are written after all shades are known, because the cells read their neighbours' old
    // Z. Shade 0 gives -32, 127 gives -16.125 and 255 gives -0.125.
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i) GetPoint(i, j)->Z = shade[at(i, j)] * 0.125 - 32;
}
