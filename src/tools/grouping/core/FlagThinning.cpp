#include "tools/grouping/core/FlagThinning.h"

#include "tools/grouping/core/AreaImage.h"

#include <algorithm>
#include <cstddef>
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

bool InitFlags(const TAreaImage& image, TFlagImage& flags)
{
    flags.Width = image.Width();
    flags.Height = image.Height();
    const std::size_t count = std::size_t(flags.Width) * std::size_t(flags.Height);
    try {
        flags.Flags.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) flags.Flags[i] = image.Inside(i) ? 0 : kFixed;
    return true;
}

bool RaiseFlags(const TAreaImage& image, const std::vector<std::uint32_t>& pixels, TFlagImage& flags)
{
    const std::uint32_t w = std::uint32_t(flags.Width), h = std::uint32_t(flags.Height);
    flags.Centres.clear();
    try {
        flags.Centres.reserve(pixels.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const std::uint32_t i : pixels) {
        if (!image.Inside(i)) continue;
        flags.Flags[i] = kFlag;
        const std::uint32_t x = i % w, y = i / w;
        if (x >= 1 && x + 1 < w && y >= 1 && y + 1 < h) flags.Centres.push_back(i);
    }
    return true;
}

void LowerFlags(const std::vector<std::uint32_t>& pixels, TFlagImage& flags)
{
    for (const std::uint32_t i : pixels) flags.Flags[i] = std::uint8_t(flags.Flags[i] & kFixed);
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

// Marks the centres one sub-iteration deletes, then deletes them; true when any was marked.
bool ThinStep(TFlagImage& f, bool first)
{
    static const TNeighbourTables tables;
    const std::ptrdiff_t w = f.Width;
    const std::ptrdiff_t offsets[8] = {1, 1 - w, -w, -w - 1, -1, w - 1, w, w + 1};
    const std::uint8_t* flags = f.Flags.data();
    std::size_t marked = 0;
    for (const std::uint32_t i : f.Centres) {
        if ((flags[i] & (kFlag | kFixed)) != kFlag) continue;
        unsigned m = 0;
        for (int k = 0; k < 8; ++k) m |= unsigned((flags[std::ptrdiff_t(i) + offsets[k]] & (kFlag | kFixed)) != 0) << k;
        const int n = tables.neighbours[m];
        if (n < 2 || n > 6 || tables.transitions[m] != 1) continue;
        constexpr unsigned E = 1u << 0, N = 1u << 2, W = 1u << 4, S = 1u << 6;
        const bool a = first ? (m & (E | N | W)) != (E | N | W) : (m & (N | E | S)) != (N | E | S);
        const bool b = first ? (m & (N | S | W)) != (N | S | W) : (m & (E | S | W)) != (E | S | W);
        if (a && b) {
            f.Flags[i] |= kMark;
            ++marked;
        }
    }
    if (marked == 0) return false;
    // The deleted centres leave the list.
    std::size_t kept = 0;
    for (const std::uint32_t i : f.Centres) {
        if (f.Flags[i] & kMark) {
            f.Flags[i] = std::uint8_t(f.Flags[i] & ~(kMark | kFlag));
            continue;
        }
        f.Centres[kept++] = i;
    }
    f.Centres.resize(kept);
    return true;
}

} // namespace

void ThinFlags(TFlagImage& flags, int iterations)
{
    for (int i = 0; i < iterations; ++i) {
        if (!ThinStep(flags, true)) return;
        ThinStep(flags, false);
    }
}

void ClearSolidBlocks(const TAreaImage& image, std::uint8_t colour, TFlagImage& flags)
{
    const std::uint32_t w = std::uint32_t(flags.Width);
    std::size_t kept = 0;
    for (const std::uint32_t i : flags.Centres) {
        const std::uint32_t x = i % w;
        bool solid = x >= 2 && x + 2 < w && (flags.Flags[i] & kFlag);
        for (int dy = -1; dy <= 1 && solid; ++dy)
            for (int dx = -2; dx <= 2 && solid; ++dx) solid = image.Index(i + std::size_t(dy) * w + std::size_t(dx)) == colour;
        if (solid) {
            flags.Flags[i] = std::uint8_t(flags.Flags[i] & ~kFlag);
            continue;
        }
        flags.Centres[kept++] = i;
    }
    flags.Centres.resize(kept);
}

bool PixelsByColour(const TAreaImage& image, int colours, std::vector<std::vector<std::uint32_t>>& pixels)
{
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    try {
        std::vector<std::size_t> sizes(std::size_t(colours), 0);
        for (std::size_t i = 0; i < count; ++i)
            if (image.Index(i) < colours) ++sizes[image.Index(i)];
        pixels.assign(std::size_t(colours), {});
        for (int c = 0; c < colours; ++c) pixels[std::size_t(c)].reserve(sizes[std::size_t(c)]);
        for (std::size_t i = 0; i < count; ++i)
            if (image.Index(i) < colours) pixels[image.Index(i)].push_back(std::uint32_t(i));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
