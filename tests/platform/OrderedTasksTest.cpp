#include "platform/OrderedTasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(OrderedTasks, FinishesInJobOrderWithinTheWindow)
{
    const int count = 200, window = 6;
    std::vector<int> prepared, finished;
    std::vector<int> results(count, -1);
    int held = 0, mostHeld = 0;
    std::atomic<int> working{0}, mostWorking{0};
    const bool ok = platform::RunOrdered(
        count, window,
        [&](int job, int slot) {
            EXPECT_EQ(slot, job % window);
            prepared.push_back(job);
            mostHeld = std::max(mostHeld, ++held);
            return true;
        },
        [&](int job, int) {
            const int now = ++working;
            int seen = mostWorking.load();
            while (now > seen && !mostWorking.compare_exchange_weak(seen, now)) {}
            // Later jobs often end first: uneven work.
            volatile unsigned spin = 0;  // unsigned: the sum wraps
            for (int i = 0; i < (count - job) * 500; ++i) spin = spin + unsigned(i);
            results[std::size_t(job)] = job * 3;
            --working;
            return true;
        },
        [&](int job, int) {
            EXPECT_EQ(results[std::size_t(job)], job * 3);  // its work has ended
            finished.push_back(job);
            --held;
            return true;
        });
    EXPECT_TRUE(ok);
    ASSERT_EQ(int(finished.size()), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(prepared[std::size_t(i)], i);
        EXPECT_EQ(finished[std::size_t(i)], i);
    }
    EXPECT_LE(mostHeld, window);
    EXPECT_LE(mostWorking.load(), window);
}

TEST(OrderedTasks, AFailureStopsPreparingAndGivesBackWhatWasTaken)
{
    struct TCase {
        const char* step;
        int failAt;
    };
    for (const TCase& c : {TCase{"prepare", 30}, TCase{"work", 30}, TCase{"finish", 30}, TCase{"work", 0}}) {
        SCOPED_TRACE(testing::Message() << c.step << " fails at " << c.failAt);
        const std::string step = c.step;
        std::vector<int> taken(100, 0);  // 1 while a job holds what prepare took
        std::vector<int> finished;
        int discarded = 0, preparedCount = 0;
        const bool ok = platform::RunOrdered(
            100, 8,
            [&](int job, int) {
                ++preparedCount;
                taken[std::size_t(job)] = 1;
                return !(step == "prepare" && job == c.failAt);
            },
            [&](int job, int) {
                if (step == "work" && job == c.failAt) throw std::runtime_error("fault");
                return true;
            },
            [&](int job, int) {
                if (step == "finish" && job == c.failAt) return false;
                taken[std::size_t(job)] = 0;
                finished.push_back(job);
                return true;
            },
            [&](int job, int) {
                ++discarded;
                taken[std::size_t(job)] = 0;
                return true;
            });
        EXPECT_FALSE(ok);
        // Jobs before the failed one finished, in order; nothing after it did.
        ASSERT_EQ(int(finished.size()), c.failAt);
        for (int i = 0; i < c.failAt; ++i) EXPECT_EQ(finished[std::size_t(i)], i);
        EXPECT_LE(preparedCount, c.failAt + 8);
        EXPECT_EQ(discarded, preparedCount - c.failAt);
        for (int v : taken) EXPECT_EQ(v, 0);
    }
}

// Jobs that need no worker go from prepare to finish on the calling thread,
// in order among the others, and a failure still stops everything behind it.
TEST(OrderedTasks, JobsWithoutWorkFinishInOrderAmongTheOthers)
{
    struct TCase {
        const char* what;
        int noWorkEvery;  // job % noWorkEvery == 0 has no work
        int failAt;       // work of this job fails; -1: none
    };
    const int count = 120, window = 6;
    for (const TCase& c : {TCase{"none has work", 1, -1}, TCase{"every third without", 3, -1},
                           TCase{"all but every third without", -3, -1}, TCase{"failure among them", 3, 40}}) {
        SCOPED_TRACE(c.what);
        auto noWork = [&](int job) { return c.noWorkEvery > 0 ? job % c.noWorkEvery == 0 : job % -c.noWorkEvery != 0; };
        std::vector<int> finished, discarded;
        std::vector<std::atomic<int>> worked(count);
        const bool ok = platform::RunOrdered(
            count, window, [](int, int) { return true; },
            [&](int job, int) {
                ++worked[std::size_t(job)];
                volatile unsigned spin = 0;
                for (int i = 0; i < (job % 7) * 2000; ++i) spin = spin + unsigned(i);
                return job != c.failAt;
            },
            [&](int job, int) {
                finished.push_back(job);
                return true;
            },
            [&](int job, int) {
                discarded.push_back(job);
                return true;
            },
            [&](int job, int) { return !noWork(job); });
        const int expected = c.failAt < 0 ? count : c.failAt;
        EXPECT_EQ(ok, c.failAt < 0);
        ASSERT_EQ(int(finished.size()), expected);
        for (int i = 0; i < expected; ++i) EXPECT_EQ(finished[std::size_t(i)], i);
        for (int job = 0; job < expected; ++job) EXPECT_EQ(worked[std::size_t(job)].load(), noWork(job) ? 0 : 1) << job;
        for (int job : discarded) EXPECT_GE(job, c.failAt);
    }
}

// Every worker of the pool is started and made ready on a thread of its own,
// once, and the jobs after it run on those threads: none is started anew.
TEST(OrderedTasks, WorkersStartOnceEachOnItsOwnThreadAndStay)
{
    static std::mutex lock;
    static std::set<std::thread::id> readied;
    static int calls = 0;
    auto ready = [] {
        std::lock_guard guard(lock);
        readied.insert(std::this_thread::get_id());
        ++calls;
    };
    platform::StartWorkers(ready);
    platform::StartWorkers(ready);  // does nothing
    const int workers = platform::WorkerCount();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        {
            std::lock_guard guard(lock);
            if (calls >= workers || std::chrono::steady_clock::now() > until) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard guard(lock);
    EXPECT_EQ(calls, workers);
    EXPECT_EQ(int(readied.size()), workers);
    EXPECT_EQ(readied.count(std::this_thread::get_id()), 0u);

    std::mutex seenLock;
    std::set<std::thread::id> seen;
    EXPECT_TRUE(platform::RunOrdered(
        200, 2 * workers, [](int, int) { return true; },
        [&](int, int) {
            std::lock_guard g(seenLock);
            seen.insert(std::this_thread::get_id());
            return true;
        },
        [](int, int) { return true; }));
    for (const std::thread::id id : seen) EXPECT_EQ(readied.count(id), 1u);
}

} // namespace

// Work shared out through a count: every piece is taken exactly once, the
// calling thread takes part, and the call returns only when every run that
// began has returned. With every worker held busy the calling thread does all
// of it alone instead of waiting for a worker to come free, and the helpers
// that start once the workers are free again do not run it.
TEST(OrderedTasks, WorkAlongsideTheCallingThreadNeverWaitsForAWorkerToStart)
{
    constexpr int kPieces = 200;
    const auto caller = std::this_thread::get_id();
    const platform::TJobStep ok = [](int, int) { return true; };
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
        std::vector<std::atomic<int>> taken(kPieces);
        std::atomic<int> next{0}, onCaller{0}, running{0}, runs{0};
        platform::RunAlongside(4, [&] {
            ++runs;
            ++running;
            for (int i = next++; i < kPieces; i = next++) {
                ++taken[std::size_t(i)];
                if (std::this_thread::get_id() == caller) ++onCaller;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            --running;
        });
        EXPECT_EQ(running, 0);
        for (int i = 0; i < kPieces; ++i) ASSERT_EQ(taken[std::size_t(i)], 1) << "piece " << i;
        EXPECT_GT(onCaller, 0);
        holding.unlock();
        if (holder.joinable()) holder.join();
        if (workersBusy) {
            EXPECT_EQ(onCaller, kPieces);
            // The helpers queued behind the held jobs get their turn now.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(runs, 1);
        }
    }
}
