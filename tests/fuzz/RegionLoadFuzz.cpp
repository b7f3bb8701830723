// A region file from outside loaded as the work area's selection, as the
// work-area library and the rotation's backup load it: a refused file leaves
// no selection; one taken lies inside the design (moved to its corner unless
// its place is kept).
#include "FuzzSupport.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const bool keepPosition = input.Byte() & 1;
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), QStringLiteral("region.wa"));
    auto bitmap = std::make_unique<TUnionBitmap>();
    if (!bitmap->Create(64, 48, 8, nullptr)) return 0;
    TUnionBitmap* current = bitmap.get();
    TSvWorkArea area(current);
    area.BitDepth = 8;
    QString error;
    const bool read = area.LoadRegionFromFile(area.RegionBitmap(), path, keepPosition, &error);
    const platform::TRegion region = RegionOf(area.RegionBitmap());
    if (!read) {
        if (!region.IsEmpty()) __builtin_trap();
        return 0;
    }
    const platform::TRegionRect b = region.BoundingRect();
    if (!region.IsEmpty() && (b.left < 0 || b.top < 0 || b.right > 64 || b.bottom > 48)) __builtin_trap();
    return 0;
}
