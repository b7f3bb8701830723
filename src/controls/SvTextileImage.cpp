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
    PaintTop(MaskEnabled);
}

TSvTextileImage::TGridOrigin TSvTextileImage::GridOrigin(double ox, double oy, int left, int top) {
    if (!ParentImage)
        return {ox, oy};
    GridColor = ParentImage->GridColor;
    GridGapX = ParentImage->GridGapX;
    GridGapY = ParentImage->GridGapY;
    GridMark = ParentImage->GridMark;
    GridMarkColor = ParentImage->GridMarkColor;
    const double px = MulDiv64(x() - ParentImage->x(), ZoomOut, ZoomIn) + ParentImage->PositionX + left;
    const double py = MulDiv64(y() - ParentImage->y(), ZoomOut, ZoomIn) + ParentImage->PositionY + top;
    return {px, py};
}

void TSvTextileImage::DrawGrid(HDC dc, double ox, double oy, int width, int height) {
    if (!Grid || !dc)
        return;
    TPictureGrid g = GridSettings();
    g.borderColor = BorderColor;
    PaintPictureGrid(*dc, g, ox, oy, width, height);
}

void TSvTextileImage::PaintTop(bool mask) {
    TUnionBitmap* maskBitmap = nullptr;
    HDC dc = BeginPaint(mask, maskBitmap);
    if (!dc)
        return;
    const double ox = PositionX, oy = PositionY;
    TakeParentZoom();
    // The piece of the picture shown.
    const TPaintExtent e =
        TopPaintExtent(width(), height(), ZoomIn, ZoomOut, picture_->Width, picture_->Height, int(ox), int(oy));
    FillOutside(dc, e.dw, e.dh);
    // A piece rounded away to nothing has nothing to show.
    if (e.dw <= 0 || e.dh <= 0)
        return;
    TScreenSurface piece;
    if (!RenderPiece(piece, *picture_, maskBitmap, int(ox), int(oy), e.w, e.h, e.dw, e.dh))
        return;
    const TGridOrigin o = GridOrigin(ox, oy, 0, 0);
    DrawGrid(piece.DC(), o.ox, o.oy, e.dw, e.dh);
    if (OnPaintZoom)
        OnPaintZoom(this, piece.DC());
    if (OnPaintRange)
        OnPaintRange(this, piece.DC(), false, 0, 0);
    dc->BitBlt(0, 0, e.dw, e.dh, piece.DC(), 0, 0, platform::SRCCOPY);
    if (OnPaint)
        OnPaint(this);
}

int TSvTextileImage::BitmapToCanvasX(int x) { return ImageToControl(x, PositionX, GetZoomIn(), GetZoomOut()); }
int TSvTextileImage::BitmapToCanvasY(int y) { return ImageToControl(y, PositionY, GetZoomIn(), GetZoomOut()); }

int TSvTextileImage::CanvasToBitmapX(int x) const { return ControlToImage(x, PositionX, ZoomIn, ZoomOut); }
int TSvTextileImage::CanvasToBitmapY(int y) const { return ControlToImage(y, PositionY, ZoomIn, ZoomOut); }

int TSvTextileImage::RectBitmapToRectCanvasX(int x, int left) {
    return MulDiv64(x - std::max(left, int(PositionX)), GetZoomIn(), GetZoomOut());
}

int TSvTextileImage::RectBitmapToRectCanvasY(int y, int top) {
    return MulDiv64(y - std::max(top, int(PositionY)), GetZoomIn(), GetZoomOut());
}
