/*
 * Copies a rectangle between a tiled bitmap and a packed byte buffer, one row at a time. Reading
 * and writing share the same bounds test and size formula, so a buffer read from a rectangle fits
 * when written back to one of equal size and depth. Row access is opened only once there are
 * pixels to move, and is closed after the last row.
 */
#include "tools/repeat/core/PixelRect.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

#include <cstring>

namespace {

// Right and bottom are exclusive, so they may equal the bitmap's size; an empty rectangle passes
// too.
bool RectInsideBitmap(const TUnionBitmap& bitmap, const TTileRect& r) {
    return bitmap.IsCreated() && r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right <= bitmap.Width && r.bottom <= bitmap.Height;
}

std::size_t PlainRectBytes(const TTileRect& r, int bits) {
    return std::size_t(r.Width()) * std::size_t(r.Height()) * std::size_t(PlainPixelBytes(bits));
}

} // namespace

int PlainPixelBytes(int bitsPerPixel) { return bitsPerPixel == 24 ? 3 : 1; }

bool ReadPixelRect(TUnionBitmap& bitmap, const TTileRect& rect, std::vector<std::uint8_t>& out) {
    LOG_SCOPE("");
    if (!RectInsideBitmap(bitmap, rect))
        return false;
    const int bits = bitmap.BitsPerPixel;
    const std::int32_t n = rect.Width();
    const std::size_t rowBytes = std::size_t(n) * std::size_t(PlainPixelBytes(bits));
    // From here a failure to open row access leaves `out` zero-filled at full size, while a
    // rejected rectangle leaves it untouched.
    out.assign(PlainRectBytes(rect, bits), 0);
    if (out.empty())
        return true;
    if (!bitmap.BeginScanLine())
        return false;
    std::uint8_t* to = out.data();
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, to += rowBytes) {
        const std::uint8_t* row = bitmap.GetScanLineRange(y, rect.left, n);
        if (bits == 1) {
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int32_t x = rect.left + i;
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                to[i] = std::uint8_t((row[x >> 3] >> (7 - (x & 7))) & 1);
            }
        } else {
            // The row pointer counts from pixel 0 even though a range was asked for, hence the
            // offset by rect.left.
            std::memcpy(to, row + std::size_t(rect.left) * std::size_t(PlainPixelBytes(bits)), rowBytes);
        }
    }
    bitmap.EndScanLine();
    return true;
}

bool WritePixelRect(TUnionBitmap& bitmap, const TTileRect& rect, const std::vector<std::uint8_t>& pixels) {
    LOG_SCOPE("");
    const int bits = bitmap.BitsPerPixel;
    // The exact size match keeps the row copies below from running past the end of `pixels`.
    if (!RectInsideBitmap(bitmap, rect) || pixels.size() != PlainRectBytes(rect, bits))
        return false;
    if (pixels.empty())
        return true;
    const std::int32_t n = rect.Width();
    const std::size_t rowBytes = std::size_t(n) * std::size_t(PlainPixelBytes(bits));
    if (!bitmap.BeginScanLine())
        return false;
    const std::uint8_t* from = pixels.data();
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, from += rowBytes) {
        std::uint8_t* row = bitmap.GetScanLineRange(y, rect.left, n);
        if (bits == 1) {
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int32_t x = rect.left + i;
                const auto bit = std::uint8_t(0x80u >> (x & 7));
                // Changes one bit and keeps the other seven, so neighbours sharing the byte
                // outside the rectangle survive.
                row[x >> 3] = from[i] ? std::uint8_t(row[x >> 3] | bit) : std::uint8_t(row[x >> 3] & ~bit);
            }
        } else {
            std::memcpy(row + std::size_t(rect.left) * std::size_t(PlainPixelBytes(bits)), from, rowBytes);
        }
        // Hands the edited span back to the bitmap before the next row is fetched.
        bitmap.SetScanLineRange(y, rect.left, n);
    }
    bitmap.EndScanLine();
    return true;
}
