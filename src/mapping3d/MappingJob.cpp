/*
 * Runs a mapping job on a worker while the calling thread waits, polling so that the status bar
 * and its Cancel stay alive. The two threads share one TJobState: Done and Cancel are atomics,
 * while the end and its result are guarded by the mutex. Cancelling is only a request, so the call
 * still waits until the job returns.
 */
#include "mapping3d/MappingJob.h"

#include "foundation/StatusProgress.h"
#include "platform/OrderedTasks.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct TJobState {
    TMappingJob job;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    bool failed = false;
};

} // namespace

TJobEnd RunMappingJob(int total, const std::function<void(TMappingJob&)>& job) {
    // Shared with the worker, which may still be releasing the mutex when this function returns.
    auto state = std::make_shared<TJobState>();
    TStatusSink sink(TStatusSink::kCancellable);
    sink.Start(total);
    // The job is waited for below, so what it refers to outlives it.
    platform::RunOnWorker([state, &job] {
        bool failed = false;
        // An exception must not skip the lines below: without finished being set, the caller would
        // wait forever.
        try {
            job(state->job);
        } catch (...) {
            failed = true;
        }
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->failed = failed;
        state->finished = true;
        state->ended.notify_all();
    });
    // The bar at once, and a Cancel taken there seen before the job can end.
    sink.Progress(0);
    if (sink.Cancelled()) state->job.Cancel = true;
    int shown = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->ended.wait_for(lock, std::chrono::milliseconds(15), [&] { return state->finished; })) break;
        }
        if (const int done = state->job.Done.load(); done != shown) {
            sink.Progress(done);
            shown = done;
        }
        if (sink.Cancelled()) state->job.Cancel = true;
    }
    if (state->failed) return TJobEnd::Failed;
    // Cancel counts even if the job had run to its end before noticing it.
    if (state->job.Cancel.load()) return TJobEnd::Cancelled;
    sink.Progress(total);
    return TJobEnd::Done;
}
