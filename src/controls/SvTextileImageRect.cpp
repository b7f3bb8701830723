// Partial repaints, overlays, the full-view painter and the region outline
// of the textile image control.
#include "controls/SvTextileImage.h"

#include "controls/core/RegionFrame.h"
#include "controls/core/ScreenSurface.h"
#include "controls/core/TextileGeometry.h"
#include "foundation/core/CallTrace.h"

// Without a callback the picture is scaled straight to screen size, with no buffer at picture
// resolution.
void TSvTextileImage::RectPaint(TRect r) { RectEditPaint(r, nullptr, nullptr); }

// Repaints only the visible part of r, through a buffer and one copy to the canvas. Repeat and
// Stretch are not consulted: the rectangle is laid out as in the plain view.
void TSvTextileImage::RectEditPaint(TRect r, const TRectEditPaintProc& cb, void* data) {
    LOG_SCOPE("");
    if (!picture_->GetHandle() || (MaskEnabled && (!Mask || !Mask->GetHandle())))
        return;
    // OnPaintRange is given the corner that was asked for, not the clipped one in g.
    const int requestedLeft = r.left, requestedTop = r.top;
    // The geometry below depends on the zoom, so the parent's has to be in place first.
    TakeParentZoom();
    const TRectPaint g = RectPaintGeometry(r.left, r.top, r.right, r.bottom, PositionX, PositionY, width(), height(),
                                           ZoomIn, ZoomOut, picture_->Width, picture_->Height);
    if (!g.visible)
        return;
    platform::TCanvas* canvas = GetCanvas();
    std::unique_ptr<platform::TDeviceContext> sdc = picture_->CreateDC();
    if (!canvas || !canvas->Handle() || !sdc)
        return;
    TUnionBitmap* mask = MaskEnabled ? Mask.get() : nullptr;
    TScreenSurface zoomed;
    zoomed.Resize(g.dw, g.dh);
    if (!zoomed.DC())
        return;
    zoomed.DC()->SetStretchBltMode(platform::COLORONCOLOR);
    if (cb) {
        // The caller draws at picture resolution, one device pixel per image pixel.
        TScreenSurface actual;
        actual.Resize(g.w, g.h);
        if (!actual.DC())
            return;
        actual.DC()->BitBlt(0, 0, g.w, g.h, sdc.get(), g.ox, g.oy, platform::SRCCOPY);
        // Inverted before the callback runs, so the callback's own drawing is not inverted.
        if (mask)
            mask->PutSelvanRect(actual.DC(), 0, 0, g.w, g.h, g.ox, g.oy, platform::SRCINVERT, false);
        // The buffer's corner is picture pixel (ox, oy): with ox 30, picture column 34 is buffer
        // column 4. At zoom 4:1 one pixel drawn here becomes a 4 x 4 block on screen.
        cb(actual.DC(), g.ox, g.oy, data);
        zoomed.DC()->StretchBlt(0, 0, g.dw, g.dh, actual.DC(), 0, 0, g.w, g.h, platform::SRCCOPY);
    } else {
        zoomed.DC()->StretchBlt(0, 0, g.dw, g.dh, sdc.get(), g.ox, g.oy, g.w, g.h, platform::SRCCOPY);
        if (mask)
            mask->StretchBltToDC(zoomed.DC(), 0, 0, g.dw, g.dh, g.ox, g.oy, g.w, g.h, platform::SRCINVERT);
    }
    // The grid goes on after scaling, so its lines are not enlarged with the picture.
    const TGridOrigin o = GridOrigin(g.ox, g.oy, g.left, g.top);
    DrawGrid(zoomed.DC(), o.ox, o.oy, g.dw, g.dh, false);
    if (OnPaintRange)
        OnPaintRange(this, zoomed.DC(), true, requestedLeft, requestedTop);
    canvas->Handle()->BitBlt(g.dx, g.dy, g.dw, g.dh, zoomed.DC(), 0, 0, platform::SRCCOPY);
}

// Lets cb draw over what the canvas already shows, without rendering the picture again. The result
// goes back to the canvas, so successive calls add up until the next repaint.
void TSvTextileImage::PaintImageEdit(const TPaintDCEvent& cb) {
    if (!picture_->GetHandle())
        return;
    platform::TCanvas* canvas = GetCanvas();
    if (!canvas || !canvas->Handle())
        return;
    const TPaintExtent e =
        TopPaintExtent(width(), height(), ZoomIn, ZoomOut, picture_->Width, picture_->Height, PositionX, PositionY);
    if (e.dw <= 0 || e.dh <= 0)
        return;
    TScreenSurface snapshot;
    snapshot.Resize(e.dw, e.dh);
    if (!snapshot.DC())
        return;
    snapshot.DC()->BitBlt(0, 0, e.dw, e.dh, canvas->Handle(), 0, 0, platform::SRCCOPY);
    if (cb)
        cb(this, snapshot.DC());
    canvas->Handle()->BitBlt(0, 0, e.dw, e.dh, snapshot.DC(), 0, 0, platform::SRCCOPY);
}

// Draws the whole picture at the zoom passed in, leaving out the control's own zoom, scroll
// position, mask and grid. The signature fits TFullViewPaintEvent, so it can serve as a stretch
// control's painter.
void TSvTextileImage::FullViewPaint(HDC dc, int zoomIn, int zoomOut) {
    if (!dc)
        return;
    const TFullViewExtent e = FullViewExtent(picture_->Width, picture_->Height, zoomIn, zoomOut);
    std::unique_ptr<platform::TDeviceContext> sdc = picture_->CreateDC();
    if (!sdc || e.dw <= 0 || e.dh <= 0)
        return;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    dc->StretchBlt(0, 0, e.dw, e.dh, sdc.get(), 0, 0, e.sw, e.sh, platform::SRCCOPY);
}

void TSvTextileImage::OutlineBitmapRgn(bool) {
    if (picture_->IsOpen || !picture_->GetHandle() || !picture_->HasRegion())
        return;
    TakeParentZoom();
    // Each call moves the outline one step through phases 0 to 7, with 7 going back to 0, so the
    // marching effect needs repeated calls. The step is taken even if a check below ends the call.
    FramePhase = (FramePhase + 1) % 8;
    platform::TCanvas* canvas = GetCanvas();
    std::optional<QRegion> region = picture_->GetRegion(0);
    if (!canvas || !canvas->Handle() || !region)
        return;
    // The scroll position in control pixels, negated: PositionX 25 at 2:1 gives -50, which brings
    // picture column 25 to the control's left edge.
    const int offX = -MulDiv64(PositionX, ZoomIn, ZoomOut), offY = -MulDiv64(PositionY, ZoomIn, ZoomOut);
    FrameRegion(*canvas->Handle(), MapRegionToControl(*region, ZoomIn, ZoomOut, offX, offY), FramePhase);
}
