#pragma once
// Region growing on a tiled image and its mask, row by row: a 4-connected
// scan-line fill from a seed with a stack of span ends. Whole spans are
// filled and written back per row; the test and set functors work on row
// buffers. Visited pixels are marked, so a fill whose written value still
// passes the test cannot loop.
#include "controls/core/ViewMath.h"
#include "image/UnionBitmap.h"

#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <vector>

// One bit per pixel of a rectangle.
class TVisitMarks {
public:
    explicit TVisitMarks(const TRect& area)
        : area_(area), width_(std::max(0, area.Width())),
          bits_((std::size_t(width_) * std::size_t(std::max(0, area.Height())) + 63) / 64)
    {
    }
    bool Test(std::int32_t x, std::int32_t y) const
    {
        const std::size_t i = Index(x, y);
        return (bits_[i >> 6] >> (i & 63)) & 1;
    }
    void Mark(std::int32_t x, std::int32_t y)
    {
        const std::size_t i = Index(x, y);
        bits_[i >> 6] |= std::uint64_t(1) << (i & 63);
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const
    {
        return std::size_t(y - area_.top) * std::size_t(width_) + std::size_t(x - area_.left);
    }
    TRect area_;
    std::int32_t width_;
    std::vector<std::uint64_t> bits_;
};

// Grows the region around `seed` within `bounds` (which must lie inside the
// image and contain the seed). take(imageRow, maskRow, x) says whether a pixel
// joins (the seed joins untested); mark(imageRow, x, y) records a joined pixel.
// Rows whose image changed are written back when writeBack is set. `changed`
// receives the bounding box of the region (right and bottom exclusive).
template <class Take, class Mark>
void ScanFill(TUnionBitmap& image, TUnionBitmap& mask, QPoint seed, const TRect& bounds, bool writeBack,
              TRect& changed, Take take, Mark mark)
{
    struct TPoint { std::int32_t x, y; };
    std::vector<TPoint> stack;
    stack.push_back({std::int32_t(seed.x()), std::int32_t(seed.y())});
    changed = TRect{seed.x(), seed.y(), seed.x() + 1, seed.y() + 1};
    image.BeginScanLines(2);
    mask.BeginScanLines(2);
    while (!stack.empty()) {
        const TPoint p = stack.back();
        stack.pop_back();
        const std::int32_t y = p.y;
        std::uint8_t* row = image.GetScanLineBuffer(y, 0);
        std::uint8_t* maskRow = mask.GetScanLineBuffer(y, 0);
        mark(row, p.x, y);
        std::int32_t xr = p.x;
        while (xr + 1 < bounds.right && take(row, maskRow, xr + 1, y)) mark(row, ++xr, y);
        std::int32_t xl = p.x;
        while (xl - 1 >= bounds.left && take(row, maskRow, xl - 1, y)) mark(row, --xl, y);
        changed.left = std::min(changed.left, xl);
        changed.right = std::max(changed.right, xr + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = std::max(changed.bottom, y + 1);
        if (writeBack) image.SetScanLineBufferRange(y, xl, xr - xl + 1, 0);
        for (const std::int32_t ny : {y + 1, y - 1}) {
            if (ny < bounds.top || ny >= bounds.bottom) continue;
            std::uint8_t* nrow = image.GetScanLineBufferRange(ny, xl, xr - xl + 1, 1);
            std::uint8_t* nmask = mask.GetScanLineBufferRange(ny, xl, xr - xl + 1, 1);
            bool inRun = false;
            for (std::int32_t x = xl; x <= xr; ++x) {
                const bool joins = take(nrow, nmask, x, ny);
                if (joins) {
                    inRun = true;
                } else if (inRun) {
                    stack.push_back({x - 1, ny});
                    inRun = false;
                }
            }
            if (inRun) stack.push_back({xr, ny});
        }
    }
    mask.EndScanLine();
    image.EndScanLine();
}
