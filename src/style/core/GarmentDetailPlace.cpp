/*
 * Works on the geometry of a detail's objects: their joint box, a left-to-right flip inside it,
 * and a row of copies along a line. The flip changes the given objects in place, while the spread
 * builds new objects and leaves the source as it was. Both take the extent as an argument, so it
 * has to be measured first.
 */
#include "style/core/GarmentDetailPlace.h"

#include "style/core/GarmentDetailFit.h"
#include "style/core/StylePlacing.h"

#include <algorithm>
#include <cmath>

namespace garmentdetail {

bool DetailExtent(const TVecDataList& objects, TVecRect& extent) {
    const auto box = styleplace::JointBox(objects, false);
    if (!box)
        return false;
    extent = *box;
    return true;
}

void MirrorInExtent(TVecDataList& objects, const TVecRect& extent) {
    // Mirroring about the centre maps x to left + right - x: in an extent of 10..50 the sum is 60,
    // and 20 becomes 40.
    const std::int32_t sum = extent.left + extent.right;
    for (auto& o : objects) {
        if (!o || o->Kind == 5)
            continue;
        // Both edges are read before either is written, and they swap roles so that left stays
        // below right.
        const std::int32_t l = o->Bounds.left, r = o->Bounds.right;
        o->Bounds.left = sum - r;
        o->Bounds.right = sum - l;
        if (o->Kind == 0 || o->Kind == 1) {
            for (tagDPOINT& p : o->Points)
                p.x = sum - p.x;
            RefreshDetailBounds(*o);
        }
    }
}

std::vector<tagDPOINT> SpreadPoints(tagDPOINT start, tagDPOINT end, double step) {
    std::vector<tagDPOINT> points{start};
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // Written as negations so that a NaN also ends here; a line of zero length stops too, before
    // the division by length.
    if (!(step >= 1.0) || !(length > step))
        return points;
    const double ux = (end.x - start.x) / length, uy = (end.y - start.y) / length;
    // A copy stands wherever more than a step is left to the end.
    for (double at = step; length - (at - step) > step; at += step)
        points.push_back({start.x + ux * at, start.y + uy * at});
    return points;
}

TVecDataList SpreadCopies(const TVecDataList& objects, const TVecRect& extent, const std::vector<tagDPOINT>& points,
                          std::int32_t group, std::int32_t windowNumber) {
    const double cx = (extent.left + extent.right) / 2.0, cy = (extent.top + extent.bottom) / 2.0;
    TVecDataList out;
    for (const tagDPOINT& at : points)
        for (const auto& o : objects) {
            if (!o || o->Kind == 4)
                continue;
            auto c = std::make_unique<TVecData>(windowNumber);
            // One failed copy gives up the whole spread, so the caller gets all copies or an empty
            // list.
            if (!c->Copy(*o))
                return {};
            styleplace::ShiftObject(*c, at.x - cx, at.y - cy);
            c->GroupNumber = group;
            c->Selected = false;
            out.push_back(std::move(c));
        }
    return out;
}

} // namespace garmentdetail
