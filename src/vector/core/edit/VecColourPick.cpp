// The colour pick over vector objects: the topmost object of the window under
// the point answers with its outline, fill, pattern or character colour.
#include "image/SelvanBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

using namespace vecedit;

std::int32_t TVecDraw::HitInVecData(const TVecData& object, std::int32_t x, std::int32_t y, bool inside) const {
    if (object.Kind == 5) return TextEditor.PtInTextBox(x, y, object) ? 1 : 0;
    const TVecRect& b = object.Bounds;
    if (object.Kind == 4)
        return x >= std::min(b.left, b.right) && x <= std::max(b.left, b.right) && y >= std::min(b.top, b.bottom) &&
                       y <= std::max(b.top, b.bottom)
                   ? 1
                   : 0;
    const double w = object.PenWidth;
    if (x < Trunc(b.left - w) || x > Trunc(b.right + w) || y < Trunc(b.top - w) || y > Trunc(b.bottom + w)) return 0;
    if (!IsPath(object)) return 0;
    if (HitTestObject(object, x, y, 0, 0, 0, 1.0) >= 0.0) return 1;
    if (!inside && !object.Fill && !object.PatternFill) return 0;
    return AreaContains(object, x, y, true) ? 2 : 0;
}

bool TVecDraw::GetVectorColor(std::int32_t x, std::int32_t y, platform::COLORREF& colour, bool eightBit) const {
    if (!current_) return false;
    const std::int32_t window = ActiveWindowNumber();
    const TVecDataList& list = current_->ObjectList;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const TVecData* o = it->get();
        if (!o || !o->BelongsTo(window)) continue;
        const std::int32_t hit = HitInVecData(*o, x, y, false);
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
