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
    if (reverse) {
        for (int i = 0, j = count - 1; i < j; ++i, --j)
            for (int b = 0; b < unit; ++b)
                std::swap(src[i * unit + b], src[j * unit + b]);
    }
    if (targetBits == 1) {
        std::uint8_t* dst = scratch + count;
        platform::UnpackMono(target, tx, count, dst);
        platform::ApplyRop(rop, dst, src, nullptr, std::size_t(count));
        platform::PackMono(dst, count, target, tx);
        return true;
    }
    return platform::ApplyRop(rop, target + std::size_t(tx) * unit, src, nullptr, std::size_t(count) * unit);
}

TStretchRect ClipStretchFrontEnd(TStretchRect r, std::int32_t targetWidth, std::int32_t targetHeight,
                                 std::int32_t mode) {
    if (r.w <= 0) r.w = 1;
    if (r.h <= 0) r.h = 1;
    const double rx = double(r.sw) / r.w, ry = double(r.sh) / r.h;
    if (r.x < 0) {
        const double a = -double(r.x);
        if (mode != MirrorLeftRight)
            r.sx = std::int32_t(std::trunc(a * rx + 0.5 + r.sx));
        r.sw = std::int32_t(std::trunc(r.sw - a * rx));
        r.w -= std::int32_t(a);
        r.x = 0;
    }
    if (std::int64_t(r.x) + r.w > targetWidth) {
        const double nw = double(targetWidth) - r.x, f = nw / r.w;
        r.w = std::int32_t(std::trunc(nw + 0.5));
        if (mode == MirrorLeftRight)
            r.sx = std::int32_t(std::trunc(r.sw - r.sw * f + r.sx));
        r.sw = std::int32_t(std::trunc(r.sw * f + 0.5));
    }
    if (r.y < 0) {
        const double b = -double(r.y);
        if (mode != MirrorFlip)
            r.sy = std::int32_t(std::trunc(b * ry + 0.5 + r.sy));
        r.sh = std::int32_t(std::trunc(r.sh - b * ry));
        r.h -= std::int32_t(b);
        r.y = 0;
    }
    if (std::int64_t(r.y) + r.h > targetHeight) {
        const double nh = double(targetHeight) - r.y, f = nh / r.h;
        r.h = std::int32_t(std::trunc(nh + 0.5));
        if (mode == MirrorFlip)
            r.sy = std::int32_t(std::trunc(r.sh - r.sh * f + r.sy));
        r.sh = std::int32_t(std::trunc(r.sh * f + 0.5));
    }
    return r;
}

} // namespace rasterops
