#include "platform/OrderedTasks.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// A pool of our own: coding jobs never queue behind (or starve) other users
// of Qt's global pool.
QThreadPool& Pool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;  // lives until exit; workers idle out
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

enum class TJobState : unsigned char { Running, Succeeded, Failed };

struct TShared {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<TJobState> states;  // by slot
};

} // namespace

int WorkerCount() { return std::max(1, Pool().maxThreadCount()); }

bool RunOrdered(int count, int window, const TJobStep& prepare, const TJobStep& work, const TJobStep& finish,
                const TJobStep& discard)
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
