#include "platform/OrderedTasks.h"
#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// Every band is taken exactly once, the calling thread takes part, and the
// call returns only when every band has ended. With every worker held busy
// the calling thread does all of it alone instead of waiting for a worker to
// come free, and the helpers that start once the workers are free again find
// nothing left to run (the step, with its references to the caller's frame,
// is never called after the call returned).
TEST(ParallelBands, EveryBandOnceAndTheCallingThreadNeverWaitsForAHelperToStart)
{
    constexpr int kBands = 200;
    const auto caller = std::this_thread::get_id();
    const platform::TJobStep ok = [](int, int) { return true; };
    std::atomic<int> lateCalls{0};
    for (const bool workersBusy : {false, true}) {
        SCOPED_TRACE(workersBusy ? "every worker busy" : "workers free");
        std::mutex hold;
        std::unique_lock holding(hold);
        std::atomic<int> held{0};
        std::thread holder;
        if (workersBusy) {
            const int workers = platform::WorkerCount();
            holder = std::thread([&] {
                platform::RunOrdered(workers, workers, ok, [&](int, int) {
                    ++held;
                    const std::lock_guard wait(hold);
                    return true;
                }, ok);
            });
            while (held < workers) std::this_thread::yield();
        }
        std::vector<std::atomic<int>> taken(kBands);
        std::atomic<int> onCaller{0}, running{0};
        std::atomic<bool> returned{false};
        platform::RunBands(kBands, 4, [&](int band, int slot) {
            if (returned) ++lateCalls;
            ++running;
            ++taken[std::size_t(band)];
            EXPECT_EQ(slot == 0, std::this_thread::get_id() == caller);
            if (std::this_thread::get_id() == caller) ++onCaller;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            --running;
        });
        returned = true;
        EXPECT_EQ(running, 0);
        for (int i = 0; i < kBands; ++i) ASSERT_EQ(taken[std::size_t(i)], 1) << "band " << i;
        EXPECT_GT(onCaller, 0);
        holding.unlock();
        if (holder.joinable()) holder.join();
        if (workersBusy) {
            EXPECT_EQ(onCaller, kBands);
            // The helpers queued behind the held jobs get their turn now.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    EXPECT_EQ(lateCalls, 0);
}

// A band that throws: the other bands still run, and the call passes the
// exception on once they have ended.
TEST(ParallelBands, ABandThatThrowsIsPassedOnAfterTheOthersEnded)
{
    constexpr int kBands = 64;
    std::vector<std::atomic<int>> taken(kBands);
    EXPECT_THROW(platform::RunBands(kBands, 3, [&](int band, int) {
        ++taken[std::size_t(band)];
        if (band == 5) throw std::runtime_error("band 5");
    }), std::runtime_error);
    for (int i = 0; i < kBands; ++i) EXPECT_EQ(taken[std::size_t(i)], 1) << "band " << i;
}
