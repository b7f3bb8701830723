/*
 * Paints the selected pixels of an 8-bit or 24-bit bitmap with the background, and computes the
 * mirrored counterpart of a selection. Both functions take a rectangle with one selection byte per
 * pixel and refuse a mask whose size does not match it. ClearInside works row by row between
 * BeginScanLine and EndScanLine, handing each changed row back with SetScanLine, and marks the
 * same pixels in the layer mask when there is one. MirrorTwin touches no bitmap; it only fills the
 * twin's rectangle and mask.
 */
#include "shell/core/ClearInside.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

bool ClearInside(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>& inside,
                 const platform::RGBQUAD& background, TUnionBitmap* layerMask) {
    LOG_SCOPE("");
    const int depth = bitmap.BitsPerPixel;
    if ((depth != 8 && depth != 24) || rect.isEmpty() ||
        inside.size() != std::size_t(rect.width()) * std::size_t(rect.height()))
        return false;
    // A layer mask of another size is left out, and the design's pixels are still cleared.
    if (layerMask && (layerMask->Width != bitmap.Width || layerMask->Height != bitmap.Height))
        layerMask = nullptr;
    // Only the part of the rectangle on the image.
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    // A selection wholly off the image leaves nothing to do, which counts as success.
    if (area.isEmpty())
        return true;
    if (!bitmap.BeginScanLine())
        return false;
    // The bitmap's scan-line access is already open here, so it has to be closed before giving up.
    if (layerMask && !layerMask->BeginScanLine()) {
        bitmap.EndScanLine();
        return false;
    }
    const int maskDepth = layerMask ? layerMask->BitsPerPixel : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The offset counts from the top of rect, not of the clipped area. With rect.top() at -3,
        // image row 0 takes row 3 of the selection.
        const std::uint8_t* in = inside.data() + std::size_t(y - rect.top()) * std::size_t(rect.width());
        std::uint8_t* row = bitmap.GetScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!in[x - rect.left()])
                continue;
            if (depth == 8) {
                row[x] = 1;
            } else {
                row[x * 3] = background.rgbBlue;
                row[x * 3 + 1] = background.rgbGreen;
                row[x * 3 + 2] = background.rgbRed;
            }
        }
        bitmap.SetScanLine(y);
        if (!layerMask)
            continue;
        std::uint8_t* mask = layerMask->GetScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!in[x - rect.left()])
                continue;
            // Any depth but 8 is addressed as one bit per pixel, highest bit first: x = 10 sets
            // 0x20 in byte 1.
            if (maskDepth == 8)
                mask[x] = 255;
            else
                mask[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
        layerMask->SetScanLine(y);
    }
    if (layerMask)
        layerMask->EndScanLine();
    bitmap.EndScanLine();
    return true;
}

bool MirrorTwin(const QRect& bounds, const std::vector<std::uint8_t>& inside, int mode, int side,
                const TMirrorPoint& mirror, TMirrorTwin& twin) {
    const int width = bounds.width(), height = bounds.height();
    if (!mirror || bounds.isEmpty() || inside.size() != std::size_t(width) * std::size_t(height))
        return false;
    // Right and bottom exclusive, as the selection's rectangle is kept.
    const QPoint a = mirror(bounds.topLeft());
    const QPoint b = mirror(QPoint(bounds.left() + width, bounds.top() + height));
    if (a == QPoint(-1, -1) || b == QPoint(-1, -1))
        return false;
    // A reflection can swap the corners, so the smaller coordinates become the top left. If x maps
    // to 100 - x, a rectangle at 10 that is 20 wide has corners at 90 and 70, and the twin starts
    // at 70.
    twin.rect = QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), width, height);
    twin.inside.resize(inside.size());
    // The two flips need different modes, so at most one applies; otherwise the mask is copied as
    // it is.
    const bool leftRight = mode == 2 && side == 1;
    const bool topBottom = mode == 1 && side == 0;
    for (int y = 0; y < height; ++y) {
        // With height 4 and a top-to-bottom flip, row 0 is read from row 3.
        const int sy = topBottom ? height - 1 - y : y;
        const std::uint8_t* from = inside.data() + std::size_t(sy) * std::size_t(width);
        std::uint8_t* to = twin.inside.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            to[x] = from[leftRight ? width - 1 - x : x];
    }
    return true;
}
