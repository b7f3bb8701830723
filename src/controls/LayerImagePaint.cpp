// The paint pipeline of the layer image control: full paints through the view
// bitmaps, rectangle repaints of what tools changed, and previews drawn by a
// callback. Everything is built in memory and reaches the control's picture
// in one copy.
#include "controls/SvLayerImage.h"

#include "controls/core/DisplayConvert.h"
#include "controls/core/GridPaint.h"
#include "controls/core/RowChunks.h"
#include "controls/core/ScratchPixels.h"
#include "foundation/core/CallTrace.h"

#include <QPainter>
#include <atomic>

namespace {

// A view-sized work bitmap of the depth and colours of another.
struct TTemp : TScratchBitmap {
    using TScratchBitmap::TScratchBitmap;
    // A source of 8 bits gets an 8-bit bitmap with the same palette, so palette indices can be
    // copied across unchanged; any other depth gives 24 bits, for example 32 becomes 24.
    bool Make(const TSelvanBitmap& like, std::int32_t w, std::int32_t h)
    {
        return TScratchBitmap::Make(w, h, like.BitsPerPixel == 8 ? 8 : 24, like.Handle.Palette.data());
    }
};

// Rows of the view a worker copies and converts at a time.
constexpr std::int32_t kConvertChunkRows = 64;

// Copies w by h pixels without scaling. The result is false when either bitmap gives no device
// context or the copy itself fails, and callers stop on that before showing a half-built view.
bool CopyRegion(TSelvanBitmap& target, int dx, int dy, TSelvanBitmap& source, int sx, int sy, int w, int h)
{
    auto td = target.CreateDC();
    auto sd = source.CreateDC();
    return td && sd && td->BitBlt(dx, dy, w, h, sd.get(), sx, sy, platform::SRCCOPY);
}

} // namespace

// Converts a piece of a view bitmap straight into the control's RGB32 picture, then schedules just
// that rectangle; the widget itself is drawn later, in paintEvent.
void TSvLayerImage::ShowOnControl(const TSelvanBitmap& source, int sx, int sy, int width, int height, int dx,
                                  int dy)
{
    QImage& pic = Picture();
    TSelvanBitmap& s = const_cast<TSelvanBitmap&>(source);
    ConvertToRgb32(s.View(), sx, sy, width, height, pic.bits(), pic.bytesPerLine(), pic.width(), pic.height(), dx,
                   dy);
    update(QRect(dx, dy, width, height));
}

namespace {

// Both the drawing of the mask and the test for the one-pass paint ask this, so the two cannot
// disagree about whether a mask lies over the view.
bool DisplayMaskShown(bool enabled, const TUnionBitmap* mask)
{
    return enabled && mask && mask->BitsPerPixel && mask->IsCreated();
}

} // namespace

// The mask is combined by inversion, so drawing it twice over the same pixels would remove it
// again. Callers therefore apply it once to each composed view.
void TSvLayerImage::ShowDisplayMask(HDC dc)
{
    if (!DisplayMaskShown(MaskEnabled, Mask.get())) return;
    Mask->StretchBltToDC(dc, 0, 0, Screen.ViewWidth, Screen.ViewHeight, Screen.PositionX, Screen.PositionY,
                         Screen.ImageWidth, Screen.ImageHeight, platform::SRCINVERT);
}

bool TSvLayerImage::Paint_GridLine(HDC dc, double x, double y, int width, int height)
{
    return PaintGridLines(dc, x, y, width, height, *this);
}

// An inactive control with several layers shows its last finished view again and composes nothing.
// With a single layer, or when active, the view is composed through PaintTop.
void TSvLayerImage::Paint()
{
    if (width() <= 0 || height() <= 0) return;
    if (!Active && LayerCount() > 1) {
        if (ShownBitmap->IsAllocated())
            ShowOnControl(*ShownBitmap, 0, 0, ShownBitmap->Width, ShownBitmap->Height, 0, 0);
        return;
    }
    if (CurrentBitmap && CurrentBitmap->BitsPerPixel) PaintTop();
}

// Sets Screen up for the whole control and fills what the image does not cover. PaintTop and
// LineRePaint need this before they read the view size, because rectangle repaints leave Screen
// describing their own small region.
HDC TSvLayerImage::paint_init()
{
    Screen.ControlWidth = width();
    Screen.ControlHeight = height();
    Screen.Init(PositionX, PositionY, GetCanvasWidth(), GetCanvasHeight(), ZoomIn, ZoomOut);
    HDC dc = GetCanvas()->Handle();
    if (!dc) return nullptr;
    const int vw = std::max(0, Screen.ViewWidth), vh = std::max(0, Screen.ViewHeight);
    // The two strips do not overlap: for a control of 800 by 600 and a view of 500 by 400, the
    // right one is 300 by 600 and the lower one 500 by 200.
    if (vw < width()) dc->FillRect(QRect(vw, 0, width() - vw, height()), Color);
    if (vh < height()) dc->FillRect(QRect(0, vh, std::min(vw, width()), height() - vh), Color);
    return dc;
}

// Decides whether PaintTop may send bands to the control's picture while they are being composed.
// Anything drawn on the view after composing has to be listed here, or it would be missing from
// the screen. OnPaintDirectly is absent because it draws on the control afterwards.
bool TSvLayerImage::NothingDrawnOverView() const
{
    return !KeepScreen && !OnPaintRange && !Grid && !OnPaintLowerVector && !OnPaintVector && !OnPaintUpperVector &&
           !OnPaintVectorModify && !Reflection && !DisplayMaskShown(MaskEnabled, Mask.get());
}

// Composes the layers into RenderBitmap. An early return leaves LayersChanged and Rescale as they
// were, so a pending change still keeps PaintTop off its VectorModify shortcut next time.
void TSvLayerImage::PaintBitmap(const TComposeBands& bands)
{
    LOG_SCOPE("");
    Screen.ScreenX = Screen.PositionX;
    Screen.ScreenY = Screen.PositionY;
    auto dc = RenderBitmap->CreateDC();
    if (!dc) return;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const double zoom = double(ZoomIn) / ZoomOut;
    // Nothing drawn between the layers under the current one and those over
    // it: every view row is composed once by all of them.
    if (!(Reflection && OnReflectionPaint) && !(SubEnabled && SubVisible)) {
        if (!ComposeWholeView(dc.get(), bands)) return;
    } else {
        // Order matters here: the reflection and the sub bitmap lie over the lower layers and
        // under the upper ones. The bands are not passed on this way, so no rows are reported as
        // taken and PaintTop copies the view itself.
        if (!ComposeViewLower(dc.get())) return;
        if (Reflection && OnReflectionPaint)
            OnReflectionPaint(ReflectionRange, RenderBitmap.get(), PositionX, PositionY, zoom);
        if (SubEnabled && SubVisible)
            SubPaint(dc.get(), nullptr, Screen.PositionX, Screen.PositionY, Screen.ImageWidth, Screen.ImageHeight);
        if (!ComposeViewUpper(dc.get())) return;
    }
    // SkipFullView works once: it suppresses a single full-view update and is cleared by doing so.
    if (SkipFullView)
        SkipFullView = false;
    else
        FullViewUpdate(true);
    LayersChanged = false;
    Rescale = false;
    if (Reflection) {
        if (ReflectionGrid && OnReflectionGridPaint)
            OnReflectionGridPaint(dc.get(), ReflectionRange, PositionX, PositionY, zoom);
    } else {
        ShowDisplayMask(dc.get());
    }
}

// Paints by one of three ways: DirectPaint shows ShownBitmap again, VectorModify draws the
// changing vector over a copy of RenderBitmap, and otherwise the view is composed, overlaid and
// copied. OnPaint follows when the chosen way succeeds.
void TSvLayerImage::PaintTop()
{
    LOG_SCOPE("");
    HDC canvas = paint_init();
    if (!canvas) return;
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    // The work bitmaps must match the view exactly, since the copies below use the view's size for
    // both source and target.
    if (ShownBitmap->Width != vw || ShownBitmap->Height != vh || !ShownBitmap->IsAllocated()) bmScreenResize(vw, vh);
    if (!ShownBitmap->IsAllocated() || !RenderBitmap->IsAllocated()) return;

    // The finished view onto the control, then the direct-paint event over it.
    // The overlays are inverted where the mouse handlers invert them too, on
    // the control's screen colours: inverted palette indices of an 8-bit view
    // are other colours, and the handlers' next inversion would leave a trail.
    auto present = [&](TSelvanBitmap* finished) {
        // A null argument means the picture already holds the finished view, so just the
        // direct-paint event is run.
        if (finished) ShowOnControl(*finished, 0, 0, vw, vh, 0, 0);
        if (!OnPaintDirectly) return true;
        platform::TCanvas* screen = GetCanvas();
        if (!screen || !screen->Handle()) return false;
        OnPaintDirectly(screen->Handle(), 0, 0, vw, vh);
        return true;
    };

    if (DirectPaint) {
        if (!present(ShownBitmap.get())) return;
    } else if (VectorModify && !LayersChanged && !Rescale) {
        // Starting from the composed layers each time removes the vector drawn by the previous
        // step without composing the layers again. This holds while neither the layers nor the
        // scale have changed, hence the condition above.
        if (!ModifyBitmap->Assign(*RenderBitmap, platform::SRCCOPY)) return;
        if (OnPaintVectorModify) {
            auto mdc = ModifyBitmap->CreateDC();
            if (!mdc) return;
            OnPaintVectorModify(mdc.get(), 0, 0, -1, -1);
        }
        if (!present(ModifyBitmap.get())) return;
    } else {
        QImage& pic = Picture();
        // QImage::bits() may detach shared pixel data, so the pointer is taken once here, before
        // worker threads write their rows through it.
        std::uint8_t* const picBits = pic.bits();
        const auto picStride = pic.bytesPerLine();
        const int picW = pic.width(), picH = pic.height();
        const platform::TPixelBufferView render = RenderBitmap->View(), shown = ShownBitmap->View();
        auto copyConvert = [&](std::int32_t from, std::int32_t to) {
            return CopyConvertRowsToRgb32(render, shown, picBits, picStride, picW, picH, from, to);
        };
        // A large full-colour view is composed in chunks of bands on the
        // shared workers (WorthSpreading). With nothing drawn over the view,
        // each band is copied and converted to the control's picture as soon
        // as it is composed, while it is still in the cache.
        std::atomic<std::int32_t> taken{0};
        // Bands may finish on several workers at once, so the count of rows is atomic.
        TComposeBands bands;
        bands.spread = true;
        if (NothingDrawnOverView())
            bands.done = [&](std::int32_t from, std::int32_t to) {
                // A band that could not be converted is not counted, which sends the whole view
                // through the ordinary copy below.
                if (copyConvert(from, to)) taken += to - from;
            };
        if (!KeepScreen) PaintBitmap(bands);
        // With 600 rows and one failed band of 64, the count is 536 and the view is not treated as
        // finished.
        const bool takenAll = bands.done && taken.load() == render.height;
        if (!takenAll) {
            auto rdc = RenderBitmap->CreateDC();
            if (!rdc) return;
            // The overlays go into RenderBitmap in this order, later ones covering earlier ones.
            // With KeepScreen the bitmap was not composed anew, and OnPaintVector is left out.
            if (OnPaintRange) OnPaintRange(this, rdc.get(), 0, 0);
            if (Grid && !Paint_GridLine(rdc.get(), Screen.PositionX, Screen.PositionY, vw, vh)) return;
            if (OnPaintLowerVector) OnPaintLowerVector(rdc.get(), 0, 0, 0, 0);
            if (!KeepScreen && OnPaintVector) OnPaintVector(rdc.get(), 0, 0, -1, -1);
            if (OnPaintUpperVector) OnPaintUpperVector(rdc.get(), 0, 0, 0, 0);
        }
        // With nothing drawn over the shown copy, each row is copied and
        // converted to the control's picture in one pass, chunks of rows on
        // the workers.
        const bool spread = WorthSpreading(std::int64_t(render.width) * render.height, render.bitsPerPixel);
        // When the bands took all rows there is nothing left to copy. Otherwise the rows are
        // copied in chunks, unless a vector being modified must first be drawn on the shown copy.
        if (takenAll || (!OnPaintVectorModify && ForRowChunks(render.height, kConvertChunkRows, spread, copyConvert))) {
            // The rows were written directly into the picture, past ShowOnControl, so the widget
            // has to be told to redraw.
            update(QRect(0, 0, vw, vh));
            if (!present(nullptr)) return;
        } else {
            // The modified vector is drawn into ShownBitmap and not into RenderBitmap, so
            // RenderBitmap stays usable as the starting point of the VectorModify way.
            if (!CopyRegion(*ShownBitmap, 0, 0, *RenderBitmap, 0, 0, vw, vh)) return;
            if (OnPaintVectorModify) {
                auto sdc = ShownBitmap->CreateDC();
                if (!sdc) return;
                OnPaintVectorModify(sdc.get(), 0, 0, -1, -1);
            }
            if (!present(ShownBitmap.get())) return;
        }
    }
    if (OnPaint) OnPaint(this);
}

void TSvLayerImage::PaintReflectionRect(HDC dc, bool showOnly)
{
    const double zoom = double(ZoomIn) / ZoomOut;
    if (OnReflectionRectPaint)
        OnReflectionRectPaint(ReflectionRange, dc, Screen.ViewWidth, Screen.ViewHeight, ShownBitmap->BitsPerPixel, zoom,
                              TRect{Screen.PositionX, Screen.PositionY, Screen.ImageWidth, Screen.ImageHeight},
                              showOnly);
    if (ReflectionGrid && OnReflectionGridPaint)
        OnReflectionGridPaint(dc, ReflectionRange, PositionX, PositionY, zoom);
}

// A false result comes from a failed grid and makes the callers return before the piece reaches
// the control.
bool TSvLayerImage::PaintRectOverlays(HDC dc, int dstX, int dstY)
{
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    if (OnPaintRange) OnPaintRange(this, dc, dstX, dstY);
    if (Grid && !Paint_GridLine(dc, Screen.PositionX, Screen.PositionY, vw, vh)) return false;
    if (OnPaintVector) OnPaintVector(dc, dstX, dstY, vw, vh);
    return true;
}

void TSvLayerImage::NotifyLayerGridRect()
{
    if (OnLayerGridRectPaint)
        OnLayerGridRectPaint(nullptr, Screen.PositionX, Screen.PositionY, Screen.ImageWidth, Screen.ImageHeight);
}

// Limits r to the part that is shown, gives its place on the control and leaves Screen describing
// that piece. An r without width or height afterwards means nothing is to be painted.
void TSvLayerImage::rectpaint_init(TRect& r, int& dstX, int& dstY)
{
    RectPaintRegion(r, dstX, dstY, Screen, PositionX, PositionY, GetCanvasWidth(), GetCanvasHeight(), width(),
                    height(), ZoomIn, ZoomOut);
}

// Composes a changed rectangle in a temporary bitmap and shows it in one copy. A rectangle outside
// the shown part counts as success, while false means a missing image or a failed step.
bool TSvLayerImage::RectPaint(TRect r, bool showOnly)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->BitsPerPixel) return false;
    // With the reflection shown the mirror of a changed place changes with it.
    if (Reflection && !mirrorRepaint_) {
        // The flag stops the nested call from mirroring the mirror again without end. That call
        // also changes Screen, so it runs before this rectangle's own rectpaint_init.
        mirrorRepaint_ = true;
        const std::int32_t w = ReflectionRange.Width(), h = ReflectionRange.Height();
        // The mirror is one pixel larger on both sides along the mirrored axis: with a height of
        // 100, rows 10 to 20 become 179 to 191 instead of 180 to 190.
        const TRect m = ReflectionKind == 1 ? TRect{r.left, 2 * h - r.bottom - 1, r.right, 2 * h - r.top + 1}
                                            : TRect{2 * w - r.right - 1, r.top, 2 * w - r.left + 1, r.bottom};
        RectPaint(m, showOnly);
        mirrorRepaint_ = false;
    }
    const std::int32_t cw = GetCanvasWidth(), ch = GetCanvasHeight();
    if (cw <= r.left || r.right < PositionX || ch <= r.top || r.bottom < PositionY) return true;
    // PaintTop sets Screen for the whole view, so it has to come before rectpaint_init. With a
    // canvas 1000 wide, a right edge of 998 already triggers it.
    if (r.right >= cw - 2) PaintTop();
    int dstX = 0, dstY = 0;
    if (VectorModify) {
        rectpaint_init(r, dstX, dstY);
        if (r.left == r.right || r.top == r.bottom) return true;
        const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
        TTemp temp(paintScratch_);
        // The layers are taken from RenderBitmap as already composed; the vector goes over this
        // copy, and the result is kept in ShownBitmap while RenderBitmap stays as it was.
        if (!temp.Make(*ModifyBitmap, vw, vh) || !CopyRegion(temp.bitmap, 0, 0, *RenderBitmap, dstX, dstY, vw, vh))
            return false;
        if (OnPaintVectorModify) OnPaintVectorModify(temp.dc.get(), dstX, dstY, vw, vh);
        ShowOnControl(temp.bitmap, 0, 0, vw, vh, dstX, dstY);
        CopyRegion(*ShownBitmap, dstX, dstY, temp.bitmap, 0, 0, vw, vh);
        NotifyLayerGridRect();
        return true;
    }
    rectpaint_init(r, dstX, dstY);
    if (r.left == r.right || r.top == r.bottom) return true;
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    TTemp temp(paintScratch_);
    if (!ShownBitmap->IsAllocated() || !temp.Make(*ShownBitmap, vw, vh)) return false;
    HDC tdc = temp.dc.get();
    // With nothing between the lower and upper layers one pass composes them all; otherwise the
    // order is the same as in PaintBitmap.
    if (!Reflection && !(SubEnabled && SubVisible)) {
        if (!ComposeView(tdc)) return false;
    } else {
        if (!ComposeViewLower(tdc)) return false;
        if (Reflection) PaintReflectionRect(tdc, showOnly);
        if (SubEnabled && SubVisible)
            SubPaint(tdc, nullptr, Screen.PositionX, Screen.PositionY, Screen.ImageWidth, Screen.ImageHeight);
        if (!ComposeViewUpper(tdc)) return false;
    }
    if (!Reflection) ShowDisplayMask(tdc);
    if (!PaintRectOverlays(tdc, dstX, dstY)) return false;
    if (OnPaintVectorModify) OnPaintVectorModify(tdc, dstX, dstY, vw, vh);
    ShowOnControl(temp.bitmap, 0, 0, vw, vh, dstX, dstY);
    // RenderBitmap takes the repainted piece too, so later paints that start from it include the
    // change.
    if (RenderBitmap->IsAllocated()) CopyRegion(*RenderBitmap, dstX, dstY, temp.bitmap, 0, 0, vw, vh);
    NotifyLayerGridRect();
    return true;
}

// Composes the upper layers over what ShownBitmap already holds, without composing the lower ones.
// The result goes to the control alone; neither view bitmap is changed. An empty region returns
// false here, where RectPaint returns true.
bool TSvLayerImage::RectScreenPaint(TRect r, bool showOnly)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->BitsPerPixel) return false;
    const std::int32_t cw = GetCanvasWidth(), ch = GetCanvasHeight();
    if (cw <= r.left || r.right < PositionX || ch <= r.top || r.bottom < PositionY) return true;
    int dstX = 0, dstY = 0;
    rectpaint_init(r, dstX, dstY);
    if (r.left == r.right || r.top == r.bottom) return false;
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    TTemp temp(paintScratch_);
    if (!ShownBitmap->IsAllocated() || !temp.Make(*ShownBitmap, vw, vh) ||
        !CopyRegion(temp.bitmap, 0, 0, *ShownBitmap, dstX, dstY, vw, vh))
        return false;
    HDC tdc = temp.dc.get();
    if (!ComposeViewUpper(tdc)) return false;
    ShowDisplayMask(tdc);
    if (Reflection) PaintReflectionRect(tdc, showOnly);
    if (!PaintRectOverlays(tdc, dstX, dstY)) return false;
    ShowOnControl(temp.bitmap, 0, 0, vw, vh, dstX, dstY);
    NotifyLayerGridRect();
    return true;
}

// Shows a tool's preview between the shown pixels and the upper layers. ShownBitmap is read but
// not written, so a later call over the same place starts without the earlier preview.
bool TSvLayerImage::RectEditPaint(TRect r, const TEditCallback& callback, void* data)
{
    LOG_SCOPE("");
    // One more pixel on each side takes in the neighbours of the edge.
    r.left -= 1;
    r.top -= 1;
    r.right += 1;
    r.bottom += 1;
    if (!CurrentBitmap || !CurrentBitmap->BitsPerPixel) return false;
    const std::int32_t cw = GetCanvasWidth(), ch = GetCanvasHeight();
    if (cw <= r.left || r.right < PositionX || ch <= r.top || r.bottom < PositionY) return true;
    int dstX = 0, dstY = 0;
    rectpaint_init(r, dstX, dstY);
    if (r.left == r.right || r.top == r.bottom) return false;
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    TTemp temp(paintScratch_);
    if (!ShownBitmap->IsAllocated() || !temp.Make(*ShownBitmap, vw, vh) ||
        !CopyRegion(temp.bitmap, 0, 0, *ShownBitmap, BitmapToCanvasX(Screen.PositionX),
                    BitmapToCanvasY(Screen.PositionY), vw, vh))
        return false;
    HDC tdc = temp.dc.get();
    if (SubEnabled && SubVisible)
        SubPaint(tdc, nullptr, Screen.PositionX, Screen.PositionY, Screen.ImageWidth, Screen.ImageHeight);
    if (callback) {
        if (Screen.ZoomIn <= Screen.ZoomOut) {
            callback(tdc, Screen.PositionX, Screen.PositionY, data);
        } else {
            // Enlarged: the preview is drawn at image resolution, then enlarged.
            TScratchPixels smallPixels;
            // The first temporary bitmap is still using paintScratch_, so this one needs pixels of
            // its own.
            TTemp small(smallPixels);
            if (!small.Make(*ShownBitmap, Screen.ImageWidth, Screen.ImageHeight)) return false;
            // At zoom 4 to 1 a view of 400 by 200 shrinks to 100 by 50, the callback draws there,
            // and the result is enlarged again. One drawn pixel thus covers a 4 by 4 block, as an
            // image pixel does.
            small.dc->StretchBlt(0, 0, Screen.ImageWidth, Screen.ImageHeight, tdc, 0, 0, vw, vh, platform::SRCCOPY);
            callback(small.dc.get(), Screen.PositionX, Screen.PositionY, data);
            tdc->StretchBlt(0, 0, vw, vh, small.dc.get(), 0, 0, Screen.ImageWidth, Screen.ImageHeight,
                            platform::SRCCOPY);
        }
    }
    // Composed after the preview, so that layers above the current one cover it.
    if (!ComposeViewUpper(tdc)) return false;
    ShowDisplayMask(tdc);
    if (!PaintRectOverlays(tdc, dstX, dstY)) return false;
    ShowOnControl(temp.bitmap, 0, 0, vw, vh, dstX, dstY);
    NotifyLayerGridRect();
    return true;
}

// Lets the callback draw over a copy of what the control shows now, then puts the copy back in one
// step. The view bitmaps are not involved, so a later full paint replaces the drawing.
void TSvLayerImage::PaintImageEdit(const TImageEditCallback& callback)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->BitsPerPixel) return;
    std::int32_t w = std::min(VisibleSpan(width(), ZoomIn, ZoomOut), GetCanvasWidth() - PositionX);
    std::int32_t h = std::min(VisibleSpan(height(), ZoomIn, ZoomOut), GetCanvasHeight() - PositionY);
    w = AlignToZoom(w, ZoomOut);
    h = AlignToZoom(h, ZoomOut);
    // The visible image size is turned back into control pixels, 100 image pixels at 3 to 1 giving
    // 300, and limited to the control so the copy stays inside the picture.
    const int vw = std::min(MulDivTrunc(w, ZoomIn, ZoomOut), width());
    const int vh = std::min(MulDivTrunc(h, ZoomIn, ZoomOut), height());
    if (vw <= 0 || vh <= 0) return;
    QImage temp = Picture().copy(0, 0, vw, vh);
    platform::TPixelBufferView view;
    view.bits = temp.bits();
    view.width = temp.width();
    view.height = temp.height();
    view.bitsPerPixel = 32;
    view.stride = temp.bytesPerLine();
    // The context writes into the pixels of temp, which is declared earlier and therefore outlives
    // it.
    platform::TDeviceContext dc(view);
    if (callback) callback(this, &dc);
    QPainter painter(&Picture());
    // Source mode replaces the old pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, temp);
    update(QRect(0, 0, vw, vh));
}

// Brings one row of tiles up to date directly in ShownBitmap, then shows the whole view.
void TSvLayerImage::LineRePaint(int row)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->BitsPerPixel) return;
    if (!paint_init()) return;
    const int vw = Screen.ViewWidth, vh = Screen.ViewHeight;
    if (ShownBitmap->Width != vw || ShownBitmap->Height != vh || !ShownBitmap->IsAllocated()) bmScreenResize(vw, vh);
    auto sdc = ShownBitmap->CreateDC();
    if (!sdc) return;
    const TScreenView& s = Screen;
    // Painting the tile row alone works when the current layer is visible and has nothing under
    // it; otherwise the lower layers are composed in full. A negative result leaves the control as
    // it was.
    if (BeforeBitmap || !CurrentVisible) {
        if (!ComposeViewLower(sdc.get())) return;
    } else if (CurrentBitmap->PaintTileRow(sdc.get(), vw, vh, s.PositionX, s.PositionY, s.ImageWidth,
                                           s.ImageHeight, row, CurrentBitmap) < 0) {
        return;
    }
    if (!ComposeViewUpper(sdc.get())) return;
    FullViewLineUpdate(row);
    ShowOnControl(*ShownBitmap, 0, 0, vw, vh, 0, 0);
}
