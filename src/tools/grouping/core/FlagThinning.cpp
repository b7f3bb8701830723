#include "tools/grouping/core/FlagThinning.h"

#include "tools/grouping/core/AreaImage.h"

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

bool MakeFlags(const TAreaImage& image, std::uint8_t colour, TFlagImage& flags)
{
    flags.Width = image.Width();
    flags.Height = image.Height();
    const std::size_t count = std::size_t(flags.Width) * std::size_t(flags.Height);
    try {
        flags.Flags.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        flags.Flags[i] = !image.Inside(i) ? kFixed : image.Index(i) == colour ? kFlag : 0;
    return true;
}

namespace {

// Marks the centres one sub-iteration deletes; true when any was marked.
bool MarkPass(TFlagImage& f, bool first)
{
    const int w = f.Width, h = f.Height;
    bool marked = false;
    std::uint8_t block[9];
    for (int y = 1; y + 1 < h; ++y) {
        std::uint8_t* row = f.Flags.data() + std::size_t(y) * std::size_t(w);
        for (int x = 1; x + 1 < w; ++x) {
            if ((row[x] & (kFlag | kFixed)) != kFlag) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) block[(dy + 1) * 3 + dx + 1] = f.Set(x + dx, y + dy) ? 1 : 0;
            const int n = CountNeighbours(block);
            if (n < 2 || n > 6 || CountTransitions(block) != 1) continue;
            // P(+1,0) is cell 5, P(0,-1) cell 1, P(-1,0) cell 3, P(0,+1) cell 7.
            const bool a = first ? !(block[5] && block[1] && block[3]) : !(block[1] && block[5] && block[7]);
            const bool b = first ? !(block[1] && block[7] && block[3]) : !(block[5] && block[7] && block[3]);
            if (a && b) {
                row[x] |= kMark;
                marked = true;
            }
        }
    }
    return marked;
}

void DeleteMarked(TFlagImage& f)
{
    for (std::uint8_t& v : f.Flags)
        if (v & kMark) v = std::uint8_t(v & ~(kMark | kFlag));
}

} // namespace

void ThinFlags(TFlagImage& flags, int iterations)
{
    for (int i = 0; i < iterations; ++i) {
        const bool marked = MarkPass(flags, true);
        DeleteMarked(flags);
        if (!marked) return;
        MarkPass(flags, false);
        DeleteMarked(flags);
    }
}

void ClearSolidBlocks(const TAreaImage& image, std::uint8_t colour, TFlagImage& flags)
{
    const int w = flags.Width, h = flags.Height;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 2; x + 2 < w; ++x) {
            std::uint8_t& v = flags.Flags[image.At(x, y)];
            if ((v & (kFlag | kFixed)) != kFlag) continue;
            bool solid = true;
            for (int dy = -1; dy <= 1 && solid; ++dy)
                for (int dx = -2; dx <= 2 && solid; ++dx) solid = image.Index(image.At(x + dx, y + dy)) == colour;
            if (solid) v = std::uint8_t(v & ~kFlag);
        }
}
