#pragma once
// The scratch walk row by row, for the steep angles (45 to 135 degrees).
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchWriter.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace scratch_walk {

// A band of the rectangle's rows held in a buffer, for a walk that goes down
// the rows: rows come in from `io` as the walk first needs them and go back
// once it is done with them, so the buffer holds `rows` rows, not the whole
// rectangle.
class TRowWindow {
public:
    TRowWindow(const TTileRect& rect, TScratchRows& io, std::uint8_t* buffer, int rows, std::size_t stride)
        : rect_(rect), io_(io), buffer_(buffer), rows_(rows), stride_(stride), top_(rect.top), end_(rect.top) {}

    std::uint8_t* Data() const { return buffer_; }
    int Top() const { return top_; }  // the buffer's first row
    int Rows() const { return rows_; }

    // Rows up to `need` - 1 held; the rows above `keep` no longer needed
    // (written back when the band moves on). False when a read fails or the
    // rows asked for do not fit.
    bool Hold(int keep, int need) {
        need = std::min(need, rect_.bottom);
        if (need <= end_)
            return true;
        keep = std::clamp(keep, top_, end_);
        if (need - keep > rows_)
            return false;
        if (keep > top_) {
            if (!io_.Write(top_, keep, buffer_))
                return false;
            std::memmove(buffer_, buffer_ + std::size_t(keep - top_) * stride_, std::size_t(end_ - keep) * stride_);
            top_ = keep;
        }
        const int end = std::min(rect_.bottom, top_ + rows_);
        if (!io_.Read(end_, end, buffer_ + std::size_t(end_ - top_) * stride_))
            return false;
        end_ = end;
        return true;
    }

    // The rows still held, written back.
    bool Flush() { return end_ <= top_ || io_.Write(top_, end_, buffer_); }

private:
    TTileRect rect_;
    TScratchRows& io_;
    std::uint8_t* buffer_;
    int rows_;
    std::size_t stride_;
    int top_, end_;  // rows held: top_ to end_ - 1
};

// decisions are drawn a little ahead: a row is copied aside when its
// decisions are, before any stroke can reach it, and only the rows the walk
// strokes from are copied.
template <int Bpp>
class TRowWalk {
public:
    static constexpr int kSlots = 64;  // rows ahead: at most Length + 3, so 64 serve every length

    TRowWalk(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride)
        : job_(job), s_(s), work_(work), workTop_(job.Rect.top), stride_(stride),
          rowBytes_(std::size_t(job.Rect.Width()) * Bpp),
          groups_(std::size_t((job.Rect.Width() + s.Width - 1) / s.Width)),
          // Straight down, every stroke keeps to its own pixel's column (the
          // ends are exact, so every shape shifts), and without a selection
          // a row's groups write pixels of no other group.
          apart_(s.Angle == 90 && !job.Selection),
          // As few rows as the length needs, so that they stay in the cache.
          slots_(int(std::bit_ceil(unsigned(s.Length + 3)))) {}

    bool Allocate() {
        strokes_.reset(new (std::nothrow) TGroupStroke[groups_ * std::size_t(slots_)]);
        colours_.reset(new (std::nothrow) std::uint8_t[rowBytes_ * std::size_t(slots_)]);
        if (apart_) {
            ends_.reset(new (std::nothrow) int[std::size_t(s_.Length * s_.Length) + 1]);
            starts_.reset(new (std::nothrow) std::int32_t[groups_]);
        }
        return strokes_ && colours_ && (!apart_ || (ends_ && starts_));
    }

    // Rows the window of a windowed walk is to hold at least.
    static int WindowRows(const TScratchSettings& s) { return std::max(256, 4 * (2 * s.Length + 1) + 64); }

    // The walk over the whole work buffer, or with `window` a band of rows
    // at a time (the work buffer then the window's); false only when the
    // window could not read or write its rows.
    bool Run(TDecisions& decisions, TStrokeWriter<Bpp>& writer, TRowWindow* window = nullptr) {
        const TTileRect& r = job_.Rect;
        // Rows a stroke can reach from its own.
        const int reach = s_.Length + 1;
        int next = r.top, generated = 0, keep = r.top;
        // Rows up to `need` - 1 in the work buffer, the rows above `keep` done.
        const auto hold = [&](int need) {
            if (!window)
                return true;
            if (!window->Hold(keep, need))
                return false;
            work_ = window->Data(), workTop_ = window->Top();
            writer.Window(work_, workTop_);
            return true;
        };
        const auto ahead = [&] {
            if (!hold(next + 1))
                return false;
            const std::size_t slot = std::size_t(generated++ & (slots_ - 1));
            rows_[slot] = next;
            counts_[slot] = decisions.Line(r.Width(), strokes_.get() + slot * groups_);
            std::memcpy(colours_.get() + slot * rowBytes_, work_ + std::size_t(next - workTop_) * stride_, rowBytes_);
            const int from = next + 1;
            next += decisions.Step();
            // The rows stepped over are written by strokes before anything
            // reads them: fetched now, a few rows ahead of the first stroke,
            // they need not be waited for there (those the window holds).
            const int held = window ? workTop_ + window->Rows() : r.bottom;
            for (int y = from; y < std::min({next, r.bottom, held}); ++y)
                PrefetchRow(work_ + std::size_t(y - workTop_) * stride_);
            return true;
        };
        if (!ahead())
            return false;
        for (int drawn = 0; drawn < generated; ++drawn) {
            const std::size_t slot = std::size_t(drawn & (slots_ - 1));
            const int y = rows_[slot];
            // No stroke of this row or a later one reaches above y - reach.
            keep = std::max(keep, y - reach);
            while (next < r.bottom && next <= y + reach)
                if (!ahead())
                    return false;
            if (!hold(y + reach + 1))
                return false;
            Draw(writer, y, strokes_.get() + slot * groups_, counts_[slot], colours_.get() + slot * rowBytes_);
        }
        return !window || window->Flush();
    }

private:
    void PrefetchRow(const std::uint8_t* row) const {
        for (std::size_t b = 0; b < rowBytes_; b += 64)
            __builtin_prefetch(row + b, 1);
    }

    void Draw(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke* strokes, int count, const std::uint8_t* colours) {
        if (apart_) {
            DrawByStroke(writer, y, strokes, count, colours);
            return;
        }
        const TTileRect& r = job_.Rect;
        for (int i = 0; i < count; ++i) {
            const int code = strokes[i].code;
            const int x0 = r.left + strokes[i].start, x1 = std::min(x0 + s_.Width, r.right);
            const TPlacedShape& shape = writer.Shape(code);
            const std::uint8_t* c = colours + std::size_t(strokes[i].start) * Bpp;
            if (shape.shifts && !job_.Selection && writer.RowInZone(y, x0, x1))
                writer.RowGroup(shape, x0, x1, y, c);
            else
                DrawGroup(writer, y, strokes[i], colours);
        }
    }

    // The row's groups taken stroke by stroke, and for each stroke row by row
    // of its shape: the same copy for every group of a stroke, in place of a
    // different number of rows at every group. Only where the groups' pixels
    // are apart, so that the order of the writes does not matter.
    void DrawByStroke(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke* strokes, int count,
                      const std::uint8_t* colours) {
        const TTileRect& r = job_.Rect;
        // Whole groups inside the zone go by their stroke; the groups near the
        // edges, in order from either end, one pixel at a time.
        const auto inside = [&](int i) {
            const int x0 = r.left + strokes[i].start;
            return x0 + s_.Width <= r.right && writer.RowInZone(y, x0, x0 + s_.Width);
        };
        int lo = 0, hi = count;
        for (; lo < hi && !inside(lo); ++lo)
            DrawGroup(writer, y, strokes[lo], colours);
        for (; hi > lo && !inside(hi - 1); --hi)
            DrawGroup(writer, y, strokes[hi - 1], colours);
        if (lo == hi)
            return;
        const int codes = s_.Length * s_.Length;
        std::fill(ends_.get(), ends_.get() + codes + 1, 0);
        int* const firsts = ends_.get() + 1;  // firsts[code - 1] while counting
        for (int i = lo; i < hi; ++i)
            ++firsts[strokes[i].code];
        // ends_[code] is where the groups of `code` start; placing them moves
        // it to where they end.
        for (int code = 1; code <= codes; ++code)
            ends_[std::size_t(code)] += ends_[std::size_t(code - 1)];
        for (int i = lo; i < hi; ++i)
            starts_[std::size_t(ends_[std::size_t(strokes[i].code)]++)] = strokes[i].start;
        std::uint8_t* row = work_ + std::size_t(y - workTop_) * stride_;
        const std::size_t bytes = std::size_t(s_.Width) * Bpp;
        for (int code = 0, first = 0; code < codes; first = ends_[std::size_t(code++)]) {
            const int end = ends_[std::size_t(code)];
            if (end == first)
                continue;
            const TPlacedShape& shape = writer.Shape(code);
            if (!shape.shifts) {
                for (int k = first; k < end; ++k)
                    DrawGroup(writer, y, TGroupStroke{starts_[std::size_t(k)], std::int32_t(code)}, colours);
                continue;
            }
            for (const TPlacedRun& run : shape.runs) {
                std::uint8_t* const to = row + run.at;
                if (run.length == 1 && bytes >= 8 && bytes <= 16) {
                    // A group of 8 to 16 bytes, one pixel a row of the run
                    // (straight down): two overlapping 8-byte moves, no loop.
                    for (int k = first; k < end; ++k) {
                        const std::size_t at = std::size_t(starts_[std::size_t(k)]) * Bpp;
                        std::memcpy(to + at, colours + at, 8);
                        std::memcpy(to + at + bytes - 8, colours + at + bytes - 8, 8);
                    }
                    continue;
                }
                for (int k = first; k < end; ++k) {
                    const std::size_t at = std::size_t(starts_[std::size_t(k)]) * Bpp;
                    CopyColours(to + at, colours + at, bytes);
                    Fill<Bpp>(to + at + std::ptrdiff_t(bytes), run.length - 1, colours + at + bytes - Bpp);
                }
            }
        }
    }

    // One group's strokes pixel by pixel.
    void DrawGroup(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke& group, const std::uint8_t* colours) {
        const TTileRect& r = job_.Rect;
        const TPlacedShape& shape = writer.Shape(group.code);
        const int x0 = r.left + group.start, x1 = std::min(x0 + s_.Width, r.right);
        const std::uint8_t* c = colours + std::size_t(group.start) * Bpp;
        for (int x = x0; x < x1; ++x, c += Bpp)
            writer.Stroke(group.code, shape, x, y, c);
    }

    const TScratchJob& job_;
    const TScratchSettings& s_;
    std::uint8_t* work_;
    int workTop_;  // the rectangle row work_ starts with
    std::size_t stride_, rowBytes_, groups_;
    bool apart_;
    int slots_;
    std::unique_ptr<TGroupStroke[]> strokes_;
    std::unique_ptr<std::uint8_t[]> colours_;
    std::unique_ptr<int[]> ends_;
    std::unique_ptr<std::int32_t[]> starts_;  // the groups' starts, stroke by stroke
    int rows_[kSlots] = {}, counts_[kSlots] = {};
};

} // namespace scratch_walk
