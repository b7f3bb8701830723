#pragma once
// What the pages and elements of an order sheet share: the placement in the
// parent, the element base with its drawing, hit testing and dragging, and the
// view record that maps sheet pixels to control pixels. Sheet coordinates are
// pixels at the sheet's resolution, y downwards; zoom is applied only when
// the document control stretches its off-screen picture.
#include "print/ordersheet/core/DocFont.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TSvDocSheet;

namespace ordersheet {
class TDocReader;
class TDocWriter;
}

// left, top, right, bottom as the file holds them: not normalised, right and
// bottom inclusive in hit tests.
struct TDocRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Sizes of rectangles read from outside saturate instead of overflowing.
    std::int32_t Width() const { return Span(left, right); }
    std::int32_t Height() const { return Span(top, bottom); }
    static std::int32_t Span(std::int32_t from, std::int32_t to) {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(to) - from, INT32_MIN, INT32_MAX));
    }
    TDocRect Moved(std::int32_t dx, std::int32_t dy) const {
        return {Sum(left, dx), Sum(top, dy), Sum(right, dx), Sum(bottom, dy)};
    }
    static std::int32_t Sum(std::int32_t a, std::int32_t b) {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(a) + b, INT32_MIN, INT32_MAX));
    }
    bool operator==(const TDocRect&) const = default;
};

struct TDocViewStatus {
    std::int32_t PosX = 0, PosY = 0, ZoomMul = 1, ZoomDiv = 1;
    TDocViewStatus() = default;
    TDocViewStatus(std::int32_t zoomMul, std::int32_t zoomDiv, QPoint pos)
        : PosX(pos.x()), PosY(pos.y()), ZoomMul(zoomMul), ZoomDiv(zoomDiv) {}
    std::int32_t DocToScreenX(std::int32_t x) const { return Scaled(std::int64_t(x) - PosX); }
    std::int32_t DocToScreenY(std::int32_t y) const { return Scaled(std::int64_t(y) - PosY); }
    std::int32_t ScreenToDocX(std::int32_t x) const { return std::int32_t(std::int64_t(x) * ZoomDiv / ZoomMul + PosX); }
    std::int32_t ScreenToDocY(std::int32_t y) const { return std::int32_t(std::int64_t(y) * ZoomDiv / ZoomMul + PosY); }
    // The same origin at 1:1: the paint bitmap is in sheet pixels.
    TDocViewStatus Unzoomed() const { return TDocViewStatus(1, 1, QPoint(PosX, PosY)); }

private:
    std::int32_t Scaled(std::int64_t offset) const {
        return std::int32_t(std::clamp<std::int64_t>(offset * ZoomMul / ZoomDiv, INT32_MIN, INT32_MAX));
    }
};

enum TDocKind : std::int8_t {
    dkLine = 1, dkBox, dkColorChip, dkSignature, dkNumber, dkFormula, dkDate, dkLabel, dkEdit, dkMemo,
    dkImage, dkInput, dkChart, dkArrow, dkSheafImage, dkSheafLabel, dkTextImage, dkSheafLine,
};

class TSvDocObject {
public:
    virtual ~TSvDocObject() = default;
    // The font texts placed in this object fall back on; none here.
    virtual const TDocFont* GetFont() const { return nullptr; }

    TSvDocObject* Parent = nullptr;
    TDocRect Rect;
};

class TSvDocElement : public TSvDocObject {
public:
    TSvDocElement(std::int8_t kind, std::uint8_t borderStyle, TDocRect rect, std::int32_t borderColor);

    virtual void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view);
    // The fixed look at the element's sheet place, for the form bitmap.
    virtual void DrawForm(QPainter& dc) {}
    // Design-mode painting.
    virtual void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) = 0;
    // Live content over the form bitmap, on screen (language 0) and in print.
    virtual void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing,
                           bool selected, std::int32_t language) {}
    virtual bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) = 0;
    virtual bool WriteTo(ordersheet::TDocWriter& out) const = 0;
    virtual bool Contains(QPoint p);
    virtual std::uint8_t HitTest(std::int32_t x, std::int32_t y);
    virtual void Track(std::int32_t x, std::int32_t y);
    virtual void BeginTrack(std::int32_t x, std::int32_t y);
    virtual void TrackStep(QPainter& dc, const TDocViewStatus& view, std::int32_t x, std::int32_t y);
    virtual void EndTrack();

    TDocRect GetDrawRect(const TDocViewStatus* view) const;
    QPoint GetDrawPoint(QPoint p, const TDocViewStatus* view) const;
    using THandles = std::function<void(QPainter&, const TDocRect&)>;
    static void DrawFrame(QPainter& dc, const TDocRect& r);
    static void DrawSelection(QPainter& dc, const THandles& handles, const TDocRect& r);
    static void DrawPointHandles(QPainter& dc, const std::vector<QPoint>& points);
    static void DrawHandles(QPainter& dc, const TDocRect& r);
    static void DrawHandle(QPainter& dc, QPoint centre);
    static void DrawBorderStyle(QPainter& dc, std::uint8_t style, std::int32_t color, const TDocRect& r);
    void DrawBorder(QPainter& dc, const TDocRect& r) const { DrawBorderStyle(dc, BorderStyle, BorderColor, r); }
    // The pattern of every design-mode painting: only the track frame while
    // dragged (false), else the handles or the dashed outline (true: go on).
    bool BeginDrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected, const THandles& handles, TDocRect& r);

    QPoint DragStart;
    TDocRect TrackRect;
    QPoint TrackPoints[3];
    std::int8_t Kind;
    std::uint8_t HitCode = 0;
    std::uint8_t BorderStyle;
    std::int32_t BorderColor;
};

namespace ordersheet {
// Whether c lies within two pixels of the handle coordinate h.
inline bool Near(std::int32_t c, std::int32_t h) { return std::int64_t(h) - 2 <= c && c <= std::int64_t(h) + 2; }
// The base handle codes of a rectangle: 1 to 8 the handles, 9 inside, 0 outside.
std::uint8_t RectHitCode(const TDocRect& r, std::int32_t x, std::int32_t y);
// (a + b - less) / 2 in 64 bits, truncated toward zero as the 32-bit form.
inline std::int32_t Middle(std::int32_t a, std::int32_t b, std::int64_t less = 0) {
    return std::int32_t((std::int64_t(a) + b - less) / 2);
}
// The platform's rectangle (left, top, right, bottom), right and bottom
// exclusive, as QPainter::drawRect takes it. Taken in 64 bits, so callers'
// offsets cannot overflow; an edge far beyond any device is drawn at a
// distance no device reaches either.
QRect GdiRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
// The same for the pixels of r, both edges included, `inset` inside them.
QRect InclusiveRect(const TDocRect& r, std::int32_t inset = 0);
}
