/*
 * Appends a library's colours to a design palette and shifts the pattern's pixels by the same
 * offset, so each index still finds its colour.
 */
#include "tools/fill/core/LibraryColours.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

#include <algorithm>

TColourMerge MergeLibraryColours(TPalette& design, const TPalette& library, TUnionBitmap& pattern)
{
    LOG_SCOPE("");
    const int u = design.GetUseColor(), v = library.GetUseColor();
    if (u + v >= 250) return TColourMerge::NoRoom;
    if (!pattern.IsCreated() || pattern.BitsPerPixel != 8 || !pattern.BeginScanLine()) return TColourMerge::Failed;
    // With u = 10 and v = 5 the offset is 11: pixel 3 becomes 14, library entry 3 is stored at 14,
    // and the used count becomes 16. Pixels and entries must share this offset.
    const int offset = u + 1;
    for (std::int32_t y = 0; y < pattern.Height; ++y) {
        std::uint8_t* row = pattern.GetScanLine(y);
        for (std::int32_t x = 0; x < pattern.Width; ++x)
            if (row[x] != 0) row[x] = std::uint8_t(std::min(row[x] + offset, 255));
        pattern.SetScanLineRange(y, 0, pattern.Width);
    }
    pattern.EndScanLine();
    for (int k = 0; k <= v && offset + k < 256; ++k) design.SetColorData(offset + k, library.GetColorData(k));
    design.SetUseColor(std::uint16_t(std::min(u + v + 1, 251)));
    platform::RGBQUAD table[256];
    design.GetRGBQuads(table, 256);
    pattern.SetColors(0, 256, table);
    return TColourMerge::Merged;
}
