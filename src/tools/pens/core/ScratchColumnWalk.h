#pragma once
// The scratch walk column by column, for the flat angles (outside 45 to 135
// degrees). A block of columns at a time: its decisions are drawn first, in
// the sequence's order; its strokes are then written strip by strip of rows,
// the strips side by side on the shared pool's workers. Every pixel ends with
// the last stroke over it in the walk's order and every colour comes from the
// design as it was, so a strip that writes, block by block and in order,
// every stroke that reaches its rows, and nothing outside them, ends as the
// walk would: the strips write no pixel of each other and each reads only
// what it copied aside itself. Before any strip writes, each takes aside the
// rows of the strips beside it that its strokes read (its margins); after
// that the strips wait for nothing but the decisions (TStripSchedule).
// A strip works band by band of rows, so its writes stay within a few pages:
// a band first copies aside, from its own rows and those its strokes read
// below it, the block's columns not copied yet (no stroke of the block has
// reached them there), then takes the strokes of the block's columns that
// reach it, each column's groups in order. A group whose strokes stay inside
// the band and the zone is written from the list of its stroke's pixels
// (TColumnGroupWrites), the others shape column by shape column with each
// row tested, or pixel by pixel.
#include "platform/OrderedTasks.h"
#include "platform/ParallelBands.h"
#include "tools/pens/core/ScratchColumnDraw.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchPristine.h"
#include "tools/pens/core/ScratchStripSchedule.h"
#include "tools/pens/core/ScratchWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace scratch_walk {

// Strips of rows for a design of `rows` x `columns` whose strokes reach
// `reach` rows, written by up to `takers` threads: `requested` where given
// (at most one a row), else one for a small job, and otherwise about three
// for every thread, so that a thread the machine holds up leaves its share
// to the others, but none shorter than `band` rows nor than sixteen times
// the reach, so that the margins kept aside whole stay within an eighth of
// the rows.
inline int ScratchStrips(int rows, int columns, int reach, int band, int takers, int requested) {
    if (requested > 0)
        return std::min(requested, rows);
    if ((long long)rows * columns < kSmallColumnWalk || takers < 2)
        return 1;
    const int most = std::max(1, rows / std::max(band, 16 * reach));
    return std::min(most, 3 * takers);
}

template <int Bpp>
class TColumnWalk {
public:
    static constexpr int kColumns = TPristineColumns<Bpp>::kRing;

    TColumnWalk(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride,
                int strips)
        : job_(job), s_(s), work_(work), stride_(stride),
          // The block's columns and the columns its strokes reach fit the ring.
          span_(ColumnBlockSpan(kColumns, s)), groups_(std::size_t((job.Rect.Height() + s.Width - 1) / s.Width)),
          // Rows a stroke can reach from its own; the band height keeps the
          // strokes visited again for the next band, and the groups near the
          // band's edges written pixel by pixel, a small share.
          reach_(s.Length + 1), band_(std::max(256, 4 * reach_)),
          stripCount_(ScratchStrips(job.Rect.Height(), job.Rect.Width(), reach_, band_,
                                    std::min(platform::WorkerCount(), kMostTakers), strips)),
          // One strip goes on the calling thread alone, its decisions between its blocks.
          helpers_(stripCount_ == 1 ? 0 : platform::BandHelpers(std::min(stripCount_ + 1, kMostTakers))) {}

    // Memory lacking here throws std::bad_alloc, as it does during the walk.
    void Allocate() {
        const TTileRect& r = job_.Rect;
        // Room for the groups a block is likely to scratch (a share of
        // Density in ten, and a little more); a block that scratches more
        // makes more as it goes. Room for every group of every column, the
        // most a block can scratch, took tens of megabytes of fresh pages a
        // run, whose first touch cost the walk up to a fifth of its time.
        // The blocks, rings and margins come from the heap: fresh huge pages
        // the host has taken back cost milliseconds a megabyte to touch.
        const std::size_t likely =
            groups_ * std::size_t(span_ + 1) * std::size_t(2 * s_.Density + 1) / 20 + groups_;
        blocks_.resize(std::size_t(stripCount_ == 1 ? 1 : kAhead));
        for (TBlock& block : blocks_)
            block.Reserve(likely, 0);
        // Strips of equal height, the first ones a row taller where it does not divide.
        const int rows = r.Height(), per = rows / stripCount_, taller = rows % stripCount_;
        strips_.resize(std::size_t(stripCount_));
        std::size_t ringRows = 0, marginRows = 0;
        for (int i = 0, top = r.top; i < stripCount_; ++i) {
            TStrip& strip = strips_[std::size_t(i)];
            strip.top = top;
            strip.bottom = top += per + (i < taller ? 1 : 0);
            strip.first = std::max(r.top, strip.top - reach_);
            strip.end = std::min(r.bottom, strip.bottom + reach_);
            ringRows += std::size_t(strip.end - strip.first);
            marginRows += std::size_t(strip.top - strip.first + strip.end - strip.bottom);
        }
        rings_.assign(TPristineColumns<Bpp>::Bytes(int(ringRows)), 0);
        margins_.assign(std::max<std::size_t>(marginRows * MarginStride(), 1), 0);
        std::uint8_t* ring = rings_.data();
        std::uint8_t* margin = margins_.data();
        for (TStrip& strip : strips_) {
            strip.ring = std::make_unique<TPristineColumns<Bpp>>(r, work_, stride_);
            strip.ring->Place(ring, strip.first);
            ring += TPristineColumns<Bpp>::Bytes(strip.end - strip.first);
            strip.above = margin;
            strip.below = margin += std::size_t(strip.top - strip.first) * MarginStride();
            margin += std::size_t(strip.end - strip.bottom) * MarginStride();
        }
        for (int slot = 0; slot <= helpers_; ++slot)  // a crew's slots
            takers_.push_back(std::make_unique<TTaker>(job_, s_, work_, stride_, TPristineColumns<Bpp>::kRowBytes));
    }

    void Run(TDecisions& decisions) {
        const TTileRect& r = job_.Rect;
        int x = r.left, saved = r.left;
        // The next block's decisions; false when no column is left.
        const auto decide = [&](TBlock& block) {
            if (x >= r.right)
                return false;
            int n = 0;
            std::size_t used = 0;
            for (const int first = x; x < r.right && x - first <= span_; x += decisions.Step(), ++n) {
                block.Reserve(used + groups_, used);  // a line writes into room for all its groups
                block.columns[n] = x;
                block.first[n] = used;
                block.counts[n] = decisions.Line(r.Height(), block.strokes.get() + used);
                used += std::size_t(block.counts[n]);
            }
            block.n = n;
            block.saved = saved;
            block.reached = saved = ColumnBlockReach(saved, block.columns[n - 1], s_, r.right);
            return true;
        };
        if (stripCount_ == 1) {
            // One strip, no margins: block after block on the calling thread.
            while (decide(blocks_[0]))
                DrawStrip(strips_[0], blocks_[0], *takers_[0]);
            return;
        }
        platform::TBandCrew crew(helpers_);
        // The margins, before any strip writes.
        crew.Start(stripCount_, [this](int strip, int) { SaveMargins(strips_[std::size_t(strip)]); });
        crew.Finish();
        // Then every thread takes jobs until none is left.
        TStripSchedule schedule(stripCount_, kAhead);
        crew.Start(crew.Slots(), [&](int, int slot) {
            try {
                for (int last = -1;;) {
                    const TStripSchedule::TJob job = schedule.Next(last);
                    if (job.kind == TStripSchedule::TJob::Done)
                        return;
                    if (job.kind == TStripSchedule::TJob::Decide) {
                        schedule.Decided(decide(blocks_[std::size_t(job.block % kAhead)]));
                        continue;
                    }
                    TStrip& strip = strips_[std::size_t(job.strip)];
                    const TBlock& block = blocks_[std::size_t(job.block % kAhead)];
                    CopyMargins(strip, block);
                    DrawStrip(strip, block, *takers_[std::size_t(slot)]);
                    schedule.Wrote(job.strip);
                    last = job.strip;
                }
            } catch (...) {
                // A stroke's shape could not be made: the others stop too,
                // and the crew passes it on.
                schedule.Fail();
                throw;
            }
        });
        crew.Finish();
    }

private:
    // A block's decisions: its columns and each one's scratched groups; the
    // columns from `saved` to `reached` - 1 are those it copies aside.
    struct TBlock {
        int n = 0, saved = 0, reached = 0;
        int columns[kColumns] = {}, counts[kColumns] = {};
        std::size_t first[kColumns] = {};  // where each column's groups start in strokes
        std::unique_ptr<TGroupStroke[]> strokes;
        std::size_t capacity = 0;

        // Room for `need` groups, the first `used` kept.
        void Reserve(std::size_t need, std::size_t used) {
            if (need <= capacity)
                return;
            const std::size_t more = std::max(need, 2 * capacity);
            std::unique_ptr<TGroupStroke[]> grown(new TGroupStroke[more]);
            std::copy_n(strokes.get(), used, grown.get());
            strokes = std::move(grown);
            capacity = more;
        }
    };

    // Rows `top` to `bottom` - 1, written by one thread at a time; its ring
    // keeps rows `first` to `end` - 1, its own and its margins, which are
    // kept whole as they were in `above` and `below`.
    struct TStrip {
        int top = 0, bottom = 0, first = 0, end = 0;
        std::unique_ptr<TPristineColumns<Bpp>> ring;
        std::uint8_t* above = nullptr;  // rows first .. top - 1
        std::uint8_t* below = nullptr;  // rows bottom .. end - 1
        int next[kColumns] = {};  // each block column's first group still to reach the strip's bands
    };

    using TTaker = TColumnTaker<Bpp>;

    std::size_t MarginStride() const { return std::size_t(job_.Rect.Width()) * Bpp; }

    // The rows of other strips that the strip's strokes read, whole.
    void SaveMargins(TStrip& strip) const {
        const TTileRect& r = job_.Rect;
        const auto save = [&](std::uint8_t* to, int top, int bottom) {
            for (int y = top; y < bottom; ++y, to += MarginStride())
                std::memcpy(to, work_ + std::size_t(y - r.top) * stride_, MarginStride());
        };
        save(strip.above, strip.first, strip.top);
        save(strip.below, strip.bottom, strip.end);
    }

    // The block's columns of the margins into the strip's ring.
    void CopyMargins(TStrip& strip, const TBlock& block) {
        strip.ring->CopyFrom(strip.above, MarginStride(), block.saved, block.reached, strip.first, strip.top);
        strip.ring->CopyFrom(strip.below, MarginStride(), block.saved, block.reached, strip.bottom, strip.end);
    }

    void DrawStrip(TStrip& strip, const TBlock& block, TTaker& taker) {
        const TTileRect& r = job_.Rect;
        const int width = s_.Width;
        // Groups that end above the strip's first row read do nothing here.
        for (int i = 0; i < block.n; ++i) {
            const TGroupStroke* strokes = block.strokes.get() + block.first[i];
            strip.next[i] = int(std::partition_point(strokes, strokes + block.counts[i],
                                                     [&](const TGroupStroke& g) {
                                                         return r.top + g.start + width <= strip.first;
                                                     }) -
                                strokes);
        }
        for (int top = strip.top, copied = strip.top; top < strip.bottom; top += band_) {
            const int bottom = std::min(top + band_, strip.bottom);
            const int need = std::min(bottom + reach_, strip.bottom);
            strip.ring->Copy(block.saved, block.reached, copied, need);
            copied = std::max(copied, need);
            taker.writer.Rows(top, bottom);
            const int from = std::max(r.top, top - reach_), to = std::min(r.bottom, bottom + reach_);
            // The rows the next band copies come in while this one's strokes go.
            strip.ring->FetchLater(block.saved, block.reached, copied,
                                   std::min(bottom + band_ + reach_, strip.bottom), block.n);
            for (int i = 0; i < block.n; ++i) {
                strip.ring->FetchStep();
                Draw(strip, block, taker, i, from, to);
            }
        }
    }

    // The strokes of block column i from rows `from` to `to` - 1, all inside the strip's ring.
    void Draw(TStrip& strip, const TBlock& block, TTaker& taker, int i, int from, int to) {
        const int x = block.columns[i];
        taker.Draw(x, TGroupStrokes{block.strokes.get() + block.first[i]}, block.counts[i], strip.next[i],
                   strip.ring->Saved(x, strip.first), strip.first, work_ + std::size_t(x - job_.Rect.left) * Bpp,
                   job_.Rect.top, from, to);
    }

    // Threads writing strips, the calling one among them. The walk is bound
    // by memory (its first reads of the columns, its strokes' writes), not by
    // the cores: on two threads it took half the time of one and the same
    // processor time, on three to eight hardly less time and a tenth to two
    // fifths more processor time, the threads waiting on each other's memory.
    static constexpr int kMostTakers = 2;
    // Blocks decided ahead of the strip furthest behind: the slack a strip
    // whose thread the machine holds up has before the others wait for it.
    static constexpr int kAhead = 8;

    const TScratchJob& job_;
    const TScratchSettings& s_;
    std::uint8_t* work_;
    std::size_t stride_;
    int span_;
    std::size_t groups_;
    int reach_, band_, stripCount_, helpers_;
    std::vector<TBlock> blocks_;  // block k in blocks_[k % kAhead]
    std::vector<TStrip> strips_;
    std::vector<std::uint8_t> rings_;    // every strip's ring
    std::vector<std::uint8_t> margins_;  // every strip's margins
    std::vector<std::unique_ptr<TTaker>> takers_;  // by slot: 0 the calling thread
};

} // namespace scratch_walk
