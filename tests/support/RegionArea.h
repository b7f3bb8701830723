#pragma once
// The number of pixels a region covers, summed over its rectangles.
#include "platform/Region.h"

#include <cstdint>

namespace testsupport {

inline std::int64_t RegionArea(const platform::TRegion& region) {
    std::int64_t area = 0;
    for (const platform::TRegionRect& r : region.Rects())
        area += (std::int64_t(r.right) - r.left) * (std::int64_t(r.bottom) - r.top);
    return area;
}

} // namespace testsupport
