/*
 * Draws, hit-tests and stores ruled lines, boxes and colour chips. A line uses its rectangle only
 * as a guide: Direction picks the edge or diagonal to stroke, and drawing, tracking, handles and
 * hit testing all branch on it so that they agree. Boxes and lines draw their content on the form
 * and in the editor, while a chip shows only its border there and its colour in DrawValue. Records
 * are read in the order they are written.
 */
#include "print/ordersheet/core/DocShapes.h"

#include "print/ordersheet/core/DocStream.h"

#include <QPainter>

using ordersheet::Near;

TSvDocLine::TSvDocLine(TSvDocObject* parent, std::uint8_t direction, TDocRect rect, std::int32_t color,
                       std::uint8_t type)
    : TSvDocElement(dkLine, 0, rect, 0), Direction(direction), LineColor(color), LineType(type) {
    Parent = parent;
}

// Values outside the known ranges draw nothing, and neither does a double diagonal, which has no
// branch of its own. The check comes before save(), so the early return leaves the painter's state
// balanced.
void TSvDocLine::DrawLine(QPainter& dc, const TDocRect& r) const {
    if (Direction > 2 || LineType < 1 || LineType > 3 || (Direction == 2 && LineType == 2))
        return;
    dc.save();
    dc.setPen(QPen(ordersheet::DocColor(LineColor), LineType == 3 ? 3 : 1));
    auto line = [&dc](int x0, int y0, int x1, int y1) { dc.drawLine(x0, y0, x1, y1); };
    // The double line's strokes two pixels either side, saturated at the ends of the range.
    const auto Sum = &TDocRect::Sum;
    if (Direction == 0) {
        if (LineType == 2) {
            // With r.top at 50 the two strokes lie at 48 and 52.
            line(r.left, Sum(r.top, -2), r.right, Sum(r.top, -2));
            line(r.left, Sum(r.top, 2), r.right, Sum(r.top, 2));
        } else {
            line(r.left, r.top, r.right, r.top);
        }
    } else if (Direction == 1) {
        if (LineType == 2) {
            line(Sum(r.left, -2), r.top, Sum(r.left, -2), r.bottom);
            line(Sum(r.left, 2), r.top, Sum(r.left, 2), r.bottom);
        } else {
            line(r.left, r.top, r.left, r.bottom);
        }
    } else {
        line(r.left, r.top, r.right, r.bottom);
    }
    dc.restore();
}

// A horizontal or vertical line is tracked as a line; a diagonal uses the base class's frame,
// since both of its dimensions matter.
void TSvDocLine::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    if (Direction > 1)
        return TSvDocElement::DrawTrackFrame(dc, view);
    dc.save();
    // This mode inverts what is already on the canvas, so the pen's colour has no effect and
    // drawing the same line a second time restores the pixels.
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    const int x0 = view.DocToScreenX(TrackRect.left), y0 = view.DocToScreenY(TrackRect.top);
    if (Direction == 0)
        dc.drawLine(x0, y0, view.DocToScreenX(TrackRect.right), y0);
    else
        dc.drawLine(x0, y0, x0, view.DocToScreenY(TrackRect.bottom));
    dc.restore();
}

void TSvDocLine::DrawForm(QPainter& dc) { DrawLine(dc, GetDrawRect(nullptr)); }

void TSvDocLine::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    // While HitCode is set only the track frame is drawn, from TrackRect; the line itself is left
    // out until tracking ends.
    if (HitCode != 0)
        return DrawTrackFrame(dc, view.Unzoomed());
    const TDocRect r = GetDrawRect(&view);
    if (selected) {
        // Handles match the codes HitTest returns: a straight line has just its two ends, whereas
        // a diagonal gets the full set from the base class.
        if (Direction == 0)
            DrawSelection(dc, [](QPainter& d, const TDocRect& b) {
                DrawPointHandles(d, {QPoint(b.left, b.top), QPoint(b.right, b.top)}); }, r);
        else if (Direction == 1)
            DrawSelection(dc, [](QPainter& d, const TDocRect& b) {
                DrawPointHandles(d, {QPoint(b.left, b.top), QPoint(b.left, b.bottom)}); }, r);
        else if (Direction == 2)
            DrawSelection(dc, &TSvDocElement::DrawHandles, r);
    } else if (Direction <= 2) {
        DrawFrame(dc, r);
    }
    DrawLine(dc, r);
}

// Ends are tested before the body, so a point near an end gives the end's code: 4 left, 5 right, 2
// top, 7 bottom. For a horizontal line from x 10 to 90, a point on it at x 90 gives 5; one in the
// middle gives 9 if Contains accepts it, otherwise 0.
std::uint8_t TSvDocLine::HitTest(std::int32_t x, std::int32_t y) {
    if (Direction > 1)
        return TSvDocElement::HitTest(x, y);
    if (Direction == 0 && Near(y, Rect.top)) {
        if (Near(x, Rect.left)) return 4;
        if (Near(x, Rect.right)) return 5;
    }
    if (Direction == 1 && Near(x, Rect.left)) {
        if (Near(y, Rect.top)) return 2;
        if (Near(y, Rect.bottom)) return 7;
    }
    return TSvDocElement::Contains(QPoint(x, y)) ? 9 : 0;
}

// Any byte is accepted for Direction and LineType; DrawLine ignores the values it does not know.
bool TSvDocLine::ReadFrom(ordersheet::TDocReader& in, std::int32_t) {
    return in.U8(Direction) && in.I32(LineColor) && in.U8(LineType);
}

bool TSvDocLine::WriteTo(ordersheet::TDocWriter& out) const {
    return out.U8(Direction) && out.I32(LineColor) && out.U8(LineType);
}

TSvDocBox::TSvDocBox(TSvDocObject* parent, std::int32_t color, TDocRect rect, std::uint8_t style)
    : TSvDocElement(dkBox, 0, rect, 0), BoxColor(color), BoxStyle(style) {
    Parent = parent;
}

// The border goes on after the box style, so it stays on top where they overlap.
void TSvDocBox::DrawBox(QPainter& dc, const TDocRect& r) const {
    DrawBorderStyle(dc, BoxStyle, BoxColor, r);
    DrawBorder(dc, r);
}

void TSvDocBox::DrawForm(QPainter& dc) { DrawBox(dc, GetDrawRect(nullptr)); }

void TSvDocBox::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        DrawBox(dc, r);
}

bool TSvDocBox::ReadFrom(ordersheet::TDocReader& in, std::int32_t) { return in.I32(BoxColor) && in.U8(BoxStyle); }
bool TSvDocBox::WriteTo(ordersheet::TDocWriter& out) const { return out.I32(BoxColor) && out.U8(BoxStyle); }

TSvDocColorChip::TSvDocColorChip(TSvDocObject* parent, std::int32_t margin, TDocRect rect, const QByteArray& name,
                                 std::int32_t color)
    : TSvDocElement(dkColorChip, 0, rect, 0), ChipColor(color), ChipName(name), ChipMargin(margin) {
    Parent = parent;
}

// The colour is not part of the form: it appears only when DrawValue runs.
void TSvDocColorChip::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocColorChip::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        DrawBorder(dc, r);
}

void TSvDocColorChip::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    const TDocRect r = GetDrawRect(&view);
    const std::int32_t m = ChipMargin;
    dc.save();
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(ordersheet::DocColor(ChipColor));
    // The rectangle is made from r and ChipMargin, then filled with ChipColor inside a one-pixel
    // black outline. The margin is passed as stored, without being scaled by the view here.
    dc.drawRect(ordersheet::InclusiveRect(r, m));
    dc.restore();
}

// The order is colour, margin, name, which differs from the constructor's parameters; WriteTo must
// keep the same order.
bool TSvDocColorChip::ReadFrom(ordersheet::TDocReader& in, std::int32_t) {
    return in.I32(ChipColor) && in.I32(ChipMargin) && ordersheet::ReadText(in, ChipName);
}

bool TSvDocColorChip::WriteTo(ordersheet::TDocWriter& out) const {
    return out.I32(ChipColor) && out.I32(ChipMargin) && ordersheet::WriteText(out, ChipName);
}
