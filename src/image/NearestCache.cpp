#include "image/NearestCache.h"

#include <algorithm>

namespace {

// Least and greatest squared distance along one axis from `v` to the colours
// lo..hi of a cell.
inline int NearAxis(int v, int lo, int hi) {
    const int d = v < lo ? lo - v : v > hi ? v - hi : 0;
    return d * d;
}
inline int FarAxis(int v, int lo, int hi) {
    const int d = std::max(v - lo, hi - v);
    return d * d;
}

} // namespace

TNearestSearch::TNearestSearch(const platform::RGBQUAD* palette, int count)
    : palette_(palette), count_(std::min(count, 256)) {
    if (palette_ && count_ > 0)
        cells_.resize(std::size_t(kCellsPerAxis) * kCellsPerAxis * kCellsPerAxis);
}

// An entry nearest to a colour of the cell is no farther from that colour
// than the entry whose farthest point of the cell is nearest, so it lies
// within that distance of the cell: entries beyond it never win, and those
// kept are searched in palette order, so equals resolve as the full search.
const TNearestSearch::TCell& TNearestSearch::MakeCell(int cell) {
    TCell& c = cells_[std::size_t(cell)];
    const int side = 1 << kCellShift;
    const int r0 = (cell / (kCellsPerAxis * kCellsPerAxis)) * side, g0 = (cell / kCellsPerAxis % kCellsPerAxis) * side,
              b0 = (cell % kCellsPerAxis) * side;
    const int r1 = r0 + side - 1, g1 = g0 + side - 1, b1 = b0 + side - 1;
    std::array<int, 256> nearest{};
    int bound = 1 << 30;
    for (int i = 0; i < count_; ++i) {
        const platform::RGBQUAD& q = palette_[i];
        nearest[std::size_t(i)] =
            NearAxis(q.rgbRed, r0, r1) + NearAxis(q.rgbGreen, g0, g1) + NearAxis(q.rgbBlue, b0, b1);
        bound = std::min(bound, FarAxis(q.rgbRed, r0, r1) + FarAxis(q.rgbGreen, g0, g1) + FarAxis(q.rgbBlue, b0, b1));
    }
    c.first = std::uint32_t(entries_.size());
    for (int i = 0; i < count_; ++i)
        if (nearest[std::size_t(i)] <= bound)
            entries_.push_back(std::uint8_t(i));
    c.count = std::uint16_t(entries_.size() - c.first);
    c.made = true;
    return c;
}

std::uint8_t TNearestSearch::Index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (cells_.empty())
        return platform::NearestIndex(palette_, count_, r, g, b);
    const int cell = ((r >> kCellShift) * kCellsPerAxis + (g >> kCellShift)) * kCellsPerAxis + (b >> kCellShift);
    const TCell& c = cells_[std::size_t(cell)].made ? cells_[std::size_t(cell)] : MakeCell(cell);
    const std::uint8_t* at = entries_.data() + c.first;
    int best = at[0];
    int bestDistance = 1 << 30;
    for (std::uint16_t k = 0; k < c.count; ++k) {
        const platform::RGBQUAD& q = palette_[at[k]];
        const int dr = int(q.rgbRed) - r, dg = int(q.rgbGreen) - g, db = int(q.rgbBlue) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = at[k];
            if (d == 0)
                break;
        }
    }
    return std::uint8_t(best);
}
