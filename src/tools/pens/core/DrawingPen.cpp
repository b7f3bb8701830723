/*
 * Writes pen values or source pixels into one row buffer for three pixel formats, leaving masked
 * pixels alone and, on indexed images, protected colours too. The caller sets the row and the
 * value first, and for protection also the palette and the protect line; the methods then work on
 * that shared state and check none of the positions against the row length. Single puts test and
 * write one pixel. The run methods give the same result for a stretch of pixels, with block copies
 * or fills where nothing has to be tested. The three small run structs supply the format's part of
 * the shared loop, so its inner calls are not virtual.
 */
#include "tools/pens/core/DrawingPen.h"

#include "colour/core/Palette.h"

#include <cstring>

namespace {

// The run writers of every depth share one row loop: a pixel the mask or
// the protection keeps is skipped, every other one takes the pen value.
template <typename Format>
void PutRunOf(const Format& format, std::uint8_t* line, int x, int count, const std::uint8_t* mask) {
    for (int i = x, end = x + count; i < end; ++i) {
        // A null mask is never handed to Masked, so the formats need not test for it.
        if ((mask && format.Masked(mask, i)) || format.Kept(i))
            continue;
        format.Put(line, i);
    }
}

// One byte a pixel, in the image and in the mask alike.
struct TIndexedRun {
    std::uint8_t value;
    const TPalette* guard;  // null: no protected colours
    const std::uint8_t* protectLine;
    bool Masked(const std::uint8_t* mask, int x) const { return mask[x] != 0; }
    // The colour tested comes from the protect line, which may be another buffer than the row
    // being written.
    bool Kept(int x) const { return guard && guard->GetColorData(protectLine[x]).GetProtect(); }
    void Put(std::uint8_t* line, int x) const { line[x] = value; }
};

// The value is split into its bytes once for the run instead of at each pixel.
struct TFullColourRun {
    std::uint8_t blue, green, red;
    bool Masked(const std::uint8_t* mask, int x) const { return MaskBitSet(mask, x); }
    bool Kept(int) const { return false; }
    void Put(std::uint8_t* line, int x) const {
        std::uint8_t* p = line + 3 * std::size_t(x);
        p[0] = blue, p[1] = green, p[2] = red;
    }
};

// 1 bit: a put clears the pixel's bit.
struct TClearBitRun {
    bool Masked(const std::uint8_t* mask, int x) const { return MaskBitSet(mask, x); }
    bool Kept(int) const { return false; }
    // Pixel 10 is bit 0x20 of byte 1: 10 >> 3 is 1 and 0x80 >> 2 is 0x20.
    void Put(std::uint8_t* line, int x) const { line[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7))); }
};

} // namespace

// The general form, one virtual test a pixel. DrawingPen_1 inherits it and, as it overrides
// neither test, gets 0 throughout.
void DrawingPen::markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const {
    for (int i = 0; i < count; ++i)
        out[i] = (mask ? isProtectedOrMasked(x + i, mask) : isProtected(x + i)) ? 1 : 0;
}

// --- 8 bits ---

bool DrawingPen_8::isProtected(int x) const {
    // Without protection or a palette the protect line is not touched, so it may still be null
    // then.
    return protect && palette_ && palette_->GetColorData(protectLine[x]).GetProtect();
}

void DrawingPen_8::putPixel(int x) {
    if (!isProtected(x))
        line[x] = std::uint8_t(value);
}

void DrawingPen_8::putPixelMasked(int x, const std::uint8_t* mask) {
    if (mask[x] == 0)
        putPixel(x);
}

// `source` points at the one pixel to copy, not at the start of a row.
void DrawingPen_8::copyPixel(int x, const std::uint8_t* source) {
    if (!isProtected(x))
        line[x] = *source;
}

// Protected colours are tested pixel by pixel as copyPixel tests them, the
// palette read at each; without protection the run is one copy.
void DrawingPen_8::copyRun(int x, int count, const std::uint8_t* source) {
    // A negative count would turn into a huge size in memcpy.
    if (count <= 0)
        return;
    if (!(protect && palette_)) {
        std::memcpy(line + x, source, std::size_t(count));
        return;
    }
    for (int i = 0; i < count; ++i)
        if (!palette_->GetColorData(protectLine[x + i]).GetProtect())
            line[x + i] = source[i];
}

void DrawingPen_8::copyPixelMasked(int x, const std::uint8_t* mask, const std::uint8_t* source) {
    if (mask[x] == 0)
        copyPixel(x, source);
}

bool DrawingPen_8::isProtectedOrMasked(int x, const std::uint8_t* mask) const { return isProtected(x) || mask[x] != 0; }

// The palette's protect bits are read once for the row, then looked up.
void DrawingPen_8::markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const {
    if (count <= 0)
        return;
    if (protect && palette_) {
        std::uint8_t kept[256];
        for (int i = 0; i < 256; ++i)
            kept[i] = palette_->GetColorData(i).GetProtect() ? 1 : 0;
        // `out` starts at 0 for pixel x, while the protect line and the mask are addressed by the
        // absolute position.
        const std::uint8_t* row = protectLine + x;
        for (int i = 0; i < count; ++i)
            out[i] = kept[row[i]];
    } else {
        std::memset(out, 0, std::size_t(count));
    }
    // Added to the protect marks, so either reason alone keeps the pixel.
    if (mask)
        for (int i = 0; i < count; ++i)
            out[i] |= mask[x + i] != 0 ? 1 : 0;
}

void DrawingPen_8::putRun(int x, int count, const std::uint8_t* mask) {
    if (count <= 0)
        return;
    const std::uint8_t v = std::uint8_t(value);
    const bool guarded = protect && palette_;
    // With nothing to test, the whole run is one fill.
    if (!mask && !guarded) {
        std::memset(line + x, v, std::size_t(count));
        return;
    }
    PutRunOf(TIndexedRun{v, guarded ? palette_ : nullptr, protectLine}, line, x, count, mask);
}

// --- 24 bits ---

void DrawingPen_24::putPixel(int x) {
    // The value has red in its low byte and the row stores blue first, so the order turns round:
    // 0x0000FF, pure red, is written as 0, 0, 255.
    std::uint8_t* p = line + 3 * std::size_t(x);
    p[0] = std::uint8_t(value >> 16);
    p[1] = std::uint8_t(value >> 8);
    p[2] = std::uint8_t(value);
}

void DrawingPen_24::putPixelMasked(int x, const std::uint8_t* mask) {
    if (!MaskBitSet(mask, x))
        putPixel(x);
}

void DrawingPen_24::copyPixel(int x, const std::uint8_t* source) { std::memcpy(line + 3 * std::size_t(x), source, 3); }

// Pixels are 3 bytes each at both ends; only the target is offset by x.
void DrawingPen_24::copyRun(int x, int count, const std::uint8_t* source) {
    if (count > 0)
        std::memcpy(line + 3 * std::size_t(x), source, 3 * std::size_t(count));
}

void DrawingPen_24::copyPixelMasked(int x, const std::uint8_t* mask, const std::uint8_t* source) {
    if (!MaskBitSet(mask, x))
        copyPixel(x, source);
}

bool DrawingPen_24::isProtectedOrMasked(int x, const std::uint8_t* mask) const { return MaskBitSet(mask, x); }

// There are no protected colours at this depth, so the mask alone decides, and a null mask marks
// nothing.
void DrawingPen_24::markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const {
    for (int i = 0; i < count; ++i)
        out[i] = mask && MaskBitSet(mask, x + i) ? 1 : 0;
}

// Packs the bytes as setValue expects them, so a pixel read here can be put back unchanged.
int DrawingPen_24::getPixel(const std::uint8_t* row, int x) const {
    const std::uint8_t* p = row + 3 * std::size_t(x);
    return (int(p[0]) << 16) + (int(p[1]) << 8) + int(p[2]);
}

void DrawingPen_24::putRun(int x, int count, const std::uint8_t* mask) {
    PutRunOf(TFullColourRun{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)}, line, x, count, mask);
}

// --- 1 bit ---

void DrawingPen_1::putPixel(int x) { line[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7))); }

// A set mask bit keeps the pixel's own bit as it is.
void DrawingPen_1::putPixelMasked(int x, const std::uint8_t* mask) {
    if (!MaskBitSet(mask, x))
        putPixel(x);
}

void DrawingPen_1::putRun(int x, int count, const std::uint8_t* mask) { PutRunOf(TClearBitRun{}, line, x, count, mask); }
