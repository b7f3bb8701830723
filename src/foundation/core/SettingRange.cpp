#include "foundation/core/SettingRange.h"

#include <cmath>

namespace settings {

int Within(int value, const TIntRange& range) {
    if (value >= range.low && value <= range.high) return value;
    if (range.outside == TOutside::Default) return range.fallback;
    return value < range.low ? range.low : range.high;
}

double Within(double value, const TRealRange& range) {
    if (!std::isfinite(value)) return range.fallback;
    if (value >= range.low && value <= range.high) return value;
    if (range.outside == TOutside::Default) return range.fallback;
    return value < range.low ? range.low : range.high;
}

} // namespace settings
