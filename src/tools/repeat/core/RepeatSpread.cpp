#include "tools/repeat/core/RepeatSpread.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "platform/PixelTypes.h"

bool SpreadRepeatUnit(const TRepeatLayout& layout, TUnionBitmap& bitmap) {
    LOG_SCOPE("");
    if (!bitmap.IsCreated())
        return false;
    // The pieces beside the unit never overlap it, so each is one row-buffered copy.
    for (const TRepeatPiece& p : layout.Pieces()) {
        if (p.rank == 0)
            continue;
        if (!bitmap.CopyRectBuffered(p.area.left, p.area.top, p.area.Width(), p.area.Height(), p.area.left + p.dx,
                                     p.area.top + p.dy, platform::SRCCOPY))
            return false;
    }
    return true;
}
