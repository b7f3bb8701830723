#pragma once
// The pixels a seed fill has taken: one bit per pixel of its clip, 64
// columns to a word (lowest bit leftmost) and every row whole words, so the
// walk finds the end of a taken or untaken stretch and marks a run a word at
// a time instead of a pixel at a time.
#include "image/TileLayout.h"
#include "platform/ZeroedMemory.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace seedfill {

class TFillVisited {
public:
    // False (nothing held) when the memory cannot be had.
    bool Create(const TTileRect& area)
    {
        left_ = area.left, top_ = area.top;
        words_ = (std::size_t(area.right - area.left) + 63) / 64;
        // Fresh zeroed pages: a fill over a whole design does not clear its
        // bits before it starts.
        return bits_.Reset(words_ * std::size_t(area.bottom - area.top) * sizeof(std::uint64_t));
    }

    // Columns x0 to x1 (inclusive) of row y taken.
    void Set(std::int32_t y, std::int32_t x0, std::int32_t x1)
    {
        std::uint64_t* row = Row(y);
        const std::int64_t c0 = x0 - left_, c1 = x1 - left_;
        const std::int64_t w0 = c0 >> 6, w1 = c1 >> 6;
        const std::uint64_t head = ~std::uint64_t(0) << (c0 & 63), tail = ~std::uint64_t(0) >> (63 - (c1 & 63));
        if (w0 == w1) {
            row[w0] |= head & tail;
            return;
        }
        row[w0] |= head;
        for (std::int64_t w = w0 + 1; w < w1; ++w) row[w] = ~std::uint64_t(0);
        row[w1] |= tail;
    }
    // The first column from x up to end (exclusive) of row y that is taken
    // (NextSet) or not (NextClear); end when there is none.
    std::int32_t NextSet(std::int32_t y, std::int32_t x, std::int32_t end) const { return Next(y, x, end, 0); }
    std::int32_t NextClear(std::int32_t y, std::int32_t x, std::int32_t end) const
    {
        return Next(y, x, end, ~std::uint64_t(0));
    }
    // The last taken column from x down to start of row y; start - 1 when
    // there is none.
    std::int32_t PrevSet(std::int32_t y, std::int32_t x, std::int32_t start) const
    {
        if (x < start) return start - 1;
        const std::uint64_t* row = Row(y);
        const std::int64_t c = x - left_, s = start - left_;
        std::int64_t w = c >> 6;
        std::uint64_t bits = row[w] & (~std::uint64_t(0) >> (63 - (c & 63)));
        for (;;) {
            if (bits) {
                const std::int64_t found = w * 64 + 63 - std::countl_zero(bits);
                return found >= s ? std::int32_t(found + left_) : start - 1;
            }
            if (w * 64 <= s) return start - 1;
            bits = row[--w];
        }
    }

private:
    // `flip` turns the search for a clear bit into one for a set bit.
    std::int32_t Next(std::int32_t y, std::int32_t x, std::int32_t end, std::uint64_t flip) const
    {
        if (x >= end) return end;
        const std::uint64_t* row = Row(y);
        const std::int64_t c = x - left_, e = end - left_;
        std::int64_t w = c >> 6;
        std::uint64_t bits = (row[w] ^ flip) & (~std::uint64_t(0) << (c & 63));
        for (;;) {
            if (bits) {
                const std::int64_t found = w * 64 + std::countr_zero(bits);
                return found < e ? std::int32_t(found + left_) : end;
            }
            if (++w * 64 >= e) return end;
            bits = row[w] ^ flip;
        }
    }
    std::uint64_t* Row(std::int32_t y) const
    {
        return reinterpret_cast<std::uint64_t*>(bits_.Data()) + std::size_t(y - top_) * words_;
    }

    std::int32_t left_ = 0, top_ = 0;
    std::size_t words_ = 0;
    platform::TZeroedMemory bits_;
};

} // namespace seedfill
