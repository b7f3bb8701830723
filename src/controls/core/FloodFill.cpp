// The flood fills of the current layer: in place, into a 1-bit region mask,
// and every pixel of a rectangle that passes a test.
#include "controls/core/FloodFill.h"

#include "controls/core/LayerStack.h"
#include "foundation/core/CallTrace.h"
#include "image/SeedFillWalk.h"

namespace {

TRect BoundsOf(const TRect* bounds, const TUnionBitmap& image)
{
    // Null bounds mean the whole image. A rectangle outside the image comes out empty or inverted,
    // and Inside then rejects every seed.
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

using seedfill::MaskBit;
using seedfill::SetMaskBit;

bool MakeMask(TSvBitmap* mask, const TUnionBitmap& image)
{
    // The mask takes the image's size, so image coordinates address its bits directly.
    return mask && mask->Create(image.Width, image.Height, 1) && mask->Lock();
}

} // namespace

void TLayerStack::FloodFill(QPoint seed, const TFloodTest& test, const TFloodSet& set, TRect& changed,
                            const TRect* bounds)
{
    LOG_SCOPE("");
    // An early return leaves this empty box at the seed, meaning no change; ScanFill starts its
    // own box that includes the seed pixel.
    changed = TRect{seed.x(), seed.y(), seed.x(), seed.y()};
    if (!CurrentBitmap || !CurrentMask || !CurrentBitmap->IsCreated() || !test || !set) return;
    const TRect b = BoundsOf(bounds, *CurrentBitmap);
    if (!Inside(seed, b)) return;
    TVisitMarks visited(b);
    // writeBack is true because set edits only a row buffer, and ScanFill has to store each filled
    // span in the image.
    ScanFill(*CurrentBitmap, *CurrentMask, seed, b, true, changed,
             [&](std::uint8_t* row, std::uint8_t* maskRow, std::int32_t x, std::int32_t y) {
                 return !visited.Test(x, y) && test(row, maskRow, x);
             },
             [&](std::uint8_t* row, std::int32_t x, std::int32_t y) {
                 visited.Mark(x, y);
                 set(row, x);
             });
}

bool TLayerStack::FloodFillMask(QPoint seed, const TFloodTest& test, const TFloodSet& set, TRect& changed,
                                TSvBitmap* mask, const TRect* bounds)
{
    LOG_SCOPE("");
    changed = TRect{seed.x(), seed.y(), seed.x(), seed.y()};
    if (!CurrentBitmap || !CurrentMask || !CurrentBitmap->IsCreated() || !test) return false;
    if (!MakeMask(mask, *CurrentBitmap)) return false;
    const TRect b = BoundsOf(bounds, *CurrentBitmap);
    // A seed outside the bounds is not a failure: the mask exists, the fill adds nothing to it and
    // changed stays empty.
    if (!Inside(seed, b)) return true;
    ScanFill(*CurrentBitmap, *CurrentMask, seed, b, false, changed,
             [&](std::uint8_t* row, std::uint8_t* maskRow, std::int32_t x, std::int32_t y) {
                 // The output mask doubles as the visited marks, so a pixel already set in it is
                 // refused before test runs.
                 return !MaskBit(*mask, x, y) && test(row, maskRow, x);
             },
             [&](std::uint8_t* row, std::int32_t x, std::int32_t y) {
                 SetMaskBit(*mask, x, y);
                 // set is optional here, and with writeBack false ScanFill does not store its
                 // edits in the image.
                 if (set) set(row, x);
             });
    return true;
}

// Tests each pixel of area within bounds on its own, with no seed or connectivity, and ignores the
// set functor. When it returns false, changed is left as it was.
bool TLayerStack::FloodFillMask3(const TRect* area, const TFloodTest& test, const TFloodSet&, TRect& changed,
                                 TSvBitmap* mask, const TRect* bounds)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentMask || !CurrentBitmap->IsCreated() || !test) return false;
    if (!MakeMask(mask, *CurrentBitmap)) return false;
    const TRect b = BoundsOf(bounds, *CurrentBitmap);
    const TRect a = BoundsOf(area, *CurrentBitmap);
    // The box starts inside out so that the first hit sets all four sides; right and bottom stay
    // inclusive until the final + 1. A single hit at x = 4 ends as left 4, right 5, while an area
    // from 0 to 10 without hits ends as left 10, right 1.
    changed = TRect{a.right, a.bottom, a.left, a.top};
    const std::int32_t top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    const std::int32_t left = std::max(a.left, b.left), right = std::min(a.right, b.right);
    if (left < right) {
        CurrentBitmap->BeginScanLine();
        CurrentMask->BeginScanLine();
        for (std::int32_t y = top; y < bottom; ++y) {
            std::uint8_t* row = CurrentBitmap->GetScanLineRange(y, left, right - left);
            std::uint8_t* maskRow = CurrentMask->GetScanLineRange(y, left, right - left);
            for (std::int32_t x = left; x < right; ++x) {
                if (!test(row, maskRow, x)) continue;
                SetMaskBit(*mask, x, y);
                changed.left = std::min(changed.left, x);
                changed.right = std::max(changed.right, x);
                changed.top = std::min(changed.top, y);
                changed.bottom = std::max(changed.bottom, y);
            }
        }
        CurrentMask->EndScanLine();
        CurrentBitmap->EndScanLine();
    }
    changed.right += 1;
    changed.bottom += 1;
    return true;
}
