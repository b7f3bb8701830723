#pragma once
// Plain byte planes of the effect tools: a layer's palette indices, its mask,
// or marks kept apart from the pixels, one byte a pixel.
#include <cstdint>
#include <vector>

// A rectangle of one-byte pixels, rows packed.
struct TBytePlane {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;

    // False when the size is not positive or cannot be held.
    bool Create(int w, int h, std::uint8_t fill = 0);
    std::uint8_t* Row(int y) { return bytes.data() + std::size_t(y) * std::size_t(width); }
    const std::uint8_t* Row(int y) const { return bytes.data() + std::size_t(y) * std::size_t(width); }
    std::uint8_t& At(int x, int y) { return Row(y)[x]; }
    std::uint8_t At(int x, int y) const { return Row(y)[x]; }
};

struct TAreaRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool Empty() const { return right <= left || bottom <= top; }
};
