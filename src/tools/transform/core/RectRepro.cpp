#include "tools/transform/core/RectRepro.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>

namespace rect_repro {

// Row access on a bitmap for as long as the object lives; a null bitmap is
// left alone and counts as opened.
class TRowAccess {
public:
    explicit TRowAccess(TUnionBitmap* bitmap) : bitmap_(bitmap), open_(!bitmap || bitmap->BeginScanLine()) {}
    ~TRowAccess() {
        if (bitmap_ && open_) bitmap_->EndScanLine();
    }
    TRowAccess(const TRowAccess&) = delete;
    TRowAccess& operator=(const TRowAccess&) = delete;
    bool Opened() const { return open_; }

private:
    TUnionBitmap* bitmap_;
    bool open_;
};

bool Transparent(const std::uint8_t* maskRow, int bits, std::int32_t column) {
    return maskRow && MarkedAt(maskRow, bits == 8 ? 8 : 1, column);
}

} // namespace rect_repro
using namespace rect_repro;

TReproSize ReproSizeFromEdits(int unit, double x, double y, std::int32_t windowWidth, std::int32_t windowHeight,
                              int dpi, TReproSize previous) {
    // Extended precision, as the sizes have always been figured.
    auto pixels = [&](double value, std::int32_t window) -> std::int32_t {
        const long double v = value;
        long double p = 0;
        switch (unit) {
        case ruPercent: p = v * window * 0.01L; break;
        case ruCm: p = v * dpi * (1.0L / 2.54L); break;
        case ruInch: p = v * dpi; break;
        default: p = v; break;
        }
        return p >= 2147483647.0L ? 2147483647 : std::int32_t(p);
    };
    TReproSize size = previous;
    if (x > 0) size.width = pixels(x, windowWidth);
    if (y > 0) size.height = pixels(y, windowHeight);
    return size;
}

double ReproSizeInUnit(int unit, std::int32_t pixels, std::int32_t windowPixels, int dpi) {
    switch (unit) {
    case ruPercent: return windowPixels > 0 ? pixels * 100.0 / windowPixels : 0.0;
    case ruCm: return dpi > 0 ? pixels / double(dpi) * 2.54 : 0.0;
    case ruInch: return dpi > 0 ? pixels / double(dpi) : 0.0;
    default: return pixels;
    }
}

TReproRect ClipReproTarget(std::int32_t left, std::int32_t top, TReproSize& size, std::int32_t layerWidth,
                           std::int32_t layerHeight) {
    TReproRect r{left, top, std::int32_t(std::min<std::int64_t>(std::int64_t(left) + size.width, layerWidth)),
                 std::int32_t(std::min<std::int64_t>(std::int64_t(top) + size.height, layerHeight))};
    size.width = std::max(0, r.right - r.left);
    size.height = std::max(0, r.bottom - r.top);
    return r;
}

bool SelectionPlane(const TSelvanBitmap& selection, std::int32_t width, std::int32_t height, TReproPlane& plane) {
    const int bits = selection.Handle.BitsPerPixel == 8 ? 8 : 1;
    if (!plane.Create(width, height, bits)) return false;
    const std::int32_t rows = std::min(height, selection.Handle.Height);
    const std::size_t bytes = std::min<std::size_t>(plane.stride, std::size_t(selection.GetBytesPerLine()));
    for (std::int32_t y = 0; y < rows; ++y) std::memcpy(plane.Row(y), selection.PixelRow(y), bytes);
    return true;
}

bool BuildReproWindow(const TReproLayer& layer, const TReproRect& window, TReproPlane& image, TReproPlane& mask) {
    TUnionBitmap* bitmap = layer.bitmap;
    const bool eight = bitmap->BitsPerPixel == 8;
    const std::int32_t w = window.Width(), h = window.Height();
    TReproPlane selected;
    if (!layer.selection || !SelectionPlane(*layer.selection, w, h, selected)) return false;
    if (!image.Create(w, h, eight ? 8 : 24) || !mask.Create(w, h, eight ? 8 : 1)) return false;
    TRowAccess rows(bitmap), maskRows(layer.layerMask);
    if (!rows.Opened() || !maskRows.Opened()) return false;
    const int px = eight ? 1 : 3;
    const int maskBits = layer.layerMask ? layer.layerMask->BitsPerPixel : 0;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int32_t iy = window.top + y;
        const std::uint8_t* source = bitmap->GetScanLineSpan(iy, window.left, w);
        const std::uint8_t* transparency =
            layer.layerMask ? layer.layerMask->GetScanLineSpan(iy, window.left, w) : nullptr;
        const std::uint8_t* sel = selected.Row(y);
        std::uint8_t* out = image.Row(y);
        std::uint8_t* outMask = mask.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const std::int32_t column = window.left + x;
            const bool in = MarkedAt(sel, selected.bitsPerPixel, x) && !Transparent(transparency, maskBits, column);
            if (in) std::memcpy(out + std::size_t(x) * px, source + std::size_t(column) * px, std::size_t(px));
            if (eight) outMask[x] = in ? 0 : 255;
            else if (!in) SetBitAt(outMask, x, true);
        }
    }
    return true;
}

namespace rect_repro {

// The old window read whole from the layer, selected or not.
bool ReadWindow(TUnionBitmap& bitmap, const TReproRect& window, TReproPlane& plane) {
    if (!plane.Create(window.Width(), window.Height(), 24)) return false;
    TRowAccess rows(&bitmap);
    if (!rows.Opened()) return false;
    for (std::int32_t y = 0; y < window.Height(); ++y) {
        const std::uint8_t* s = bitmap.GetScanLineSpan(window.top + y, window.left, window.Width());
        std::memcpy(plane.Row(y), s + std::size_t(window.left) * 3, plane.stride);
    }
    return true;
}

// Lays `picture` through `mask` (0 or a clear bit: the picture's pixel) into
// the layer at `target`, row by row; the layer's mask, when there is one,
// becomes opaque under the picture. With protection, a layer pixel of a
// protected colour stays.
void LayIn(const TReproLayer& layer, const TReproPlane& picture, const TReproPlane& mask, const TReproRect& target) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const int px = bitmap.BitsPerPixel == 8 ? 1 : 3;
    for (std::int32_t y = 0; y < target.Height(); ++y) {
        std::uint8_t* row = bitmap.GetScanLineSpan(target.top + y, target.left, target.Width());
        const std::uint8_t* p = picture.Row(y);
        const std::uint8_t* m = mask.Row(y);
        for (std::int32_t x = 0; x < target.Width(); ++x) {
            if (MarkedAt(m, mask.bitsPerPixel, x)) continue;
            std::uint8_t* at = row + std::size_t(target.left + x) * px;
            if (px == 1) {
                if (!layer.protectedColours || !layer.protectedColours[*at]) *at = p[x];
            } else {
                std::memcpy(at, p + std::size_t(x) * 3, 3);
            }
        }
        bitmap.SetScanLineSpan(target.top + y, target.left, target.Width());
        if (layer.layerMask) {
            TUnionBitmap& lm = *layer.layerMask;
            std::uint8_t* t = lm.GetScanLineSpan(target.top + y, target.left, target.Width());
            for (std::int32_t x = 0; x < target.Width(); ++x) {
                if (MarkedAt(m, mask.bitsPerPixel, x)) continue;
                if (lm.BitsPerPixel == 8) t[target.left + x] = 0;
                else SetBitAt(t, target.left + x, false);
            }
            lm.SetScanLineSpan(target.top + y, target.left, target.Width());
        }
    }
}

} // namespace rect_repro
using namespace rect_repro;

bool ApplyRectRepro(const TReproLayer& layer, const TReproRect& window, const TReproPlane& windowImage,
                    const TReproPlane& windowMask, const TReproRect& target, platform::TRegion& newSelection) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const bool eight = bitmap.BitsPerPixel == 8;
    const std::int32_t w = target.Width(), h = target.Height();
    if (w <= 0 || h <= 0 || !layer.selection) return false;
    // Everything the layer will receive exists before it changes.
    TReproPlane scaledMask, scaledImage, selected, scaledSelected;
    if (!ScaleNearest(windowMask, w, h, scaledMask)) return false;
    if (eight) {
        if (!ScaleNearest(windowImage, w, h, scaledImage)) return false;
    } else {
        TReproPlane whole;
        if (!ReadWindow(bitmap, window, whole) || !ScaleBilinear(whole, w, h, scaledImage)) return false;
    }
    if (!SelectionPlane(*layer.selection, window.Width(), window.Height(), selected) ||
        !ScaleNearest(selected, w, h, scaledSelected))
        return false;

    TRowAccess rows(&bitmap), maskRows(layer.layerMask);
    if (!rows.Opened() || !maskRows.Opened()) return false;
    // The vacated pixels: every selected pixel of the old window.
    const std::uint32_t bg = layer.background;
    const std::uint8_t bgBytes[3] = {std::uint8_t(bg >> 16), std::uint8_t(bg >> 8), std::uint8_t(bg)};
    const int px = eight ? 1 : 3;
    for (std::int32_t y = 0; y < window.Height(); ++y) {
        const std::int32_t iy = window.top + y;
        const std::uint8_t* sel = selected.Row(y);
        std::uint8_t* row = bitmap.GetScanLineSpan(iy, window.left, window.Width());
        for (std::int32_t x = 0; x < window.Width(); ++x) {
            if (!MarkedAt(sel, selected.bitsPerPixel, x)) continue;
            std::uint8_t* at = row + std::size_t(window.left + x) * px;
            if (eight) *at = std::uint8_t(bg);
            else std::memcpy(at, bgBytes, 3);
        }
        bitmap.SetScanLineSpan(iy, window.left, window.Width());
        if (layer.layerMask) {
            TUnionBitmap& lm = *layer.layerMask;
            std::uint8_t* t = lm.GetScanLineSpan(iy, window.left, window.Width());
            for (std::int32_t x = 0; x < window.Width(); ++x) {
                if (!MarkedAt(sel, selected.bitsPerPixel, x)) continue;
                if (lm.BitsPerPixel == 8) t[window.left + x] = 255;
                else SetBitAt(t, window.left + x, true);
            }
            lm.SetScanLineSpan(iy, window.left, window.Width());
        }
    }
    LayIn(layer, scaledImage, scaledMask, target);
    newSelection = platform::TRegion::FromMask(scaledSelected.bytes.data(), w, h, std::ptrdiff_t(scaledSelected.stride),
                                               scaledSelected.bitsPerPixel, target.left, target.top);
    return true;
}

bool ComposeReproPreview(const TReproLayer& layer, const TReproPlane& windowImage, const TReproPlane& windowMask,
                         const TReproRect& target, TReproPlane& picture, TReproPlane& mask) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const std::int32_t w = target.Width(), h = target.Height();
    TReproPlane scaledImage;
    if (w <= 0 || h <= 0 || !ScaleNearest(windowMask, w, h, mask) || !ScaleNearest(windowImage, w, h, scaledImage) ||
        !picture.Create(w, h, windowImage.bitsPerPixel))
        return false;
    TRowAccess rows(&bitmap);
    if (!rows.Opened()) return false;
    const int px = bitmap.BitsPerPixel == 8 ? 1 : 3;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* s = bitmap.GetScanLineSpan(target.top + y, target.left, w);
        std::uint8_t* out = picture.Row(y);
        std::memcpy(out, s + std::size_t(target.left) * px, picture.stride);
        const std::uint8_t* m = mask.Row(y);
        const std::uint8_t* p = scaledImage.Row(y);
        for (std::int32_t x = 0; x < w; ++x)
            if (!MarkedAt(m, mask.bitsPerPixel, x))
                std::memcpy(out + std::size_t(x) * px, p + std::size_t(x) * px, std::size_t(px));
    }
    return true;
}
