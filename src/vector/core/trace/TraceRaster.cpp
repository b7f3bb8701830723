/*
 * Turns a failed allocation into a false return for both the pixel copy and the bit marks, so a
 * trace too large for memory is refused instead of throwing.
 */
#include "vector/core/trace/TraceRaster.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

bool TTraceRaster::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
    if (width < 1 || height < 1 || (bitsPerPixel != 8 && bitsPerPixel != 24)) return false;
    Width = width, Height = height, BitsPerPixel = bitsPerPixel;
    try {
        Pixels.assign(std::size_t(height) * Stride(), 0);
    } catch (const std::bad_alloc&) {
        Pixels.clear();
        return false;
    }
    return true;
}

bool CopyTraceRaster(TUnionBitmap& layer, TTraceRaster& out) {
    if (!out.Create(layer.Width, layer.Height, layer.BitsPerPixel)) return false;
    if (!layer.BeginScanLine()) return false;
    bool ok = true;
    for (std::int32_t y = 0; y < out.Height && ok; ++y) {
        const std::uint8_t* row = layer.GetScanLine(y);
        if (row) std::memcpy(out.Row(y), row, out.Stride());
        else ok = false;
    }
    // Reached after a failed row too, so a successful BeginScanLine is always paired with its
    // EndScanLine.
    layer.EndScanLine();
    return ok;
}

bool TTraceBits::Create(std::int32_t width, std::int32_t height) {
    width_ = std::size_t(std::max(width, 0));
    try {
        // Rows are packed without padding and the total is rounded up to whole 64-bit words: 10 x
        // 7 pixels are 70 bits, and (70 + 63) / 64 gives 2 words.
        bits_.assign((width_ * std::size_t(std::max(height, 0)) + 63) / 64, 0);
    } catch (const std::bad_alloc&) {
        bits_.clear();
        return false;
    }
    return true;
}
