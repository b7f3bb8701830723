#pragma once
// The design's columns as they were before the scratch walk's column walk: a
// ring of the columns around the walk's current ones, kept as rows of kRing
// pixels (column x at place x mod kRing), so that copying them aside is a
// plain copy of part of a row, done band by band while the rows are at hand.
// A ring keeps a range of rows: each band of rows the walk writes side by
// side has its own, with the rows above and below it its strokes read.
#include "image/TileLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace scratch_walk {

template <int Bpp>
class TPristineColumns {
public:
    static constexpr int kRing = 128;  // columns kept: a block of the walk and its reach
    static constexpr std::size_t kRowBytes = std::size_t(kRing) * Bpp;
    static constexpr int kAhead = 8;  // rows fetched ahead of the copy

    // Bytes of a ring of `rows` rows.
    static constexpr std::size_t Bytes(int rows) { return kRowBytes * std::size_t(rows); }

    TPristineColumns(const TTileRect& rect, std::uint8_t* work, std::size_t stride)
        : rect_(rect), work_(work), stride_(stride) {}

    // The ring keeps rows from `first` on in `ring`, Bytes(rows) for as many
    // rows as it is to keep, held by the caller.
    void Place(std::uint8_t* ring, int first) { ring_ = ring, first_ = first; }

    // Copies aside columns `from` to `to` - 1 (at most kRing) of rows `top`
    // to `bottom` - 1 (rows the ring keeps) from the work buffer.
    void Copy(int from, int to, int top, int bottom) {
        CopyFrom(work_ + std::size_t(top - rect_.top) * stride_, stride_, from, to, top, bottom);
    }

    // The same from other rows of the rectangle's width: `rows` is row
    // `top`'s first pixel, rows `stride` bytes apart.
    void CopyFrom(const std::uint8_t* rows, std::size_t stride, int from, int to, int top, int bottom) {
        if (from >= to)
            return;
        const std::size_t at = std::size_t(from & (kRing - 1)) * Bpp;
        const std::size_t bytes = std::size_t(to - from) * Bpp;
        const std::size_t first = std::min(bytes, kRowBytes - at);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* row = rows + std::size_t(y - top) * stride + std::size_t(from - rect_.left) * Bpp;
            // Rows a design's row apart are not fetched ahead by the processor
            // itself: without this the copy waits on every row.
            if (y + kAhead < bottom)
                for (std::size_t b = 0; b < bytes + 63; b += 64)
                    __builtin_prefetch(row + kAhead * stride + b);
            std::uint8_t* ring = ring_ + std::size_t(y - first_) * kRowBytes;
            CopyBytes(ring + at, row, first);
            CopyBytes(ring, row + first, bytes - first);
        }
    }

    // Columns `from` to `to` - 1 of rows `top` to `bottom` - 1, fetched
    // into the second-level cache in `steps` calls of FetchStep, while the
    // walk draws strokes: a band's copy then finds its rows at hand instead
    // of waiting on memory for each.
    void FetchLater(int from, int to, int top, int bottom, int steps) {
        fetch_ = work_ + std::size_t(top - rect_.top) * stride_ + std::size_t(from - rect_.left) * Bpp;
        fetchBytes_ = std::size_t(std::max(0, to - from)) * Bpp;
        fetchRows_ = to > from ? std::max(0, bottom - top) : 0;
        fetchPer_ = steps > 0 ? (fetchRows_ + steps - 1) / steps : fetchRows_;
    }
    void FetchStep() {
        for (int n = std::min(fetchPer_, fetchRows_); n > 0; --n, --fetchRows_, fetch_ += stride_)
            for (std::size_t b = 0; b < fetchBytes_ + 63; b += 64)
                __builtin_prefetch(fetch_ + b, 0, 1);
    }

    // The work buffer's first row, and its stride.
    std::uint8_t* Work() const { return work_; }
    std::size_t Stride() const { return stride_; }

    // Column x of row y as copied aside; the rows below it follow kRowBytes apart.
    const std::uint8_t* Saved(int x, int y) const {
        return ring_ + std::size_t(y - first_) * kRowBytes + std::size_t(x & (kRing - 1)) * Bpp;
    }

private:
    // A few hundred bytes: vector moves, where the compiler's string move
    // costs about as much to start as the copy itself.
    static void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
        if (bytes < 32) {
            std::memcpy(to, from, bytes);
            return;
        }
        for (std::size_t i = 0; i + 32 <= bytes; i += 32)
            std::memcpy(to + i, from + i, 32);
        std::memcpy(to + bytes - 32, from + bytes - 32, 32);
    }

    TTileRect rect_;
    std::uint8_t* work_;
    std::size_t stride_;
    std::uint8_t* ring_ = nullptr;
    int first_ = 0;
    const std::uint8_t* fetch_ = nullptr;  // the next row FetchStep fetches
    std::size_t fetchBytes_ = 0;
    int fetchRows_ = 0, fetchPer_ = 0;
};

} // namespace scratch_walk
