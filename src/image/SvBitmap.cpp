/*
 * Owns one block of pixels with padded rows and moves it to and from compressed file blocks.
 * Create allocates the block and Lock publishes it through Bits. Reset and SetRows do nothing
 * without that lock, while the two file methods take it themselves when it is missing.
 */
#include "image/SvBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/CompressedBlock.h"
#include "platform/PixelBuffer.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

bool TSvBitmap::Create(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel) {
    LOG_SCOPE("");
    Free();
    Width = width;
    Height = height;
    BitsPerPixel = bitsPerPixel;
    const std::int64_t line = platform::PaddedRowBytes(width, bitsPerPixel);
    // A line too long for 32 bits is recorded as 0 so that the test below refuses it. After a
    // refusal the size fields keep the requested values while Block stays null.
    BytesPerLine = line > std::numeric_limits<std::int32_t>::max() ? 0 : std::int32_t(line);
    const std::int64_t size = std::int64_t(BytesPerLine) * height;
    if (width <= 0 || height <= 0 || bitsPerPixel == 0 || BytesPerLine <= 0 ||
        size > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        return false;
    Block.reset(new (std::nothrow) std::uint8_t[std::size_t(size)]());
    return Block != nullptr;
}

void TSvBitmap::Free() {
    Unlock();
    Block.reset();
}

std::uint8_t* TSvBitmap::Lock() {
    if (Block)
        Bits = Block.get();
    return Bits;
}

void TSvBitmap::Reset(std::uint8_t value) {
    if (Bits)
        std::memset(Bits, value, std::size_t(BlockSize()));
}

namespace {

// Runs fn on the pixels, locking them for the call only when they are not
// locked already.
template <class TFn>
bool WithBits(TSvBitmap& bitmap, TFn fn) {
    // A lock the caller already holds is left in place, so its Bits pointer stays valid after the
    // call.
    const bool lockedHere = bitmap.Bits == nullptr;
    if (lockedHere && !bitmap.Lock())
        return false;
    const bool ok = fn(bitmap.Bits);
    if (lockedHere)
        bitmap.Unlock();
    return ok;
}

} // namespace

bool TSvBitmap::WriteToHandle(platform::TFile& file, std::uint8_t mode) {
    LOG_SCOPE("");
    return WithBits(*this, [&](std::uint8_t* bits) {
        return WriteCompressedBlock(file, bits, std::uint32_t(BlockSize()), mode);
    });
}

bool TSvBitmap::ReadFromHandle(platform::TFile& file, std::uint8_t mode) {
    LOG_SCOPE("");
    return WithBits(*this, [&](std::uint8_t* bits) {
        return ReadCompressedBlock(file, bits, std::uint32_t(BlockSize()), mode);
    });
}

void TSvBitmap::SetRows(const std::uint8_t* source, std::uint8_t bottomUp) {
    LOG_SCOPE("");
    if (!Bits || !source)
        return;
    // Source rows are packed without padding: 10 pixels at 24 bits advance 30 bytes. Copying the
    // shorter of the two lengths keeps each row within its line.
    const std::size_t sourceRow =
        BitsPerPixel == 16 ? std::size_t(Width) * 2 : BitsPerPixel == 24 ? std::size_t(Width) * 3 : std::size_t(Width);
    const std::size_t n = std::min<std::size_t>(sourceRow, std::size_t(BytesPerLine));
    platform::CopyRows(Bits, BytesPerLine, source, std::ptrdiff_t(sourceRow), Height, n, bottomUp);
}
