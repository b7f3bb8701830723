/*
 * Holds the motif picture and the pixel work done on it: creating, masking, mirroring, turning,
 * and blanking what lies outside the selection. Pixels take one byte as a palette index or three
 * bytes in the order blue, green, red, while colour values carry red in the lowest byte. The
 * functions that build a new picture return an empty one when Create fails, so callers can test
 * for that. The mirroring functions and ClearOutsideSelection change the picture they are given.
 */
#include "tools/pattern/core/MotifImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {
// A motif is a part of one design; the bound keeps a hostile size from
// asking for more than a design of the largest canvas could hold.
constexpr std::int64_t kMaxMotifBytes = std::int64_t(1) << 32;

// Pure red, 0x0000FF, is stored as the bytes 0, 0, 255.
void PutValue(std::uint8_t* p, int bytes, std::uint32_t value) {
    if (bytes == 1) {
        *p = std::uint8_t(value);
        return;
    }
    p[0] = std::uint8_t(value >> 16), p[1] = std::uint8_t(value >> 8), p[2] = std::uint8_t(value);
}
} // namespace

// The old picture is dropped first, so any failure leaves an empty one of size 0 by 0.
bool TMotifImage::Create(int width, int height, int bytes, std::uint32_t fill) {
    Width = Height = 0;
    Pixels.clear();
    if (width <= 0 || height <= 0 || (bytes != 1 && bytes != 3))
        return false;
    // Counted in 64 bits because an int would overflow: 50000 by 50000 pixels of 3 bytes make
    // 7,500,000,000, which is then refused as over the bound.
    const std::int64_t size = std::int64_t(width) * height * bytes;
    if (size > kMaxMotifBytes)
        return false;
    try {
        Pixels.assign(std::size_t(size), std::uint8_t(fill));
    } catch (const std::bad_alloc&) {
        return false;
    }
    Width = width, Height = height, Bytes = bytes;
    // The assign above has put the low byte of the fill everywhere. That is right for index pixels
    // and for 0, but any other colour has to be written out in its three bytes.
    if (bytes == 3 && fill != 0) {
        std::uint8_t* p = Pixels.data();
        for (std::int64_t i = 0; i < std::int64_t(width) * height; ++i, p += 3)
            PutValue(p, 3, fill);
    }
    return true;
}

std::uint32_t TMotifImage::At(int x, int y) const {
    const std::uint8_t* p = Row(y) + std::size_t(x) * std::size_t(Bytes);
    return Bytes == 1 ? *p : PixelRef(p);
}

void TMotifImage::Set(int x, int y, std::uint32_t value) { PutValue(Row(y) + std::size_t(x) * std::size_t(Bytes), Bytes, value); }

TMotifImage OpaqueMask(const TMotifImage& image, std::uint32_t transparent) {
    TMotifImage mask;
    if (!mask.Create(image.Width, image.Height, image.Bytes))
        return mask;
    const int b = image.Bytes;
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* s = image.Row(y);
        std::uint8_t* m = mask.Row(y);
        for (int x = 0; x < image.Width; ++x, s += b, m += b) {
            const bool opaque = b == 1 ? *s != transparent : PixelRef(s) != transparent;
            // All bytes of a pixel get the same value, so the mask lines up with the picture byte
            // for byte.
            std::memset(m, opaque ? 0xFF : 0, std::size_t(b));
        }
    }
    return mask;
}

void ReverseMotif(TMotifImage& image) {
    const int b = image.Bytes;
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.Row(y);
        // The two ends move inwards until they meet. In a row of 5 pixels, 0 swaps with 4 and 1
        // with 3, and 2 stays.
        for (int l = 0, r = image.Width - 1; l < r; ++l, --r)
            std::swap_ranges(row + l * b, row + l * b + b, row + r * b);
    }
}

void FlipMotif(TMotifImage& image) {
    for (int t = 0, b = image.Height - 1; t < b; ++t, --b)
        std::swap_ranges(image.Row(t), image.Row(t) + image.Stride(), image.Row(b));
}

// 1 mirrors left to right, 2 top to bottom, and 3 does both, which equals a half turn. Other
// values leave the picture as it is.
void TurnByDirection(TMotifImage& image, int direction) {
    if (direction == 1 || direction == 3)
        ReverseMotif(image);
    if (direction == 2 || direction == 3)
        FlipMotif(image);
}

namespace {
// Quarter turns clockwise (1, 2 or 3), pixel for pixel.
TMotifImage QuarterTurn(const TMotifImage& src, int quarters) {
    TMotifImage out;
    const bool swap = quarters != 2;
    if (!out.Create(swap ? src.Height : src.Width, swap ? src.Width : src.Height, src.Bytes))
        return out;
    const int b = src.Bytes, W = src.Width, H = src.Height;
    for (int y = 0; y < out.Height; ++y) {
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < out.Width; ++x) {
            int sx, sy;
            // Each target pixel looks up its source. For one quarter turn of a 3 by 2 picture the
            // result is 2 by 3, and its top left pixel comes from column 0, row 1, the old bottom
            // left.
            if (quarters == 1)
                sx = y, sy = H - 1 - x;
            else if (quarters == 2)
                sx = W - 1 - x, sy = H - 1 - y;
            else
                sx = W - 1 - y, sy = x;
            std::memcpy(row + x * b, src.Row(sy) + sx * b, std::size_t(b));
        }
    }
    return out;
}
} // namespace

// Angles are in hundredths of a degree, clockwise, and may be negative or beyond a full turn:
// -9000 becomes 27000, three quarter turns. Quarter turns are exact copies; other angles take the
// nearest source pixel.
TMotifImage TurnMotif(const TMotifImage& src, int angle, std::uint32_t fill) {
    int a = angle % 36000;
    if (a < 0)
        a += 36000;
    if (a == 0 || src.Empty())
        return src;
    if (a % 9000 == 0)
        return QuarterTurn(src, a / 9000);
    const double t = a * M_PI / 18000.0, c = std::cos(t), s = std::sin(t);
    const double W = src.Width, H = src.Height;
    // The size of the box around the turned picture: 10 by 10 at 4500 needs 14.14, so 15 pixels.
    // The tiny amount taken off keeps a rounding error from adding an empty row or column.
    const int w2 = std::max(1, int(std::ceil(std::fabs(W * c) + std::fabs(H * s) - 1e-9)));
    const int h2 = std::max(1, int(std::ceil(std::fabs(W * s) + std::fabs(H * c) - 1e-9)));
    TMotifImage out;
    if (!out.Create(w2, h2, src.Bytes, fill))
        return out;
    const double cx = W / 2, cy = H / 2, ox = w2 / 2.0, oy = h2 / 2.0;
    const int b = src.Bytes;
    for (int y = 0; y < h2; ++y) {
        std::uint8_t* row = out.Row(y);
        // Measured from pixel centres, hence the half, and relative to the middle of the new
        // picture.
        const double v = y + 0.5 - oy;
        // Walking a row moves the source point by (c, -s) a pixel.
        double sx = (0.5 - ox) * c + v * s + cx, sy = -(0.5 - ox) * s + v * c + cy;
        for (int x = 0; x < w2; ++x, sx += c, sy -= s) {
            // Rounds down instead of cutting off the fraction: -0.3 must become -1 and fall
            // outside, not 0. Pixels that find no source keep the fill.
            const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            if (ix >= 0 && iy >= 0 && ix < src.Width && iy < src.Height)
                std::memcpy(row + x * b, src.Row(iy) + ix * b, std::size_t(b));
        }
    }
    return out;
}

// Expects three-byte pixels. A value that one channel never uses makes a colour that no pixel can
// have, whatever the other channels hold. If red uses 0 but not 1, the result is 1. It is also 0
// when all three channels use all their values.
std::uint32_t SearchFillColor(const TMotifImage& image) {
    bool used[3][256] = {};  // red, green, blue
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width; ++x, p += 3)
            used[2][p[0]] = used[1][p[1]] = used[0][p[2]] = true;
    }
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            if (!used[channel][v])
                return std::uint32_t(v) << (8 * channel);
    return 0;
}

void ClearOutsideSelection(TMotifImage& image, const std::uint8_t* mask, std::size_t maskStride, bool maskBits,
                           std::uint32_t outside) {
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* m = mask + std::size_t(y) * maskStride;
        std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width; ++x, p += image.Bytes) {
            // A bit mask has its leftmost pixel in the highest bit: x = 10 tests 0x20 in byte 1.
            // Either kind of mask must start at the picture's own top left corner.
            const bool in = maskBits ? (m[x >> 3] & (0x80 >> (x & 7))) != 0 : m[x] != 0;
            if (!in)
                PutValue(p, image.Bytes, outside);
        }
    }
}
