#pragma once
// Mixing the last placement made in display mode Overlap again at another
// overlap level: from the design as it was before the placement and the
// placement at full strength, every pixel the placement covered is mixed
// anew. The mix is made in a scratch copy and written whole, so a palette
// that runs out of room leaves the design as it was.
#include "image/layers/core/MergeEngine.h"

#include <QRect>

// What a placement in display mode Overlap leaves for a later level change.
struct TOverlapRecord {
    QRect Rect;                         // placed rectangle, inside the design
    int BitsPerPixel = 0;
    std::vector<std::uint8_t> Before;   // design rows of Rect before the placement
    std::vector<std::uint8_t> Item;     // design rows of Rect with the floating image at full strength
    std::vector<std::uint8_t> Placed;   // a byte per pixel of Rect: 1 where the floating image was opaque
    int UseColor = 0;                   // the palette's used count before the placement mixed
    bool Empty() const { return Rect.isEmpty(); }
    int RowBytes() const { return Rect.width() * (BitsPerPixel / 8); }
};

// 0, or 0xC0000001 (palette full; the design and the palette's used count as before).
std::uint32_t ReblendOverlap(TUnionBitmap& design, TUnionBitmap* layerMask, const TOverlapRecord& record,
                             TPalette* palette, int level, const TMergeSwitches& switches);
