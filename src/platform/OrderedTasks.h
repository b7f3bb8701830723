#pragma once
// A bounded pipeline over numbered jobs: `prepare` and `finish` run on the
// calling thread in job order (file reads and writes stay sequential), `work`
// runs on the shared worker pool. At most `window` jobs are between prepare
// and finish, so the memory they hold stays a few jobs per worker. Job i uses
// slot i % window for whatever per-job buffers the caller keeps.
#include <functional>

namespace platform {

using TJobStep = std::function<bool(int job, int slot)>;

// Workers of the shared pool (at least 1).
int WorkerCount();
// A window of two jobs per worker: one running, one prepared behind it.
inline int DefaultWindow() { return 2 * WorkerCount(); }

// Starts every worker of the shared pool and runs `onEachWorker` once on each
// of them, without waiting for it: the first jobs then find the threads, their
// heaps and whatever `onEachWorker` makes ready. Only the first call does
// anything; the workers stay for the life of the process.
void StartWorkers(std::function<void()> onEachWorker);

// Runs `work` on the calling thread and, at the same time, on up to `helpers`
// workers of the shared pool, returning when every run begun has returned.
// For work that shares itself out (pieces taken in turn from a shared count
// until none is left): a worker that is not running by the time the calling
// thread's run returns does not run it at all, so a busy machine costs no more
// than the calling thread working alone.
void RunAlongside(int helpers, const std::function<void()>& work);

// True when every step of every job answered true. After the first false
// (or an exception in `work`) no further job is prepared, jobs before the
// failed one still finish in order, and the call returns only when no work
// is running any more. `discard` (optional) runs on the calling thread for
// every job whose prepare began but whose finish did not answer true, after
// its work ended: the place to give back what prepare took. `hasWork`
// (optional) runs on the calling thread after a prepare that answered true;
// a job it answers false for goes to its finish without a worker (nothing
// handed over, nothing woken).
bool RunOrdered(int count, int window, const TJobStep& prepare, const TJobStep& work, const TJobStep& finish,
                const TJobStep& discard = {}, const TJobStep& hasWork = {});

} // namespace platform
