#pragma once
// A long mapping run off the interface thread: the job runs on a worker of
// the shared pool (and spreads its bands over the others) while the
// interface thread shows its progress in the status bar and offers Cancel
// there. The job reports how far it got and stops when asked; it may touch
// nothing the interface paints.
#include "foundation/core/ProgressSink.h"

#include <atomic>
#include <functional>

struct TMappingJob {
    std::atomic<bool> Cancel{false};
    std::atomic<int> Done{0};  // of the total given to RunMappingJob
};

// The job's progress for an engine that reports to a progress sink: the
// positions go to Done, Cancelled answers Cancel; safe on any thread.
class TJobProgressSink final : public TProgressSink {
public:
    explicit TJobProgressSink(TMappingJob& job) : job_(job) {}
    void Start(int) override {}
    void Progress(int position) override { job_.Done = position; }
    void Finish() override {}
    bool Cancelled() override { return job_.Cancel; }

private:
    TMappingJob& job_;
};

enum class TJobEnd { Done, Cancelled, Failed };

// Runs `job` and returns once it has ended: Cancelled when Cancel was
// pressed (the job then stopped early; what it made is to be dropped),
// Failed when it threw (out of memory).
TJobEnd RunMappingJob(int total, const std::function<void(TMappingJob&)>& job);
