// Work-area libraries (.wal, current and old layout) from outside.
#include "FuzzSupport.h"

#include "platform/Region.h"
#include "tools/workarea/core/WorkAreaLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (4u << 20)) return 0;
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.wal"));
    TWAItems items;
    if (ReadWALibraryFile(path, items) != 0) return 0;
    // A stored area is placed by turning its region data into a region, its
    // tag shown at its stored size within the design.
    for (const auto& item : items) {
        platform::TRegion region;
        platform::TRegion::FromRegionData(item->RegionData.constData(), std::size_t(item->RegionData.size()), region);
        (void)item->TagImage().scaled(item->PlacingSize(640, 480));
    }
    return 0;
}
