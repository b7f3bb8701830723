/*
 * Builds the callback that an undo or redo asks between tiles. Until the delay has passed since
 * the callback was made it answers false and leaves the sink alone; after that it starts the sink
 * once, reports progress on each call and answers with the sink's cancel state.
 */
#include "image/UndoPace.h"

#include "foundation/core/ProgressSink.h"

#include <atomic>
#include <memory>

namespace undopace {
namespace {
std::atomic<std::int64_t> g_delayMs{500};
} // namespace

void SetDelay(std::chrono::milliseconds delay) { g_delayMs = delay.count(); }

TUndoManager::TTilePace ShownLate(TProgressSink& sink) {
    using Clock = std::chrono::steady_clock;
    struct TState {
        Clock::time_point begun = Clock::now();
        bool shown = false;
    };
    // std::function copies its callable, so the state is shared: copies of the pace keep one clock
    // and one shown flag.
    auto state = std::make_shared<TState>();
    return [state, &sink](int done, int total) {
        if (!state->shown) {
            if (Clock::now() - state->begun < std::chrono::milliseconds(g_delayMs.load())) return false;
            state->shown = true;
            sink.Start(total);
        }
        sink.Progress(done);
        return sink.Cancelled();
    };
}

} // namespace undopace
