/*
 * Shows a picture from its top or, for bottom-up pictures, against the control's lower edge.
 * PositionChange derives FirstRow and OffsetY from PositionY, and painting, coordinate conversion
 * and the outline all rely on those two values. A paint composes picture, mask, grid and cross
 * line in an off-screen buffer and copies it over in one go. With a ParentImage, zoom and grid
 * follow that control.
 */
#include "controls/SvSelectImage.h"

#include "controls/core/PictureGrid.h"
#include "controls/core/RegionFrame.h"
#include "controls/core/ScreenSurface.h"
#include "controls/core/TextileGeometry.h"
#include "foundation/core/CallTrace.h"

TSvSelectImage::TSvSelectImage(QWidget* owner) : TSvPictureImage(owner) { FirstRow = PositionY; }

void TSvSelectImage::SetColorEnable(bool value) {
    if (value == ColorEnable)
        return;
    ColorEnable = value;
    Paint();
    Invalidate();
}

bool TSvSelectImage::PositionChange() {
    if (!picture_->GetHandle())
        return false;
    const TSelectPlacement p =
        SelectPlacement(picture_->BottomUp != 0, height(), picture_->Height, PositionY, ZoomIn, ZoomOut);
    // False means the view did not move, which keeps PropertyChange from raising OnPositionChange
    // needlessly.
    if (p.OffsetY == OffsetY && p.FirstRow == FirstRow)
        return false;
    OffsetY = p.OffsetY;
    FirstRow = p.FirstRow;
    return true;
}

void TSvSelectImage::PropertyChange() {
    // A new picture height can shift the first row although PositionY stayed, so the placement is
    // renewed before the handler runs.
    if (PositionChange() && OnPositionChange)
        OnPositionChange(this);
    Invalidate();
}

void TSvSelectImage::Paint() {
    LOG_SCOPE("");
    if (!picture_->GetHandle() || width() <= 0 || height() <= 0)
        return;
    PaintVariant(MaskEnabled, picture_->BottomUp != 0);
}

void TSvSelectImage::PaintVariant(bool mask, bool bottom) {
    TUnionBitmap* maskBitmap = nullptr;
    HDC dc = BeginPaint(mask, maskBitmap);
    if (!dc)
        return;
    const int W = width(), H = height();
    const int xs = PositionX, ys = FirstRow;
    // The parent's zoom must be taken over before the extent is computed from it.
    if (ParentImage) {
        Grid = ParentImage->Grid;
        ZoomIn = ParentImage->GetZoomIn();
        ZoomOut = ParentImage->GetZoomOut();
    }
    const TPaintExtent e = TopPaintExtent(W, H, ZoomIn, ZoomOut, picture_->Width, picture_->Height, xs, ys);
    const int sw = e.dw, sh = e.dh;
    if (ColorEnable) {
        const COLORREF c = COLORREF(Color & 0xFFFFFF);
        if (!bottom) {
            FillOutside(dc, sw, sh);
        } else {
            // The picture takes the lowest sh rows. With H = 100 and sh = 60 this fills rows 40 to
            // 99 right of it, and the next fill covers rows 0 to 39 in full width.
            if (sw < W)
                dc->FillRect(QRect(QPoint(sw, H - sh), QPoint(W - 1, H - 1)), c);
            dc->FillRect(QRect(QPoint(0, 0), QPoint(W - 1, H - sh - 1)), c);
        }
    }
    // Tested after the fill, so a control with no picture in view still gets its background when
    // ColorEnable is set.
    if (sw <= 0 || sh <= 0)
        return;
    std::unique_ptr<platform::TDeviceContext> sdc = picture_->CreateDC();
    TScreenSurface buffer;
    buffer.Resize(sw, sh);
    if (!sdc || !buffer.DC())
        return;
    HDC mdc = buffer.DC();
    // This mode drops or repeats pixels without blending, so scaling brings in no new colours.
    mdc->SetStretchBltMode(platform::COLORONCOLOR);
    mdc->StretchBlt(0, 0, sw, sh, sdc.get(), xs, ys, e.w, e.h, platform::SRCCOPY);
    // Both row orders combine the mask the same way: inverted over the picture.
    if (maskBitmap)
        maskBitmap->StretchBltToDC(mdc, 0, 0, sw, sh, xs, ys, e.w, e.h, platform::SRCINVERT);
    if (Grid) {
        const double gx = GridGapX, gy = GridGapY;
        double ox = xs, oy = ys;
        if (ParentImage) {
            GridColor = ParentImage->GridColor;
            GridMark = ParentImage->GridMark;
            GridMarkColor = ParentImage->GridMarkColor;
            // The distance between the two controls, in image pixels, is added to the parent's
            // position so the grid lines continue across both. At zoom 4:1, 40 pixels apart with
            // PositionX = 10, the origin is 20.
            ox = MulDiv64(x() - ParentImage->x(), ZoomOut, ZoomIn) + ParentImage->PositionX;
            oy = MulDiv64(y() - ParentImage->y(), ZoomOut, ZoomIn) + ParentImage->PositionY;
        }
        if (bottom) {
            // Rows are laid out upwards from the picture's bottom row.
            if (ParentImage && ParentImage->Bitmap) {
                const int ph = ParentImage->Bitmap->Height;
                // With ph = 200, PositionY = 20, a parent 400 high at 4:1 and this control 40
                // lower, oy is 200 - 20 - 100 + 10 = 90. Turning it over for e.h = 50 gives 60.
                oy = ph - ParentImage->PositionY - MulDiv64(ParentImage->height(), ZoomOut, ZoomIn) +
                     MulDiv64(y() - ParentImage->y(), ZoomOut, ZoomIn) - (ParentImage->y() > y() ? 1 : 0);
                oy = ph - e.h - oy;
            } else {
                oy = picture_->Height - e.h - ys;
            }
        }
        // Read only now, because GridSettings copies the colours and mark that were just taken
        // from the parent.
        TPictureGrid g = GridSettings();
        g.gapX = gx;
        g.gapY = gy;
        g.bottomUp = bottom;
        PaintPictureGrid(*mdc, g, ox, oy, sw, sh);
    }
    // The handler draws into the buffer, so its work reaches the control with the copy below and
    // lies under the cross line.
    if (OnPaintZoom)
        OnPaintZoom(this, mdc);
    if (!bottom && CrossLineMode && CrossLine) {
        // R2_NOT inverts what is there, so the lines show on any colour and the pen's own colour
        // has no effect.
        const int oldRop = mdc->SetROP2(platform::R2_NOT);
        const platform::TPen oldPen = mdc->SelectPen(platform::TPen{platform::PS_SOLID, 1, 0xFFFFFF});
        mdc->MoveTo(CrossPos.x(), 0);
        mdc->LineTo(CrossPos.x(), sh);
        mdc->MoveTo(0, CrossPos.y());
        mdc->LineTo(sw, CrossPos.y());
        mdc->SelectPen(oldPen);
        mdc->SetROP2(oldRop);
    }
    dc->BitBlt(0, bottom ? OffsetY : 0, sw, sh, mdc, 0, 0, platform::SRCCOPY);
    if (OnPaint)
        OnPaint(this);
}

int TSvSelectImage::BitmapToCanvasX(int x) { return MulDiv64(x - PositionX, GetZoomIn(), GetZoomOut()); }
// Rows count from FirstRow and start at OffsetY. At zoom 4:1 with FirstRow = 10 and OffsetY = 3,
// row 15 maps to 23, and CanvasToBitmapY(23) returns 15.
int TSvSelectImage::BitmapToCanvasY(int y) { return MulDiv64(y - FirstRow, GetZoomIn(), GetZoomOut()) + OffsetY; }
int TSvSelectImage::CanvasToBitmapX(int x) const { return MulDiv64(x, ZoomOut, ZoomIn) + PositionX; }
int TSvSelectImage::CanvasToBitmapY(int y) const { return MulDiv64(y - OffsetY, ZoomOut, ZoomIn) + FirstRow; }

void TSvSelectImage::OutlineBitmapRgn() {
    if (picture_->IsOpen || !picture_->GetHandle() || !picture_->HasRegion())
        return;
    if (ParentImage) {
        ZoomIn = ParentImage->GetZoomIn();
        ZoomOut = ParentImage->GetZoomOut();
    }
    FramePhase = (FramePhase + 1) % 8;
    platform::TCanvas* canvas = GetCanvas();
    std::optional<QRegion> region = picture_->GetRegion(0);
    if (!canvas || !canvas->Handle() || !region)
        return;
    const int offX = -MulDiv64(PositionX, ZoomIn, ZoomOut);
    int offY = OffsetY - MulDiv64(FirstRow - 1, ZoomIn, ZoomOut);
    // At zoom 4:1 with FirstRow = 10 and OffsetY = 0, offY is -36 and then -40, which is where
    // BitmapToCanvasY puts row 0.
    if (GetZoomIn() > 1)
        offY -= ZoomIn;
    FrameRegion(*canvas->Handle(), MapRegionToControl(*region, ZoomIn, ZoomOut, offX, offY), FramePhase);
}
