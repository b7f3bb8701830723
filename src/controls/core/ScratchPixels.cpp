/*
 * Lends one growing pixel buffer to a work bitmap and takes it back afterwards. MakeBitmap moves
 * the buffer into the bitmap and Keep moves it out again; TScratchBitmap pairs the two, returning
 * the pixels on destruction or before its next bitmap.
 */
#include "controls/core/ScratchPixels.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <new>

bool TScratchPixels::MakeBitmap(TSelvanBitmap& bitmap, std::int32_t width, std::int32_t height, int bitsPerPixel,
                                const RGBQUAD* palette)
{
    const std::int64_t bytes = TSelvanBitmap::PixelBytes(width, height, bitsPerPixel);
    if (bytes <= 0) return false;
    // Each paint's rectangle has a size of its own: the buffer only grows.
    if (!buffer_ || capacity_ < bytes) {
        buffer_.reset(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
        capacity_ = buffer_ ? bytes : 0;
        if (!buffer_) return false;
    }
    std::memset(buffer_.get(), 0, std::size_t(bytes));
    // Lets Keep recognise this buffer: one of 4000 bytes lent for a 1000-byte bitmap comes back
    // with its capacity still 4000.
    lent_ = buffer_.get();
    return bitmap.CreateIn(std::move(buffer_), width, height, bitsPerPixel, palette);
}

void TScratchPixels::Keep(TSelvanBitmap& bitmap)
{
    // Measured first, because taking the pixels frees the bitmap.
    const std::int64_t bytes =
        bitmap.IsAllocated() ? TSelvanBitmap::PixelBytes(bitmap.Width, bitmap.Height, bitmap.BitsPerPixel) : 0;
    std::unique_ptr<std::uint8_t[]> pixels = bitmap.TakePixels();
    if (!pixels) return;
    // A buffer the bitmap got elsewhere is as large as its pixels.
    if (pixels.get() != lent_) capacity_ = bytes;
    buffer_ = std::move(pixels);
    lent_ = nullptr;
}

TScratchBitmap::~TScratchBitmap()
{
    dc.reset();  // before its pixels leave the bitmap
    scratch_.Keep(bitmap);
}

bool TScratchBitmap::Make(std::int32_t width, std::int32_t height, int bitsPerPixel, const RGBQUAD* palette)
{
    // The old context goes before its pixels do, and returning them first lets the new bitmap
    // reuse the buffer.
    dc.reset();
    scratch_.Keep(bitmap);
    if (!scratch_.MakeBitmap(bitmap, std::max(1, width), std::max(1, height), bitsPerPixel,
                             bitsPerPixel == 8 ? palette : nullptr))
        return false;
    dc = bitmap.CreateDC();
    if (dc) dc->SetStretchBltMode(platform::COLORONCOLOR);
    return dc != nullptr;
}
