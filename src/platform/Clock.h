#pragma once
// Clocks: wall time for logs and file stamps, and a cheap monotonic clock.
#include <cstdint>
#include <ctime>

namespace platform {

// Seconds since the epoch from the coarse real-time clock: costs a few
// nanoseconds, good for per-call stamps.
std::int64_t CoarseNowSeconds();
// Microseconds of the monotonic clock.
std::int64_t MonotonicMicros();

// Broken-down local time of a stamp.
struct TLocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
TLocalTime LocalTimeOf(std::int64_t secondsSinceEpoch);
TLocalTime LocalNow();

} // namespace platform
