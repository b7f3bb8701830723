#include "tools/effects/core/Smoothing.h"

#include "tools/effects/core/AreaFill.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>

int SmoothRadius(int bound) { return std::clamp(bound, 2, 9) / 2; }

namespace {

// Counts of the indices of one square; only the entries it raised are
// cleared again, so a pixel costs the square and not the whole table.
class TMajority {
public:
    void Add(std::uint8_t c) {
        const int n = ++counts_[c];
        if (n > best_) {
            best_ = n;
            choice_ = c;
        }
        seen_[used_++] = c;
    }
    // The winner, then the table empty again.
    std::uint8_t Take(std::uint8_t start) {
        const std::uint8_t choice = best_ > 0 ? choice_ : start;
        for (int i = 0; i < used_; ++i)
            counts_[seen_[std::size_t(i)]] = 0;
        used_ = 0;
        best_ = 0;
        return choice;
    }
    int Best() const { return best_; }

private:
    std::array<int, 256> counts_{};
    std::array<std::uint8_t, 81> seen_{};
    int used_ = 0, best_ = 0;
    std::uint8_t choice_ = 0;
};

} // namespace

void MajoritySmooth(const TBytePlane& source, const TBytePlane& selected, int colour, int radius,
                    TBytePlane& result, TBytePlane* layerMask, std::uint8_t background) {
    const int w = source.width, h = source.height, r = std::clamp(radius, 1, 4);
    if (w <= 2 * r || h <= 2 * r)
        return;
    const int side = 2 * r + 1;
    // Every decision reads the source only, so bands of rows run side by side.
    ParallelRows(h - 2 * r, [&](int first, int end) {
        TMajority majority;
        for (int y = r + first; y < r + end; ++y) {
            const std::uint8_t* in = source.Row(y);
            const std::uint8_t* inside = selected.Row(y);
            std::uint8_t* out = result.Row(y);
            std::uint8_t* mask = layerMask ? layerMask->Row(y) : nullptr;
            for (int x = r; x < w - r; ++x) {
                if (!inside[x] || (colour >= 0 && in[x] != colour))
                    continue;
                for (int dy = -r; dy <= r; ++dy) {
                    const std::uint8_t* row = source.Row(y + dy) + (x - r);
                    for (int dx = 0; dx < side; ++dx)
                        majority.Add(row[dx]);
                }
                const std::uint8_t choice = majority.Take(in[x]);
                out[x] = choice;
                if (mask)
                    mask[x] = choice == background ? 0xFF : 0x00;
            }
        }
    });
}

namespace {

} // namespace

TAreaRect SmoothArea(TBytePlane& pixels, TBytePlane* layerMask, int x, int y, std::uint8_t colour, int bound,
                     std::uint8_t background) {
    const int iw = pixels.width, ih = pixels.height;
    if (x < 0 || y < 0 || x >= iw || y >= ih)
        return {};
    TBytePlane marks;
    if (!marks.Create(iw, ih))
        return {};
    // The area: the pressed pixel (whatever its colour) and the pixels of the
    // colour 4-connected to it; on a layer only painted ones.
    const TAreaRect f = MarkConnected(iw, ih, x, y, marks, [&](int px, int py) {
        return pixels.At(px, py) == colour && (!layerMask || layerMask->At(px, py) == 0);
    });

    // The outline pass: F kept away from the layer's edges by the half bound,
    // so every square lies on the layer. It works in place in row order: a
    // pixel decided earlier counts with its new state in later decisions.
    const double half = std::clamp(bound, 2, 9) * 0.5;
    const int r = SmoothRadius(bound);
    TAreaRect rr = f;
    if (f.right > iw - half) rr.right = int(iw - half);
    if (f.bottom > ih - half) rr.bottom = int(ih - half);
    if (f.left < half) rr.left = r;
    if (f.top < half) rr.top = r;
    TMajority majority;
    for (int py = rr.top; py < rr.bottom; ++py) {
        std::uint8_t* mask = layerMask ? layerMask->Row(py) : nullptr;
        for (int px = rr.left; px < rr.right; ++px) {
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const std::uint8_t* m = marks.Row(py + dy) + px - 1;
                near += m[0] + m[1] + m[2];
            }
            if (near == 0)
                continue;
            bool marked = true;
            if (near < 9) {
                int in = 0, out = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    const std::uint8_t* m = marks.Row(py + dy);
                    const std::uint8_t* c = pixels.Row(py + dy);
                    for (int dx = px - r; dx <= px + r; ++dx) {
                        if (m[dx]) {
                            ++in;
                        } else {
                            ++out;
                            majority.Add(c[dx]);
                        }
                    }
                }
                const std::uint8_t choice = majority.Take(pixels.At(px, py));
                marked = in >= out;
                if (!marked)
                    pixels.At(px, py) = choice;
            }
            marks.At(px, py) = marked ? 1 : 0;
            if (mask)
                mask[px] = marked ? 0xFF : 0x00;
        }
    }
    // Whatever is still marked is the area: it keeps (or takes) the clicked colour.
    const std::uint8_t areaMask = colour == background ? 0xFF : 0x00;
    for (int py = f.top; py < f.bottom; ++py) {
        const std::uint8_t* m = marks.Row(py);
        std::uint8_t* c = pixels.Row(py);
        std::uint8_t* mask = layerMask ? layerMask->Row(py) : nullptr;
        for (int px = f.left; px < f.right; ++px)
            if (m[px]) {
                c[px] = colour;
                if (mask)
                    mask[px] = areaMask;
            }
    }
    return f;
}
