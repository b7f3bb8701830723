/*
 * Supplies the behaviour elements share: hit codes for the eight handles, dragging by an inverted
 * frame, conversion to view coordinates, and outlines. A drag sets HitCode from a hit test, calls
 * BeginTrack, repeats TrackStep and finishes with EndTrack; until then changes live in TrackRect
 * and Rect stays as it was. The rectangle helpers at the end translate edges with an exclusive
 * right and bottom into what Qt draws.
 */
#include "print/ordersheet/core/DocElement.h"

#include <QPainter>
#include <QPen>

TSvDocElement::TSvDocElement(std::int8_t kind, std::uint8_t borderStyle, TDocRect rect, std::int32_t borderColor)
    : Kind(kind), BorderStyle(borderStyle), BorderColor(borderColor) {
    Rect = rect;
}

using ordersheet::GdiRect;

namespace {

// Takes 64-bit edges so that callers can add offsets to 32-bit coordinates without overflow.
// Saving and restoring affects pen and brush alone, so a composition mode set by the caller still
// applies.
void Outline(QPainter& dc, const QPen& pen, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    dc.save();
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(GdiRect(l, t, r, b));
    dc.restore();
}

} // namespace

void TSvDocElement::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    // Inverting: drawn twice at one place, it leaves the picture as it was.
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    Outline(dc, QPen(Qt::black, 1), view.DocToScreenX(TrackRect.left), view.DocToScreenY(TrackRect.top),
            view.DocToScreenX(TrackRect.right), view.DocToScreenY(TrackRect.bottom));
    dc.restore();
}

// All four edges count as inside, so a point on a border shared by two neighbours is in both.
bool TSvDocElement::Contains(QPoint p) {
    return Rect.left <= p.x() && p.x() <= Rect.right && Rect.top <= p.y() && p.y() <= Rect.bottom;
}

// Codes run 1, 2, 3 along the top, 4 and 5 at the middle of the sides, 6, 7, 8 along the bottom; 9
// is the inside and 0 a miss. For a rectangle from 0,0 to 100,60, the point 100,60 gives 8. Top
// and left are tested first, so they win where a tiny rectangle's handles overlap.
std::uint8_t ordersheet::RectHitCode(const TDocRect& r, std::int32_t x, std::int32_t y) {
    const std::int32_t mx = ordersheet::Middle(r.left, r.right), my = ordersheet::Middle(r.top, r.bottom);
    auto column = [&](std::uint8_t atLeft, std::uint8_t atRight, std::uint8_t atMiddle) -> std::uint8_t {
        if (Near(x, r.left)) return atLeft;
        if (Near(x, r.right)) return atRight;
        // A zero atMiddle switches this test off: the centre has no handle, and a point there
        // falls through to code 9.
        if (atMiddle && Near(x, mx)) return atMiddle;
        return 0;
    };
    std::uint8_t code = 0;
    if (Near(y, r.top))
        code = column(1, 3, 2);
    else if (Near(y, r.bottom))
        code = column(6, 8, 7);
    else if (Near(y, my))
        code = column(4, 5, 0);
    if (code)
        return code;
    const bool inside = r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
    return inside ? 9 : 0;
}

std::uint8_t TSvDocElement::HitTest(std::int32_t x, std::int32_t y) { return ordersheet::RectHitCode(Rect, x, y); }

// Starts again from Rect on each call, so steps do not add up. Handles put their edges right at
// the pointer, which may carry one past its opposite; EndTrack sorts that out. A move shifts by
// the distance from DragStart: from 10,10 to 25,5 is 15 right and 5 up.
void TSvDocElement::Track(std::int32_t x, std::int32_t y) {
    TrackRect = Rect;
    switch (HitCode) {
    case 1: TrackRect.left = x; TrackRect.top = y; break;
    case 2: TrackRect.top = y; break;
    case 3: TrackRect.top = y; TrackRect.right = x; break;
    case 4: TrackRect.left = x; break;
    case 5: TrackRect.right = x; break;
    case 6: TrackRect.left = x; TrackRect.bottom = y; break;
    case 7: TrackRect.bottom = y; break;
    case 8: TrackRect.right = x; TrackRect.bottom = y; break;
    case 9: TrackRect = Rect.Moved(x - DragStart.x(), y - DragStart.y()); break;
    default: break;
    }
}

void TSvDocElement::BeginTrack(std::int32_t x, std::int32_t y) {
    DragStart = QPoint(x, y);
    TrackRect = Rect;
}

// The first drawing erases the frame of the step before, the second shows the new one. This works
// only if TrackRect is unchanged since that frame was drawn, so nothing may alter it in between.
void TSvDocElement::TrackStep(QPainter& dc, const TDocViewStatus& view, std::int32_t x, std::int32_t y) {
    DrawTrackFrame(dc, view);
    Track(x, y);
    DrawTrackFrame(dc, view);
}

void TSvDocElement::EndTrack() {
    if (HitCode == 9) {
        Rect = TrackRect;
        return;
    }
    // A resize by a handle keeps the frame dragged, its edges put in order;
    // one that left no area keeps the element as it was.
    if (HitCode >= 1 && HitCode <= 8) {
        // Dragging the left edge from 10 to 80 past a right edge at 50 gives 50 to 80. Dropped
        // exactly on 50 it leaves no width, and Rect stays.
        const TDocRect r{std::min(TrackRect.left, TrackRect.right), std::min(TrackRect.top, TrackRect.bottom),
                         std::max(TrackRect.left, TrackRect.right), std::max(TrackRect.top, TrackRect.bottom)};
        if (r.right > r.left && r.bottom > r.top)
            Rect = r;
    }
}

// Adds the direct parent's origin, then subtracts the scroll position: left 33 in a parent at 10,
// scrolled by 5, gives 38. A null view leaves out the scrolling, as DrawForm of the chart does.
TDocRect TSvDocElement::GetDrawRect(const TDocViewStatus* view) const {
    TDocRect r = Rect;
    if (Parent)
        r = r.Moved(Parent->Rect.left, Parent->Rect.top);
    if (view)
        r = r.Moved(-view->PosX, -view->PosY);
    return r;
}

QPoint TSvDocElement::GetDrawPoint(QPoint p, const TDocViewStatus* view) const {
    if (Parent)
        p += QPoint(Parent->Rect.left, Parent->Rect.top);
    if (view)
        p -= QPoint(view->PosX, view->PosY);
    return p;
}

void TSvDocElement::DrawFrame(QPainter& dc, const TDocRect& r) {
    Outline(dc, QPen(Qt::black, 1, Qt::DashLine), r.left, r.top, r.right, r.bottom);
}

void TSvDocElement::DrawHandle(QPainter& dc, QPoint c) {
    const std::int64_t x = c.x(), y = c.y();
    // The outline covers x - 2 to x + 2, a square of 5 pixels centred on the point.
    Outline(dc, QPen(Qt::black, 1), x - 2, y - 2, x + 3, y + 3);
}

// The handles come in as a callable, which lets the chart add its divider handles to the common
// eight.
void TSvDocElement::DrawSelection(QPainter& dc, const THandles& handles, const TDocRect& r) {
    DrawFrame(dc, r);
    handles(dc, r);
}

void TSvDocElement::DrawPointHandles(QPainter& dc, const std::vector<QPoint>& points) {
    for (QPoint p : points)
        DrawHandle(dc, p);
}

void TSvDocElement::DrawHandles(QPainter& dc, const TDocRect& r) {
    const std::int32_t mx = ordersheet::Middle(r.left, r.right), my = ordersheet::Middle(r.top, r.bottom);
    for (QPoint p : {QPoint(r.left, r.top), QPoint(r.right, r.top), QPoint(r.left, r.bottom), QPoint(r.right, r.bottom),
                     QPoint(mx, r.top), QPoint(mx, r.bottom), QPoint(r.left, my), QPoint(r.right, my)})
        DrawHandle(dc, p);
}

void TSvDocElement::DrawBorderStyle(QPainter& dc, std::uint8_t style, std::int32_t color, const TDocRect& r) {
    const QColor c = ordersheet::DocColor(color);
    switch (style) {
    case 1: Outline(dc, QPen(c, 1), r.left, r.top, r.right, r.bottom); break;
    case 2:
        Outline(dc, QPen(c, 1), r.left, r.top, r.right, r.bottom);
        Outline(dc, QPen(c, 1), std::int64_t(r.left) + 4, std::int64_t(r.top) + 4, std::int64_t(r.right) - 4,
                std::int64_t(r.bottom) - 4);
        break;
    case 3: Outline(dc, QPen(c, 3), r.left, r.top, r.right, r.bottom); break;
    default: break;
    }
}

// During a drag a repaint shows just the track frame, and the caller must stop on false because r
// is not set. Otherwise r receives the place to draw at, with the frame or selection already
// drawn.
bool TSvDocElement::BeginDrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected, const THandles& handles,
                                  TDocRect& r) {
    if (HitCode != 0) {
        DrawTrackFrame(dc, view.Unzoomed());
        return false;
    }
    r = GetDrawRect(&view);
    if (selected)
        DrawSelection(dc, handles, r);
    else
        DrawFrame(dc, r);
    return true;
}

namespace {
// Far beyond any device and view: an edge out there is not seen either way.
constexpr std::int64_t kDrawReach = std::int64_t(1) << 24;
// Clamping before the cast keeps large 64-bit values from wrapping round to a visible place.
int OnDevice(std::int64_t c) { return int(std::clamp(c, -kDrawReach, kDrawReach)); }
} // namespace

QRect ordersheet::GdiRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    // A 1-pixel outline of QRect(x, y, w, h) covers x to x + w: w is right - left - 1,
    // so the last column and row are right - 2 and bottom - 2.
    return QRect(QPoint(OnDevice(left), OnDevice(top)), QPoint(OnDevice(right - 2), OnDevice(bottom - 2)));
}

// Adds 1 so that the outline lands on r.right and r.bottom themselves: edges 10 and 20 draw from
// 10 to 20, and with an inset of 4 from 14 to 16.
QRect ordersheet::InclusiveRect(const TDocRect& r, std::int32_t inset) {
    return GdiRect(std::int64_t(r.left) + inset, std::int64_t(r.top) + inset, std::int64_t(r.right) - inset + 1,
                   std::int64_t(r.bottom) - inset + 1);
}
