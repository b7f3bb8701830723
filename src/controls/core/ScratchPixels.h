#pragma once
// The pixels of a paint's work bitmap, kept from one paint to the next. A
// drag repaints the same view rectangle many times a second; a fresh buffer
// for each paint cost more in page faults than the painting itself. The kept
// buffer is cleared before each use, so a work bitmap starts as a fresh one
// would.
#include "image/SelvanBitmap.h"

#include <cstdint>
#include <memory>

class TScratchPixels {
public:
    // Makes `bitmap` width x height at bitsPerPixel (8 or 24) with all pixels
    // zero, on the kept buffer when it is large enough; false when it cannot.
    bool MakeBitmap(TSelvanBitmap& bitmap, std::int32_t width, std::int32_t height, int bitsPerPixel,
                    const RGBQUAD* palette);
    // Takes the bitmap's pixels back for the next paint; the bitmap is freed.
    void Keep(TSelvanBitmap& bitmap);

private:
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::int64_t capacity_ = 0;            // bytes of buffer_
    const std::uint8_t* lent_ = nullptr;  // buffer_ while a bitmap holds it
};

// A work bitmap on scratch pixels with a device context on it; the pixels go
// back to the scratch when it ends.
struct TScratchBitmap {
    explicit TScratchBitmap(TScratchPixels& scratch) : scratch_(scratch) {}
    ~TScratchBitmap();
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;
    // A bitmap of width x height at 8 bits (with palette) or 24.
    bool Make(std::int32_t width, std::int32_t height, int bitsPerPixel, const RGBQUAD* palette);

    TSelvanBitmap bitmap;
    std::unique_ptr<platform::TDeviceContext> dc;

private:
    TScratchPixels& scratch_;
};
