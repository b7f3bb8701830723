/*
 * Paints the picture in one of three ways: the visible piece, that piece as a tiled repeat, or the
 * whole picture stretched over the control. The first two share PaintPiece, which works out the
 * extent, renders into a buffer, adds the grid and the owner's drawing, and copies the result to
 * the canvas. With a ParentImage, zoom and grid settings are copied from it during such a paint
 * and overwrite the control's own. The coordinate methods at the end convert between control and
 * picture with the same position and zoom.
 */
#include "controls/SvTextileImage.h"

#include "controls/core/PictureGrid.h"
#include "controls/core/ScreenSurface.h"
#include "controls/core/TextileGeometry.h"
#include "foundation/core/CallTrace.h"

#include <cmath>

namespace {

// The picture shown in a paint buffer of dw x dh: the source rectangle
// stretched in, then the display mask inverted over it.
bool RenderPiece(TScreenSurface& buffer, TSelvanBitmap& picture, TUnionBitmap* mask, int sx, int sy, int w, int h,
                 int dw, int dh) {
    buffer.Resize(dw, dh);
    platform::TDeviceContext* mdc = buffer.DC();
    std::unique_ptr<platform::TDeviceContext> sdc = picture.CreateDC();
    if (!mdc || !sdc)
        return false;
    mdc->SetStretchBltMode(platform::COLORONCOLOR);
    mdc->StretchBlt(0, 0, dw, dh, sdc.get(), sx, sy, w, h, platform::SRCCOPY);
    // The mask is stretched from the same source rectangle as the picture so that the two stay
    // aligned. SRCINVERT is an exclusive or, so zero mask pixels leave the picture as it is.
    if (mask)
        mask->StretchBltToDC(mdc, 0, 0, dw, dh, sx, sy, w, h, platform::SRCINVERT);
    return true;
}

} // namespace

void TSvTextileImage::SetBorderColor(TColor color) {
    if (color == BorderColor)
        return;
    BorderColor = color;
    Paint();
    Invalidate();
}

void TSvTextileImage::SetRepeat(bool value) {
    if (value == Repeat)
        return;
    Repeat = value;
    Paint();
    Invalidate();
}

void TSvTextileImage::SetStretch(bool value) {
    if (value == Stretch)
        return;
    Stretch = value;
    Paint();
    Invalidate();
}

// Must run before any extent is computed, or the piece would be laid out at the previous zoom.
// Without a parent the control's own values stay.
void TSvTextileImage::TakeParentZoom() {
    if (!ParentImage)
        return;
    Grid = ParentImage->Grid;
    ZoomIn = ParentImage->GetZoomIn();
    ZoomOut = ParentImage->GetZoomOut();
}

void TSvTextileImage::Paint() {
    LOG_SCOPE("");
    if (!picture_->GetHandle() || width() <= 0 || height() <= 0)
        return;
    const bool mask = MaskEnabled;
    // Stretch wins when both Stretch and Repeat are set.
    if (Stretch)
        PaintStretch(mask);
    else if (Repeat)
        PaintRepeatTop(mask);
    else
        PaintTop(mask);
}

// Gives the grid's starting point in the parent's picture coordinates, so the lines here continue
// those of the parent; ox and oy count only without a parent. At zoom 2:1, a control 40 pixels
// right of a parent whose PositionX is 10 starts at 40 * 1 / 2 + 10 = 30. Both x() values are
// relative to the enclosing widget, so they compare only when the two controls share it.
TSvTextileImage::TGridOrigin TSvTextileImage::GridOrigin(double ox, double oy, int left, int top) {
    if (!ParentImage)
        return {ox, oy};
    // TakeParentZoom copies only the Grid switch; the look of the grid is copied here, which is
    // why GridOrigin is called ahead of DrawGrid.
    GridColor = ParentImage->GridColor;
    GridGapX = ParentImage->GridGapX;
    GridGapY = ParentImage->GridGapY;
    GridMark = ParentImage->GridMark;
    GridMarkColor = ParentImage->GridMarkColor;
    const double px = MulDiv64(x() - ParentImage->x(), ZoomOut, ZoomIn) + ParentImage->PositionX + left;
    const double py = MulDiv64(y() - ParentImage->y(), ZoomOut, ZoomIn) + ParentImage->PositionY + top;
    return {px, py};
}

void TSvTextileImage::DrawGrid(HDC dc, double ox, double oy, int width, int height, bool repeatEdges) {
    if (!Grid || !dc)
        return;
    TPictureGrid g = GridSettings();
    g.borderColor = BorderColor;
    g.repeatEdges = repeatEdges;
    PaintPictureGrid(*dc, g, ox, oy, width, height);
}

void TSvTextileImage::PaintTop(bool mask) { PaintPiece(mask, false); }
void TSvTextileImage::PaintRepeatTop(bool mask) { PaintPiece(mask, true); }

void TSvTextileImage::PaintPiece(bool mask, bool repeat) {
    TUnionBitmap* maskBitmap = nullptr;
    HDC dc = BeginPaint(mask, maskBitmap);
    if (!dc)
        return;
    const double ox = PositionX, oy = PositionY;
    TakeParentZoom();
    // The piece of the picture shown, and the area it covers (the piece
    // itself, or the tiled view for a repeat).
    TRepeatExtent e;
    if (repeat) {
        e = RepeatPaintExtent(width(), height(), ZoomIn, ZoomOut, picture_->Width, picture_->Height, int(ox), int(oy));
    } else {
        const TPaintExtent t =
            TopPaintExtent(width(), height(), ZoomIn, ZoomOut, picture_->Width, picture_->Height, int(ox), int(oy));
        e.w = t.w;
        e.h = t.h;
        // Without a repeat the covered area is the piece itself.
        e.dw = e.DW = t.dw;
        e.dh = e.DH = t.dh;
    }
    // Comes before the size check so that it also runs when the piece rounds to nothing.
    FillOutside(dc, e.DW, e.DH);
    // A piece rounded away to nothing has nothing to show or lay out.
    if (e.dw <= 0 || e.dh <= 0)
        return;
    TScreenSurface piece;
    if (!RenderPiece(piece, *picture_, maskBitmap, int(ox), int(oy), e.w, e.h, e.dw, e.dh))
        return;
    // Grid and callbacks draw on the single piece before it is tiled, so in a repeat their marks
    // appear in each copy.
    const TGridOrigin o = GridOrigin(ox, oy, 0, 0);
    DrawGrid(piece.DC(), o.ox, o.oy, e.dw, e.dh, repeat);
    if (OnPaintZoom)
        OnPaintZoom(this, piece.DC());
    if (OnPaintRange)
        OnPaintRange(this, piece.DC(), false, 0, 0);
    if (!repeat) {
        dc->BitBlt(0, 0, e.dw, e.dh, piece.DC(), 0, 0, platform::SRCCOPY);
    } else {
        // Tiled through a buffer of the view's size, then shown in one copy.
        TScreenSurface tiled;
        tiled.Resize(e.DW, e.DH);
        if (tiled.DC()) {
            for (const TTileBlit& b : RepeatTiles(e.DW, e.DH, e.dw, e.dh, 0, 0))
                tiled.DC()->BitBlt(b.tx, b.ty, b.w, b.h, piece.DC(), b.sx, b.sy, platform::SRCCOPY);
            dc->BitBlt(0, 0, e.DW, e.DH, tiled.DC(), 0, 0, platform::SRCCOPY);
        }
    }
    // Runs after the copy, so what it draws on the canvas lies on top. The early returns above
    // skip it.
    if (OnPaint)
        OnPaint(this);
}

// Draws straight on the canvas, ignoring position and zoom, and adds no grid and no OnPaintZoom or
// OnPaintRange call. If the mask is wanted but has no bitmap, the picture is not drawn either, yet
// OnPaint still runs.
void TSvTextileImage::PaintStretch(bool mask) {
    platform::TCanvas* canvas = GetCanvas();
    HDC dc = canvas ? canvas->Handle() : nullptr;
    TUnionBitmap* maskBitmap = mask ? Mask.get() : nullptr;
    const bool paint = !mask || (maskBitmap && maskBitmap->GetHandle());
    if (dc && paint) {
        if (std::unique_ptr<platform::TDeviceContext> sdc = picture_->CreateDC()) {
            dc->SetStretchBltMode(platform::COLORONCOLOR);
            dc->StretchBlt(0, 0, width(), height(), sdc.get(), 0, 0, picture_->Width, picture_->Height,
                           platform::SRCCOPY);
            // The mask is scaled from its own size, which need not equal the picture's.
            if (maskBitmap)
                maskBitmap->StretchBltToDC(dc, 0, 0, width(), height(), 0, 0, maskBitmap->Width, maskBitmap->Height,
                                           platform::SRCINVERT);
        }
    }
    if (OnPaint)
        OnPaint(this);
}

int TSvTextileImage::BitmapToCanvasX(int x) { return ImageToControl(x, PositionX, GetZoomIn(), GetZoomOut()); }
int TSvTextileImage::BitmapToCanvasY(int y) { return ImageToControl(y, PositionY, GetZoomIn(), GetZoomOut()); }

// Reads the stored zoom, which PaintPiece and RectEditPaint refresh from a parent; this call does
// not refresh it.
int TSvTextileImage::CanvasToBitmapX(int x) const {
    const int v = ControlToImage(x, PositionX, ZoomIn, ZoomOut);
    // In a picture 100 wide, 230 wraps to 30 and -5 to 95. With Repeat off no wrapping takes
    // place, so callers must expect values beyond the picture.
    return Repeat ? WrapIntoPicture(v, picture_->Width) : v;
}

int TSvTextileImage::CanvasToBitmapY(int y) const {
    const int v = ControlToImage(y, PositionY, ZoomIn, ZoomOut);
    return Repeat ? WrapIntoPicture(v, picture_->Height) : v;
}

// Gives the pixel offset from the visible left edge of a rectangle starting at left, which is the
// scroll position once the rectangle begins before it. At 2:1 with PositionX 20, x 50 gives 60 for
// left 10, but 40 for left 30.
int TSvTextileImage::RectBitmapToRectCanvasX(int x, int left) {
    return MulDiv64(x - std::max(left, int(PositionX)), GetZoomIn(), GetZoomOut());
}

int TSvTextileImage::RectBitmapToRectCanvasY(int y, int top) {
    return MulDiv64(y - std::max(top, int(PositionY)), GetZoomIn(), GetZoomOut());
}
