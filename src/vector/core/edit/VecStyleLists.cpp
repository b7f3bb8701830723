// The mouse in a view of the style data editor: which of the view's objects
// a press picks, and which anchor of a selected object lies under the pointer.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

#include <cmath>

using vecedit::Trunc;

namespace {

// A view point in list pixels: (x + offset) / scale, truncated.
std::int32_t ListPixel(std::int32_t at, std::int32_t offset, double scale) {
    return Trunc((double(at) + offset) / scale);
}

struct TListAnchor {
    std::size_t object = 0;
    std::int32_t index = -1;
};

// The first anchor (points 0, 3, ... 3n) of a selected object, in list
// order, inside the square reaching min(line width, 3) truncated around the
// point: left and top edges in, right and bottom out, so a line thinner than
// one pixel never shows an anchor. A text has none: its count counts
// characters, and a style file gives it points that are all at the origin.
TListAnchor AnchorAt(const TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                     std::int32_t offsetY, double scale) {
    if (!(scale > 0.0)) return {};
    const std::int64_t px = ListPixel(x, offsetX, scale), py = ListPixel(y, offsetY, scale);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TVecData* o = list[i].get();
        if (!o || !o->Selected || o->Kind == 4 || o->Kind == 5) continue;
        const std::int64_t r = Trunc(std::min(o->PenWidth, 3.0));
        const std::size_t held = o->PathPointsHeld();
        for (std::size_t k = 0; k < held; k += 3) {
            const std::int64_t ax = Trunc(o->Points[k].x), ay = Trunc(o->Points[k].y);
            if (ax >= px - r && ax < px + r && ay >= py - r && ay < py + r) return {i, std::int32_t(k)};
        }
    }
    return {};
}

} // namespace

std::int32_t TVecDraw::StyleListMouseDown(TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                          std::int32_t offsetY, double scale) {
    DragMode = 0;
    // A view without a scale shows nothing to pick.
    if (!(scale > 0.0)) return -1;
    const std::int32_t px = ListPixel(x, offsetX, scale);
    const std::int32_t py = ListPixel(y, offsetY, scale);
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

bool TVecDraw::StyleListMouseMove(const TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                  std::int32_t offsetY, double scale) {
    return AnchorAt(list, x, y, offsetX, offsetY, scale).index >= 0;
}

std::int32_t TVecDraw::StyleListHitHandle(TVecDataList& list, std::int32_t x, std::int32_t y, std::int8_t number,
                                          std::int32_t offsetX, std::int32_t offsetY, double scale) {
    const TListAnchor hit = AnchorAt(list, x, y, offsetX, offsetY, scale);
    // The object records the number: 1 to 127, as it comes in a signed byte.
    if (hit.index >= 0) list[hit.object]->StyleParts.Add(number);
    return hit.index;
}
