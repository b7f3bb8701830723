#include "platform/ParallelBands.h"

#include "platform/OrderedTasks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace platform {

namespace {

// Rounds of a crew follow each other closely (a tile row's rows copied, the
// next tile row's tiles opened), and waking a sleeping thread costs about a
// round's time on a virtual machine (the woken thread often takes the
// waker's core): helpers and the calling thread first watch for the change
// this long, and only then sleep.
constexpr std::chrono::microseconds kWatch{200};

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();  // a spinning core yields to its sibling and saves power
#endif
}

// Watches `changed` (a test that only loads) for kWatch; true when it came.
template <typename F>
bool Watch(F&& changed) {
    const auto until = std::chrono::steady_clock::now() + kWatch;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (changed())
                return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= until)
            return changed();
    }
}

} // namespace

// A round's bands, held by the crew and by every helper taking part: a
// helper that comes late, after the calling thread took the last band,
// finds none and leaves without touching the step, which may be gone.
struct TBandCrew::TRound {
    TBandStep step;
    int bands = 0;
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable ended;
    std::atomic<int> done{0};  // bands ended; the last one's end notified under lock
    std::exception_ptr failure;  // under lock

    // Takes bands until none is left.
    void Take(int slot) {
        for (int band; (band = next.fetch_add(1, std::memory_order_relaxed)) < bands;) {
            try {
                step(band, slot);
            } catch (...) {
                std::lock_guard guard(lock);
                if (!failure)
                    failure = std::current_exception();
            }
            if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == bands) {
                std::lock_guard guard(lock);  // the waiter tests and sleeps under it
                ended.notify_all();
            }
        }
    }

    void Wait() {
        const auto over = [this] { return done.load(std::memory_order_acquire) == bands; };
        if (Watch(over))
            return;
        std::unique_lock guard(lock);
        ended.wait(guard, over);
    }
};

// The crew's state, held by its helpers too: a helper the pool starts only
// after the crew ended finds it ended and leaves.
struct TBandCrew::TShared {
    explicit TShared(bool one) : oneRound(one) {}
    const bool oneRound;  // helpers leave after their first round instead of watching for the next
    std::mutex lock;
    std::condition_variable changed;
    std::shared_ptr<TRound> round;      // the latest round, under lock
    std::atomic<unsigned> rounds{0};    // rounds started (changed under lock); ~0u once the crew ended

    void Help(int slot) {
        unsigned seen = 0;
        for (;;) {
            Watch([&] { return rounds.load(std::memory_order_relaxed) != seen; });
            std::shared_ptr<TRound> taking;
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return rounds.load(std::memory_order_relaxed) != seen; });
                seen = rounds.load(std::memory_order_relaxed);
                if (seen == kEnded)
                    return;
                taking = round;
            }
            taking->Take(slot);
            if (oneRound)
                return;
        }
    }

    static constexpr unsigned kEnded = ~0u;
};

int BandHelpers(int bands) { return std::clamp(std::min(bands, WorkerCount()) - 1, 0, std::max(bands - 1, 0)); }

TBandCrew::TBandCrew(int helpers, bool oneRound)
    : helpers_(std::max(helpers, 0)), shared_(std::make_shared<TShared>(oneRound)) {
    for (int i = 0; i < helpers_; ++i)
        RunOnWorker([shared = shared_, slot = i + 1] { shared->Help(slot); });
}

TBandCrew::~TBandCrew() {
    try {
        Finish();
    } catch (...) {
        // A destructor has nowhere to pass it.
    }
    {
        std::lock_guard guard(shared_->lock);
        shared_->rounds.store(TShared::kEnded, std::memory_order_relaxed);
        shared_->round.reset();
    }
    shared_->changed.notify_all();
}

void TBandCrew::Start(int bands, TBandStep step) {
    Finish();
    auto round = std::make_shared<TRound>();
    round->step = std::move(step);
    round->bands = std::max(bands, 0);
    round_ = round;
    if (helpers_ == 0 || round->bands < 2)
        return;
    {
        std::lock_guard guard(shared_->lock);
        shared_->round = std::move(round);
        const unsigned next = shared_->rounds.load(std::memory_order_relaxed) + 1;
        shared_->rounds.store(next == TShared::kEnded ? 1 : next, std::memory_order_relaxed);
    }
    shared_->changed.notify_all();
}

void TBandCrew::Finish() {
    if (!round_)
        return;
    const std::shared_ptr<TRound> round = std::move(round_);
    round->Take(0);
    round->Wait();
    std::lock_guard guard(round->lock);
    if (round->failure)
        std::rethrow_exception(round->failure);
}

void RunBands(int bands, int helpers, TBandStep step) {
    // A helper that finds no band left leaves at once: no round follows, and
    // watching for one would only spin while the last bands end.
    TBandCrew crew(std::min(helpers, std::max(bands - 1, 0)), true);
    crew.Start(bands, std::move(step));
    crew.Finish();
}

} // namespace platform
