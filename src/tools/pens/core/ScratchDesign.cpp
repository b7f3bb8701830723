#include "tools/pens/core/ScratchDesign.h"

#include "image/UnionBitmap.h"
#include "platform/ZeroedMemory.h"

#include <cstdint>

bool ScratchDesign(TUnionBitmap& bitmap, const TScratchJob& job, TStrokeRandom& random) {
    const TTileRect& r = job.Rect;
    if (r.Width() <= 0 || r.Height() <= 0)
        return true;
    // Rows padded to four bytes, as the design's own rows are.
    const std::uint64_t stride = (std::uint64_t(r.Width()) * std::uint64_t(job.BytesPerPixel) + 3) & ~std::uint64_t(3);
    const std::uint64_t bytes = stride * std::uint64_t(r.Height());
    if (stride > std::uint64_t(INT32_MAX) || bytes > SIZE_MAX)
        return false;
    // The read writes every byte at once: its pages are best mapped before.
    platform::TZeroedMemory work;
    if (!work.Reset(std::size_t(bytes), platform::TZeroedMemory::TPages::MappedAtOnce) ||
        !bitmap.ReadRowSegment(work.Data(), std::int32_t(stride), r))
        return false;
    if (!RunScratch(job, work.Data(), std::size_t(stride), random))
        return false;
    // Without a selection the buffer is the whole design: its rows go straight into the tiles.
    if (!job.Selection) {
        bitmap.SetAllScanLines(work.Data(), std::int32_t(stride), false);
        return true;
    }
    return bitmap.WriteRowSegment(work.Data(), std::int32_t(stride), r);
}
