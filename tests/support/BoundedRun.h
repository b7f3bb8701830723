#pragma once
// Runs a piece of work in a child process with a cap on the address space it
// may add and a bound on its processor time, so a test can show that hostile input is refused
// cheaply: an allocation beyond the cap fails in the child, not in the test.
#include <cstdint>
#include <functional>

namespace testsupport {

struct TBoundedResult {
    bool exited = false;       // ended by itself (not killed, not crashed)
    int exitCode = -1;         // the work's result when exited
    int signal = 0;            // the signal that ended it otherwise
    bool timedOut = false;     // killed at the time bound
    double seconds = 0;        // processor time of the child, user and system
    std::int64_t peakExtraBytes = 0;  // peak resident size above the parent's at the start
};

// False under AddressSanitizer, whose shadow memory rules out an address-space cap.
bool AddressCapAvailable();

// Runs work in a child whose address space may grow at most extraBytes above
// the parent's, for at most seconds of processor time (and kWallGuardFactor
// times that of wall time, for work that waits); the child exits with work's
// result (0..255).
TBoundedResult RunBounded(const std::function<int()>& work, std::int64_t extraBytes, double seconds);

constexpr std::int64_t kHostileInputBytes = 256LL * 1024 * 1024;
constexpr double kHostileInputSeconds = 1.0;
constexpr double kWallGuardFactor = 30.0;

} // namespace testsupport
