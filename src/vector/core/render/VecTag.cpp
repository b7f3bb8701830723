/*
 * Paints vector objects over a thumbnail tag's existing pixels. The image rectangle supplies the
 * scale and the view's offset, and a single renderer pass draws through the tag's device context.
 */
#include "vector/core/render/VecTag.h"

#include "image/SelvanBitmap.h"
#include "image/ThumbnailTagMake.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>

void DrawObjectsOnTag(TSelvanBitmap& tag, TVecDataList& objects, std::int32_t windowNumber, const TSelvanRect& from,
                      bool asLines) {
    const tagmake::TTagScale scale = tagmake::ComputeScale(from);
    // Both checks come before GetDC, so a context that was obtained always reaches the ReleaseDC
    // below.
    if (scale.Empty() || !tag.IsAllocated()) return;
    HDC dc = tag.GetDC();
    if (!dc) return;
    TVecView view;
    view.scale = scale.s;
    view.offsetX = from.left;
    view.offsetY = from.top;
    TVecRenderSwitches switches;
    // Palette tags take one entry a pixel, never a blend.
    switches.smoothing = tag.BitsPerPixel > 8;
    switches.windowNumber = windowNumber;
    switches.outlineOnly = asLines;
    DrawPassIntoContext(*dc, [&](QPainter& painter) { TVecRenderer(painter, view, switches).DrawList(objects); });
    tag.ReleaseDC(dc);
}
