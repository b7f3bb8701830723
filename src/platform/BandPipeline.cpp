#include "platform/BandPipeline.h"

#include "platform/ParallelBands.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace platform {

namespace {

class TPipeline {
public:
    TPipeline(int bands, int slotCount, const TBandSteps& steps)
        : bands_(bands), slotCount_(std::max(slotCount, 2)), steps_(steps), state_(std::size_t(bands), TState::Unread) {}

    // The calling thread: reads and writes back in order, and works on a
    // band when neither is due. Idempotent once the job is over.
    void Lead() {
        std::unique_lock guard(lock_);
        while (written_ < bands_ && !stopped_) {
            // A band goes back once it is worked on and the band below it is in.
            if (state_[std::size_t(written_)] == TState::Done && (read_ > written_ + 1 || read_ == bands_)) {
                const int band = written_;
                guard.unlock();
                const bool ok = Call(guard, [&] { return steps_.write(band, band % slotCount_); });
                ++written_;
                if (!ok)
                    Stop();
                changed_.notify_all();
                continue;
            }
            if (read_ < bands_ && read_ - written_ < slotCount_) {
                const int band = read_;
                guard.unlock();
                const bool ok = Call(guard, [&] { return steps_.read(band, band % slotCount_); });
                if (!ok) {
                    Stop();
                    break;
                }
                state_[std::size_t(band)] = TState::Ready;
                ++read_;
                changed_.notify_all();
                continue;
            }
            if (!WorkOne(guard, 0))
                changed_.wait(guard);
        }
        changed_.notify_all();
    }

    // A helper: works on bands as they are read, until none is left to come.
    void Help(int taker) {
        std::unique_lock guard(lock_);
        while (!stopped_ && (read_ < bands_ || Ready() >= 0))
            if (!WorkOne(guard, taker))
                changed_.wait(guard);
    }

    std::exception_ptr Failure() const { return failure_; }
    bool Stopped() const { return stopped_; }

private:
    enum class TState { Unread, Ready, Working, Done };

    // The first band read and not taken, or -1.
    int Ready() const {
        for (int band = written_; band < read_; ++band)
            if (state_[std::size_t(band)] == TState::Ready)
                return band;
        return -1;
    }

    // Works on a ready band, if there is one (the lock held on entry and on return).
    bool WorkOne(std::unique_lock<std::mutex>& guard, int taker) {
        const int band = Ready();
        if (band < 0)
            return false;
        state_[std::size_t(band)] = TState::Working;
        guard.unlock();
        const bool ok = Call(guard, [&] {
            steps_.work(band, band % slotCount_, taker);
            return true;
        });
        state_[std::size_t(band)] = TState::Done;
        if (!ok)
            Stop();
        changed_.notify_all();
        return true;
    }

    // A step, called with the lock let go; returns with it held. An
    // exception it throws is kept for the caller and answered as false, so
    // that the other threads still learn that the job stopped.
    template <typename F>
    bool Call(std::unique_lock<std::mutex>& guard, F&& step) {
        bool ok = false;
        std::exception_ptr thrown;
        try {
            ok = step();
        } catch (...) {
            thrown = std::current_exception();
        }
        guard.lock();
        if (thrown && !failure_)
            failure_ = thrown;
        return ok;
    }

    void Stop() { stopped_ = true; }

    const int bands_, slotCount_;
    const TBandSteps& steps_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<TState> state_;
    int read_ = 0, written_ = 0;
    bool stopped_ = false;  // a step failed: nothing more is read, worked on or written
    std::exception_ptr failure_;
};

} // namespace

bool RunBandPipeline(int bands, int slotCount, int helpers, const TBandSteps& steps) {
    if (bands <= 0)
        return true;
    TPipeline pipeline(bands, slotCount, steps);
    helpers = std::clamp(helpers, 0, bands - 1);
    if (helpers == 0) {
        pipeline.Lead();
    } else {
        // One job a thread: the calling thread's (slot 0) leads. It takes
        // at least one of them, as a helper's job lasts while bands are to
        // come; one it takes more is over at once.
        TBandCrew crew(helpers, true);
        crew.Start(helpers + 1, [&pipeline](int, int slot) {
            if (slot == 0)
                pipeline.Lead();
            else
                pipeline.Help(slot);
        });
        crew.Finish();
    }
    if (pipeline.Failure())
        std::rethrow_exception(pipeline.Failure());
    return !pipeline.Stopped();
}

} // namespace platform
