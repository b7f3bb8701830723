#pragma once
// Device-context stand-in over a plain pixel buffer: block copies and stretches
// with raster operations, rectangle and region fills, pens and brushes for
// lines, polylines and ellipses, a clip region and pen mix modes. Palette
// indices are written as they are and never blended. Dashed and dotted pens
// style one-pixel lines and rectangle outlines; wider pens and the other
// shapes draw them solid.
#include "platform/PixelBuffer.h"
#include "platform/PixelTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QPolygon>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
// Background modes: the gaps of a dashed line keep the target or take the
// background colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;

struct TPen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct TBrush {
    int style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
};

class TDeviceContext {
public:
    explicit TDeviceContext(const TPixelBufferView& target);
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    const TPixelBufferView& View() const { return view_; }
    int Width() const { return view_.width; }
    int Height() const { return view_.height; }
    int BitsPerPixel() const { return view_.bitsPerPixel; }

    // Block transfers onto 1-, 8-, 24- or 32-bit targets. False for a raster
    // operation or depth pair the stand-in does not draw; true when clipping
    // leaves nothing to do. A negative width or height mirrors in StretchBlt.
    bool BitBlt(int x, int y, int w, int h, const TDeviceContext* source, int sx, int sy, TRasterOp rop);
    bool StretchBlt(int x, int y, int w, int h, const TDeviceContext* source, int sx, int sy, int sw, int sh,
                    TRasterOp rop);
    bool PatBlt(int x, int y, int w, int h, TRasterOp rop);

    int SetStretchBltMode(int mode);  // returns the previous mode
    int GetStretchBltMode() const { return stretchMode_; }

    // Mono conversions: source 0 bits take the text colour, 1 bits the
    // background colour; colour into mono gives 1 where the gray of the
    // colour is above 127.
    COLORREF SetTextColor(COLORREF c);
    COLORREF SetBkColor(COLORREF c);
    int SetBkMode(int mode);  // returns the previous mode
    int GetBkMode() const { return bkMode_; }

    // Drawing state.
    TPen SelectPen(const TPen& pen);      // returns the previous pen
    TBrush SelectBrush(const TBrush& brush);
    const TPen& Pen() const { return pen_; }
    const TBrush& Brush() const { return brush_; }
    int SetROP2(int mode);                // returns the previous mode
    int GetROP2() const { return rop2_; }

    // Clipping: none selected means the whole target.
    void SelectClipRgn(const QRegion* region);
    std::optional<QRegion> GetClipRgn() const { return clip_; }
    QRegion ClipRegion() const;  // the effective clip, bounded by the target

    // Primitives (coordinates in pixels, right and bottom exclusive as in GDI).
    void FillRect(const QRect& rect, COLORREF color);
    void FillRgn(const QRegion& region, COLORREF color);
    void InvertRect(const QRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint CurrentPosition() const { return position_; }
    void Polyline(const QPolygon& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;  // RGB value; palette colour for indexed targets

    // The colour table of an indexed target (entries first .. first + count - 1);
    // the number of entries transferred.
    int SetDIBColorTable(int first, int count, const RGBQUAD* entries);
    int GetDIBColorTable(int first, int count, RGBQUAD* entries) const;

    // The pixel value a colour takes on this target: palette index (the
    // palette-index form, else the nearest entry), 0/1 for mono, BGR for 24 bits.
    std::uint32_t MapColor(COLORREF color) const;

private:
    void PaintCoverage(const QRegion& area, const QImage& coverage, const QRect& coverageRect, std::uint32_t value,
                       int rop2);
    template <class Draw>
    void DrawShape(const QRect& bounds, std::uint32_t value, int rop2, Draw draw);

    TPixelBufferView view_;
    int stretchMode_ = BLACKONWHITE;
    COLORREF textColor_ = 0;
    COLORREF bkColor_ = 0xFFFFFF;
    int bkMode_ = OPAQUE;
    int dashStep_ = 0;  // where a styled line is in its pattern; a new pen or MoveTo starts it again
    TPen pen_;
    TBrush brush_;
    int rop2_ = R2_COPYPEN;
    QPoint position_;
    std::optional<QRegion> clip_;
};

} // namespace platform
