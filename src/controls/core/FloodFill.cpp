// The flood fill of the current layer in place.
#include "controls/core/FloodFill.h"

#include "controls/core/LayerStack.h"
#include "foundation/core/CallTrace.h"

namespace {

TRect BoundsOf(const TRect* bounds, const TUnionBitmap& image)
{
    TRect b = bounds ? *bounds : TRect{0, 0, image.Width, image.Height};
    b.left = std::max(b.left, 0);
    b.top = std::max(b.top, 0);
    b.right = std::min(b.right, image.Width);
    b.bottom = std::min(b.bottom, image.Height);
    return b;
}

bool Inside(QPoint p, const TRect& b)
{
    return p.x() >= b.left && p.x() < b.right && p.y() >= b.top && p.y() < b.bottom;
}

} // namespace

void TLayerStack::FloodFill(QPoint seed, const TFloodTest& test, const TFloodSet& set, TRect& changed,
                            const TRect* bounds)
{
    LOG_SCOPE("");
    changed = TRect{seed.x(), seed.y(), seed.x(), seed.y()};
    if (!CurrentBitmap || !CurrentMask || !CurrentBitmap->IsCreated() || !test || !set) return;
    const TRect b = BoundsOf(bounds, *CurrentBitmap);
    if (!Inside(seed, b)) return;
    TVisitMarks visited(b);
    ScanFill(*CurrentBitmap, *CurrentMask, seed, b, true, changed,
             [&](std::uint8_t* row, std::uint8_t* maskRow, std::int32_t x, std::int32_t y) {
                 return !visited.Test(x, y) && test(row, maskRow, x);
             },
             [&](std::uint8_t* row, std::int32_t x, std::int32_t y) {
                 visited.Mark(x, y);
                 set(row, x);
             });
}
