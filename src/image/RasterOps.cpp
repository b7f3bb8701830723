/*
 * Combines single rows of pixels under a raster operation, and clips stretch rectangles before the
 * row loops in the header run. CombineRow brings the source pixels to the target's form in scratch
 * memory, turns them round if asked, then applies the operation. The clipping works on each axis
 * separately and trims the source in step with the target, so the scale holds up to rounding.
 */
#include "image/RasterOps.h"

#include <cmath>

namespace rasterops {

bool IsRopDrawn(std::uint32_t rop) {
    return rop == platform::SRCCOPY || rop == platform::NOTSRCCOPY || rop == platform::SRCPAINT ||
           rop == platform::SRCAND || rop == platform::SRCINVERT;
}

bool IsPairDrawn(int targetBits, int sourceBits, std::uint32_t rop) {
    if (!IsRopDrawn(rop))
        return false;
    switch (targetBits) {
    case 1: return sourceBits == 1 || (sourceBits == 8 && rop == platform::SRCAND);
    case 8: return sourceBits == 8;
    case 24: return sourceBits == 24 || sourceBits == 8 || (sourceBits == 1 && rop != platform::SRCPAINT);
    default: return false;
    }
}

bool CombineRow(std::uint8_t* target, int targetBits, int tx, const std::uint8_t* source, int sourceBits, int sx,
                const std::int32_t* columns, int count, bool reverse, std::uint32_t rop, const RGBQUAD* palette,
                std::uint8_t* scratch) {
    // An empty run succeeds even for a pair or code that is not drawn, because this test comes
    // first.
    if (count <= 0)
        return true;
    if (!IsPairDrawn(targetBits, sourceBits, rop))
        return false;
    platform::TTargetForm form;
    form.bitsPerPixel = targetBits;
    // A 1-bit source is black and white whatever its palette.
    form.mono = platform::TMonoColors{0x000000, 0xFFFFFF};
    const int unit = platform::UnpackedBytes(targetBits);
    std::uint8_t* src = scratch;
    if (!platform::FetchPixels({source, sourceBits, palette}, sx, columns, count, form, src))
        return false;
    // Whole pixels change places while the bytes inside each keep their order; with 3 pixels, 0
    // and 2 swap and 1 stays.
    if (reverse) {
        for (int i = 0, j = count - 1; i < j; ++i, --j)
            for (int b = 0; b < unit; ++b)
                std::swap(src[i * unit + b], src[j * unit + b]);
    }
    // The operation needs a byte per pixel, so the target bits are unpacked behind the source
    // pixels, combined and packed back. That is why scratch needs count x 2 here.
    if (targetBits == 1) {
        std::uint8_t* dst = scratch + count;
        platform::UnpackMono(target, tx, count, dst);
        platform::ApplyRop(rop, dst, src, nullptr, std::size_t(count));
        platform::PackMono(dst, count, target, tx);
        return true;
    }
    return platform::ApplyRop(rop, target + std::size_t(tx) * unit, src, nullptr, std::size_t(count) * unit);
}

namespace {

// One axis of the front-end clipping. `reversed` when the mode turns this axis
// round: the part cut at the near edge is then at the far end of the source.
void ClipStretchAxis(std::int32_t& t, std::int32_t& n, std::int32_t& s, std::int32_t& sn, std::int32_t limit,
                     bool reversed) {
    // An empty or negative extent counts as one pixel, which also keeps the division below from
    // dividing by zero.
    if (n <= 0) n = 1;
    const double ratio = double(sn) / n;
    // With t = -10, n = 100, s = 0, sn = 50, ten target pixels are cut: n becomes 90, sn 45 and s
    // 5. Reversed, s stays 0, as the source loses its far end.
    if (t < 0) {
        const double a = -double(t);
        if (!reversed)
            s = std::int32_t(std::trunc(a * ratio + 0.5 + s));
        sn = std::int32_t(std::trunc(sn - a * ratio));
        n -= std::int32_t(a);
        t = 0;
    }
    // With t = 80, n = 100, limit = 100, s = 0, sn = 50, n becomes 20 and sn 10; reversed, s moves
    // to 40. s is worked out first because it needs the uncut sn. A target wholly past the limit
    // ends with n at 0 or below, which StretchRectRows refuses.
    if (std::int64_t(t) + n > limit) {
        const double nn = double(limit) - t, f = nn / n;
        n = std::int32_t(std::trunc(nn + 0.5));
        if (reversed)
            s = std::int32_t(std::trunc(sn - sn * f + s));
        sn = std::int32_t(std::trunc(sn * f + 0.5));
    }
}

} // namespace

TStretchRect ClipStretchFrontEnd(TStretchRect r, std::int32_t targetWidth, std::int32_t targetHeight,
                                 std::int32_t mode) {
    ClipStretchAxis(r.x, r.w, r.sx, r.sw, targetWidth, mode == MirrorLeftRight);
    ClipStretchAxis(r.y, r.h, r.sy, r.sh, targetHeight, mode == MirrorFlip);
    return r;
}

} // namespace rasterops
