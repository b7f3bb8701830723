// The lasso's selection: an object is caught when one of its anchor points
// lies inside the outline (control points never count); the mode replaces,
// adds to or takes from the selection, and with point marking every anchor
// inside is marked as well.
#include "vector/core/edit/VecSelection.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

#include <cmath>

namespace {

// Coordinates are rounded to the nearest pixel by adding a half and truncating, so x = 10.4 tests
// pixel 10 and x = 10.5 tests pixel 11.
bool Inside(const platform::TRegion& region, const tagDPOINT& p) {
    return region.Contains(int(std::trunc(p.x + 0.5)), int(std::trunc(p.y + 0.5)));
}

// Marks are packed eight to a byte, lowest bit first: point 9 is bit 1 of byte 1. A flag array
// that is too short grows with zero bytes first, which keeps the marks already set.
void SetMark(TVecData& o, std::size_t point, bool on) {
    if (o.PointFlags.size() < std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))))
        o.PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
    const std::uint8_t bit = std::uint8_t(1u << (point % 8));
    std::uint8_t& byte = o.PointFlags[point / 8];
    byte = on ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
}

bool AnyMark(const TVecData& o) {
    for (std::uint8_t b : o.PointFlags)
        if (b) return true;
    return false;
}

} // namespace

// Mode 0 replaces the selection, mode 2 takes away from it, and other values add to it.
void TVecSelection::RegionToObjectSelect(const platform::TRegion& region, int mode, bool points) {
    LOG_SCOPE("");
    TNVector* layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    if (mode == 0) {
        DeselectAllObjects();
        layer->HasSelection = false;
    }
    bool selected = false;
    for (auto& slot : layer->ObjectList) {
        TVecData* o = slot.get();
        if (!o || !o->BelongsTo(window) || o->Locked || (o->Kind != 0 && o->Kind != 1)) continue;
        // Replacing clears the old marks of objects the outline misses too.
        if (mode == 0) o->PointFlags.assign(o->PointFlags.size(), 0);
        const std::size_t held = o->PathPointsHeld();
        bool touched = false;
        // Anchors sit at indices 0, 3, 6 and so on, with two control points between neighbours.
        for (std::size_t i = 0; i < held; i += 3) {
            if (!Inside(region, o->Points[i])) continue;
            touched = true;
            if (mode == 2) {
                if (!points) {
                    o->Selected = false;
                    break;
                }
                SetMark(*o, i, false);
                continue;
            }
            o->Selected = true;
            if (!points) break;
            SetMark(*o, i, true);
        }
        // An object losing marks stays selected while one mark is left. Only touched objects are
        // judged, so one selected as a whole outside the outline keeps its selection.
        if (mode == 2 && points && touched && !AnyMark(*o)) {
            o->Selected = false;
            o->PointFlags.assign(o->PointFlags.size(), 0);
        }
        // Objects selected earlier and not touched count here as well.
        selected |= o->Selected;
    }
    if (selected) layer->HasSelection = true;
}
