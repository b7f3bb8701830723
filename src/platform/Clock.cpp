/*
 * Reads the system clocks and breaks stamps down into local time; LocalNow splits one reading into
 * seconds and milliseconds, so the two always belong together.
 */
#include "platform/Clock.h"

#include <time.h>

namespace platform {

std::int64_t CoarseNowSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &ts);
    return ts.tv_sec;
}

std::int64_t MonotonicMicros() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

TLocalTime LocalTimeOf(std::int64_t secondsSinceEpoch) {
    const time_t t = time_t(secondsSinceEpoch);
    tm parts{};
    ::localtime_r(&t, &parts);
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, 0};
}

TLocalTime LocalNow() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    TLocalTime lt = LocalTimeOf(ts.tv_sec);
    lt.millisecond = int(ts.tv_nsec / 1000000);
    return lt;
}

} // namespace platform
