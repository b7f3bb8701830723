#pragma once
// The design view as the layers last composed it, kept so that a full repaint
// with the same layers, view rectangle and zoom copies it back instead of
// reading every layer's tiles again. The view bitmap itself cannot be kept:
// grids, vectors and frames are drawn over it after composing.
#include "controls/core/PictureStamp.h"
#include "platform/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

class TViewComposite {
public:
    // The steps over the image rectangle (x, y, w, h) into target (0, 0) ..
    // (dw, dh), as ComposeStepsScaled: copied from the kept view when it still
    // shows them, else composed, and kept when the view is the one composed
    // last time. Steps whose first one is composed through a stencil (the
    // result would hang on what the target held) are composed and not kept.
    // `bands` as for ComposeStepsScaled: the kept view is copied back band by
    // band too, each band handed to `bands.done` once copied. False as
    // ComposeStepsScaled.
    bool Compose(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps, std::int32_t x,
                 std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw, std::int32_t dh,
                 const TComposeBands& bands = {});

private:
    TPictureStamp stamp_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0, bits_ = 0;  // the target the stamp was taken on
    bool kept_ = false;                      // pixels_ holds the stamped view
};
