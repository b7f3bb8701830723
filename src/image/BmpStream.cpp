/*
 * Takes in a bitmap's header once, then serves pixel rectangles by seeking to each row. Open fills
 * the size, depth, row order and pixel offset that ReadRect computes positions from, so it must
 * succeed first. Calls share the file position and the row buffer, so one stream serves one caller
 * at a time.
 */
#include "image/BmpStream.h"

#include "platform/PixelTypes.h"

#include <cmath>

using platform::GetLE16;
using platform::GetLE32;

namespace {
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
// At this limit a 32-bit picture holds 4,000,000,000,000 bytes, so its size needs the 64-bit
// arithmetic used below.
constexpr std::int32_t kMaxSide = 1000000;
} // namespace

bool TBmpStream::Open(const QString& fileName)
{
    if (!file_.Open(fileName, platform::TFileMode::Read)) return false;
    std::uint8_t head[54];
    if (!file_.Read(head, sizeof head) || head[0] != 'B' || head[1] != 'M') return false;
    const std::uint32_t infoSize = GetLE32(head + 14);
    if (infoSize < 40) return false;
    const std::int32_t w = std::int32_t(GetLE32(head + 18));
    const std::int32_t h = std::int32_t(GetLE32(head + 22));
    const std::uint16_t planes = GetLE16(head + 26);
    bits_ = GetLE16(head + 28);
    const std::uint32_t compression = GetLE32(head + 30);
    const std::int32_t ppm = std::int32_t(GetLE32(head + 38));
    if (planes != 1 || (bits_ != 24 && bits_ != 32)) return false;
    if (!(compression == BI_RGB || (compression == BI_BITFIELDS && bits_ == 32))) return false;
    // INT32_MIN is ruled out before std::abs, which cannot represent its positive value.
    if (w <= 0 || h == 0 || h == INT32_MIN || w > kMaxSide || std::abs(h) > kMaxSide) return false;
    width_ = w;
    height_ = std::abs(h);
    bottomUp_ = h > 0;
    // Pixels per metre to dots per inch: 2835 * 0.0254 = 72.009, rounded to 72.
    dpi_ = ppm > 0 ? std::int32_t(std::lround(ppm * 0.0254)) : 0;
    pixelOffset_ = GetLE32(head + 10);
    rowBytes_ = platform::PaddedRowBytes(width_, bits_);
    // The pixels must all be in the file.
    return pixelOffset_ >= 54 && pixelOffset_ + rowBytes_ * height_ <= file_.Size();
}

bool TBmpStream::ReadRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                          std::uint8_t* out, std::int64_t stride)
{
    // The sums are 64-bit so that a large left or top cannot wrap past the check.
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + std::int64_t(width) > width_ ||
        top + std::int64_t(height) > height_)
        return false;
    const int bytes = bits_ / 8;
    row_.resize(std::size_t(width) * std::size_t(bytes));
    for (std::int32_t i = 0; i < height; ++i) {
        const std::int32_t y = top + i;
        // A bottom-up file stores the last row first: with height 100, row 0 is file row 99.
        const std::int64_t fileRow = bottomUp_ ? height_ - 1 - y : y;
        if (!file_.Seek(pixelOffset_ + fileRow * rowBytes_ + std::int64_t(left) * bytes) ||
            !file_.Read(row_.data(), row_.size()))
            return false;
        std::uint8_t* dst = out + stride * i;
        if (bytes == 3) {
            std::copy(row_.begin(), row_.end(), dst);
        } else {
            // The fourth byte of each pixel is dropped.
            for (std::int32_t x = 0; x < width; ++x) {
                dst[3 * x] = row_[std::size_t(4 * x)];
                dst[3 * x + 1] = row_[std::size_t(4 * x + 1)];
                dst[3 * x + 2] = row_[std::size_t(4 * x + 2)];
            }
        }
    }
    return true;
}
