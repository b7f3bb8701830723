#include "tools/pens/core/ScratchDesign.h"

#include "image/UnionBitmap.h"

#include <cstdint>
#include <memory>
#include <new>

bool ScratchDesign(TUnionBitmap& bitmap, const TScratchJob& job, TStrokeRandom& random) {
    const TTileRect& r = job.Rect;
    if (r.Width() <= 0 || r.Height() <= 0)
        return true;
    // Rows padded to four bytes, as the design's own rows are.
    const std::uint64_t stride = (std::uint64_t(r.Width()) * std::uint64_t(job.BytesPerPixel) + 3) & ~std::uint64_t(3);
    const std::uint64_t bytes = stride * std::uint64_t(r.Height());
    if (stride > std::uint64_t(INT32_MAX) || bytes > SIZE_MAX)
        return false;
    std::unique_ptr<std::uint8_t[]> work(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
    if (!work || !bitmap.ReadRowSegment(work.get(), std::int32_t(stride), r))
        return false;
    if (!RunScratch(job, work.get(), std::size_t(stride), random))
        return false;
    // Without a selection the buffer is the whole design: its rows go straight into the tiles.
    if (!job.Selection) {
        bitmap.SetAllScanLines(work.get(), std::int32_t(stride), false);
        return true;
    }
    return bitmap.WriteRowSegment(work.get(), std::int32_t(stride), r);
}
