/*
 * Holds numbers from settings and typed text to a range, giving back the value, the nearer end or
 * the fallback. TypedWithin parses the text and leaves the range decision to the integer Within.
 */
#include "foundation/core/SettingRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace settings {

int Within(int value, const TIntRange& range) {
    if (value >= range.low && value <= range.high) return value;
    if (range.outside == TOutside::Default) return range.fallback;
    return value < range.low ? range.low : range.high;
}

double Within(double value, const TRealRange& range) {
    // Tested first because NaN fails every comparison and would otherwise come out of the last
    // line as the high end.
    if (!std::isfinite(value)) return range.fallback;
    if (value >= range.low && value <= range.high) return value;
    if (range.outside == TOutside::Default) return range.fallback;
    return value < range.low ? range.low : range.high;
}

std::optional<int> TypedWithin(const QString& text, const TIntRange& range) {
    if (text.isEmpty()) return std::nullopt;
    const bool negative = text.front() == QLatin1Char('-');
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty()) return range.fallback;
    // Admits plain digits only, so a plus sign or a blank leads to the fallback.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return range.fallback;
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    // More digits than 64 bits hold still lie past an end of the range.
    if (!ok) return Within(negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max(), range);
    // Clamped before narrowing: 4294967301 cast straight to a 32-bit int would become 5 and could
    // pass as in range.
    const long long held = std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return Within(int(held), range);
}

} // namespace settings
