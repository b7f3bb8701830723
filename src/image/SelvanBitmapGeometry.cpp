// Copies between bitmaps, canvas size, scaling, rotation, flips, fills,
// the bitmap's region and the colour layout of its rows.
#include "image/SelvanBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmapInternal.h"
#include "platform/RasterRow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using selvanbitmap::NewPixels;

// Copies pixel x of `from` into pixel tx of `to` (same depth).
inline void CopyPixel(const std::uint8_t* from, int x, std::uint8_t* to, int tx, int bits) {
    switch (bits) {
    case 1: {
        // The leftmost pixel of a byte is its highest bit: column 10 lies in byte 1 under mask
        // 0x20. The other seven bits of the target byte belong to neighbouring pixels and are
        // kept.
        const bool on = (from[x >> 3] >> (7 - (x & 7))) & 1;
        const std::uint8_t bit = std::uint8_t(0x80 >> (tx & 7));
        to[tx >> 3] = on ? std::uint8_t(to[tx >> 3] | bit) : std::uint8_t(to[tx >> 3] & ~bit);
        break;
    }
    case 4: {
        // Even columns sit in the high nibble and odd ones in the low; the write keeps the
        // neighbour's nibble.
        const int v = (x & 1) ? (from[x >> 1] & 0x0F) : (from[x >> 1] >> 4);
        std::uint8_t& b = to[tx >> 1];
        b = (tx & 1) ? std::uint8_t((b & 0xF0) | v) : std::uint8_t((b & 0x0F) | (v << 4));
        break;
    }
    default: {
        const int n = bits / 8;
        std::memcpy(to + std::size_t(tx) * n, from + std::size_t(x) * n, std::size_t(n));
        break;
    }
    }
}

// Copies columns [0, w) of `from` to `to` at the same columns.
void CopySpan(const std::uint8_t* from, std::uint8_t* to, int w, int bits) {
    if (bits >= 8) {
        std::memcpy(to, from, std::size_t(w) * (bits / 8));
        return;
    }
    // Going pixel by pixel leaves the target's bits behind column w untouched, where a byte copy
    // would overwrite them: with w = 10 at 1 bit, the last six bits of byte 1 stay.
    for (int x = 0; x < w; ++x)
        CopyPixel(from, x, to, x, bits);
}

// The colour value as the pixels of this handle store it: for indexed depths
// its low byte is the palette index.
COLORREF FillValue(COLORREF color, int bits) {
    return bits <= 8 ? platform::PALETTEINDEX(std::uint8_t(color)) : color;
}

} // namespace

// Swaps whole rows, padding included, from the outer ends inwards through one spare row. With
// height 5, rows 0 and 4, then 1 and 3 change places and row 2 stays.
bool TSelvanBitmap::FlipVertical() {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return false;
    const std::size_t n = std::size_t(Handle.BytesPerLine);
    std::vector<std::uint8_t> temp(n);
    for (int top = 0, bottom = Handle.Height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(temp.data(), Handle.Row(top), n);
        std::memcpy(Handle.Row(top), Handle.Row(bottom), n);
        std::memcpy(Handle.Row(bottom), temp.data(), n);
    }
    return true;
}

bool TSelvanBitmap::Mirror() {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return false;
    const int w = Handle.Width, bits = Handle.BitsPerPixel;
    std::vector<std::uint8_t> temp(std::size_t(Handle.BytesPerLine));
    for (int y = 0; y < Handle.Height; ++y) {
        std::uint8_t* row = Handle.Row(y);
        // The loop reads from this copy because it writes to the same row; in place, the right
        // half would be overwritten before it is read.
        std::memcpy(temp.data(), row, temp.size());
        for (int x = 0; x < w; ++x)
            CopyPixel(temp.data(), x, row, w - 1 - x, bits);
    }
    return true;
}

void TSelvanBitmap::FillAll(COLORREF color) {
    auto dc = CreateDC();
    if (!dc)
        return;
    // A set region limits the fill, and FillColor relies on this to fill just its rectangle.
    const QRegion area = Region ? Region->ToQRegion() : QRegion(0, 0, Handle.Width, Handle.Height);
    dc->FillRgn(area, FillValue(color, Handle.BitsPerPixel));
}

void TSelvanBitmap::FillColor(COLORREF color, QRect rect) {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return;
    // The rectangle stands in for the bitmap's own region during the fill.
    std::optional<platform::TRegion> saved = std::move(Region);
    const QRect r = rect.normalized();
    // The far edges are exclusive, so they come from left + width; QRect::right() is the last
    // column inside. Left 10 and width 5 give 15, not 14.
    Region = platform::TRegion::FromRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    FillAll(color);
    Region = std::move(saved);
}

std::optional<QRegion> TSelvanBitmap::GetRegion(std::uint8_t freeAfter) {
    if (!Region)
        return std::nullopt;
    std::optional<QRegion> copy = Region->ToQRegion();
    if (freeAfter)
        Region.reset();
    return copy;
}

void TSelvanBitmap::SetRegion(const QRegion& region, std::int32_t mode) {
    if (!Handle.Allocated)
        return;
    SetRegion(platform::TRegion::FromQRegion(region));
}

void TSelvanBitmap::SetRegion(const platform::TRegion& region) {
    if (!Handle.Allocated)
        return;
    // Parts outside the canvas are cut off: on a bitmap 100 wide, a region over columns 80 to 120
    // keeps 80 to 100.
    Region = region.Intersected(platform::TRegion::FromRect(0, 0, Handle.Width, Handle.Height));
}

void TSelvanBitmap::SetRegionEx(std::int32_t mode, QRect rect) { SetRegion(QRegion(rect.normalized()), mode); }

void TSelvanBitmap::FreeRegion() { Region.reset(); }

bool TSelvanBitmap::Assign(TSelvanBitmap& source, std::uint32_t rop) {
    LOG_SCOPE("");
    // Without pixels of its own the bitmap takes the source's size and depth. Otherwise it keeps
    // its own size, and the blit below copies from the source's top left corner without scaling.
    if (!Handle.Allocated) {
        RGBQUAD palette[256] = {};
        if (source.BitsPerPixel == 8)
            source.GetColors(0, 256, palette);
        if (!Create(source.Width, source.Height, source.BitsPerPixel, source.BitsPerPixel == 8 ? palette : nullptr))
            return false;
    }
    HDC sourceDC = source.GetDC();
    auto ownDC = CreateDC();
    if (!sourceDC || !ownDC) {
        if (sourceDC)
            source.ReleaseDC(sourceDC);
        return false;
    }
    const bool ok = ownDC->BitBlt(0, 0, Width, Height, sourceDC, 0, 0, rop);
    ownDC.reset();
    source.ReleaseDC(sourceDC);
    if (!ok)
        return false;
    // The order code goes with the copied pixels, so it is taken over only once the blit has
    // succeeded.
    ColorOrder = source.ColorOrder;
    return true;
}

// Common frame of ResizeCanvas and ScaleImage. Without pixels it allocates them and never calls
// rebuild; at an unchanged size it skips rebuild but still reports success and calls OnChange. The
// sync runs after a failure too, while OnChange is called only on success.
bool TSelvanBitmap::Reshape(std::int32_t width, std::int32_t height, const std::function<bool()>& rebuild) {
    if (width <= 0 || height <= 0)
        return false;
    bool ok = true;
    if (!Handle.Allocated)
        ok = AllocatePixels(width, height, BitsPerPixel);
    else if (width != Handle.Width || height != Handle.Height)
        ok = rebuild();
    SyncFromHandle();
    if (ok && OnChange)
        OnChange();
    return ok;
}

bool TSelvanBitmap::ResizeCanvas(std::int32_t width, std::int32_t height, COLORREF fill) {
    LOG_SCOPE("");
    return Reshape(width, height, [&] {
        TSelvanBitmap canvas;
        canvas.Handle.XResolution = Handle.XResolution;
        canvas.Handle.YResolution = Handle.YResolution;
        // The new canvas is built aside, so a failed allocation leaves the present pixels and
        // region as they were.
        if (!canvas.AllocatePixels(width, height, Handle.BitsPerPixel))
            return false;
        canvas.Handle.Palette = Handle.Palette;
        canvas.SyncFromHandle();
        // The fill comes before the copy, so it remains visible only where the old image does not
        // reach. Going from 100 x 80 to 60 x 120 copies 60 columns of 80 rows and leaves 40 filled
        // rows below.
        canvas.FillAll(fill);
        const int rows = std::min(height, Handle.Height), cols = std::min(width, Handle.Width);
        for (int y = 0; y < rows; ++y)
            CopySpan(Handle.Row(y), canvas.Handle.Row(y), cols, Handle.BitsPerPixel);
        std::optional<platform::TRegion> region = std::move(Region);
        Handle = std::move(canvas.Handle);
        canvas.Handle = TBitmapHandle{};
        // SetRegion clips to the size in Handle, so the region goes back only after the new canvas
        // is in place.
        if (region)
            SetRegion(*region);
        return true;
    });
}

bool TSelvanBitmap::ScaleImage(std::int32_t width, std::int32_t height, std::uint8_t resample) {
    LOG_SCOPE("");
    return Reshape(width, height, [&] {
        TBitmapHandle scaled;
        if (!NewPixels(scaled, width, height, Handle.BitsPerPixel))
            return false;
        scaled.Palette = Handle.Palette;
        scaled.ColorCount = Handle.ColorCount;
        scaled.XResolution = Handle.XResolution;
        scaled.YResolution = Handle.YResolution;
        platform::TDeviceContext target(scaled.View());
        platform::TDeviceContext source(Handle.View());
        // Resampling averages full-colour pixels; palette indices are sampled.
        target.SetStretchBltMode(resample && Handle.BitsPerPixel >= 24 ? platform::HALFTONE : platform::COLORONCOLOR);
        // 32-bit images are refused here. On this or a failed stretch, Handle still holds the old
        // image, since the scaled pixels are a local until the move.
        if (Handle.BitsPerPixel == 32 ||
            !target.StretchBlt(0, 0, width, height, &source, 0, 0, Handle.Width, Handle.Height, platform::SRCCOPY))
            return false;
        Handle = std::move(scaled);
        // The region is not scaled with the image; it keeps its coordinates and is cut to the new
        // size.
        if (Region)
            Region = Region->Intersected(platform::TRegion::FromRect(0, 0, width, height));
        return true;
    });
}

bool TSelvanBitmap::Rotate(std::int32_t angle, std::uint8_t resize, COLORREF fill) {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return false;
    const int w = Handle.Width, h = Handle.Height, bits = Handle.BitsPerPixel;
    // Positive angles turn clockwise on screen (rows run downwards).
    const int quarter = ((angle % 36000) + 36000) % 36000;
    // The angle is in hundredths of a degree, brought into 0 to 35999 first: -9000 becomes 27000,
    // which is 270 degrees.
    const double radians = quarter / 100.0 * std::numbers::pi / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    // Removes rounding noise at quarter turns. Without resizing, a centre can map exactly onto a
    // pixel edge, where a tiny error would make floor pick the neighbour.
    auto snap = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : std::fabs(v - 1) < 1e-9 ? 1.0 : std::fabs(v + 1) < 1e-9 ? -1.0 : v; };
    c = snap(c);
    s = snap(s);
    int nw = w, nh = h;
    if (resize) {
        // The bounding box of the turned image: 100 x 50 at 9000 becomes 50 x 100. At least one
        // pixel is kept each way.
        nw = std::max(1, int(std::lround(std::fabs(w * c) + std::fabs(h * s))));
        nh = std::max(1, int(std::lround(std::fabs(w * s) + std::fabs(h * c))));
    }
    TSelvanBitmap target;
    if (!target.AllocatePixels(nw, nh, bits))
        return false;
    target.Handle.Palette = Handle.Palette;
    target.Handle.XResolution = Handle.XResolution;
    target.Handle.YResolution = Handle.YResolution;
    target.SyncFromHandle();
    // Target pixels whose source position falls outside the image are skipped by the loop and keep
    // this colour.
    target.FillAll(fill);
    // Each target pixel centre maps back to a source pixel.
    const double cx = w / 2.0, cy = h / 2.0, tcx = nw / 2.0, tcy = nh / 2.0;
    for (int y = 0; y < nh; ++y) {
        std::uint8_t* out = target.Handle.Row(y);
        const double dy = y + 0.5 - tcy;
        for (int x = 0; x < nw; ++x) {
            const double dx = x + 0.5 - tcx;
            // This is the inverse turn, so every target pixel is visited once and no holes appear.
            // For 100 x 50 turned by 9000 with resizing, target (0, 0) gives 0.5 and 49.5, the
            // source's bottom left pixel.
            const double sxf = c * dx + s * dy + cx, syf = -s * dx + c * dy + cy;
            // floor is needed for the bounds test: a plain cast would turn -0.4 into 0 and let an
            // outside position pass as column 0.
            const int sx = int(std::floor(sxf)), sy = int(std::floor(syf));
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            CopyPixel(Handle.Row(sy), sx, out, x, bits);
        }
    }
    Region.reset();
    Handle = std::move(target.Handle);
    target.Handle = TBitmapHandle{};
    if (resize)
        SyncFromHandle();
    return true;
}

bool TSelvanBitmap::SetColorOrder(std::uint8_t code) {
    LOG_SCOPE("");
    if (code == ColorOrder)
        return true;
    // Red and blue change places in every full-colour pixel; the same
    // exchange brings the rows back.
    const bool swaps = (code == COLOR_ORDER_SWAPPED) != (ColorOrder == COLOR_ORDER_SWAPPED);
    // Other depths, and a change between two codes that are both unswapped, touch no pixels and
    // only store the code. At 32 bits the second and fourth bytes stay in place.
    if (Handle.Allocated && swaps && (Handle.BitsPerPixel == 24 || Handle.BitsPerPixel == 32)) {
        const int step = Handle.BitsPerPixel / 8;
        for (int y = 0; y < Handle.Height; ++y) {
            std::uint8_t* p = Handle.Row(y);
            for (int x = 0; x < Handle.Width; ++x, p += step)
                std::swap(p[0], p[2]);
        }
    }
    ColorOrder = code;
    return true;
}
