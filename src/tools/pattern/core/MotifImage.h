#pragma once
// A motif as the pattern repeat tool keeps it: a small picture in tight rows,
// one byte a pixel (palette indices) or three (blue, green, red). Turning,
// flipping and reversing move whole pixels, so an indexed motif keeps its
// palette indices exactly.
#include <cstddef>
#include <cstdint>
#include <vector>

// A full-colour pixel as a colour reference: blue * 65536 + green * 256 + red.
inline std::uint32_t PixelRef(const std::uint8_t* p) { return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]; }

// Where a tiling from `origin` puts coordinate v inside a motif of `size`: 0 .. size - 1.
inline int MotifPhase(int v, int size) {
    const int r = v % size;
    return r < 0 ? r + size : r;
}

// A layer mask row (one byte a pixel on an indexed design, one bit, most
// significant first, in full colour): pixel x painted.
inline void MarkLayerPainted(std::uint8_t* layer, int bytes, int x) {
    if (bytes == 1)
        layer[x] = 0;
    else
        layer[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7)));
}

// An image mask row in the same layout: pixel x kept.
inline bool MaskedAt(const std::uint8_t* mask, int bytes, int x) {
    return bytes == 1 ? mask[x] != 0 : (mask[x >> 3] & (0x80 >> (x & 7))) != 0;
}

struct TMotifImage {
    int Width = 0, Height = 0;
    int Bytes = 1;  // bytes a pixel: 1 indexed, 3 full colour
    std::vector<std::uint8_t> Pixels;

    // An image of the size, every pixel `fill` (an index, or a colour reference).
    // False, leaving it empty, when the size is not positive or too large.
    bool Create(int width, int height, int bytes, std::uint32_t fill = 0);
    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::size_t Stride() const { return std::size_t(Width) * std::size_t(Bytes); }
    std::uint8_t* Row(int y) { return Pixels.data() + std::size_t(y) * Stride(); }
    const std::uint8_t* Row(int y) const { return Pixels.data() + std::size_t(y) * Stride(); }
    // An index, or a colour reference.
    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t value);
};

// The motif's opaque bytes: the same size and layout, every byte of a pixel
// 0xFF where the pixel is not `transparent` (an index, or a colour
// reference), else 0, so rows can be laid with BlendRow.
TMotifImage OpaqueMask(const TMotifImage& image, std::uint32_t transparent);

// d = s where m is 0xFF, d kept where it is 0, over n bytes.
inline void BlendRow(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const std::uint8_t* __restrict m,
                     std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        d[k] = std::uint8_t((s[k] & m[k]) | (d[k] & ~m[k]));
}

// Left to right.
void ReverseMotif(TMotifImage& image);
// Top to bottom.
void FlipMotif(TMotifImage& image);
// The Direction settings of the regular tiling: 0 Normal, 1 Mirror, 2 UpDown,
// 3 M/UpDown (left to right, then top to bottom).
void TurnByDirection(TMotifImage& image, int direction);

// The picture turned clockwise on screen by `angle` hundredths of a degree,
// the canvas grown to hold all of it; corners it leaves uncovered take
// `fill`. Quarter turns are exact transpositions; other angles take the
// nearest source pixel, never a blend.
TMotifImage TurnMotif(const TMotifImage& image, int angle, std::uint32_t fill);

// A colour reference no pixel of a full-colour motif has: the smallest red
// value that no pixel has (green and blue 0); when every red value occurs the
// smallest missing green value, then blue; black when every value of all
// three occurs.
std::uint32_t SearchFillColor(const TMotifImage& image);

// Pixels whose selection byte or bit is clear become `outside`: `mask` holds
// the selection at the motif's size, `maskStride` bytes a row, one byte a
// pixel (nonzero selected) or, with `maskBits`, one bit a pixel, most
// significant bit first.
void ClearOutsideSelection(TMotifImage& image, const std::uint8_t* mask, std::size_t maskStride, bool maskBits,
                           std::uint32_t outside);
