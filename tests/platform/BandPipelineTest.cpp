#include "platform/BandPipeline.h"

#include "platform/OrderedTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the steps saw, in the order the calling thread read and wrote.
struct TLog {
    std::mutex lock;
    std::vector<int> reads, writes;
    std::vector<int> worked;     // times each band was worked on
    std::vector<int> slotBand;   // the band each slot holds, -1 when free
    bool offThread = false;      // a read or write off the calling thread
    bool early = false;          // a band worked on before it was read, or written before worked on
    bool neighbourLate = false;  // a band written back before the band below it was read
    bool slotTaken = false;      // a band read into a slot still held

    TLog(int bands, int slotCount) : worked(std::size_t(bands)), slotBand(std::size_t(slotCount), -1) {}
};

platform::TBandSteps Steps(TLog& log, int bands, std::thread::id caller) {
    platform::TBandSteps steps;
    steps.read = [&log, caller](int band, int slot) {
        std::lock_guard guard(log.lock);
        log.offThread |= std::this_thread::get_id() != caller;
        log.slotTaken |= log.slotBand[std::size_t(slot)] != -1;
        log.slotBand[std::size_t(slot)] = band;
        log.reads.push_back(band);
        return true;
    };
    steps.work = [&log](int band, int slot, int) {
        std::lock_guard guard(log.lock);
        log.early |= log.slotBand[std::size_t(slot)] != band;
        ++log.worked[std::size_t(band)];
    };
    steps.write = [&log, caller, bands](int band, int slot) {
        std::lock_guard guard(log.lock);
        log.offThread |= std::this_thread::get_id() != caller;
        log.early |= log.worked[std::size_t(band)] != 1 || log.slotBand[std::size_t(slot)] != band;
        log.neighbourLate |= band + 1 < bands && int(log.reads.size()) <= band + 1;
        log.slotBand[std::size_t(slot)] = -1;
        log.writes.push_back(band);
        return true;
    };
    return steps;
}

} // namespace

// Every band is read, worked on once and written back, reads and writes in
// order on the calling thread, a band written back only once the band
// below it is in, and no slot given a band while it still holds another.
TEST(BandPipeline, EveryBandOnceInOrderWithItsNeighbourReadBeforeItGoesBack)
{
    const auto caller = std::this_thread::get_id();
    for (const int helpers : {0, 1, 3})
        for (const int slotCount : {2, 3, 5})
            for (const int bands : {1, 2, 7, 60}) {
                SCOPED_TRACE(testing::Message() << helpers << " helpers, " << slotCount << " slotCount, " << bands << " bands");
                TLog log(bands, slotCount);
                ASSERT_TRUE(platform::RunBandPipeline(bands, slotCount, helpers, Steps(log, bands, caller)));
                std::vector<int> inOrder(static_cast<std::size_t>(bands));
                for (int b = 0; b < bands; ++b)
                    inOrder[std::size_t(b)] = b;
                EXPECT_EQ(log.reads, inOrder);
                EXPECT_EQ(log.writes, inOrder);
                EXPECT_EQ(log.worked, std::vector<int>(std::size_t(bands), 1));
                EXPECT_FALSE(log.offThread);
                EXPECT_FALSE(log.early);
                EXPECT_FALSE(log.slotTaken);
                EXPECT_FALSE(log.neighbourLate);
            }
}

// A read or write that fails stops the job: false, nothing read or worked
// on after it, and the helpers leave. An exception thrown by a work step
// stops it the same way and reaches the caller.
TEST(BandPipeline, AFailedReadOrWriteOrAThrowingStepStopsTheJob)
{
    const auto caller = std::this_thread::get_id();
    constexpr int kBands = 30, kFailing = 11;
    for (const int helpers : {0, 2})
        for (const char* failing : {"read", "write", "work"}) {
            SCOPED_TRACE(testing::Message() << helpers << " helpers, failing " << failing);
            TLog log(kBands, 3);
            platform::TBandSteps steps = Steps(log, kBands, caller);
            const std::string which = failing;
            if (which == "read") {
                auto read = steps.read;
                steps.read = [read](int band, int slot) { return band != kFailing && read(band, slot); };
            } else if (which == "write") {
                auto write = steps.write;
                steps.write = [write](int band, int slot) { return write(band, slot) && band != kFailing; };
            } else {
                auto work = steps.work;
                steps.work = [work](int band, int slot, int taker) {
                    if (band == kFailing)
                        throw std::runtime_error("no memory for the band");
                    work(band, slot, taker);
                };
            }
            if (which == "work") {
                EXPECT_THROW(platform::RunBandPipeline(kBands, 3, helpers, steps), std::runtime_error);
            } else {
                EXPECT_FALSE(platform::RunBandPipeline(kBands, 3, helpers, steps));
            }
            // Nothing goes back from the failing band on, and at most the
            // bands the slotCount held past it were read.
            for (const int band : log.writes)
                EXPECT_LT(band, which == "write" ? kFailing + 1 : kFailing);
            EXPECT_LE(int(log.reads.size()), kFailing + 3);
        }
}

// With every worker of the pool busy, the calling thread does the whole job
// alone instead of waiting for a helper to start.
TEST(BandPipeline, WithEveryWorkerBusyTheCallingThreadDoesItAlone)
{
    const int workers = platform::WorkerCount();
    std::mutex hold;
    std::unique_lock holding(hold);
    std::atomic<int> held{0};
    const platform::TJobStep ok = [](int, int) { return true; };
    std::thread holder([&] {
        platform::RunOrdered(workers, workers, ok, [&](int, int) {
            ++held;
            const std::lock_guard wait(hold);
            return true;
        }, ok);
    });
    while (held < workers)
        std::this_thread::yield();
    const auto caller = std::this_thread::get_id();
    TLog log(40, 4);
    std::atomic<bool> helped{false};
    platform::TBandSteps steps = Steps(log, 40, caller);
    auto work = steps.work;
    steps.work = [&, work](int band, int slot, int taker) {
        helped = helped || taker != 0;
        work(band, slot, taker);
    };
    EXPECT_TRUE(platform::RunBandPipeline(40, 4, 3, steps));
    EXPECT_FALSE(helped);
    EXPECT_EQ(log.writes.size(), 40u);
    holding.unlock();
    holder.join();
}
