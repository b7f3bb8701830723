/*
 * Brings the mouse into the design, then works out the target's columns and rows separately with
 * one shared rule.
 */
#include "tools/repeat/core/RepeatTarget.h"

#include <algorithm>
#include <cstdint>

namespace {

// One axis: [start, end) of the unit, the mouse at p, `count` units in Size mode.
void Axis(std::int32_t start, std::int32_t end, std::int32_t p, std::int32_t limit, bool sizeMode, int count,
          std::int32_t& from, std::int32_t& to) {
    const std::int64_t size = std::int64_t(end) - start;
    if (sizeMode) {
        const std::int64_t n = std::clamp(count, 1, 9999);
        // For a unit [100, 150) and count 3, p = 120 gives [0, 150) and p = 125 gives [100, 250),
        // cut at limit.
        if (start + size / 2 > p) {
            from = std::int32_t(std::max<std::int64_t>(start - (n - 1) * size, 0));
            to = end;
        } else {
            from = start;
            to = std::int32_t(std::min<std::int64_t>(start + n * size, limit));
        }
        return;
    }
    if (p < start) {
        from = p;
        to = end;
    } else {
        from = start;
        // The end is exclusive; with p inside the unit the target is smaller than the unit: [100,
        // 150) and p = 120 give [100, 121).
        to = p + 1;
    }
}

} // namespace

TTileRect RepeatTargetAt(const TTileRect& unit, int x, int y, int designWidth, int designHeight,
                         const TRepeatTargetRule& rule) {
    // The inner max keeps clamp's bounds in order for an empty design.
    x = std::clamp(x, 0, std::max(designWidth - 1, 0));
    y = std::clamp(y, 0, std::max(designHeight - 1, 0));
    TTileRect t;
    Axis(unit.left, unit.right, x, designWidth, rule.SizeMode, rule.CountX, t.left, t.right);
    Axis(unit.top, unit.bottom, y, designHeight, rule.SizeMode, rule.CountY, t.top, t.bottom);
    return t;
}
