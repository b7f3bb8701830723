#include "controls/core/ViewComposite.h"

#include <algorithm>
#include <cstring>

bool TViewComposite::Compose(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps,
                             std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                             std::int32_t dh)
{
    if (!ComposeStepsPair(target, steps) || w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || steps.front().stencil) {
        stamp_.Forget();
        return ComposeStepsScaled(target, steps, x, y, w, h, dw, dh);
    }
    const int level = TUnionBitmap::ChooseLevel(double(dw) / w, double(dh) / h);
    const TPictureSource source{x, y, w, h};
    const int rows = std::min(dh, target.height);
    const std::size_t rowBytes = std::size_t(std::min(dw, target.width)) * std::size_t(target.bitsPerPixel / 8);
    const bool sameTarget = target.width == width_ && target.height == height_ && target.bitsPerPixel == bits_;
    const bool same = sameTarget && stamp_.Holds(steps, level, dw, dh, source);
    if (same && kept_) {
        for (int r = 0; r < rows; ++r) std::memcpy(target.Row(r), pixels_.data() + std::size_t(r) * rowBytes, rowBytes);
        return true;
    }
    stamp_.Forget();
    kept_ = false;
    if (!ComposeStepsScaled(target, steps, x, y, w, h, dw, dh)) return false;
    // The pixels are kept only when the same view comes a second time in a
    // row: while it scrolls or the layers change, each view is composed once
    // and not copied as well.
    if (same) {
        pixels_.resize(std::size_t(rows) * rowBytes);
        for (int r = 0; r < rows; ++r) std::memcpy(pixels_.data() + std::size_t(r) * rowBytes, target.Row(r), rowBytes);
    }
    width_ = target.width;
    height_ = target.height;
    bits_ = target.bitsPerPixel;
    stamp_.Remember(steps, level, dw, dh, source);
    kept_ = same;
    return true;
}
