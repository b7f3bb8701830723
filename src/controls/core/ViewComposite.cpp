#include "controls/core/ViewComposite.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Rows a band of the kept view is copied back in, then handed on while in the cache.
constexpr std::int32_t kKeptBand = 16;

} // namespace

bool TViewComposite::Compose(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps,
                             std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                             std::int32_t dh, const TComposeBands& bands)
{
    if (!ComposeStepsPair(target, steps) || w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || steps.front().stencil) {
        stamp_.Forget();
        return ComposeStepsScaled(target, steps, x, y, w, h, dw, dh, bands);
    }
    const int level = TUnionBitmap::ChooseLevel(double(dw) / w, double(dh) / h);
    const TPictureSource source{x, y, w, h};
    const int rows = std::min(dh, target.height);
    const std::size_t rowBytes = std::size_t(std::min(dw, target.width)) * std::size_t(target.bitsPerPixel / 8);
    const bool sameTarget = target.width == width_ && target.height == height_ && target.bitsPerPixel == bits_;
    const bool same = sameTarget && stamp_.Holds(steps, level, dw, dh, source);
    if (same && kept_) {
        // Band by band, so that whoever takes the rows on finds them in the
        // cache; on this thread: a plain copy gains too little on several
        // cores for the CPU time their hand-offs and shared memory bus cost.
        for (std::int32_t from = 0; from < rows; from += kKeptBand) {
            const std::int32_t to = std::min(rows, from + kKeptBand);
            for (std::int32_t r = from; r < to; ++r)
                std::memcpy(target.Row(r), pixels_.data() + std::size_t(r) * rowBytes, rowBytes);
            if (bands.done) bands.done(from, to);
        }
        return true;
    }
    stamp_.Forget();
    kept_ = false;
    // The pixels are kept only when the same view comes a second time in a
    // row: while it scrolls or the layers change, each view is composed once
    // and not copied as well. They are copied band by band as they are made.
    TComposeBands through{bands.done, bands.spread};
    bool keep = same;
    if (keep) {
        // Without memory for the copy the view is composed all the same.
        try {
            pixels_.resize(std::size_t(rows) * rowBytes);
        } catch (const std::bad_alloc&) {
            pixels_ = {};
            keep = false;
        }
    }
    if (keep) {
        through.done = [&](std::int32_t from, std::int32_t to) {
            for (std::int32_t r = from; r < to; ++r)
                std::memcpy(pixels_.data() + std::size_t(r) * rowBytes, target.Row(r), rowBytes);
            if (bands.done) bands.done(from, to);
        };
    }
    if (!ComposeStepsScaled(target, steps, x, y, w, h, dw, dh, through)) return false;
    width_ = target.width;
    height_ = target.height;
    bits_ = target.bitsPerPixel;
    stamp_.Remember(steps, level, dw, dh, source);
    kept_ = keep;
    return true;
}
