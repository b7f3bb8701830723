#pragma once
// The scanline walk of TUnionBitmap::SeedFill. It works on the tiles' own
// row memory (no row buffer read and written back) and keeps a queue of
// spans: a stretch of one row to scan, lying beside a run of the row it
// came from that is filled already. Runs are found with the caller's test
// and the taken bits, filled with the caller's set and marked a word at a
// time; only the part of a run that reaches past the stretch it was found
// from is scanned again on the way back, so most pixels are tested about
// twice (once as a run, once beside the run below or above).
#include "image/FillVisited.h"
#include "image/SeedFillWalk.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <vector>

namespace seedfill {

// Columns x0 .. x1 of row y to scan, beside (below for dy = 1, above for
// dy = -1) filled pixels of row y - dy over the same columns.
struct TFillSpan {
    std::int32_t x0, x1, y, dy;
};

// The last tile asked for, kept while the walk stays in it: runs and rows
// along one tile ask the image once, not once a run. A tile read is asked
// again for writing before its first pixel is set. Only one is held: asking
// for another tile may let this one go.
class TFillTile {
public:
    explicit TFillTile(TUnionBitmap& image) : image_(image) {}
    // Row y, indexed by image column, for columns Left() .. Right() - 1;
    // null when the tile cannot be had.
    std::uint8_t* Row(std::int32_t y, std::int32_t x, bool write)
    {
        if (y < rect_.top || y >= rect_.bottom || x < rect_.left || x >= rect_.right || (write && !writable_)) {
            rows_ = image_.TileRows(x, y, write, stride_, rect_);
            writable_ = write;
        }
        return rows_ ? rows_ + std::ptrdiff_t(y - rect_.top) * stride_ : nullptr;
    }
    std::int32_t Left() const { return rect_.left; }
    std::int32_t Right() const { return rect_.right; }

private:
    TUnionBitmap& image_;
    std::uint8_t* rows_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    TTileRect rect_{0, 0, 0, 0};
    bool writable_ = false;
};

// With Writes false the tiles are only read (nothing is saved for undo) and
// the set is the caller's to keep off the image: the walk of a fill into a
// mask, whose result is the taken bits.
template <class TSet, class TTest, bool Writes = true>
class TSpanWalk {
public:
    TSpanWalk(TUnionBitmap& image, const TTileRect& clip, TTileRect& bounds, const TSet& set, const TTest& test)
        : tile_(image), clip_(clip), bounds_(bounds), set_(set), test_(test)
    {}

    // False when the taken bits cannot be had; nothing is filled then.
    bool Run(std::int32_t x, std::int32_t y)
    {
        if (!visited_.Create(clip_)) return false;
        // The seed is set whether or not it passes the test; its run is
        // what passes on either side.
        const std::int32_t a = RunStart(y, x - 1), b = RunEnd(y, x + 1) - 1;
        Fill(y, a, b);
        Push(a, b, y + 1, 1);
        Push(a, b, y - 1, -1);
        // First found, first scanned: the walk moves through the design as
        // a front, row after row, and stays in memory it has just touched.
        // (Last found, first scanned, the walk went down the whole design
        // first and left a million spans waiting.)
        for (std::size_t next = 0; next < spans_.size();) {
            const TFillSpan s = spans_[next++];  // a copy: Scan adds to the queue
            Scan(s);
            // The spans scanned go once they are half the queue.
            if (next >= 4096 && next * 2 >= spans_.size()) {
                spans_.erase(spans_.begin(), spans_.begin() + std::ptrdiff_t(next));
                next = 0;
            }
        }
        return true;
    }
    const TFillVisited& Taken() const { return visited_; }

private:
    void Push(std::int32_t x0, std::int32_t x1, std::int32_t y, std::int32_t dy)
    {
        if (y >= clip_.top && y < clip_.bottom) spans_.push_back({x0, x1, y, dy});
    }
    // Every run with a pixel in the span is filled; its pixels beside the
    // run it was found from are filled already, the others are pushed.
    void Scan(const TFillSpan& s)
    {
        for (std::int32_t x = s.x0;;) {
            x = NextFillable(s.y, x, s.x1 + 1);
            if (x > s.x1) return;
            // Only a run at the span's start may reach further left: any
            // other has an untaken pixel just before it, scanned here.
            const std::int32_t a = x == s.x0 ? RunStart(s.y, x - 1) : x;
            const std::int32_t b = RunEnd(s.y, x + 1) - 1;
            Fill(s.y, a, b);
            Push(a, b, s.y + s.dy, s.dy);
            if (a < s.x0) Push(a, s.x0 - 1, s.y - s.dy, -s.dy);
            if (b > s.x1) Push(s.x1 + 1, b, s.y - s.dy, -s.dy);
            x = b + 2;  // b + 1 is taken, fails the test or lies outside the clip
        }
    }
    // The first column from x up to end (exclusive) that is not taken and
    // passes the test; end when there is none.
    std::int32_t NextFillable(std::int32_t y, std::int32_t x, std::int32_t end)
    {
        while ((x = visited_.NextClear(y, x, end)) < end) {
            std::uint8_t* row = tile_.Row(y, x, false);
            if (!row) {
                x = std::min(end, tile_.Right());
                continue;
            }
            // Most spans start on a pixel that passes: no search for the
            // next taken one then.
            if (test_(row, x)) return x;
            ++x;
            for (const std::int32_t limit = visited_.NextSet(y, x, Window(x, end)); x < limit; ++x)
                if (test_(row, x)) return x;
        }
        return end;
    }
    // One past the last column of the run of fillable pixels from x rightwards
    // (x itself when x does not pass).
    std::int32_t RunEnd(std::int32_t y, std::int32_t x)
    {
        while (x < clip_.right) {
            std::uint8_t* row = tile_.Row(y, x, false);
            const std::int32_t stop = Window(x, clip_.right), limit = visited_.NextSet(y, x, stop);
            if (!row) return x;
            while (x < limit && test_(row, x)) ++x;
            if (x < stop) return x;
        }
        return x;
    }
    // The first column of the run of fillable pixels that ends at x going
    // leftwards (x + 1 when x does not pass).
    std::int32_t RunStart(std::int32_t y, std::int32_t x)
    {
        while (x >= clip_.left) {
            std::uint8_t* row = tile_.Row(y, x, false);
            const std::int32_t stop = std::max({clip_.left, tile_.Left(), x - kWindow + 1});
            const std::int32_t limit = visited_.PrevSet(y, x, stop);
            if (!row) return x + 1;
            while (x > limit && test_(row, x)) --x;
            if (x >= stop) return x + 1;
        }
        return x + 1;
    }
    // The columns a search for taken bits looks at in one go, from x on:
    // within the tile last asked for, and only a few words, so a short
    // run does not pay for the untaken rest of a wide row.
    static constexpr std::int32_t kWindow = 256;
    std::int32_t Window(std::int32_t x, std::int32_t end) const
    {
        return std::min({end, tile_.Right(), x + kWindow});
    }
    void Fill(std::int32_t y, std::int32_t a, std::int32_t b)
    {
        for (std::int32_t x = a; x <= b;) {
            std::uint8_t* row = tile_.Row(y, x, Writes);
            const std::int32_t stop = std::min(b + 1, tile_.Right());
            if (row)
                for (; x < stop; ++x) set_(row, x);
            x = stop;
        }
        visited_.Set(y, a, b);
        Widen(bounds_, a, y);
        Widen(bounds_, b, y);
    }

    TFillTile tile_;
    TFillVisited visited_;
    std::vector<TFillSpan> spans_;  // a queue: scanned from the front
    const TTileRect& clip_;
    TTileRect& bounds_;
    const TSet& set_;
    const TTest& test_;
};

} // namespace seedfill
