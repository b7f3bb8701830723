#include "controls/core/RowChunks.h"

#include "platform/OrderedTasks.h"

#include <algorithm>
#include <atomic>

namespace {

// Workers one picture is spread over at most. A full-colour view's repaint is
// bound by the memory bus: on this 15-core machine four workers took its wall
// time from about 5.5 to 2.7 ms, eight or fifteen to 2.0 - 3.1 ms for 6 - 14 %
// more CPU time than four.
constexpr int kSpreadTasks = 4;

} // namespace

bool ForRowChunks(std::int32_t rows, std::int32_t chunkRows, bool spread, const TRowWork& work)
{
    if (rows <= 0) return true;
    chunkRows = std::max<std::int32_t>(chunkRows, 1);
    const int chunks = int((rows + chunkRows - 1) / chunkRows);
    auto chunk = [&](int job) {
        const std::int32_t from = std::int32_t(job) * chunkRows;
        return work(from, std::min(rows, from + chunkRows));
    };
    if (!spread || chunks == 1 || platform::WorkerCount() == 1) {
        for (int job = 0; job < chunks; ++job)
            if (!chunk(job)) return false;
        return true;
    }
    // A few tasks on the workers take the chunks in turn from a shared count
    // until none is left: a worker the machine holds up takes fewer, and
    // fewer threads are woken than there are chunks.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const int tasks = std::min({chunks, platform::WorkerCount(), kSpreadTasks});
    const platform::TJobStep none = [](int, int) { return true; };
    const platform::TJobStep take = [&](int, int) {
        for (int job = next++; job < chunks && !failed; job = next++)
            if (!chunk(job)) failed = true;
        return !failed;
    };
    return platform::RunOrdered(tasks, tasks, none, take, none) && !failed;
}
