#include "controls/core/RowChunks.h"

#include "platform/OrderedTasks.h"
#include "platform/ParallelBands.h"

#include <algorithm>
#include <atomic>

namespace {

// Workers that help the calling thread with one picture at most. A
// full-colour view's repaint is bound by the memory bus: on a 15-core machine
// four threads took its wall time from about 5.5 to 1.8 - 2.7 ms for about
// the same CPU time; eight or fifteen cost 6 - 14 % more CPU time than four
// for little more speed.
constexpr int kSpreadHelpers = 3;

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
    // The calling thread and a few workers take the chunks in turn until none
    // is left: a worker the machine holds up takes fewer or none, and the
    // repaint never waits for one to start.
    std::atomic<bool> failed{false};
    platform::RunBands(chunks, std::min(platform::BandHelpers(chunks), kSpreadHelpers), [&](int job, int) {
        if (!failed && !chunk(job)) failed = true;
    });
    return !failed;
}
