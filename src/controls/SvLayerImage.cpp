/*
 * Converts between control pixels and image coordinates, keeps the reflection settings consistent
 * with the current layer, and frames selections with a pattern that steps on at each outline call.
 * Mouse input passes through ToImage, which rewrites the point in place, and then goes to the base
 * handlers that raise the events. The outline methods share FramePhase: those that advance it
 * animate the frame, while PaintSelectionOutline redraws the present step.
 */
#include "controls/SvLayerImage.h"

#include "controls/core/DisplayOps.h"
#include "controls/core/FramePattern.h"
#include "foundation/core/CallTrace.h"

namespace {

// The last mouse-move position of any layer image control, and the last tile
// row seen by the band repaint.
QPoint lastMovePoint(-1, -1);
int lastCallbackRow = -1;

} // namespace

// TSvImage is the first base, so the view state inside it already exists when TLayerStack receives
// its reference.
TSvLayerImage::TSvLayerImage(QWidget* owner) : TSvImage(owner), TLayerStack(static_cast<TImageViewState&>(*this))
{
    LOG_SCOPE("");
    SetVectorModify(false);
}

TSvLayerImage::~TSvLayerImage() = default;

// Both corners are mapped as edges and no width is scaled, so image rectangles that share an edge
// still share it on the control.
TRect TSvLayerImage::BitmapToCanvasRect(const TRect& r) const
{
    return TRect{BitmapToCanvasX(r.left), BitmapToCanvasY(r.top), BitmapToCanvasX(r.right), BitmapToCanvasY(r.bottom)};
}

// Takes an image point but stores control pixels, computed with the position and zoom at the time
// of the call.
void TSvLayerImage::SetCrossPos(QPoint p) { CrossPos = QPoint(BitmapToCanvasX(p.x()), BitmapToCanvasY(p.y())); }

void TSvLayerImage::SetReflectionPos(QPoint p)
{
    ReflectionPos = QPoint(BitmapToCanvasX(p.x()), BitmapToCanvasY(p.y()));
}

void TSvLayerImage::SetBorderColor(TColor color)
{
    if (color == BorderColor) return;
    BorderColor = color;
    Repaint();
}

void TSvLayerImage::SetReflection(bool on)
{
    LOG_SCOPE("");
    Reflection = on;
    // Without a current layer only the flag is stored; range, mask and paint hooks stay as they
    // were.
    if (!CurrentBitmap) return;
    TSelvanBitmap* region = CurrentBitmap->RegionBitmap();
    if (on) {
        const std::int32_t w = CurrentBitmap->Width, h = CurrentBitmap->Height;
        // An edge within 1 to the image size is kept, any other falls back to the full extent.
        // With w = 100, left = -5 becomes 0, and right = 0 or 150 becomes 100.
        TRect& r = ReflectionRange;
        if (!(r.left > 0 && r.left <= w)) r.left = 0;
        if (!(r.top > 0 && r.top <= h)) r.top = 0;
        if (!(r.right > 0 && r.right <= w)) r.right = w;
        if (!(r.bottom > 0 && r.bottom <= h)) r.bottom = h;
        if (region && (region->Width != GetCanvasWidth() || region->Height != GetCanvasHeight()))
            CurrentBitmap->CreateRegionBitmap(GetCanvasWidth(), GetCanvasHeight());
    } else {
        // The hooks are dropped here, so whoever switches reflection on again must assign them
        // anew.
        OnReflectionPaint = nullptr;
        OnReflectionFullViewPaint = nullptr;
        OnReflectionGridPaint = nullptr;
        if (region && (region->Width != CurrentBitmap->Width || region->Height != CurrentBitmap->Height))
            CurrentBitmap->CreateRegionBitmap(GetCanvasWidth(), GetCanvasHeight());
    }
}

void TSvLayerImage::SetReflectionGridVisible(bool visible)
{
    if (Reflection) ReflectionGrid = visible;
}

bool TSvLayerImage::ToImage(int& x, int& y)
{
    if (!CoordinationTransfer || !CurrentBitmap || !CurrentBitmap->BitsPerPixel) return false;
    // The exact position is taken before x and y are overwritten, and keeps its fraction: x = 7 at
    // zoom 2:1 with PositionX = 10 gives 13.5.
    MouseX = double(x) * ZoomOut / ZoomIn + PositionX;
    MouseY = double(y) * ZoomOut / ZoomIn + PositionY;
    x = CanvasToBitmapX(x);
    y = CanvasToBitmapY(y);
    return true;
}

void TSvLayerImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    ToImage(x, y);
    TSvImage::MouseDown(button, shift, x, y);
}

void TSvLayerImage::MouseMove(TShiftState shift, int x, int y)
{
    // Compared in control pixels before the conversion, so moves inside one magnified image pixel
    // still raise events.
    if (QPoint(x, y) == lastMovePoint) return;
    lastMovePoint = QPoint(x, y);
    ToImage(x, y);
    TSvImage::MouseMove(shift, x, y);
}

void TSvLayerImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    ToImage(x, y);
    TSvImage::MouseUp(button, shift, x, y);
}

// Repaints a tile row once y has moved on to another. For rows 0, 0, 1 the first call only
// remembers 0, the second does nothing, and the third repaints 0 and remembers 1.
void TSvLayerImage::callBackPaint(int y)
{
    if (!CurrentBitmap || !CurrentBitmap->IsCreated()) return;
    const int row = CurrentBitmap->TileRowOf(y);
    if (row == lastCallbackRow) return;
    if (lastCallbackRow != -1) LineRePaint(lastCallbackRow);
    lastCallbackRow = row;
}

TSelvanBitmap* TSvLayerImage::OutlinedSelection() const
{
    if (!CurrentBitmap) return nullptr;
    // A mask not made yet holds no region: looking must not make it.
    TSelvanBitmap* holder = CurrentBitmap->MaskIfMade();
    return holder && !holder->IsOpen && holder->IsAllocated() && HasRegion(holder) ? holder : nullptr;
}

void TSvLayerImage::OutlineBitmapRgn(bool useLibrary)
{
    if (!OutlinedSelection()) return;
    // Eight phases wrap from 7 to 0. The phase stands still while there is nothing to outline.
    FramePhase = (FramePhase + 1) & 7;
    PaintSelectionOutline(GetCanvas()->Handle());
}

void TSvLayerImage::PaintSelectionOutline(HDC dc)
{
    TSelvanBitmap* holder = OutlinedSelection();
    if (!holder || !dc) return;
    // Both ways frame the region as the control shows the image, with the
    // phase's pattern: the library's frame styles are the pattern bitmaps.
    const TRegionTransform t = ViewRegionTransform(ZoomIn, ZoomOut, PositionX, PositionY);
    FrameRegion(dc, RegionThrough(*holder, t), FramePhase);
}

void TSvLayerImage::WAOutlineBitmapRgn(TSelvanBitmap* bitmap, bool useLibrary)
{
    if (!bitmap || !HasRegion(bitmap)) return;
    FramePhase = (FramePhase + 1) & 7;
    auto dc = bitmap->CreateDC();
    // The frame goes into the bitmap itself with a default transform, so the view's zoom and
    // position play no part.
    if (dc) FrameRegion(dc.get(), RegionThrough(*bitmap, TRegionTransform{}), FramePhase);
}

void TSvLayerImage::WAOutlineBitmapRgn(TUnionBitmap* bitmap, bool useLibrary)
{
    // Frames the bitmap's own selection into it; its other pixels stay.
    if (!bitmap || !bitmap->IsCreated() || !HasRegion(bitmap->MaskIfMade())) return;
    FramePhase = (FramePhase + 1) & 7;
    const platform::TRegion frame = InnerFrame(RegionThrough(*bitmap->MaskIfMade(), TRegionTransform{}))
                                        .Intersected(platform::TRegion::FromRect(0, 0, bitmap->Width, bitmap->Height));
    // Each band covers rows top to bottom - 1 and owns a run of spans whose right end is left out.
    // Rows 2 to 4 with a span 1 to 3 write four pixels.
    for (const auto& band : frame.Bands())
        for (std::int32_t y = band.top; y < band.bottom; ++y)
            for (std::uint32_t s = band.first; s < band.first + band.count; ++s)
                for (std::int32_t x = frame.Spans()[s].left; x < frame.Spans()[s].right; ++x) {
                    // The pattern repeats every 8 pixels from the bitmap's origin, not from the
                    // span, so neighbouring spans join without a break.
                    const bool white = FramePatternWhite(FramePhase, x & 7, y & 7);
                    bitmap->SetPixel(x, y, bitmap->BitsPerPixel == 8 ? platform::PALETTEINDEX(white ? 255 : 0)
                                                                      : (white ? 0xFFFFFF : 0));
                }
}
