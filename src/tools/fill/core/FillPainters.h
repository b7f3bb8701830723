#pragma once
// The painters: each walks the fill's area row by row and paints every
// pixel its area-mask bit marks (plain), or sprays dots into it (airbrush
// nozzles 1 to 5), into the layer bitmap and its mask, or in mask mode into
// the image mask. One template serves both depths, every nozzle and every
// colour function; the engine picks one from the table by nozzle and mask mode.
#include "image/RowFill.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillContext.h"
#include "tools/fill/core/FillPixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

// A fill without a colour function: every pixel takes FillPixelColor and
// has its layer mask covered.
struct TPlainColour {
    static constexpr bool Given = false;
    void operator()(TFillContext&, int, std::int32_t, std::int32_t) const {}
    // Pixels x0 to x1 - 1 of a row of window row 0 at once.
    bool RunsWhole() const { return true; }
    template <int Bits>
    void Run(TFillContext& c, std::uint8_t* row, std::int32_t x0, std::int32_t x1, std::int32_t) const
    {
        if constexpr (Bits == 8) {
            std::memset(row + x0, int(c.FillPixelColor & 0xFF), std::size_t(x1 - x0));
        } else {
            const std::uint32_t v = c.FillPixelColor;
            rowfill::TTriples(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v))
                .Fill(row + std::size_t(x0) * 3, std::size_t(x1 - x0));
        }
    }
};

namespace fillpaint {

struct TOffset {
    std::int8_t dx, dy;
};

// A nozzle's dot: the window rows it reaches and the pixels right of and
// below its corner, in the order painted; some depend on the column's parity.
struct TNozzle {
    int Rows;
    std::array<TOffset, 8> Even, Odd;
    int EvenCount, OddCount;
};

inline const TNozzle& Nozzle(int n)
{
    static const TNozzle table[6] = {
        {1, {}, {}, 0, 0},  // plain: every marked pixel, no dots
        {1, {}, {}, 0, 0},
        {2, {{{0, 1}}}, {{{1, 0}}}, 1, 1},
        {2, {{{1, 0}, {0, 1}, {1, 1}}}, {{{1, 0}, {0, 1}, {1, 1}}}, 3, 3},
        {3, {{{0, 2}, {1, 2}, {1, 0}, {0, 1}, {1, 1}}}, {{{2, 0}, {2, 1}, {1, 0}, {0, 1}, {1, 1}}}, 5, 5},
        {3, {{{2, 2}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {1, 0}, {0, 1}, {1, 1}}},
         {{{2, 2}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {1, 0}, {0, 1}, {1, 1}}}, 8, 8},
    };
    return table[n];
}

// A colour function that can colour a whole run of a row at once says so
// (RunsWhole) and has Run; the others are asked pixel by pixel.
template <class TColour>
concept TRunColour = requires(const TColour& colour) { colour.RunsWhole(); };

// The next run of set bits of a mask row at or after column c and before
// end: [r0, r1). Eight bytes of one kind are passed at once.
inline bool NextRun(const std::uint8_t* bits, std::int32_t c, std::int32_t end, std::int32_t& r0, std::int32_t& r1)
{
    auto word = [bits](std::int32_t at) {
        std::uint64_t w;
        std::memcpy(&w, bits + (at >> 3), sizeof w);
        return w;
    };
    while (c < end) {
        if ((c & 7) == 0 && c + 64 <= end && word(c) == 0) {
            c += 64;
            continue;
        }
        const std::uint8_t b = std::uint8_t(bits[c >> 3] << (c & 7));
        if (b != 0) {
            c += std::countl_zero(b);
            break;
        }
        c = (c | 7) + 1;
    }
    if (c >= end) return false;
    r0 = c;
    while (c < end) {
        if ((c & 7) == 0 && c + 64 <= end && word(c) == ~std::uint64_t(0)) {
            c += 64;
            continue;
        }
        const std::uint8_t b = std::uint8_t(std::uint8_t(~bits[c >> 3]) << (c & 7));
        if (b != 0) {
            c += std::countl_zero(b);
            break;
        }
        c = (c | 7) + 1;
    }
    r1 = std::min(c, end);
    return true;
}

// The layer mask of pixels x0 to x1 - 1 covered (what Cover with 0 does).
template <int Bits>
void CoverRun(std::uint8_t* mask, std::int32_t x0, std::int32_t x1)
{
    if constexpr (Bits == 8) std::memset(mask + x0, 0, std::size_t(x1 - x0));
    else rowfill::Bits(mask, x0, x1, false);
}

// The plain painter over whole runs: each run of marked pixels of a row is
// coloured by one call, its layer mask covered at once. The marks are left
// as they are: every run is visited once. A row is read and written back a
// stretch at a time, a stretch ending before a tile without marks: a tile
// the fill laid blank (or one it does not reach) is neither made nor drawn.
template <int Bits, class TColour>
void PaintRuns(TFillContext& c, TColour& colour)
{
    const TTileRect a = c.Area;
    TUnionBitmap* target = c.Layer;
    TUnionBitmap* layerMask = c.LayerMask;
    const TAreaMask& marks = *c.AreaMask;
    const std::int32_t c0 = marks.Column(a.left), c1 = marks.Column(a.right);
    const std::int32_t tileSize = target->GetTileSize();
    auto tileOf = [&](std::int32_t column) { return (column + marks.OriginX) / tileSize; };
    for (std::int32_t y = a.top; y < a.bottom; ++y) {
        c.RowsDone(y);
        if (c.Stopped()) return;
        const std::uint8_t* bits = marks.Row(y);
        std::int32_t r0 = 0, r1 = 0;
        bool more = NextRun(bits, c0, c1, r0, r1);
        while (more) {
            // The stretch: runs whose tiles follow one another.
            const std::int32_t first = r0;
            std::int32_t last = r1, n0 = 0, n1 = 0;
            while ((more = NextRun(bits, last, c1, n0, n1)) && tileOf(n0) <= tileOf(last - 1) + 1) last = n1;
            const std::int32_t x0 = first + marks.OriginX, count = last - first;
            std::uint8_t* row = target->GetScanLineBufferRange(y, x0, count, 0);
            std::uint8_t* maskRow = layerMask ? layerMask->GetScanLineBufferRange(y, x0, count, 0) : nullptr;
            for (std::int32_t q0 = first, q1 = first; NextRun(bits, q1, last, q0, q1);) {
                colour.template Run<Bits>(c, row, q0 + marks.OriginX, q1 + marks.OriginX, y);
                if (maskRow) CoverRun<Bits>(maskRow, q0 + marks.OriginX, q1 + marks.OriginX);
            }
            target->SetScanLineBufferRange(y, x0, count, 0);
            if (layerMask) layerMask->SetScanLineBufferRange(y, x0, count, 0);
            r0 = n0, r1 = n1;
        }
    }
}

// Paints the area; nozzle 0 is the plain painter. ToImageMask: mask mode.
template <int Bits, bool ToImageMask, class TColour>
void Paint(TFillContext& c, int nozzle, TColour& colour)
{
    if constexpr (!ToImageMask && TRunColour<TColour>) {
        if (nozzle == 0 && c.Layer && c.Area.left < c.Area.right && c.Area.top < c.Area.bottom &&
            colour.RunsWhole()) {
            PaintRuns<Bits>(c, colour);
            return;
        }
    }
    using P = TFillPixels<Bits>;
    const TTileRect a = c.Area;
    if (a.left >= a.right || a.top >= a.bottom) return;
    TUnionBitmap* target = ToImageMask ? c.ImageMask : c.Layer;
    TUnionBitmap* layerMask = ToImageMask ? nullptr : c.LayerMask;
    if (!target) return;
    const TNozzle& shape = Nozzle(nozzle);
    const std::int32_t width = a.right - a.left;
    TAreaMask& marks = *c.AreaMask;
    std::uint8_t* rows[3] = {};

    auto paint = [&](std::int32_t x, std::int32_t y, int k) {
        if constexpr (ToImageMask) {
            P::PutMask(rows[k], x, c.MaskPaintValue);
        } else {
            if constexpr (TColour::Given) colour(c, k, x, y);
            P::Put(rows[k], x, c.FillPixelColor);
            if (layerMask) P::Cover(c.LayerMaskRows[k], x, TColour::Given ? c.FillPixelMask : std::uint8_t(0));
        }
        marks.Clear(x, y);
    };

    for (std::int32_t y = a.top; y < a.bottom; ++y) {
        c.RowsDone(y);
        if (c.Stopped()) return;
        const int window = std::min<std::int32_t>(shape.Rows, a.bottom - y);
        for (int k = 0; k < window; ++k) {
            rows[k] = target->GetScanLineBufferRange(y + k, a.left, width, k);
            if constexpr (!ToImageMask) {
                c.LayerRows[k] = rows[k];
                c.SourceRows[k] = rows[k];
                c.LayerMaskRows[k] = layerMask ? layerMask->GetScanLineBufferRange(y + k, a.left, width, k) : nullptr;
            }
        }
        std::int32_t first = INT32_MAX, last = -1;
        std::uint8_t* bits = marks.Row(y);
        for (std::int32_t x = a.left; x < a.right; ++x) {
            const std::int32_t col = marks.Column(x);
            if ((col & 7) == 0) {
                // Whole bytes without a mark are passed over at once; a byte
                // of eight marks is painted at once by the plain painter.
                std::uint8_t& byte = bits[col >> 3];
                if (byte == 0) {
                    x += 7;
                    continue;
                }
                if (byte == 0xFF && nozzle == 0 && x + 8 <= a.right) {
                    for (int i = 0; i < 8; ++i) {
                        if constexpr (ToImageMask) {
                            P::PutMask(rows[0], x + i, c.MaskPaintValue);
                        } else {
                            if constexpr (TColour::Given) colour(c, 0, x + i, y);
                            P::Put(rows[0], x + i, c.FillPixelColor);
                            if (layerMask) P::Cover(c.LayerMaskRows[0], x + i, TColour::Given ? c.FillPixelMask : std::uint8_t(0));
                        }
                    }
                    byte = 0;
                    first = std::min(first, x);
                    last = std::max(last, x + 7);
                    x += 7;
                    continue;
                }
            }
            if (!(bits[col >> 3] & TAreaMask::Bit(col))) continue;
            if (nozzle > 0 && c.Random(20) >= c.AirDensity) continue;
            paint(x, y, 0);
            std::int32_t right = x;
            const bool odd = (x & 1) != 0;
            const int count = odd ? shape.OddCount : shape.EvenCount;
            for (int i = 0; i < count; ++i) {
                const TOffset o = odd ? shape.Odd[std::size_t(i)] : shape.Even[std::size_t(i)];
                const std::int32_t px = x + o.dx, py = y + o.dy;
                if (px >= a.right || py >= a.bottom || !marks.Test(px, py)) continue;
                paint(px, py, o.dy);
                right = std::max(right, px);
            }
            first = std::min(first, x);
            last = std::max(last, right);
        }
        if (last < first) continue;
        for (int k = 0; k < window; ++k) {
            target->SetScanLineBufferRange(y + k, first, last - first + 1, k);
            if (layerMask) layerMask->SetScanLineBufferRange(y + k, first, last - first + 1, k);
        }
    }
}

} // namespace fillpaint

// The painter table of one depth and colour function: [mask mode][nozzle],
// nozzle 0 the plain painter. Row access on the bitmaps written must be open
// with three buffers.
template <int Bits, class TColour>
struct TFillPainters {
    using TPainter = void (*)(TFillContext&, int, TColour&);
    static constexpr TPainter Table[2] = {&fillpaint::Paint<Bits, false, TColour>,
                                          &fillpaint::Paint<Bits, true, TColour>};
    static void Run(TFillContext& c, bool maskMode, int nozzle, TColour& colour)
    {
        if (nozzle < 0 || nozzle > 5) return;  // no such nozzle: nothing painted
        if (c.Progress) c.Progress->Start(int(std::max(0, c.Area.bottom - c.Area.top)));
        Table[maskMode ? 1 : 0](c, nozzle, colour);
        if (c.Progress) c.Progress->Finish();
    }
};
