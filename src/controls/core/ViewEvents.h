#pragma once
// Paint events through which an owner window draws into an image control's
// paint pipeline. A view event gets a device context and the part of the view
// it holds (control position px, py and size vw, vh; -1 sizes mean the whole
// view, negative positions the full view's pixel -px - 1, -py - 1).
#include "controls/core/ViewMath.h"
#include "platform/DeviceContext.h"

#include <functional>

class TSelvanBitmap;
using HDC = platform::TDeviceContext*;

using TPaintViewEvent = std::function<void(HDC dcMemV, int px, int py, int vw, int vh)>;
using TReflectionPaintEvent = std::function<void(const TRect& rtReflectionRange, TSelvanBitmap* ScreenBitmap,
                                                 int nPositionX, int nPositionY, double dZoom)>;
using TReflectionRectPaintEvent =
    std::function<void(const TRect& rtReflectionRange, HDC dcViewRect, int nViewWidth, int nViewHeight,
                       int nViewBitsPerPixel, double dZoom, const TRect& rtRealRect, bool bShowOnly)>;
using TReflectionGridPaintEvent =
    std::function<void(HDC dcSrc, const TRect& rtReflectionRange, int nPositionX, int nPositionY, double dZoom)>;
