/*
 * Keeps a lattice of surface points in row order and lays it out, respaces, mirrors, copies and
 * searches it. Points and Marks are parallel arrays that SetxyUnitCount sizes together, and it has
 * to run before InitGrid, which fills existing points. InitGrid leaves the four corners as the
 * control points; after control points move, GenerateSurface brings the other points into line.
 * The two nearest-point searches differ in what they measure: stored positions, or the positions
 * at which heights are shown.
 */
#include "mapping3d/n3d/core/Data3D2.h"

#include "platform/File.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Row order: in a grid 5 points wide, (2, 3) is entry 3 * 5 + 2 = 17. The pointer goes stale once
// Points is resized or replaced.
TSurfacePoint* TData3D2::GetPoint(std::int32_t i, std::int32_t j) {
    if (i < 0 || i >= XUnitCount || j < 0 || j >= YUnitCount || Points.empty()) return nullptr;
    return &Points[std::size_t(j) * std::size_t(XUnitCount) + std::size_t(i)];
}

const TSurfacePoint* TData3D2::GetPoint(std::int32_t i, std::int32_t j) const {
    // Casting const away is harmless here, since the other overload just computes an address and
    // the result is const again.
    return const_cast<TData3D2*>(this)->GetPoint(i, j);
}

std::uint8_t* TData3D2::GetMark(std::int32_t i, std::int32_t j) {
    if (i < 0 || i >= XUnitCount || j < 0 || j >= YUnitCount || Marks.empty()) return nullptr;
    return &Marks[std::size_t(j) * std::size_t(XUnitCount) + std::size_t(i)];
}

// A refused count leaves the grid as it was. An accepted one resets every point and mark, even
// when the size stays the same.
void TData3D2::SetxyUnitCount(std::int32_t xCount, std::int32_t yCount) {
    if (xCount < 2 || yCount < 2) return;
    const std::size_t n = std::size_t(xCount) * std::size_t(yCount);
    Points.assign(n, TSurfacePoint{});
    Marks.assign(n, 0);
    XUnitCount = xCount;
    YUnitCount = yCount;
}

void TData3D2::InitGrid(QPoint topLeft, QPoint bottomLeft, QPoint topRight, QPoint bottomRight) {
    if (XUnitCount < 2 || YUnitCount < 2 || Points.empty()) return;
    const std::int64_t nx = XUnitCount - 1, ny = YUnitCount - 1;
    for (std::int64_t j = 0; j <= ny; ++j) {
        // Integer products, double division, as the corners are whole pixels.
        const double lx = double((ny - j) * topLeft.x() + j * bottomLeft.x()) / double(ny);
        const double ly = double((ny - j) * topLeft.y() + j * bottomLeft.y()) / double(ny);
        const double rx = double((ny - j) * topRight.x() + j * bottomRight.x()) / double(ny);
        const double ry = double((ny - j) * topRight.y() + j * bottomRight.y()) / double(ny);
        for (std::int64_t i = 0; i <= nx; ++i) {
            TSurfacePoint& p = *GetPoint(std::int32_t(i), std::int32_t(j));
            p.X = (double(nx - i) * lx + double(i) * rx) / double(nx);
            p.Y = (double(nx - i) * ly + double(i) * ry) / double(nx);
            p.IsControl = (i == 0 || i == nx) && (j == 0 || j == ny) ? 1 : 0;
            p.Spare = 0;
        }
    }
    ResetZ();
}

void TData3D2::ResetZ() {
    for (TSurfacePoint& p : Points) p.Z = 0;
}

namespace {

// Re-spaces `count` points of the snapshot reached by `at(k)` evenly along
// their polyline, writing through `put(k, x, y)` for k = 1 .. count - 1.
template <typename At, typename Put>
void RespaceLine(std::int32_t count, const At& at, const Put& put) {
    // The first point is never written and so stays in place. For points at x = 0, 10 and 40 the
    // total is 40 and the middle target 20; the second segment reaches it with d = 30 and e = 20,
    // giving 40 * 10 / 30 + 10 * 20 / 30 = 20.
    const std::int32_t n = count - 1;
    double total = 0;
    for (std::int32_t k = 0; k < n; ++k) total += std::hypot(at(k + 1).X - at(k).X, at(k + 1).Y - at(k).Y);
    for (std::int32_t k = 1; k <= n; ++k) {
        const double target = double(k) * total / double(n);
        double sum = 0;
        for (std::int32_t m = 0; m < n; ++m) {
            const TSurfacePoint& a = at(m);
            const TSurfacePoint& b = at(m + 1);
            const double d = std::hypot(b.X - a.X, b.Y - a.Y);
            sum += d;
            if (sum < target) continue;
            // Avoids a division by zero, for example when all points of the line coincide and both
            // total and target are 0.
            if (d == 0) {
                put(k, b.X, b.Y);
            } else {
                const double e = sum - target;
                put(k, b.X * (d - e) / d + a.X * e / d, b.Y * (d - e) / d + a.Y * e / d);
            }
            break;
        }
    }
}

} // namespace

void TData3D2::Normal() {
    if (XUnitCount < 2 || YUnitCount < 2 || Points.empty()) return;
    // The lines are measured on a copy, because the passes write into Points while later lengths
    // are still being taken.
    const std::vector<TSurfacePoint> snapshot = Points;
    const std::size_t w = std::size_t(XUnitCount);
    auto snap = [&](std::int32_t i, std::int32_t j) -> const TSurfacePoint& {
        return snapshot[std::size_t(j) * w + std::size_t(i)];
    };
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        RespaceLine(YUnitCount, [&](std::int32_t k) -> const TSurfacePoint& { return snap(i, k); },
                    [&](std::int32_t k, double x, double y) {
                        GetPoint(i, k)->X = x;
                        GetPoint(i, k)->Y = y;
                    });
    for (std::int32_t j = 0; j < YUnitCount; ++j)
        RespaceLine(XUnitCount, [&](std::int32_t k) -> const TSurfacePoint& { return snap(k, j); },
                    [&](std::int32_t k, double x, double y) {
                        GetPoint(k, j)->X = x;
                        GetPoint(k, j)->Y = y;
                    });
    GenerateSurface();
}

// Mirrors the grid left to right about the middle of its X range; modes other than 1 do nothing. X
// values 10, 20, 50 have their middle at 30 and become 50, 40, 10.
void TData3D2::Invert(std::int32_t mode) {
    if (mode != 1 || Points.empty()) return;
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const TSurfacePoint& p : Points) {
        lo = std::min(lo, p.X);
        hi = std::max(hi, p.X);
    }
    const double c = (lo + hi) * 0.5;
    for (TSurfacePoint& p : Points) p.X = c - (p.X - c);
    // Swapping whole points restores the column order, so the row above reads 10, 40, 50, with
    // heights and control flags moving along. The middle column of an odd count stays.
    for (std::int32_t j = 0; j < YUnitCount; ++j)
        for (std::int32_t i = 0; i < XUnitCount / 2; ++i) std::swap(*GetPoint(i, j), *GetPoint(XUnitCount - 1 - i, j));
}

std::unique_ptr<QTemporaryFile> MakeN3DScratchFile() {
    const QString folder = platform::PrivateTempRoot();
    if (folder.isEmpty()) return nullptr;
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/N3D-XXXXXX.TMP"));
    // Opening creates the file under its unique name. It is closed again so that it can be
    // reopened by name, and it lasts as long as the returned object.
    if (!file->open()) return nullptr;
    file->close();
    return file;
}

bool TData3D2::Copy(const TData3D2& source) {
    const std::unique_ptr<QTemporaryFile> scratch = MakeN3DScratchFile();
    if (!scratch) return false;
    // Declared after scratch, so it is destroyed first, before the scratch file is removed.
    platform::TFile file(scratch->fileName(), platform::TFileMode::ReadWrite);
    if (!file.IsOpen() || !source.SaveToFile(file) || !file.Seek(0)) return false;
    // Read into a copy so a failed read back leaves this grid as it was.
    TData3D2 read;
    if (!read.ReadFromFile(file)) return false;
    read.UnitWidth = UnitWidth;
    read.UnitHeight = UnitHeight;
    read.Focus = Focus;
    *this = std::move(read);
    return true;
}

// Gives a grid position, (-1, -1) when there are no points. Point (0, 0) is accepted first without
// regard to controlOnly, so callers that need a control point check the flag themselves. Of
// equally near points the first in column order wins.
QPoint TData3D2::FindNearestPoint(std::int32_t x, std::int32_t y, bool controlOnly) const {
    if (Points.empty()) return {-1, -1};
    QPoint best(0, 0);
    double bestDistance = std::numeric_limits<double>::max();
    bool first = true;
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        for (std::int32_t j = 0; j < YUnitCount; ++j) {
            const TSurfacePoint& p = *GetPoint(i, j);
            const double d = std::hypot(double(x) - p.X, double(y) - p.Y);
            if (first || (d < bestDistance && (!controlOnly || p.IsControl))) {
                best = {i, j};
                bestDistance = d;
                first = false;
            }
        }
    return best;
}

// Moves the point along the normal of its row's end-to-end line until its distance from that line
// equals Z. With ends (0, 0) and (100, 0), a point at (40, 5) with Z = 20 has t = -5 and is shown
// at (40, -20). The position must lie inside the grid.
QPointF TData3D2::ShownPointZ(std::int32_t i, std::int32_t j) const {
    const TSurfacePoint& a = *GetPoint(0, j);
    const TSurfacePoint& b = *GetPoint(XUnitCount - 1, j);
    const TSurfacePoint& p = *GetPoint(i, j);
    double nx = b.Y - a.Y, ny = -(b.X - a.X);
    const double length = std::hypot(nx, ny);
    if (length > 0) {
        nx /= length;
        ny /= length;
    } else {
        // Coinciding ends give no direction, so the point is shown where it is stored.
        nx = ny = 0;
    }
    const double t = nx * (p.X - a.X) + ny * (p.Y - a.Y);
    return {p.X + nx * (p.Z - t), p.Y + ny * (p.Z - t)};
}

// Works like FindNearestPoint on the shown positions, but scans row by row, so a tie between (0,
// 1) and (1, 0) goes to (1, 0) here and to (0, 1) there.
QPoint TData3D2::FindNearestPointZ(std::int32_t x, std::int32_t y, bool controlOnly) const {
    if (Points.empty()) return {-1, -1};
    QPoint best(0, 0);
    double bestDistance = std::numeric_limits<double>::max();
    bool first = true;
    for (std::int32_t j = 0; j < YUnitCount; ++j)
        for (std::int32_t i = 0; i < XUnitCount; ++i) {
            const QPointF q = ShownPointZ(i, j);
            const double d = std::hypot(double(x) - q.x(), double(y) - q.y());
            if (first || (d < bestDistance && (!controlOnly || GetPoint(i, j)->IsControl))) {
                best = {i, j};
                bestDistance = d;
                first = false;
            }
        }
    return best;
}
