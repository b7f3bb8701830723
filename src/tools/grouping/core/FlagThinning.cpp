#include "tools/grouping/core/FlagThinning.h"

#include "tools/grouping/core/AreaImage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

std::int32_t CountNeighbours(const std::uint8_t* block)
{
    std::int32_t n = 0;
    for (int i = 0; i < 9; ++i)
        if (i != 4 && block[i]) ++n;
    return n;
}

std::int32_t CountTransitions(const std::uint8_t* block)
{
    static constexpr int kCycle[9] = {5, 2, 1, 0, 3, 6, 7, 8, 5};
    std::int32_t n = 0;
    for (int i = 0; i < 8; ++i)
        if (block[kCycle[i]] && !block[kCycle[i + 1]]) ++n;
    return n;
}

namespace {

// The eight outer cells as bits in the walking order of CountTransitions:
// bit 0 P(+1,0), 1 P(+1,-1), 2 P(0,-1), 3 P(-1,-1), 4 P(-1,0), 5 P(-1,+1),
// 6 P(0,+1), 7 P(+1,+1). Each pattern's counts are worked out once.
struct TNeighbourTables {
    std::uint8_t neighbours[256];
    std::uint8_t transitions[256];
    TNeighbourTables()
    {
        static constexpr int kCell[8] = {5, 2, 1, 0, 3, 6, 7, 8};
        for (int m = 0; m < 256; ++m) {
            std::uint8_t block[9] = {};
            for (int k = 0; k < 8; ++k) block[kCell[k]] = (m >> k) & 1;
            neighbours[m] = std::uint8_t(CountNeighbours(block));
            transitions[m] = std::uint8_t(CountTransitions(block));
        }
    }
};

constexpr std::uint8_t kDeleted = 0xFE;  // no list entry: kMaxListColours is far below

// Moves the centres one sub-iteration deletes from the centres to the end
// of `deleted`; `set` tells whether a pixel counts as set. The decisions
// all read the pixels as they were before the sub-iteration.
template <class Set>
bool ThinStep(std::vector<std::uint32_t>& centres, std::vector<std::uint32_t>& deleted, std::ptrdiff_t w,
              bool first, Set set)
{
    static const TNeighbourTables tables;
    const std::ptrdiff_t offsets[8] = {1, 1 - w, -w, -w - 1, -1, w - 1, w, w + 1};
    const std::size_t before = deleted.size();
    std::size_t kept = 0;
    for (const std::uint32_t i : centres) {
        unsigned m = 0;
        for (int k = 0; k < 8; ++k) m |= unsigned(set(std::ptrdiff_t(i) + offsets[k])) << k;
        const int n = tables.neighbours[m];
        bool deletes = n >= 2 && n <= 6 && tables.transitions[m] == 1;
        if (deletes) {
            constexpr unsigned E = 1u << 0, N = 1u << 2, W = 1u << 4, S = 1u << 6;
            const bool a = first ? (m & (E | N | W)) != (E | N | W) : (m & (N | E | S)) != (N | E | S);
            const bool b = first ? (m & (N | S | W)) != (N | S | W) : (m & (E | S | W)) != (E | S | W);
            deletes = a && b;
        }
        if (deletes) {
            deleted.push_back(i);
        } else {
            centres[kept++] = i;
        }
    }
    centres.resize(kept);
    return deleted.size() != before;
}

// Five bytes from p on all hold `colour`.
bool RunOfFive(const std::uint8_t* p, std::uint8_t colour)
{
    std::uint32_t four;
    std::memcpy(&four, p, 4);
    return four == std::uint32_t(colour) * 0x01010101u && p[4] == colour;
}

} // namespace

bool TColourThinning::Collect(const TAreaImage& image, std::uint8_t colour)
{
    colour_ = colour;
    centres_.clear();
    deleted_.clear();
    const int w = image.Width(), h = image.Height();
    const std::uint8_t* index = image.IndexData();
    const std::uint8_t* inside = image.InsideData();
    try {
        // Room for all of the entry's pixels at once: the buffer is kept
        // for the next entries, and fresh memory is dear.
        centres_.reserve(std::size_t(std::count(index, index + std::size_t(w) * std::size_t(h), colour)));
        for (int y = 1; y + 1 < h; ++y) {
            const std::uint8_t* row = index + image.At(0, y);
            const std::uint8_t* end = row + (w - 1);
            // The entry's runs, each found at once.
            for (const std::uint8_t* p = row + 1; p < end;) {
                p = static_cast<const std::uint8_t*>(std::memchr(p, colour, std::size_t(end - p)));
                if (!p) break;
                for (; p < end && *p == colour; ++p) {
                    const std::size_t i = std::size_t(p - index);
                    if (!inside || inside[i]) centres_.push_back(std::uint32_t(i));
                }
            }
        }
    } catch (const std::bad_alloc&) {
        centres_ = {}, deleted_ = {};
        return false;
    }
    return true;
}

bool TColourThinning::Thin(TAreaImage& image, int iterations)
{
    std::uint8_t* index = image.IndexData();
    const std::uint8_t* inside = image.InsideData();
    const std::uint8_t colour = colour_;
    const std::ptrdiff_t w = image.Width();
    auto step = [&](bool first) {
        const std::size_t from = deleted_.size();
        const bool any = inside ? ThinStep(centres_, deleted_, w, first,
                                           [&](std::ptrdiff_t i) { return index[i] == colour || !inside[i]; })
                                : ThinStep(centres_, deleted_, w, first, [&](std::ptrdiff_t i) { return index[i] == colour; });
        for (std::size_t k = from; k < deleted_.size(); ++k) index[deleted_[k]] = kDeleted;
        return any;
    };
    bool done = true;
    try {
        for (int i = 0; i < iterations; ++i) {
            if (!step(true)) break;
            step(false);
        }
    } catch (const std::bad_alloc&) {
        done = false;
    }
    for (const std::uint32_t i : deleted_) index[i] = colour;
    deleted_.clear();
    return done;
}

void TColourThinning::ClearSolidBlocks(const TAreaImage& image)
{
    const std::size_t w = std::size_t(image.Width());
    const std::uint8_t* index = image.IndexData();
    std::size_t kept = 0;
    for (const std::uint32_t i : centres_) {
        const std::size_t x = i % w;
        const bool solid = x >= 2 && x + 2 < w && RunOfFive(index + i - 2, colour_) &&
                           RunOfFive(index + i - w - 2, colour_) && RunOfFive(index + i + w - 2, colour_);
        if (!solid) centres_[kept++] = i;
    }
    centres_.resize(kept);
}
