#pragma once
// The order of the column walk's work when strips of rows are written side
// by side: the blocks' decisions are one sequence, drawn block after block;
// each strip writes its blocks in turn, a block once it is decided; a block's
// decisions are drawn into the place of the block `ahead` before it, so only
// once every strip wrote that one. Apart from that the strips wait for
// nothing: a thread held up by the machine holds up one strip, not a round
// of them. Whichever thread asks takes what is ready: the decisions first
// (every strip waits on them in the end), else the strip it wrote last, else
// the strip furthest behind. Some job is ready whenever none is taken, so a
// thread alone, with no helper ever coming, does all of it.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace scratch_walk {

class TStripSchedule {
public:
    struct TJob {
        enum TKind { Decide, Write, Done } kind = Done;
        int strip = 0, block = 0;  // Decide: the block to decide; Write: the strip and its block
    };

    TStripSchedule(int strips, int ahead) : written_(std::size_t(strips), 0), busy_(std::size_t(strips), 0), ahead_(ahead) {}

    // The next job, waiting until one is ready; `last` the strip the asking
    // thread wrote last (-1 for none).
    TJob Next(int last) {
        std::unique_lock guard(lock_);
        for (;;) {
            TJob job;
            if (Ready(last, job))
                return job;
            changed_.wait(guard);
        }
    }

    // The block given by the last Decide is decided; `more` false when it
    // was the last (or there was none).
    void Decided(bool more) {
        {
            std::lock_guard guard(lock_);
            deciding_ = false;
            if (more)
                ++decided_;
            else
                allDecided_ = true;
        }
        changed_.notify_all();
    }

    // A job failed (threw): every thread's next job is Done, so none waits
    // for a strip that will not be written.
    void Fail() {
        {
            std::lock_guard guard(lock_);
            failed_ = true;
        }
        changed_.notify_all();
    }

    // A strip wrote the block it took.
    void Wrote(int strip) {
        {
            std::lock_guard guard(lock_);
            busy_[std::size_t(strip)] = 0;
            ++written_[std::size_t(strip)];
        }
        changed_.notify_all();
    }

private:
    bool Ready(int last, TJob& job) {
        if (failed_) {
            job = {TJob::Done, 0, 0};
            return true;
        }
        int least = decided_;  // blocks the strip furthest behind wrote
        for (const int written : written_)
            least = std::min(least, written);
        if (!deciding_ && !allDecided_ && decided_ - least < ahead_) {
            deciding_ = true;
            job = {TJob::Decide, 0, decided_};
            return true;
        }
        const auto take = [&](int s) {
            if (s < 0 || busy_[std::size_t(s)] || written_[std::size_t(s)] >= decided_)
                return false;
            busy_[std::size_t(s)] = 1;
            job = {TJob::Write, s, written_[std::size_t(s)]};
            return true;
        };
        if (take(last))
            return true;
        for (int s = 0; s < int(written_.size()); ++s)
            if (written_[std::size_t(s)] == least && take(s))
                return true;
        for (int s = 0; s < int(written_.size()); ++s)
            if (take(s))
                return true;
        if (allDecided_ && least == decided_) {
            job = {TJob::Done, 0, 0};
            return true;
        }
        return false;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int> written_;            // blocks each strip wrote
    std::vector<unsigned char> busy_;     // a thread writes the strip
    int ahead_;
    int decided_ = 0;
    bool deciding_ = false, allDecided_ = false, failed_ = false;
};

} // namespace scratch_walk
