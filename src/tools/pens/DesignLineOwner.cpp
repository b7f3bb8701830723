/*
 * Answers the line iterators from the window last set, reading it afresh at each call; without a
 * window every query yields null, as do both masks when the window has no iMainImage.
 */
#include "tools/pens/DesignLineOwner.h"

#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"

void TDesignLineOwner::SetWindow(TMainImageForm* window) { window_ = window; }
TMainImageForm* TDesignLineOwner::Window() const { return window_; }
TUnionBitmap* TDesignLineOwner::CurrentBitmap() { return window_ ? window_->Bitmap() : nullptr; }
TUnionBitmap* TDesignLineOwner::CurrentLayerMask() {
    return window_ && window_->iMainImage ? window_->iMainImage->CurrentMask : nullptr;
}
TUnionBitmap* TDesignLineOwner::WorkAreaMask() {
    return window_ && window_->iMainImage ? window_->iMainImage->Mask.get() : nullptr;
}
const TPalette* TDesignLineOwner::ProtectPalette() { return window_ ? window_->Palette.get() : nullptr; }
