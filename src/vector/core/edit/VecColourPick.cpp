// The colour pick over vector objects: the topmost object of the window under
// the point answers with its outline, fill, pattern or character colour.
#include "image/SelvanBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

using namespace vecedit;

bool TVecDraw::GetVectorColor(std::int32_t x, std::int32_t y, platform::COLORREF& colour, bool eightBit) const {
    if (!current_) return false;
    const std::int32_t window = ActiveWindowNumber();
    const TVecDataList& list = current_->ObjectList;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const TVecData* o = it->get();
        if (!o || !o->BelongsTo(window)) continue;
        const std::int32_t hit = Selection.HitInVecData(*o, x, y, false);
        if (hit == 1) {
            colour = o->Kind == 5 ? GetCharacterColor(*o, x, y) : o->PenColor;
            return true;
        }
        if (hit != 2) continue;
        if (o->Fill) {
            colour = o->FillColor;
            return true;
        }
        // An 8-bit design shows the pattern in its own pixels: the pixel under
        // the click (the caller's fallback) is the colour seen there.
        const TSelvanBitmap* pattern = o->PatternImage.get();
        if (!pattern || eightBit) return false;
        const std::int32_t px = x - o->Bounds.left, py = y - o->Bounds.top;
        if (px < 0 || py < 0 || px >= pattern->Width || py >= pattern->Height) return false;
        colour = pattern->GetPixel(px, py);
        return true;
    }
    return false;
}
