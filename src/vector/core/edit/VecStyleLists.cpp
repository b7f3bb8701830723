// The press in a view of the style data editor: which of the view's objects
// the pointer picks.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

#include <cmath>

using vecedit::Trunc;

std::int32_t TVecDraw::StyleListMouseDown(TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                          std::int32_t offsetY, double scale) {
    DragMode = 0;
    // A view without a scale shows nothing to pick.
    if (!(scale > 0.0)) return -1;
    const std::int32_t px = Trunc((double(x) + offsetX) / scale);
    const std::int32_t py = Trunc((double(y) + offsetY) / scale);
    double nearest = 29999.0;
    std::int32_t winner = -1;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!o) continue;
        o->Selected = false;
        const TVecRect& b = o->Bounds;
        const TVecRect box = vecedit::Widened({std::min(b.left, b.right), std::min(b.top, b.bottom),
                                               std::max(b.left, b.right), std::max(b.top, b.bottom)},
                                              o->PenWidth);
        if (px < box.left || px > box.right || py < box.top || py > box.bottom) continue;
        // A path is picked on its outline, not anywhere in its box.
        if (vecedit::IsPath(*o) && Selection.HitTestObject(*o, x, y, offsetX, offsetY, -1, scale) < 0.0) continue;
        vecedit::ClearPointBits(*o);
        // Of overlapping candidates the one whose box centre is nearest wins.
        const double dx = double(px) - double((std::int64_t(box.left) + box.right) / 2);
        const double dy = double(py) - double((std::int64_t(box.top) + box.bottom) / 2);
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < nearest) {
            nearest = distance;
            winner = i;
        }
    }
    if (winner >= 0) list[std::size_t(winner)]->Selected = true;
    return winner;
}
