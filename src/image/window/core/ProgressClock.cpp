#include "image/window/core/ProgressClock.h"

#include <cmath>
#include <limits>

namespace {

long long TruncSeconds(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= double(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
    if (v <= double(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

} // namespace

int ProgressPercent(double fraction) {
    const double p = fraction * 100.0;
    if (!std::isfinite(p)) return 0;
    if (p >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (p <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(p);
}

QString HoursMinutesSeconds(long long t) {
    const long long h = t >= 3600 ? t / 3600 : 0;
    t -= h * 3600;
    const long long m = t >= 60 ? t / 60 : 0;
    t -= m * 60;
    return QString::asprintf("%2lld : %2lld : %2lld", h, m, t);
}

std::optional<TProgressTimes> ProgressTimes(double fraction, double nowSeconds, long long startSeconds) {
    if (!(fraction > 0)) return std::nullopt;
    const double spent = nowSeconds - double(startSeconds);
    return TProgressTimes{HoursMinutesSeconds(TruncSeconds(spent / fraction)),
                          HoursMinutesSeconds(TruncSeconds(spent))};
}
