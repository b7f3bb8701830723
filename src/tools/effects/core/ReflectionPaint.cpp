// The reflection preview on the image control and the built results: the
// canvas as a bitmap, the mirror written into the layer, the floating image.
#include "tools/effects/core/Reflection.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"

#include <cmath>

// Draws the reflection for display and builds its results as bitmaps. Painting and building share
// one layout: the working part of Image is drawn straight on its half of the canvas and flipped on
// the other. PaintBitmap and RectPaint both go through PaintCanvas, the one with the stored view
// and the other with a rectangle of its own. MakeSubImage builds on MakeMirrorImage, while
// ApplyToImage writes just the flipped half beside the working part. Init must have filled the
// geometry before any of them is called.
void TReflection::PaintBitmap(TSelvanBitmap& target) const { PaintCanvas(target, PositionX, PositionY, Zoom); }

void TReflection::PaintCanvas(TSelvanBitmap& target, int positionX, int positionY, double zoom) const {
    LOG_SCOPE("");
    if (!Image || (Mode != 1 && Mode != 2)) return;
    const std::int32_t W = WorkWidth, H = WorkHeight, L = WorkRect.left, T = WorkRect.top;
    // The view position becomes a negative origin. With position 10, zoom 2 and WorkWidth 50, ox
    // is -20, the half is 100 wide and the second half starts at 80.
    const std::int32_t ox = std::int32_t(-positionX * zoom), oy = std::int32_t(-positionY * zoom);
    const std::int32_t dw = std::int32_t(W * zoom), dh = std::int32_t(H * zoom);
    const std::uint32_t rop = platform::SRCCOPY;
    TUnionBitmap& image = *Image;
    // The working half straight, the other half flipped, laid as MakeMirrorImage lays them.
    const std::int32_t sx = Mode == 2 ? std::int32_t(ox + W * zoom) : ox, sy = Mode == 2 ? oy : std::int32_t(oy + H * zoom);
    const bool first = WorkOnFirstHalf();
    // Both draws read the same rectangle of the live Image, so edits to the working part show up
    // in the mirror at the next paint.
    image.StretchToSelvan(target, first ? ox : sx, first ? oy : sy, dw, dh, L, T, W, H, rop);
    const std::int32_t flipX = first ? sx : ox, flipY = first ? sy : oy;
    if (Mode == 2) image.StretchToSelvanMirror(target, flipX, flipY, dw, dh, L, T, W, H, rop);
    else image.StretchToSelvanFlip(target, flipX, flipY, dw, dh, L, T, W, H, rop);
}

// Paints into a temporary bitmap first and copies it to dc in one step. Passing x and y as the
// view position puts that canvas point at (0, 0).
void TReflection::RectPaint(HDC dc, int x, int y, int w, int h, double zoom) const {
    if (!Image || !dc || (Mode != 1 && Mode != 2) || w <= 0 || h <= 0) return;
    // The canvas as the full paint draws it, so a repaint reaching across the
    // axis shows the mirror there, not the image beside the working part.
    const int dw = std::min(dc->Width(), std::max(1, int(w * zoom))), dh = std::min(dc->Height(), std::max(1, int(h * zoom)));
    // The temporary bitmap follows the depth of dc, not that of the image.
    const bool indexed = dc->BitsPerPixel() == 8;
    TSelvanBitmap part;
    if (dw <= 0 || dh <= 0 || !part.Create(dw, dh, indexed ? 8 : 24, indexed ? Palette.get() : nullptr)) return;
    PaintCanvas(part, x, y, zoom);
    if (auto source = part.CreateDC()) dc->BitBlt(0, 0, dw, dh, source.get(), 0, 0, platform::SRCCOPY);
}

void TReflection::PaintAxis(HDC dc, int px, double zoom, int py, const TRect& rect) const {
    if (!dc || (Mode != 1 && Mode != 2)) return;
    const std::int32_t w = rect.Width(), h = rect.Height();
    // Where the axis falls in the view: the working part's size less the view's
    // offset into it (nothing sensible without a size).
    const auto axisAt = [zoom](int position, std::int32_t size) {
        // For position 10, size 50 and zoom 2, t is 60 and the axis falls at (100 - 60) * 2 = 80,
        // where PaintCanvas starts the second half for the same view.
        const double t = position + size - std::floor(double(position) / size) * size;
        return t > 0 ? int((2.0 * size - t) * zoom) : 0;
    };
    const platform::TPen old = dc->SelectPen(platform::TPen{platform::PS_DASHDOT, 1, platform::RGB(0, 0, 0)});
    dc->SetROP2(platform::R2_COPYPEN);
    // The size test also keeps axisAt from dividing by zero.
    if (Mode == 2 && w > 0) {
        const int x = axisAt(px, w);
        dc->MoveTo(x, 0);
        dc->LineTo(x, int(h * zoom));
    } else if (Mode == 1 && h > 0) {
        const int y = axisAt(py, h);
        dc->MoveTo(0, y);
        dc->LineTo(int(w * zoom), y);
    }
    // The caller's pen goes back into dc, which outlives this call.
    dc->SelectPen(old);
}

// Returns null both when the bitmap cannot be made and when the copy fails, so callers need a
// single test.
std::unique_ptr<TUnionBitmap> TReflection::CopyWorkPart(TUnionBitmap& from, bool mask) const {
    auto part = MakeLike(WorkWidth, WorkHeight, mask);
    if (!part || !part->CopyFrom(from, WorkRect.left, WorkRect.top, platform::SRCCOPY)) return nullptr;
    return part;
}

bool TReflection::MakeMirrorImage(TUnionBitmap& target, TUnionBitmap* targetMask) const {
    LOG_SCOPE("");
    if (!Image || (Mode != 1 && Mode != 2)) return false;
    const std::int32_t W = WorkWidth, H = WorkHeight, L = WorkRect.left, T = WorkRect.top;
    const auto build = [&](TUnionBitmap& into, TUnionBitmap& from) {
        // The target is created anew at canvas size and in the depth of its source, so the image
        // and the mask may differ in depth.
        if (!into.Create(CanvasWidth, CanvasHeight, from.BitsPerPixel, Palette.get())) return false;
        const std::uint32_t rop = platform::SRCCOPY;
        // The working half straight, the other half flipped.
        const std::int32_t sx = Mode == 2 ? W : 0, sy = Mode == 2 ? 0 : H;
        // With a vertical axis, WorkWidth 50 and side 2, the straight half goes to x 50 and the
        // flipped one to 0; on side 1 they change places.
        const std::int32_t straightX = WorkOnFirstHalf() ? 0 : sx, straightY = WorkOnFirstHalf() ? 0 : sy;
        const std::int32_t flipX = WorkOnFirstHalf() ? sx : 0, flipY = WorkOnFirstHalf() ? sy : 0;
        if (!into.StretchDraw(straightX, straightY, W, H, from, L, T, W, H, rop)) return false;
        return Mode == 2 ? into.StretchDrawMirrorH(flipX, flipY, W, H, from, L, T, W, H, rop)
                         : into.StretchDrawReflect(flipX, flipY, W, H, from, L, T, W, H, rop);
    };
    if (!build(target, *Image)) return false;
    // The image is already built when the mask fails, so false can leave target filled.
    if (targetMask && Mask && !build(*targetMask, *Mask)) return false;
    return true;
}

bool TReflection::ApplyToImage(TUnionBitmap& target, TUnionBitmap* targetMask) const {
    LOG_SCOPE("");
    if (!Image || (Mode != 1 && Mode != 2)) return false;
    const std::int32_t W = WorkWidth, H = WorkHeight;
    // Copied first: the target may be the image itself.
    auto part = CopyWorkPart(*Image, false);
    if (!part) return false;
    std::unique_ptr<TUnionBitmap> maskPart;
    if (Mask && !(maskPart = CopyWorkPart(*Mask, true))) return false;
    std::int32_t x = WorkRect.left, y = WorkRect.top;
    // A working part from 100 to 150 on side 1 puts its mirror at 150; one from 150 to 200 on side
    // 2 puts it at 100.
    if (Mode == 2) x = Side == 1 ? WorkRect.right : WorkRect.left - W;
    else y = Side == 0 ? WorkRect.top + H : WorkRect.top - H;
    // The window hands a mirror that leaves the target over as a floating image.
    if (x < 0 || y < 0 || x + W > target.Width || y + H > target.Height) return false;
    const auto draw = [&](TUnionBitmap& into, TUnionBitmap& from) {
        return Mode == 2 ? into.StretchDrawMirrorH(x, y, W, H, from, 0, 0, W, H, platform::SRCCOPY)
                         : into.StretchDrawReflect(x, y, W, H, from, 0, 0, W, H, platform::SRCCOPY);
    };
    if (!draw(target, *part)) return false;
    if (maskPart && targetMask && !draw(*targetMask, *maskPart)) return false;
    return true;
}

bool TReflection::MakeSubImage(TUnionBitmap& floating, TUnionBitmap& floatingMask) const {
    LOG_SCOPE("");
    TUnionBitmap canvas, canvasMask;
    // The canvas mask is requested only when the layer has one, the same condition under which it
    // is read below.
    if (!MakeMirrorImage(canvas, Mask ? &canvasMask : nullptr)) return false;
    const RGBQUAD* palette = canvas.BitsPerPixel == 8 ? Palette.get() : nullptr;
    if (!floating.Create(canvas.Width, canvas.Height, canvas.BitsPerPixel == 8 ? 8 : 24, palette)) return false;
    if (!floatingMask.Create(canvas.Width, canvas.Height, palette ? 8 : 1, palette)) return false;
    // Filled before the layer's mask is copied over it; without a layer mask this fill is the
    // final content.
    floatingMask.FillRect(0, 0, 0, canvas.Width, canvas.Height);
    if (!floating.Assign(canvas, platform::SRCCOPY)) return false;
    if (Mask && !floatingMask.Assign(canvasMask, platform::SRCCOPY)) return false;
    return true;
}
