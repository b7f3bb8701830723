#pragma once
// Mixing two colours at the navigator's overlap level t (0 keeps the first,
// 63 gives the second), as the overlap, merge, fill and repeat code lays one
// image over another. In 256 colours each new pair of indices gets one new
// palette entry, cached in the work buffer for the length of one operation.
#include <cstddef>
#include <cstdint>
#include <vector>

class TPalette;

// The window's scratch block: a 252 x 252 table of palette indices for 8-bit
// designs (entry a * 252 + b, 0 meaning none yet), three times that otherwise.
class TWorkBuffer {
public:
    static constexpr int Side = 252;
    // A fresh zero-filled block; an earlier block is freed first, so a
    // forgotten FreeWorkBuffer costs no memory and leaves no stale pairs.
    bool Alloc(int bitsPerPixel);
    void Free();
    bool Exists() const { return !block_.empty(); }
    std::size_t Size() const { return block_.size(); }
    // The cached index of a pair; both below Side.
    std::uint8_t& Pair(int a, int b) { return block_[std::size_t(a) * Side + std::size_t(b)]; }

private:
    std::vector<std::uint8_t> block_;
};

// COLORREF values (red in the low byte); the high byte of the result is 0.
std::uint32_t BlendFullColour(std::uint32_t a, std::uint32_t b, int t);

// Palette indices. `used` is the used-colour count the palette window shows;
// a new entry is made at used + 1 (and `used` raised to it) in `palette`.
// A new pair on a full palette (251 used or more), or an index the table does
// not cover (above 251), answers 255; a pair mixed before keeps its entry.
// Without a work buffer nothing is cached.
std::uint32_t BlendIndexed(TWorkBuffer& buffer, std::uint32_t a, std::uint32_t b, int t, TPalette& palette, int& used);
