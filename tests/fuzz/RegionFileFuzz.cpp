// Region files (a byte count and a region data block) from outside.
#include "FuzzSupport.h"

#include "platform/Region.h"
#include "tools/workarea/core/WorkArea.h"

#include <QByteArray>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) return 0;
    platform::TRegion region;
    if (!ParseRegionFile(QByteArray(reinterpret_cast<const char*>(data), int(size)), region)) return 0;
    // What the work area does with a region it read: write it back, measure
    // it, move it to the origin and by a design's size, clip it to a design
    // and build its mask.
    (void)region.ToRegionData();
    const platform::TRegionRect bounds = region.BoundingRect();
    for (const platform::TRegionRect& r : region.Translated(-bounds.left, -bounds.top).Rects())
        if (r.right <= r.left || r.bottom <= r.top) __builtin_trap();
    region.Offset(100000, -100000);
    region.Offset(-100000, 100000);
    const platform::TRegion clipped = region.Intersected(platform::TRegion::FromRect(0, 0, 256, 256));
    const platform::TRegionRect b = clipped.BoundingRect();
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w > 0 && h > 0) {
        std::vector<std::uint8_t> mask(std::size_t(w) * std::size_t(h));
        clipped.ToMask(mask.data(), b, w, 8);
    }
    return 0;
}
