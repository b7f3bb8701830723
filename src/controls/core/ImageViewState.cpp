/*
 * Derives the canvas size from the current state at each call, caching nothing; without
 * reflection, a missing bitmap gives 0.
 */
#include "controls/core/ImageViewState.h"

std::int32_t TImageViewState::GetCanvasWidth() const
{
    if (!Reflection) return Bitmap ? Bitmap->Width : 0;
    const std::int32_t w = ReflectionRange.Width();
    // Kind 1 doubles only height: 100 by 50 becomes 100 by 100.
    return ReflectionKind == 1 ? w : 2 * w;
}

std::int32_t TImageViewState::GetCanvasHeight() const
{
    if (!Reflection) return Bitmap ? Bitmap->Height : 0;
    const std::int32_t h = ReflectionRange.Height();
    return ReflectionKind == 1 ? 2 * h : h;
}
