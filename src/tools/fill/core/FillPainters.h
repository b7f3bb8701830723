#pragma once
// The painters: each walks the fill's area row by row and paints every
// pixel its area-mask bit marks (plain), or sprays dots into it (airbrush
// nozzles 1 to 5), into the layer bitmap and its mask, or in mask mode into
// the image mask. One template serves both depths, every nozzle and every
// colour function; the engine picks one from the table by nozzle and mask mode.
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillContext.h"
#include "tools/fill/core/FillPixels.h"

#include <algorithm>
#include <array>
#include <climits>

// A fill without a colour function: every pixel takes FillPixelColor and
// has its layer mask covered.
struct TPlainColour {
    static constexpr bool Given = false;
    void operator()(TFillContext&, int, std::int32_t, std::int32_t) const {}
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

// Paints the area; nozzle 0 is the plain painter. ToImageMask: mask mode.
template <int Bits, bool ToImageMask, class TColour>
void Paint(TFillContext& c, int nozzle, TColour& colour)
{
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
        Table[maskMode ? 1 : 0](c, nozzle, colour);
    }
};
