#include "platform/OrderedTasks.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// A pool of our own: coding jobs never queue behind (or starve) other users
// of Qt's global pool. Its workers never idle out: a save minutes after the
// last one would otherwise start every thread and its heap again.
QThreadPool& Pool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;  // lives until exit
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

// Holds the starting tasks until all of them run, so that each takes a
// thread of its own. Bounded: where the system grants fewer threads, the
// tasks give up waiting rather than hold the pool.
struct TStartGate {
    std::mutex lock;
    std::condition_variable arrived;
    int waiting;

    explicit TStartGate(int count) : waiting(count) {}
    void ArriveAndWait()
    {
        std::unique_lock guard(lock);
        if (--waiting <= 0) {
            arrived.notify_all();
            return;
        }
        arrived.wait_for(guard, std::chrono::seconds(2), [this] { return waiting <= 0; });
    }
};

enum class TJobState : unsigned char { Running, Succeeded, Failed };

struct TShared {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<TJobState> states;  // by slot
};

} // namespace

int WorkerCount() { return std::max(1, Pool().maxThreadCount()); }

void StartWorkers(std::function<void()> onEachWorker)
{
    static std::once_flag once;
    std::call_once(once, [&onEachWorker] {
        const int count = WorkerCount();
        auto gate = std::make_shared<TStartGate>(count);
        auto task = std::make_shared<std::function<void()>>(std::move(onEachWorker));
        for (int i = 0; i < count; ++i)
            Pool().start([gate, task] {
                try {
                    if (*task) (*task)();
                } catch (...) {
                    // Nothing made ready: the worker's first job does it.
                }
                gate->ArriveAndWait();
            });
    });
}

namespace {

// The helpers of one RunAlongside: those running it, and whether it is
// closed to those that start later. Shared with the helpers, which may
// start after the call returned.
struct TAlongside {
    std::mutex lock;
    std::condition_variable idle;
    int running = 0;
    bool closed = false;
    const std::function<void()>* work = nullptr;
};

} // namespace

void RunAlongside(int helpers, const std::function<void()>& work)
{
    auto state = std::make_shared<TAlongside>();
    state->work = &work;
    helpers = std::min(helpers, WorkerCount());
    for (int i = 0; i < helpers; ++i)
        Pool().start([state] {
            {
                std::lock_guard guard(state->lock);
                if (state->closed) return;
                ++state->running;
            }
            try {
                (*state->work)();
            } catch (...) {
                // The calling thread's run takes on what is left.
            }
            std::lock_guard guard(state->lock);
            if (--state->running == 0) state->idle.notify_all();
        });
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    std::unique_lock guard(state->lock);
    state->closed = true;
    state->idle.wait(guard, [&] { return state->running == 0; });
    guard.unlock();
    if (failure) std::rethrow_exception(failure);
}

bool RunOrdered(int count, int window, const TJobStep& prepare, const TJobStep& work, const TJobStep& finish,
                const TJobStep& discard, const TJobStep& hasWork)
{
    if (count <= 0)
        return true;
    window = std::clamp(window, 1, count);
    auto shared = std::make_shared<TShared>();
    shared->states.assign(std::size_t(window), TJobState::Succeeded);
    auto drop = [&](int job) {
        if (discard) discard(job, job % window);
    };

    // Jobs from `stop` on are not finished: the first that failed, and every
    // job behind it.
    int prepared = 0, finished = 0, stop = count;
    for (;;) {
        // Fill the window.
        while (prepared < stop && prepared - finished < window) {
            const int job = prepared, slot = job % window;
            if (!prepare(job, slot)) {
                drop(job);
                stop = job;
                break;
            }
            if (hasWork && !hasWork(job, slot)) {
                // No worker writes the slot: its job before has finished.
                shared->states[std::size_t(slot)] = TJobState::Succeeded;
                ++prepared;
                continue;
            }
            {
                std::lock_guard guard(shared->lock);
                shared->states[std::size_t(slot)] = TJobState::Running;
            }
            Pool().start([shared, &work, job, slot] {
                bool done = false;
                try {
                    done = work(job, slot);
                } catch (...) {
                    done = false;
                }
                std::lock_guard guard(shared->lock);
                shared->states[std::size_t(slot)] = done ? TJobState::Succeeded : TJobState::Failed;
                shared->changed.notify_all();
            });
            ++prepared;
        }
        if (finished == prepared)
            break;
        // The oldest job finishes first, whatever order the workers end in.
        const int slot = finished % window;
        TJobState state;
        {
            std::unique_lock guard(shared->lock);
            shared->changed.wait(guard, [&] { return shared->states[std::size_t(slot)] != TJobState::Running; });
            state = shared->states[std::size_t(slot)];
        }
        if (finished >= stop || state != TJobState::Succeeded || !finish(finished, slot)) {
            stop = std::min(stop, finished);
            drop(finished);
        }
        ++finished;
    }
    const bool ok = stop == count;
    return ok;
}

} // namespace platform
