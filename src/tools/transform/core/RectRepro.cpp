#include "tools/transform/core/RectRepro.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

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

// The work-area mask's rows over a window `width` pixels wide, read where
// they lie: a row the mask does not reach across is copied, padded with
// unselected pixels, and rows below the mask are unselected.
class TSelectionRows {
public:
    TSelectionRows(const TSelvanBitmap& selection, std::int32_t width)
        : selection_(selection), bits_(selection.Handle.BitsPerPixel == 8 ? 8 : 1),
          bytes_(std::size_t((std::uint64_t(width) * std::uint64_t(bits_) + 7) / 8)) {}
    // False when the padded row cannot be made.
    bool Ready() {
        try {
            padded_.assign(bytes_, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    int Bits() const { return bits_; }
    const std::uint8_t* Row(std::int32_t y) {
        const std::size_t have = std::size_t(std::max(selection_.GetBytesPerLine(), 0));
        if (y < selection_.Handle.Height && have >= bytes_) return selection_.PixelRow(y);
        std::fill(padded_.begin(), padded_.end(), std::uint8_t(0));
        if (y < selection_.Handle.Height) std::memcpy(padded_.data(), selection_.PixelRow(y), std::min(have, bytes_));
        return padded_.data();
    }

private:
    const TSelvanBitmap& selection_;
    int bits_;
    std::size_t bytes_;
    std::vector<std::uint8_t> padded_;
};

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

namespace rect_repro {

// Which pixels of a window row are taken (1) or left (0): selected in the
// work-area row (window columns) and not transparent in the layer mask's
// row (layer columns from `left`).
void TakenPixels(const std::uint8_t* selection, int selectionBits, const std::uint8_t* transparency, int maskBits,
                 std::int32_t left, std::int32_t width, std::uint8_t* taken) {
    // The eight pixels of each byte of a 1-bit row, looked up.
    static const auto kPixelsOfByte = [] {
        std::array<std::array<std::uint8_t, 8>, 256> table{};
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k) table[std::size_t(b)][std::size_t(k)] = std::uint8_t((b >> (7 - k)) & 1);
        return table;
    }();
    std::int32_t x = 0;
    if (selectionBits == 8) {
        for (; x < width; ++x) taken[x] = selection[x] != 0;
    } else {
        for (; x + 8 <= width; x += 8) std::memcpy(taken + x, kPixelsOfByte[selection[x >> 3]].data(), 8);
        for (; x < width; ++x) taken[x] = std::uint8_t((selection[x >> 3] >> (7 - (x & 7))) & 1);
    }
    if (transparency)
        for (std::int32_t x = 0; x < width; ++x)
            if (Transparent(transparency, maskBits, left + x)) taken[x] = 0;
}

// The end of the run of `value` in taken[x .. width).
std::int32_t RunEnd(const std::uint8_t* taken, std::int32_t x, std::int32_t width, std::uint8_t value) {
    const void* other = std::memchr(taken + x, value ^ 1, std::size_t(width - x));
    return other ? std::int32_t(static_cast<const std::uint8_t*>(other) - taken) : width;
}

} // namespace rect_repro

// The rows go a run at a time: the taken pixels of a run in one copy, the
// mask written whole (8-bit) or set over the runs left (1-bit, made clear).
bool BuildReproWindow(const TReproLayer& layer, const TReproRect& window, TReproPlane& image, TReproPlane& mask) {
    TUnionBitmap* bitmap = layer.bitmap;
    const bool eight = bitmap->BitsPerPixel == 8;
    const std::int32_t w = window.Width(), h = window.Height();
    if (!layer.selection) return false;
    TSelectionRows selected(*layer.selection, w);
    if (!selected.Ready()) return false;
    if (!image.Create(w, h, eight ? 8 : 24) || !mask.Create(w, h, eight ? 8 : 1)) return false;
    std::vector<std::uint8_t> taken;
    try {
        taken.resize(std::size_t(std::max(w, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    TRowAccess rows(bitmap), maskRows(layer.layerMask);
    if (!rows.Opened() || !maskRows.Opened()) return false;
    const std::size_t px = eight ? 1 : 3;
    const int maskBits = layer.layerMask ? layer.layerMask->BitsPerPixel : 0;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int32_t iy = window.top + y;
        const std::uint8_t* source = bitmap->GetScanLineSpan(iy, window.left, w) + std::size_t(window.left) * px;
        const std::uint8_t* transparency =
            layer.layerMask ? layer.layerMask->GetScanLineSpan(iy, window.left, w) : nullptr;
        TakenPixels(selected.Row(y), selected.Bits(), transparency, maskBits, window.left, w, taken.data());
        std::uint8_t* out = image.Row(y);
        std::uint8_t* outMask = mask.Row(y);
        if (eight)
            for (std::int32_t x = 0; x < w; ++x) outMask[x] = taken[std::size_t(x)] ? 0 : 255;
        for (std::int32_t x = 0; x < w;) {
            const std::uint8_t value = taken[std::size_t(x)];
            const std::int32_t end = RunEnd(taken.data(), x, w, value);
            if (value)
                std::memcpy(out + std::size_t(x) * px, source + std::size_t(x) * px, std::size_t(end - x) * px);
            else if (!eight)
                for (std::int32_t i = x; i < end; ++i) SetBitAt(outMask, i, true);
            x = end;
        }
    }
    return true;
}

namespace rect_repro {

// The old window read whole from the layer, selected or not.
// A window inside the layer goes from the tiles straight into the plane;
// one reaching past it row by row through the row buffer (which clips).
bool ReadWindow(TUnionBitmap& bitmap, const TReproRect& window, TReproPlane& plane) {
    if (!plane.Create(window.Width(), window.Height(), 24)) return false;
    if (window.left >= 0 && window.top >= 0 && window.right <= bitmap.Width && window.bottom <= bitmap.Height)
        return bitmap.ReadRowSegment(plane.Row(0), std::int32_t(plane.stride),
                                     {window.left, window.top, window.right, window.bottom});
    TRowAccess rows(&bitmap);
    if (!rows.Opened()) return false;
    for (std::int32_t y = 0; y < window.Height(); ++y) {
        const std::uint8_t* s = bitmap.GetScanLineSpan(window.top + y, window.left, window.Width());
        std::memcpy(plane.Row(y), s + std::size_t(window.left) * 3, plane.stride);
    }
    return true;
}

// The scaled selection laid into the layer at `target` a row at a time, each
// row made as it is laid: its pixels by nearest pixel from the window picture
// (8-bit) or blended from the old window read whole (full colour), written
// where the scaled window mask is clear. The layer's mask, when there is one,
// becomes opaque there. With protection, a layer pixel of a protected colour
// stays. Everything the rows need exists before the first pixel changes.
class TScaledLayIn {
public:
    TScaledLayIn(const TReproLayer& layer, const TReproPlane& windowImage, const TReproPlane& windowMask,
                 const TReproRect& target)
        : layer_(layer), image_(windowImage), mask_(windowMask), target_(target),
          px_(layer.bitmap->BitsPerPixel == 8 ? 1 : 3) {}
    // `whole`: the old window, every pixel, read before the layer changes (full colour).
    bool Prepare(const TReproPlane* whole) {
        const std::int32_t w = target_.Width();
        try {
            if (px_ == 1) columns_ = NearestColumns(w, image_.width);
            row_.assign(std::size_t(w) * std::size_t(px_), 0);
            if (px_ == 3) batch_.assign(std::size_t(std::min(target_.Height(), kBatchRows)) * RowBytes(), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return px_ == 1 || (whole && blend_.Start(*whole, w, target_.Height()));
    }
    void Lay() {
        const std::int32_t h = target_.Height();
        for (std::int32_t first = 0; first < h; first += kBatchRows) {
            const std::int32_t end = std::min(h, first + kBatchRows);
            if (px_ == 3) BlendBatch(first, end);
            for (std::int32_t y = first; y < end; ++y) LayRow(y, px_ == 3 ? BatchRow(y - first) : row_.data());
        }
    }

private:
    // Full-colour rows are blended a batch at a time in bands on all cores
    // (each band with its own blender), then laid in one by one.
    static constexpr std::int32_t kBatchRows = 256;
    std::size_t RowBytes() const { return std::size_t(target_.Width()) * std::size_t(px_); }
    std::uint8_t* BatchRow(std::int32_t i) { return batch_.data() + std::size_t(i) * RowBytes(); }
    void BlendBatch(std::int32_t first, std::int32_t end) {
        ParallelRows(end - first, [&](int from, int to) {
            TBilinearRows blend = blend_;
            for (int i = from; i < to; ++i) blend.Row(first + i, BatchRow(i));
        }, 8);
    }
    void LayRow(std::int32_t y, const std::uint8_t* row) {
        TUnionBitmap& bitmap = *layer_.bitmap;
        const std::int32_t h = target_.Height(), w = target_.Width();
        const std::int32_t sy = std::int32_t(std::int64_t(y) * mask_.height / h);
        if (sy != lastRow_) {
            ScaledRuns(mask_.Row(sy), mask_.bitsPerPixel, mask_.width, w, false, runs_);
            if (px_ == 1) NearestRow(image_.Row(sy), 8, columns_, row_.data());
            lastRow_ = sy;
        }
        const std::int32_t iy = target_.top + y;
        for (const TPlaneRun& run : runs_) {
            const std::int32_t x = target_.left + run.from, n = run.to - run.from;
            const std::uint8_t* p = row + std::size_t(run.from) * std::size_t(px_);
            if (px_ == 1 && layer_.protectedColours) {
                std::uint8_t* at = bitmap.GetScanLineSpan(iy, x, n) + x;
                for (std::int32_t i = 0; i < n; ++i)
                    if (!layer_.protectedColours[at[i]]) at[i] = p[i];
            } else {
                // Every pixel of the run is written: the row is not read first.
                std::memcpy(bitmap.RowBuffer(0) + std::size_t(x) * std::size_t(px_), p, std::size_t(n) * std::size_t(px_));
            }
            bitmap.SetScanLineSpan(iy, x, n);
            if (layer_.layerMask) layer_.layerMask->FillSpan(iy, x, n, 0);
        }
    }

    const TReproLayer& layer_;
    const TReproPlane& image_;
    const TReproPlane& mask_;
    TReproRect target_;
    int px_;
    std::vector<std::int32_t> columns_;
    TBilinearRows blend_;
    std::vector<std::uint8_t> row_, batch_;
    std::vector<TPlaneRun> runs_;
    std::int32_t lastRow_ = -1;
};

// The work-area shape scaled by nearest pixel into `target`, from the runs of
// its rows.
bool ScaledSelection(TSelectionRows& selected, std::int32_t sourceWidth, std::int32_t sourceHeight,
                     const TReproRect& target, platform::TRegion& out) {
    const std::int32_t w = target.Width(), h = target.Height();
    try {
        platform::TRegion::Builder builder;
        std::vector<TPlaneRun> runs;
        std::vector<platform::TRegion::Span> spans;
        for (std::int32_t y = 0; y < h;) {
            const std::int32_t sy = std::int32_t(std::int64_t(y) * sourceHeight / h);
            // Target rows taking the same source row: up to the first that takes the next.
            const std::int32_t end =
                std::int32_t(std::min<std::int64_t>(h, (std::int64_t(sy + 1) * h + sourceHeight - 1) / sourceHeight));
            ScaledRuns(selected.Row(sy), selected.Bits(), sourceWidth, w, true, runs);
            spans.clear();
            for (const TPlaneRun& r : runs) spans.push_back({target.left + r.from, target.left + r.to});
            builder.AddRows(target.top + y, target.top + end, spans.data(), spans.size());
            y = end;
        }
        out = builder.Finish();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace rect_repro
using namespace rect_repro;

bool ApplyRectRepro(const TReproLayer& layer, const TReproRect& window, const TReproPlane& windowImage,
                    const TReproPlane& windowMask, const TReproRect& target, platform::TRegion& newSelection) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const bool eight = bitmap.BitsPerPixel == 8;
    const std::int32_t w = target.Width(), h = target.Height(), W = window.Width(), H = window.Height();
    if (w <= 0 || h <= 0 || !layer.selection) return false;
    if (windowImage.width != W || windowImage.height != H || windowMask.width != W || windowMask.height != H) return false;
    // Everything the layer will receive can be made before it changes: the
    // old window (full colour), the maps and rows of the scaling, the shape.
    TSelectionRows selected(*layer.selection, W);
    TReproPlane whole;
    TScaledLayIn layIn(layer, windowImage, windowMask, target);
    platform::TRegion shape;
    if (!selected.Ready() || (!eight && !ReadWindow(bitmap, window, whole)) || !layIn.Prepare(eight ? nullptr : &whole) ||
        !ScaledSelection(selected, W, H, target, shape))
        return false;

    TRowAccess rows(&bitmap), maskRows(layer.layerMask);
    if (!rows.Opened() || !maskRows.Opened()) return false;
    // The vacated pixels: every selected pixel of the old window, a run at a
    // time straight into the tiles.
    std::vector<TPlaneRun> runs;
    runs.reserve(64);
    for (std::int32_t y = 0; y < H; ++y) {
        const std::int32_t iy = window.top + y;
        ScaledRuns(selected.Row(y), selected.Bits(), W, W, true, runs);
        for (const TPlaneRun& r : runs) {
            bitmap.FillSpan(iy, window.left + r.from, r.to - r.from, layer.background);
            if (layer.layerMask) layer.layerMask->FillSpan(iy, window.left + r.from, r.to - r.from, 255);
        }
    }
    layIn.Lay();
    newSelection = std::move(shape);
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
