#pragma once
// The scratch walk column by column (angles outside 45 to 135 degrees) with
// only a band of the design's rows held at a time. The decisions of every
// scan line come first, in the sequence's order, kept in 32 bits a
// scratched group; then each band of rows takes, column after column in the
// walk's order, the strokes that reach it. Every pixel thus ends with the
// last stroke over it in the walk's order. The band is held with the rows
// above and below it that its strokes read (its margins), as the design had
// them; its strokes are written into it in place, their colours read from a
// ring of the columns around the walk's current ones (TPristineColumns),
// copied aside block by block of columns before any stroke reaches them.
// Bands are independent of each other once the decisions are drawn: the
// calling thread reads them in and writes them back, in order, while it and
// a helper draw them (RunBandPipeline).
#include "platform/BandPipeline.h"
#include "platform/ParallelBands.h"
#include "tools/pens/core/ScratchColumnDraw.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/ScratchPristine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace scratch_walk {

template <int Bpp>
class TColumnBandWalk {
public:
    static constexpr int kBand = 256;     // rows a band writes
    static constexpr int kCodeBits = TPackedGroups::kCodeBits;

    // Whether every decision of the job fits 32 bits.
    static bool Packs(const TScratchJob& job, const TScratchSettings& s) {
        const std::uint64_t groups = std::uint64_t((job.Rect.Height() + s.Width - 1) / s.Width);
        return groups < (std::uint64_t(1) << (32 - kCodeBits));
    }

    // Whether they do and all of them, as many as the settings make likely,
    // take less memory than the rectangle's rows would: otherwise the walk
    // over the whole rows is the leaner one.
    static bool Fits(const TScratchJob& job, const TScratchSettings& s) {
        return Packs(job, s) && LikelyGroups(job, s) * sizeof(std::uint32_t) <
                                    std::uint64_t(job.Rect.Width()) * std::uint64_t(job.Rect.Height()) * Bpp;
    }

    TColumnBandWalk(const TScratchJob& job, const TScratchSettings& s, TScratchRows& io, std::size_t stride)
        : job_(job), s_(s), io_(io), stride_(stride), reach_(s.Length + 1),
          band_(std::min(kBand, job.Rect.Height())),
          // The block's columns and the columns its strokes reach fit the ring.
          span_(ColumnBlockSpan(TPristineColumns<Bpp>::kRing, s)) {}

    // False when a band could not be read or written back. Memory lacking
    // throws std::bad_alloc, before any row goes back.
    bool Run(TDecisions& decisions) {
        const TTileRect& r = job_.Rect;
        bands_ = (r.Height() + band_ - 1) / band_;
        Decide(decisions);
        const int helpers = (long long)r.Width() * r.Height() < kSmallColumnWalk
                                ? 0
                                : platform::BandHelpers(std::min(bands_, kMostTakers));
        const int slotCount = helpers + 2;  // a band to draw for every thread, and one to read or write meanwhile
        const std::size_t heldRows = std::size_t(band_ + 2 * reach_), heldBytes = heldRows * stride_;
        std::unique_ptr<std::uint8_t[]> held(new std::uint8_t[heldBytes * std::size_t(slotCount)]);
        std::vector<std::unique_ptr<TDrawer>> drawers;
        for (int taker = 0; taker <= helpers; ++taker) {
            drawers.push_back(std::make_unique<TDrawer>(job_, s_, stride_, int(heldRows)));
            drawers.back()->taker.MakeAll();
        }
        platform::TBandSteps steps;
        steps.read = [&](int band, int slot) {
            return io_.Read(First(band), End(band), held.get() + heldBytes * std::size_t(slot));
        };
        steps.work = [&](int band, int slot, int taker) {
            DrawBand(band, held.get() + heldBytes * std::size_t(slot), *drawers[std::size_t(taker)]);
        };
        steps.write = [&](int band, int slot) {
            const int top = Top(band);
            return io_.Write(top, Bottom(band),
                             held.get() + heldBytes * std::size_t(slot) + std::size_t(top - First(band)) * stride_);
        };
        return platform::RunBandPipeline(bands_, slotCount, helpers, steps);
    }

private:
    struct TColumn {
        int x;
        std::size_t first;  // its first group in decisions_
    };
    // Scan lines `first` to `end` - 1, whose colours are kept in one ring:
    // columns `saved` to `reached` - 1 are those the block copies aside.
    struct TBlock {
        std::size_t first, end;
        int saved, reached;
    };

    // A scan line every (Length + 1) / 2 columns, on average.
    static std::uint64_t LikelyLines(const TScratchJob& job, const TScratchSettings& s) {
        return std::uint64_t(job.Rect.Width()) * 2 / std::uint64_t(s.Length + 1) + 1;
    }

    // A share of Density in ten of the lines' groups scratched, and a little more.
    static std::uint64_t LikelyGroups(const TScratchJob& job, const TScratchSettings& s) {
        const std::uint64_t lines = LikelyLines(job, s);
        const std::uint64_t groups = std::uint64_t((job.Rect.Height() + s.Width - 1) / s.Width);
        return lines * groups * std::uint64_t(2 * s.Density + 1) / 20 + groups;
    }

    // A thread's means to draw bands: its writer and lists, and the ring of columns.
    struct TDrawer {
        TColumnTaker<Bpp> taker;
        std::unique_ptr<std::uint8_t[]> ring;
        TDrawer(const TScratchJob& job, const TScratchSettings& s, std::size_t stride, int rows)
            : taker(job, s, nullptr, stride, TPristineColumns<Bpp>::kRowBytes),
              ring(new std::uint8_t[TPristineColumns<Bpp>::Bytes(rows)]) {}
    };

    // Band b's rows, and the rows it holds: those its strokes read.
    int Top(int b) const { return job_.Rect.top + b * band_; }
    int Bottom(int b) const { return std::min(Top(b) + band_, job_.Rect.bottom); }
    int First(int b) const { return std::max(job_.Rect.top, Top(b) - reach_); }
    int End(int b) const { return std::min(job_.Rect.bottom, Bottom(b) + reach_); }

    void Decide(TDecisions& decisions) {
        const TTileRect& r = job_.Rect;
        const std::size_t groups = std::size_t(decisions.Groups(r.Height()));
        std::unique_ptr<TGroupStroke[]> line(new TGroupStroke[groups]);
        Grow(std::size_t(LikelyGroups(job_, s_)), 0);
        starts_.reserve(std::size_t(std::uint64_t(LikelyLines(job_, s_)) * std::uint64_t(bands_)));
        std::size_t used = 0;
        int saved = r.left;
        for (int x = r.left; x < r.right; x += decisions.Step()) {
            if (blocks_.empty() || x - columns_[blocks_.back().first].x > span_) {
                if (!blocks_.empty())
                    Close(blocks_.back(), saved);
                blocks_.push_back({columns_.size(), 0, 0, 0});
            }
            columns_.push_back({x, used});
            const int n = decisions.Line(r.Height(), line.get());
            Grow(used + std::size_t(n), used);
            // The groups packed, and in the same pass each band's first
            // group of the line: those that end above the rows a band holds
            // do nothing there.
            std::uint32_t* out = decisions_.get() + used;
            int b = 0;
            for (int k = 0; k < n; ++k) {
                out[k] = std::uint32_t(line[k].start / s_.Width) << kCodeBits | std::uint32_t(line[k].code);
                for (const int end = r.top + line[k].start + s_.Width; b < bands_ && end > First(b); ++b)
                    starts_.push_back(std::uint32_t(k));
            }
            for (; b < bands_; ++b)
                starts_.push_back(std::uint32_t(n));
            used += std::size_t(n);
        }
        Close(blocks_.back(), saved);
        columns_.push_back({r.right, used});
    }

    // The block ends with the last scan line so far; it copies aside the
    // columns from where the last one stopped to those its strokes reach.
    void Close(TBlock& block, int& saved) const {
        block.end = columns_.size();
        block.saved = saved;
        block.reached = saved = ColumnBlockReach(saved, columns_.back().x, s_, job_.Rect.right);
    }

    // Room for `need` decisions, the first `used` kept.
    void Grow(std::size_t need, std::size_t used) {
        if (need <= capacity_)
            return;
        const std::size_t more = std::max(need, capacity_ + capacity_ / 2);
        std::unique_ptr<std::uint32_t[]> grown(new std::uint32_t[more]);
        std::copy_n(decisions_.get(), used, grown.get());
        decisions_ = std::move(grown);
        capacity_ = more;
    }

    // Band b's strokes into its rows of `held`, which holds its rows from First(b) on.
    void DrawBand(int b, std::uint8_t* held, TDrawer& drawer) const {
        const TTileRect& r = job_.Rect;
        const int width = s_.Width, from = First(b), to = End(b);
        TColumnTaker<Bpp>& taker = drawer.taker;
        taker.writer.Rows(Top(b), Bottom(b));
        taker.writer.Window(held, from);
        TPristineColumns<Bpp> ring({r.left, from, r.right, to}, held, stride_);
        ring.Place(drawer.ring.get(), from);
        const std::uint32_t* all = decisions_.get();
        for (const TBlock& block : blocks_) {
            ring.Copy(block.saved, block.reached, from, to);
            for (std::size_t i = block.first; i < block.end; ++i) {
                const int x = columns_[i].x;
                const std::size_t first = columns_[i].first;
                int next = int(starts_[i * std::size_t(bands_) + std::size_t(b)]);
                taker.Draw(x, TPackedGroups{all + first, width}, int(columns_[i + 1].first - first), next,
                           ring.Saved(x, from), from, held + std::size_t(x - r.left) * Bpp, from, from, to);
            }
        }
    }

    // Threads drawing bands, the calling one among them: the strokes are
    // bound by memory more than by the cores.
    static constexpr int kMostTakers = 2;

    const TScratchJob& job_;
    const TScratchSettings& s_;
    TScratchRows& io_;
    std::size_t stride_;
    int reach_, band_, span_, bands_ = 0;
    std::vector<TColumn> columns_;   // every scan line, then one past the last
    std::vector<TBlock> blocks_;
    std::vector<std::uint32_t> starts_;  // line i's first group for band b, from its own first: i * bands_ + b
    std::unique_ptr<std::uint32_t[]> decisions_;  // group << kCodeBits | stroke, line after line
    std::size_t capacity_ = 0;
};

} // namespace scratch_walk
