#pragma once
// Runs one trace on a worker thread while the caller's thread keeps its
// window alive: the caller polls Done() between its own event processing,
// reads the progress from the shared control and sets Cancel there.
#include <atomic>
#include <functional>
#include <thread>

class TTraceJob {
public:
    explicit TTraceJob(std::function<void()> work)
        : worker_([this, work = std::move(work)] {
              work();
              done_ = true;
          }) {}
    TTraceJob(const TTraceJob&) = delete;
    TTraceJob& operator=(const TTraceJob&) = delete;
    ~TTraceJob() {
        if (worker_.joinable()) worker_.join();
    }
    bool Done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    std::thread worker_;
};
