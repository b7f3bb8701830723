/*
 * Tests numbers, points and whole objects against one bound on either side of zero, and forces
 * single values into it. The object test builds on the number and point tests and calls itself for
 * a motif's children, so one child out of range fails the whole motif.
 */
#include "vector/core/objects/CoordinateLimit.h"

#include "vector/core/objects/VecData.h"

#include <algorithm>
#include <climits>
#include <cmath>

bool WithinCoordinateLimit(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxObjectCoordinate; }

std::int32_t ClampToCoordinateLimit(double v) {
    // NaN passes through std::clamp unchanged and has no defined conversion to an integer, so it
    // is caught first; infinities clamp to the bound.
    if (std::isnan(v)) return 0;
    return std::int32_t(std::clamp(v, -double(kMaxObjectCoordinate), double(kMaxObjectCoordinate)));
}

bool PointsWithinCoordinateLimit(std::span<const tagDPOINT> points) {
    for (const tagDPOINT& p : points)
        if (!WithinCoordinateLimit(p.x) || !WithinCoordinateLimit(p.y)) return false;
    return true;
}

namespace {

// Bounds never worked out (a text on a path before its first layout) hold
// the empty box: no place at all, so nothing beyond the bound.
bool IsUnsetBox(const TVecRect& b) { return b.left == INT_MAX && b.top == INT_MAX && b.right == 0 && b.bottom == 0; }

bool BoundsWithinCoordinateLimit(const TVecRect& b) {
    // The empty box holds INT_MAX, which the loop below would reject, so it must be let through
    // beforehand.
    if (IsUnsetBox(b)) return true;
    for (std::int32_t v : {b.left, b.top, b.right, b.bottom})
        if (!WithinCoordinateLimit(v)) return false;
    return true;
}

} // namespace

bool ObjectWithinCoordinateLimit(const TVecData& o) {
    if (!BoundsWithinCoordinateLimit(o.Bounds)) return false;
    for (std::int32_t v : {o.BoxLeft, o.BoxTop, o.CentreX, o.CentreY})
        if (!WithinCoordinateLimit(v)) return false;
    const tagDPOINT frame[] = {o.FrameA, o.FrameB, o.FrameC, o.FrameD};
    if (!PointsWithinCoordinateLimit(o.Points) || !PointsWithinCoordinateLimit(frame)) return false;
    if (!WithinCoordinateLimit(o.MotiveCentreX) || !WithinCoordinateLimit(o.MotiveCentreY)) return false;
    // Null entries in the list are skipped and do not fail the motif.
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child && !ObjectWithinCoordinateLimit(*child)) return false;
    return true;
}
