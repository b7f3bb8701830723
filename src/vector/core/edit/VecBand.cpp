// The rubber band of the object tools and the point selection tool.
#include "vector/core/edit/VecSelection.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"

#include <unordered_set>

using namespace vecedit;

namespace {

// Half-open test: left and top belong to the band, right and bottom do not. With left 10 and right
// 20, x from 10 to 19 is inside; a band of zero width, or with left beyond right, holds nothing.
bool InBand(const TVecRect& r, std::int32_t x, std::int32_t y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// Only the four corners count, so a band drawn wholly inside a large object does not catch it.
bool CornerInBand(const TVecRect& r, const TVecRect& b) {
    return InBand(r, b.left, b.top) || InBand(r, b.right, b.bottom) || InBand(r, b.left, b.bottom) ||
           InBand(r, b.right, b.top);
}

} // namespace

bool TVecSelection::SelectObjectsInRubberBand(bool shift, bool alt, bool pointMode, const TVecRect& rect) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return false;
    const std::int32_t window = engine_.ActiveWindowNumber();
    bool result = false;
    std::unordered_set<std::int32_t> groupsDone;
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!o || !o->BelongsTo(window)) continue;
        if (o->Locked) {
            o->Selected = false;
            continue;
        }
        const std::int32_t group = o->GroupNumber / 10000;
        // GroupNumber 30002 belongs to group 3. After one member's hit has gone through
        // ModifyGroup, later members are skipped, or the next line could clear them again.
        if (!pointMode && group != 0 && groupsDone.count(group)) continue;
        if (!shift && !alt) o->Selected = false;
        bool hit = false;
        if (IsPath(*o)) {
            // Point picking with shift or alt builds on the flags already set; every other case
            // starts from none.
            if (!pointMode || (!shift && !alt)) std::fill(o->PointFlags.begin(), o->PointFlags.end(), std::uint8_t(0));
            // Nodes sit at every third point; the two between them are curve handles and are not
            // tested.
            for (std::size_t j = 0; j < o->PathPointsHeld(); j += 3) {
                if (!InBand(rect, Trunc(o->Points[j].x), Trunc(o->Points[j].y))) continue;
                hit = true;
                if (!pointMode) break;
                SetPointBit(*o, j, !alt);
            }
        } else if (!pointMode) {
            hit = CornerInBand(rect, o->Bounds);
        }
        if (!hit) continue;
        if (o->Selected) {
            // Without shift, an object still selected here means alt is held, since a plain band
            // cleared it above.
            if (!shift && !pointMode) {
                o->Selected = false;
                if (group != 0) {
                    groupsDone.insert(group);
                    engine_.ModifyGroup(*o, false);
                }
            }
        } else {
            if (!alt) {
                o->Selected = true;
                if (group != 0) {
                    groupsDone.insert(group);
                    engine_.ModifyGroup(*o, true);
                }
            }
            // Later hits overwrite this, so the last newly hit object in list order stays current.
            engine_.CurrentObject = i;
        }
        layer->HasSelection = true;
        result = true;
    }
    return result;
}

