#pragma once
// A bound on the wall time of a step that must not hang, for cases that run
// the program in their own process: while the watch lives the step has its
// seconds; past them the process ends at once with the step's name on
// standard error, so a case that would hang for hours fails within its bound.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class TWatchdog {
public:
    TWatchdog(double seconds, std::string what) : what_(std::move(what)), thread_([this, seconds] { Watch(seconds); }) {}
    ~TWatchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    void Watch(double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done_; })) return;
        std::fprintf(stderr, "Failure: %s took more than %.0f s; the case is ended here\n", what_.c_str(), seconds);
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;  // last: the rest is made before it runs
};

} // namespace testsupport
