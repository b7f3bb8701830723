#pragma once
// The mirror reflection of one design window. A source rectangle of the current
// layer is shown as a working part plus its mirror across a vertical or
// horizontal axis. Tools keep working in the coordinates of the reflection
// canvas (the working part and its mirror side by side); the mappings here take
// what they draw into the working part of the real image. Nothing is written
// into the mirror half until the reflection is applied.
//
// Canvas: a vertical axis (Mode 2) gives 2W x H with the axis at x = W, a
// horizontal one (Mode 1) W x 2H with the axis at y = H. Sides: 0 top,
// 1 left, 2 right, 3 bottom (the working half).
#include "controls/core/ViewMath.h"
#include "image/UnionBitmap.h"

#include <QPoint>
#include <cstdint>
#include <memory>

class TSelvanBitmap;

class TReflection {
public:
    TReflection() = default;
    ~TReflection() = default;
    TReflection(const TReflection&) = delete;
    TReflection& operator=(const TReflection&) = delete;

    // Fills the geometry and keeps copies of the source rectangle of the image
    // and mask. Get Image: the whole source is the working part and its mirror
    // lies beyond the edge opposite the extension side; otherwise the source is
    // halved by the axis. False when the copies could not be made.
    bool Init(TUnionBitmap* image, TUnionBitmap* mask, const TRect& source, int mode, bool getImage,
              int extensionSide, int side);
    void SetZoom(double zoom) { Zoom = zoom; }
    void SetPositionX(int x) { PositionX = x; }
    void SetPositionY(int y) { PositionY = y; }
    void SetUndoPosition(int position) { UndoPosition = position; }

    // --- mappings (canvas coordinates in) ---
    // The image point of a canvas point of the working part; a coordinate
    // beyond the working part comes out negative. (-1, -1) without an axis.
    QPoint MirrorPoint(int x, int y) const;
    QPoint MirrorPoint(QPoint p) const { return MirrorPoint(p.x(), p.y()); }
    // The canvas point's mirror across the axis, in canvas coordinates.
    QPoint GetMirrorPoint(int x, int y) const;
    // The point lies on the mirrored half (the axis belongs to the working half).
    bool OnMirrorSide(int x, int y) const;
    // A canvas point on the working half: its mirror when it lies on the mirrored half.
    QPoint FoldToWorkingSide(QPoint p) const { return OnMirrorSide(p.x(), p.y()) ? GetMirrorPoint(p.x(), p.y()) : p; }
    // Where the segment from a to b meets the axis (whole pixels), for a segment across it.
    QPoint AxisCrossing(QPoint a, QPoint b) const;
    // How far the working part's image place lies from its canvas place:
    // image point = canvas point + offset, anywhere on the working half.
    QPoint ImageOffset() const;
    // The part of a canvas rectangle on the working half; false (out untouched)
    // when none of it lies there.
    bool ClipToWorkingSide(TRect& out, const TRect& r) const;
    // The image rectangle of a canvas rectangle limited to the working part;
    // offset (also the result) is how far the left and top were moved inward.
    QPoint MirrorRect(TRect& out, QPoint& offset, const TRect& r) const;
    // A canvas rectangle limited to the working half of the canvas.
    void ClampItemRect(TRect& out, const TRect& r) const;

    // --- preview ---
    // The whole canvas into the control's display bitmap at the current view.
    void PaintBitmap(TSelvanBitmap& target) const;
    // The canvas into a display bitmap whose (0, 0) shows canvas point
    // (positionX, positionY), at `zoom` (the navigator's reduced picture among them).
    void PaintCanvas(TSelvanBitmap& target, int positionX, int positionY, double zoom) const;
    // Canvas rectangle (x, y, w, h) at (0, 0) of dc: the working part's share
    // straight and the mirror half's flipped.
    void RectPaint(HDC dc, int x, int y, int w, int h, double zoom) const;
    // The axis as a dash-dot line; rect is the control's copy of the working part.
    void PaintAxis(HDC dc, int px, double zoom, int py, const TRect& rect) const;

    // --- results ---
    // The whole canvas as a bitmap (and mask when both masks are there).
    bool MakeMirrorImage(TUnionBitmap& target, TUnionBitmap* targetMask) const;
    // The mirror of the working part into the target beside the working part.
    bool ApplyToImage(TUnionBitmap& target, TUnionBitmap* targetMask) const;
    // The canvas as a floating image; its mask is opaque where the layer had no mask.
    bool MakeSubImage(TUnionBitmap& floating, TUnionBitmap& floatingMask) const;

    std::unique_ptr<RGBQUAD[]> Palette;  // 256 entries of an 8-bit image, else null
    std::int32_t WorkWidth = 0;
    std::int32_t WorkHeight = 0;
    std::int32_t PositionX = 0;
    std::int32_t PositionY = 0;
    double Zoom = 1.0;
    std::int32_t CanvasWidth = 0;
    std::int32_t CanvasHeight = 0;
    std::int32_t UndoPosition = 0;
    std::int32_t Mode = 2;
    std::int32_t Side = 0;
    TRect SourceRect{};
    TRect FullRect{};
    TRect WorkRect{};
    TUnionBitmap* Image = nullptr;  // not owned
    TUnionBitmap* Mask = nullptr;   // not owned, may be null
    std::unique_ptr<TUnionBitmap> SavedImage;
    std::unique_ptr<TUnionBitmap> SavedMask;
    std::int32_t StartPositionX = 0;
    std::int32_t StartPositionY = 0;

private:
    // A bitmap of the image's depth family: 8 bits with the palette, else
    // 24 bits (mask false) or 1 bit (mask true).
    std::unique_ptr<TUnionBitmap> MakeLike(std::int32_t w, std::int32_t h, bool mask) const;
    // The working part of `from` into a new bitmap.
    std::unique_ptr<TUnionBitmap> CopyWorkPart(TUnionBitmap& from, bool mask) const;
    bool WorkOnFirstHalf() const { return Mode == 2 ? Side == 1 : Side == 0; }
};
