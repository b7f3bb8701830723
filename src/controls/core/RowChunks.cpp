#include "controls/core/RowChunks.h"

#include "platform/OrderedTasks.h"

#include <algorithm>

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
    // Every chunk is handed to the workers at once (the window holds them
    // all): nothing is prepared or finished in order on this thread.
    const platform::TJobStep none = [](int, int) { return true; };
    return platform::RunOrdered(chunks, chunks, none, [&](int job, int) { return chunk(job); }, none);
}
