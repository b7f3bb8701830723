// Rendering of a surface grid: every cell maps the pattern (or the grid's
// mapping colour) onto the pixels of its region, shaded by the heights.
#include "mapping3d/n3d/core/Data3D2.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"
#include "foundation/core/PlaneVertex.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "mapping3d/core/CellFrame.h"
#include "mapping3d/n3d/core/CornerDistances.h"
#include "mapping3d/n3d/core/N3DProgress.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// How far beyond four times the picture's size a cell may reach.
constexpr std::int64_t kCellSlack = 4096;
// The corner distances looked up (2 MB of them), the rest taken pixel by pixel.
constexpr int kDistanceReach = 511;

std::int32_t BrightnessOf(double z) {
    if (!(z == z)) z = 0;  // a height that is not a number is neutral
    return std::int32_t(std::trunc((std::min(std::max(z, -32.0), 31.0) + 32) * 8));
}

// A colour value shaded by a brightness of 0 .. 510 (255 keeps it): looked
// up, as a division a pixel channel was too dear.
class TShadeTable {
public:
    static constexpr int kBrightnesses = 511;
    TShadeTable() {
        for (int brightness = 0; brightness < kBrightnesses; ++brightness)
            for (int value = 0; value < 256; ++value)
                table_[std::size_t(brightness) * 256 + std::size_t(value)] =
                    std::uint8_t(std::clamp(value * brightness / 255, 0, 255));
    }
    // The 256 shaded values of one brightness.
    const std::uint8_t* Row(std::int32_t brightness) const { return table_.data() + std::size_t(brightness) * 256; }

private:
    std::array<std::uint8_t, std::size_t(kBrightnesses) * 256> table_{};
};

const TShadeTable& ShadeTable() {
    static const TShadeTable table;
    return table;
}

// Positive remainder: pattern positions repeat without end both ways.
std::int64_t Wrap(double value, std::int64_t size) {
    const std::int64_t v = std::int64_t(std::trunc(value)) % size;
    return v < 0 ? v + size : v;
}

} // namespace

// The working record of one cell: its frame (corners and edges,
// CellFrame.h) and the corners' brightness.
struct TRenderPiece : TCellFrame {
    std::array<std::int32_t, 4> brightness{};

    // The pixels placed on one row of the cell, gathered so that their
    // shading's divisions run one after another, free of the placing.
    struct TRowPlaces {
        std::vector<std::int32_t> x, u, v, shade;
        std::vector<double> weighted, sum;
        void Clear() {
            x.clear();
            u.clear();
            v.clear();
        }
    };

    // Each corner weighted by the distance to the corner opposite it, for
    // every pixel of `row` on line y: row.shade.
    void BrightnessAlong(int y, TRowPlaces& row, const TCornerDistances& distances) const {
        const std::size_t n = row.x.size();
        row.weighted.resize(n);
        row.sum.resize(n);
        row.shade.resize(n);
        std::array<std::int64_t, 4> dy{};
        for (std::size_t k = 0; k < 4; ++k) dy[k] = std::int64_t(y) - Corner[k].y();
        for (std::size_t i = 0; i < n; ++i) {
            std::array<double, 4> d{};
            for (std::size_t k = 0; k < 4; ++k) d[k] = distances.At(std::int64_t(row.x[i]) - Corner[k].x(), dy[k]);
            row.sum[i] = d[0] + d[1] + d[2] + d[3];
            row.weighted[i] =
                brightness[0] * d[2] + brightness[1] * d[3] + brightness[2] * d[0] + brightness[3] * d[1];
        }
        const std::int32_t none = brightness[0];
        for (std::size_t i = 0; i < n; ++i) {
            const double s = row.sum[i];
            // A quotient out of reach (s = 0 only where the pixel is a
            // corner of a cell with no size) is settled after the division.
            const double q = s > 0 ? row.weighted[i] / s : 0.0;
            const double bounded = std::min(std::max(std::trunc(q), 0.0), 510.0);
            row.shade[i] = s > 0 ? std::int32_t(bounded) : none;
        }
    }
};

namespace {

// One cell ready to draw: its record, its outline and its rows and columns
// inside the target.
struct TRenderCell {
    TRenderPiece piece;
    std::unique_ptr<TPlaneVertex> outline;
    std::int32_t i = 0, j = 0;
    int top = 0, bottom = -1, left = 0, right = -1;
    // The pattern column and row of the cell's place (0, 0), wrapped.
    std::int64_t column = 0, row = 0;
};

// Position `base` + `step` wrapped into 0 .. size - 1, `base` wrapped already
// and `step` not negative: mostly without a division.
std::int64_t WrapOn(std::int64_t base, std::int64_t step, std::int64_t size) {
    std::int64_t v = base + step;
    if (v >= size) v -= size;
    return v >= size ? v % size : v;
}

} // namespace

bool TData3D2::Rendering(TSelvanBitmap& target, const PatternGroup* group, const TSelvanBitmap& colorMap,
                         const TSelvanBitmap& mask, TN3DProgress* progress, const QRect& area) const {
    if (Points.empty() || XUnitCount < 2 || YUnitCount < 2) return true;
    const int base = progress ? progress->Position() : 0;
    const TSelvanBitmap* pattern = group && group->Pattern && group->Pattern->IsAllocated() ? group->Pattern.get() : nullptr;
    const bool transparent = pattern && group->Palette && group->UseKeyColor;
    std::uint32_t keyColor = 0;
    if (transparent && pattern->BitsPerPixel != 8) keyColor = SwapRedBlue(group->Palette->GetColor(1));
    std::array<platform::RGBQUAD, 256> colors{};
    if (pattern && pattern->BitsPerPixel == 8) const_cast<TSelvanBitmap*>(pattern)->GetColors(0, 256, colors.data());
    const std::uint8_t region[3] = {std::uint8_t(MappingColor >> 16), std::uint8_t(MappingColor >> 8),
                                    std::uint8_t(MappingColor)};
    const double ratioX = double(UnitWidth * 100 / std::max(XRatio, 1));
    const double ratioY = double(UnitHeight * 100 / std::max(YRatio, 1));
    const bool pinned = GetPoint(PatternOrigin.x(), PatternOrigin.y()) != nullptr;
    const int width = std::min({target.Width, colorMap.Width, mask.Width});
    const int height = std::min({target.Height, colorMap.Height, mask.Height});
    // Only the pixels of `area` are drawn: the cells that reach it, each clipped to it.
    const QRect drawn = area & QRect(0, 0, width, height);
    if (drawn.isEmpty()) {
        if (progress) progress->Show(base + 100);
        return true;
    }

    // The cells in drawing order (column by column, within a column row by
    // row): where two share a pixel, the later one decides it in every band.
    std::vector<TRenderCell> cells;
    cells.reserve(std::size_t(XUnitCount - 1) * std::size_t(YUnitCount - 1));
    for (std::int32_t i = 0; i + 1 < XUnitCount; ++i)
        for (std::int32_t j = 0; j + 1 < YUnitCount; ++j) {
            TRenderCell cell;
            cell.i = i;
            cell.j = j;
            const std::int32_t ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
            for (std::size_t k = 0; k < 4; ++k) {
                const TSurfacePoint& p = *GetPoint(ci[k], cj[k]);
                cell.piece.Corner[k] = QPoint(PixelOf(p.X), PixelOf(p.Y));
                cell.piece.brightness[k] = BrightnessOf(p.Z);
            }
            if (!cell.piece.MakeEdgeLines()) continue;
            const auto& q = cell.piece.Corner;
            // A cell off the picture draws nothing; one far larger than the
            // picture comes only from a damaged file, and its outline mask
            // would cost more than any picture.
            const auto [minX, maxX] = std::minmax({q[0].x(), q[1].x(), q[2].x(), q[3].x()});
            const auto [minY, maxY] = std::minmax({q[0].y(), q[1].y(), q[2].y(), q[3].y()});
            if (maxX < drawn.left() || maxY < drawn.top() || minX > drawn.right() || minY > drawn.bottom()) continue;
            if (std::int64_t(maxX) - minX > 4 * std::int64_t(width) + kCellSlack ||
                std::int64_t(maxY) - minY > 4 * std::int64_t(height) + kCellSlack)
                continue;
            cells.push_back(std::move(cell));
        }
    // The outlines' masks, in bands of cells; cells with no pixel in the target go.
    ParallelRows(int(cells.size()), [&](int first, int end) {
        for (int n = first; n < end; ++n) {
            TRenderCell& cell = cells[std::size_t(n)];
            const auto& q = cell.piece.Corner;
            cell.outline = std::make_unique<TPlaneVertex>();
            cell.outline->Create(q[0].x(), q[0].y(), q[1].x(), q[1].y(), q[2].x(), q[2].y(), q[3].x(), q[3].y());
            cell.top = std::max(cell.outline->Top(), drawn.top());
            cell.bottom = std::min(cell.outline->Bottom(), drawn.bottom());
            cell.left = std::max(cell.outline->Left(), drawn.left());
            cell.right = std::min(cell.outline->Right(), drawn.right());
            if (!pattern) continue;
            // Every term is a whole number, so the place (u, v) of a pixel
            // adds to the wrapped start of the cell exactly as to the sum.
            const std::int64_t w = pattern->Width, h = pattern->Height;
            double sx, sy;
            if (pinned) {
                // Whole multiples of the pattern keep the sum positive: the
                // pattern is anchored at the origin point and repeats both ways.
                sx = std::trunc(XUnitCount * ratioX / double(w)) * double(w) + (cell.i - PatternOrigin.x()) * ratioX +
                     PatternOffset.x() + double(w);
                sy = std::trunc(YUnitCount * ratioY / double(h)) * double(h) + (cell.j - PatternOrigin.y()) * ratioY +
                     PatternOffset.y() + double(h);
            } else {
                sx = cell.i * ratioX + PatternOffset.x();
                sy = cell.j * ratioY + PatternOffset.y();
            }
            cell.column = Wrap(sx, w);
            cell.row = Wrap(sy, h);
        }
    }, 4);
    std::erase_if(cells, [](const TRenderCell& cell) { return cell.top > cell.bottom || cell.left > cell.right; });
    // A drawn pixel lies in its cell's box, so no further from a corner than the box is wide or high.
    int reach = 0;
    for (const TRenderCell& cell : cells) {
        const QRect box = cell.piece.Bounds();
        reach = std::max({reach, box.width(), box.height()});
    }
    const TCornerDistances distances(std::min(reach, kDistanceReach));
    const TShadeTable& shades = ShadeTable();

    auto drawPixel = [&](const TRenderCell& cell, std::int32_t brightness, QPoint uv, std::uint8_t* px) {
        const std::uint8_t* shaded = shades.Row(brightness);
        if (!pattern) {
            for (int k = 0; k < 3; ++k) px[k] = shaded[region[k]];
            return;
        }
        const std::uint8_t* row = pattern->PixelRow(std::int32_t(WrapOn(cell.row, uv.y(), pattern->Height)));
        const std::int64_t col = WrapOn(cell.column, uv.x(), pattern->Width);
        if (pattern->BitsPerPixel == 8) {
            const std::uint8_t index = row[col];
            if (index == 1 && transparent) return;
            px[0] = shaded[colors[index].rgbBlue];
            px[1] = shaded[colors[index].rgbGreen];
            px[2] = shaded[colors[index].rgbRed];
            return;
        }
        const std::uint8_t* src = row + 3 * col;
        if (transparent && src[0] == std::uint8_t(keyColor) && src[1] == std::uint8_t(keyColor >> 8) &&
            src[2] == std::uint8_t(keyColor >> 16))
            return;
        for (int k = 0; k < 3; ++k) px[k] = shaded[src[k]];
    };
    // Bands of rows on all cores; each band draws every cell's part in it.
    auto drawRows = [&](int first, int end) {
        TRenderPiece::TRowPlaces places;
        for (const TRenderCell& cell : cells) {
            for (int y = std::max(cell.top, first); y <= std::min(cell.bottom, end - 1); ++y) {
                std::uint8_t* out = target.PixelRow(y);
                const std::uint8_t* maskRow = mask.PixelRow(y);
                const std::uint8_t* mapRow = colorMap.PixelRow(y);
                auto want = [&](int x) {
                    const std::uint8_t* m = mapRow + 3 * x;
                    if (m[0] != region[0] || m[1] != region[1] || m[2] != region[2]) return false;
                    if (maskRow[x / 8] & (0x80 >> (x % 8))) return false;
                    return cell.outline->IsInside(x, y);
                };
                // `want` reads the colour map and the mask only, never the
                // target, so the row's places can all be found first.
                places.Clear();
                auto place = [&](int x, double u, double v) {
                    places.x.push_back(x);
                    places.u.push_back(std::int32_t(u));
                    places.v.push_back(std::int32_t(v));
                };
                cell.piece.PlaceRow(y, cell.left, cell.right, ratioX, ratioY, TCellFrame::kPlaceAtOrigin, want, place);
                cell.piece.BrightnessAlong(y, places, distances);
                for (std::size_t i = 0; i < places.x.size(); ++i)
                    drawPixel(cell, places.shade[i], QPoint(places.u[i], places.v[i]), out + 3 * places.x[i]);
            }
        }
    };
    // Slabs of rows one after another: between two the progress moves on and
    // a cancel is seen, each is shared out in bands.
    const int slab = std::max(256, 32 * platform::WorkerCount());
    const int rows = drawn.height();
    for (int first = drawn.top(); first <= drawn.bottom(); first += slab) {
        const int end = std::min(drawn.bottom() + 1, first + slab);
        ParallelRows(end - first, [&](int from, int to) { drawRows(first + from, first + to); });
        if (!progress) continue;
        progress->Show(base + int(std::int64_t(100) * (end - drawn.top()) / rows));
        if (end <= drawn.bottom() && progress->Cancelled()) return false;
    }
    if (progress) progress->Show(base + 100);
    return true;
}
