/*
 * Mixes two colours channel by channel, either as full RGB values or as palette indices. The
 * indexed way looks for the pair in the work buffer first; otherwise it takes the next palette
 * entry, records it in the buffer and writes the mixed colour into that entry.
 */
#include "image/window/core/BlendColour.h"

#include "colour/core/Palette.h"

namespace {
constexpr std::uint32_t FullPaletteAnswer = 255;

// The weights add up to 63 and the quotient is cut: 200 and 100 at t = 21 give 10500 / 63 = 166.
std::uint32_t Mix(std::uint32_t x, std::uint32_t y, int t) { return (x * std::uint32_t(63 - t) + y * std::uint32_t(t)) / 63; }
} // namespace

bool TWorkBuffer::Alloc(int bitsPerPixel) {
    const std::size_t size = std::size_t(Side) * Side * (bitsPerPixel <= 8 ? 1 : 3);
    try {
        std::vector<std::uint8_t>(size, 0).swap(block_);
    } catch (const std::bad_alloc&) {
        // Emptying the old table makes Exists() false, so blending carries on uncached.
        block_.clear();
        return false;
    }
    return true;
}

void TWorkBuffer::Free() { std::vector<std::uint8_t>().swap(block_); }

std::uint32_t BlendFullColour(std::uint32_t a, std::uint32_t b, int t) {
    if (a == b) return a;
    if (t < 0) t = 0;
    if (t > 63) t = 63;
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= Mix((a >> shift) & 0xFF, (b >> shift) & 0xFF, t) << shift;
    return out;
}

std::uint32_t BlendIndexed(TWorkBuffer& buffer, std::uint32_t a, std::uint32_t b, int t, TPalette& palette, int& used) {
    if (a == 0) return b;
    if (b == 0) return a;
    if (a == b) return a;
    if (a > 251 || b > 251) return FullPaletteAnswer;
    // A pair mixed before keeps its entry once the palette is full, so one
    // operation never gives the same pair two colours.
    if (buffer.Exists() && buffer.Pair(int(a), int(b)) != 0) return buffer.Pair(int(a), int(b));
    if (used >= 251) return FullPaletteAnswer;
    if (t < 0) t = 0;
    if (t > 63) t = 63;
    const int m = used + 1;
    used = m;
    // Both orders share the entry, so (b, a) later returns the mix made for (a, b).
    if (buffer.Exists()) buffer.Pair(int(b), int(a)) = buffer.Pair(int(a), int(b)) = std::uint8_t(m);
    const std::uint32_t qa = palette.GetColorData(int(a)).GetRGBQuad(), qb = palette.GetColorData(int(b)).GetRGBQuad();
    TColorData& entry = palette.GetColorData(m);
    const std::uint32_t keep = entry.GetRGBQuad() & 0xFF000000u;
    std::uint32_t quad = keep;
    for (int shift : {0, 8, 16}) quad |= Mix((qa >> shift) & 0xFF, (qb >> shift) & 0xFF, t) << shift;
    entry.SetRGBQuad(quad);
    return std::uint32_t(m);
}
