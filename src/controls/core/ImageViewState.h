#pragma once
// What every image control shows and how, without the window: the displayed
// bitmap, the scroll position and zoom, the grid, the display mask, the
// floating sub image, the background composite, the cross line and the
// mirror-reflection settings. The controls derive from it, and the layer
// engine reaches the parts it fills (background composite, display mask, sub
// image) through it.
#include "controls/core/ViewEvents.h"
#include "controls/core/ViewMath.h"
#include "image/UnionBitmap.h"

#include <QPoint>
#include <cstdint>
#include <memory>

// A colour word with red in the low byte.
using TColor = std::uint32_t;
// The colour of the control area outside the image.
constexpr TColor clBtnFace = 0xF0F0F0;

class TImageViewState {
public:
    TImageViewState() = default;
    virtual ~TImageViewState() = default;
    TImageViewState(const TImageViewState&) = delete;
    TImageViewState& operator=(const TImageViewState&) = delete;

    // Canvas size in image pixels: the bitmap's, or the reflection range
    // doubled along the reflection's axis while the reflection display is on.
    std::int32_t GetCanvasWidth() const;
    std::int32_t GetCanvasHeight() const;
    std::int32_t BitmapBitsPerPixel() const { return Bitmap ? Bitmap->BitsPerPixel : 0; }

    WarpinBitmap* Bitmap = nullptr;  // not owned
    TColor Color = clBtnFace;
    bool CoordinationTransfer = false;
    bool Grid = false;
    bool CrossLineMode = false;
    bool CrossLine = false;
    QPoint CrossPos;
    QPoint ReflectionPos;
    TColor GridColor = 0;
    double GridGapX = 1.0;
    double GridGapY = 1.0;
    std::int32_t GridMark = 0;
    TColor GridMarkColor = 0;
    std::int32_t OffsetY = 0;
    std::unique_ptr<TUnionBitmap> Mask;  // display mask
    bool MaskEnabled = false;
    std::int32_t PositionX = 0;
    std::int32_t PositionY = 0;
    std::int32_t ZoomIn = 1;
    std::int32_t ZoomOut = 1;
    std::int32_t FramePhase = 0;
    std::unique_ptr<TUnionBitmap> SubMask;    // black where the sub image is opaque
    std::unique_ptr<TUnionBitmap> SubBitmap;
    std::unique_ptr<TUnionBitmap> BackBitmap; // layers up to the current one, on request
    TRect SubRect;
    bool SubEnabled = false;
    bool SubVisible = false;
    bool SubFullCanvas = false;
    bool Reflection = false;
    bool ReflectionGrid = false;
    std::int32_t ReflectionKind = 0;  // 1: doubled vertically, else horizontally
    TRect ReflectionRange;

    // Paint events of the owner window (see ViewEvents.h); an event counts as
    // assigned when it holds a target.
    TPaintViewEvent OnPaintVector;
    TPaintViewEvent OnPaintVectorModify;
    TPaintViewEvent OnPaintDirectly;
    TPaintViewEvent OnPaintLowerVector;
    TPaintViewEvent OnPaintUpperVector;
    TPaintViewEvent OnFullViewRectPaint;
    TPaintViewEvent OnLayerGridRectPaint;  // no device context; an image rectangle x, y, width, height
    TReflectionPaintEvent OnReflectionPaint;
    // The whole reflection canvas into the full view's reduced picture (no
    // view position or zoom of the control's is taken or kept).
    TReflectionPaintEvent OnReflectionFullViewPaint;
    TReflectionRectPaintEvent OnReflectionRectPaint;
    TReflectionGridPaintEvent OnReflectionGridPaint;
};
