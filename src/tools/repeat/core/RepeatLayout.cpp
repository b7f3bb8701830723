#include "tools/repeat/core/RepeatLayout.h"

#include <algorithm>

namespace {

// One band of columns (or rows) of the display area: [from, to) with the
// shift its copies have against the unit.
struct TBand {
    std::int32_t from = 0, to = 0;
    std::int32_t shift = 0;
    bool unit = false;
};

struct TBands {
    TBand band[3];
};

// Left (top), unit and right (bottom) bands along one axis: the unit starts
// at `start` and is `size` long; the leading band takes the odd pixel.
TBands BandsOf(std::int32_t start, std::int32_t size) {
    const std::int32_t half = size / 2, odd = size % 2;
    TBands b;
    b.band[0] = {start - half - odd, start, 0, false};
    b.band[1] = {start, start + size, 0, true};
    b.band[2] = {start + size, start + size + half, 0, false};
    return b;
}

// The shifts of the bands beside the unit in a half-drop by `drop`: the
// leading band moves back, the trailing one forward; a drop of exactly half
// the unit moves both forward.
void SetShifts(TBands& b, std::int32_t drop, std::int32_t size) {
    const bool half = drop == size / 2;
    b.band[0].shift = half ? drop : -drop;
    b.band[2].shift = drop;
}

// Splits a band into the runs over which unit = display + offset holds,
// the unit starting at `start`, `size` long; `shift` is the band's copy shift.
template <typename F>
void ForEachRun(const TBand& band, std::int32_t start, std::int32_t size, std::int32_t shift, F&& run) {
    std::int32_t a = band.from;
    while (a < band.to) {
        const std::int32_t m = RepeatFloorMod(std::int64_t(a) - start - shift, size);
        const auto end = std::int32_t(std::min<std::int64_t>(band.to, std::int64_t(a) + (size - m)));
        run(a, end, start + m - a);
        a = end;
    }
}

} // namespace

TTileRect TRepeatLayout::DisplayArea() const {
    const std::int32_t w = Width(), h = Height();
    const std::int32_t left = Unit.left - (w + 1) / 2, top = Unit.top - (h + 1) / 2;
    return {left, top, left + 2 * w, top + 2 * h};
}

std::vector<TRepeatPiece> TRepeatLayout::Pieces() const {
    std::vector<TRepeatPiece> pieces;
    if (!IsValid())
        return pieces;
    const std::int32_t w = Width(), h = Height();
    TBands columns = BandsOf(Unit.left, w), rows = BandsOf(Unit.top, h);
    // Vertical half-drop: the side columns drop; horizontal: the rows above and below shift.
    if (Kind == rkHalfDropVertical)
        SetShifts(columns, VertDivide, h);
    else if (Kind == rkHalfDropHorizontal)
        SetShifts(rows, HorzDivide, w);
    for (const TBand& row : rows.band) {
        for (const TBand& column : columns.band) {
            const std::int32_t sx = Kind == rkHalfDropHorizontal ? row.shift : 0;
            const std::int32_t sy = Kind == rkHalfDropVertical ? column.shift : 0;
            const int rank = (row.unit ? 0 : 1) + (column.unit ? 0 : 2);
            ForEachRun(column, Unit.left, w, sx, [&](std::int32_t x0, std::int32_t x1, std::int32_t dx) {
                ForEachRun(row, Unit.top, h, sy, [&](std::int32_t y0, std::int32_t y1, std::int32_t dy) {
                    pieces.push_back({{x0, y0, x1, y1}, dx, dy, rank});
                });
            });
        }
    }
    return pieces;
}

TTileRect PlaceRepeatUnit(const TTileRect& unit, std::int32_t canvasWidth, std::int32_t canvasHeight) {
    const std::int32_t w = unit.Width(), h = unit.Height();
    const bool fits = (w + 1) / 2 <= unit.left && std::int64_t(unit.left) + w + w / 2 <= canvasWidth &&
                      (h + 1) / 2 <= unit.top && std::int64_t(unit.top) + h + h / 2 <= canvasHeight;
    if (fits)
        return unit;
    const std::int32_t left = canvasWidth / 2 - w / 2, top = canvasHeight / 2 - h / 2;
    return {left, top, left + w, top + h};
}

std::int32_t RepeatFloorMod(std::int64_t v, std::int32_t m) {
    const std::int64_t r = v % m;
    return std::int32_t(r < 0 ? r + m : r);
}

std::int32_t RepeatDropOfItem(int item, std::int32_t size) {
    static constexpr int kEighths[] = {1, 2, 4, 6, 7};
    if (item < 0 || item >= 5)
        return -1;
    return std::int32_t(std::int64_t(kEighths[item]) * size / 8);
}

std::int32_t ClampRepeatDrop(std::int64_t drop, std::int32_t size) {
    return std::int32_t(std::clamp<std::int64_t>(drop, 0, std::max(size - 1, 0)));
}
