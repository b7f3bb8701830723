/*
 * Overwrites the selected pixels row by row and, given a usable layer mask, marks the same pixels
 * there. Checks come before any row access, and each successful BeginScanLine is paired with an
 * EndScanLine on every way out.
 */
#include "app/core/ClearInside.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

bool ClearInside(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>& inside,
                 const platform::RGBQUAD& background, TUnionBitmap* layerMask) {
    LOG_SCOPE("");
    const int depth = bitmap.BitsPerPixel;
    if ((depth != 8 && depth != 24) || rect.isEmpty() ||
        inside.size() != std::size_t(rect.width()) * std::size_t(rect.height()))
        return false;
    // A layer mask of another size is ignored, and the colours are still cleared.
    if (layerMask && (layerMask->Width != bitmap.Width || layerMask->Height != bitmap.Height))
        layerMask = nullptr;
    // Only the part of the rectangle on the image.
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    // A rectangle wholly off the image leaves nothing to clear, which counts as success.
    if (area.isEmpty())
        return true;
    if (!bitmap.BeginScanLine())
        return false;
    if (layerMask && !layerMask->BeginScanLine()) {
        bitmap.EndScanLine();
        return false;
    }
    const int maskDepth = layerMask ? layerMask->BitsPerPixel : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Indexed from the unclipped rectangle: with rect.top() at -3, image row 0 uses the fourth
        // row of `inside`.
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
            // Other depths are written as packed bits, leftmost pixel highest: x = 10 sets 0x20 in
            // byte 1.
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
