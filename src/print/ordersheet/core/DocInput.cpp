/*
 * Draws, drags, loads and saves a box split by one line into a caption and an owned field element.
 * CaptionSize places the line, and the field's rectangle is derived from it relative to the input,
 * so EndTrack recomputes that rectangle after a drag. During a drag of the line only DividerTrack
 * changes; CaptionSize takes it over at the end. DrawForm and DrawEdit paint frame and caption
 * through DrawLayout, while DrawValue leaves the content to the field.
 */
#include "print/ordersheet/core/DocInput.h"

#include "print/ordersheet/core/DocKinds.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocStream.h"
#include "print/ordersheet/core/DocWords.h"

#include <QPainter>

TSvDocInput::TSvDocInput(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t frameColor,
                         std::uint8_t layout, const QByteArray& caption, std::int32_t captionSize,
                         std::uint8_t captionMode)
    : TSvDocText(parent, dkInput, rect, textAlign), Layout(layout), FrameColor(frameColor), CaptionMode(captionMode),
      Caption(caption), CaptionSize(captionSize) {
    // FieldRect reads Rect, Layout and CaptionSize, so the field is made in the body, once these
    // are set.
    Field = std::make_unique<TSvDocEdit>(this, 4, FieldRect(), QByteArray());
}

TSvDocInput::~TSvDocInput() { DeleteField(); }

// For an input 100 by 40 with CaptionSize 30, layout 1 gives (0, 30, 100, 40) and any other layout
// (30, 0, 100, 40).
TDocRect TSvDocInput::FieldRect() const {
    const std::int32_t w = Rect.Width(), h = Rect.Height();
    return Layout == 1 ? TDocRect{0, CaptionSize, w, h} : TDocRect{CaptionSize, 0, w, h};
}

namespace {
// A caption size of 0 puts the line at the far edge, so the caption box spans the whole input.
std::int32_t DividerOffset(const TSvDocInput& input, const TDocRect& r) {
    if (input.CaptionSize != 0)
        return input.CaptionSize;
    return input.Layout == 1 ? r.Height() : r.Width();
}
}

TDocRect TSvDocInput::CaptionBox(const TDocRect& r) const {
    const std::int32_t s = DividerOffset(*this, r);
    return Layout == 1 ? TDocRect{r.left, r.top, r.right, TDocRect::Sum(r.top, s)}
                       : TDocRect{r.left, r.top, TDocRect::Sum(r.left, s), r.bottom};
}

// The Kind test also guards the cast to TSvDocImage in DrawValue, so it has to stay part of this
// condition.
bool TSvDocInput::CaptionOverPicture() const { return Field && Field->Kind == dkImage && CaptionMode == 2; }

void TSvDocInput::DrawLayout(QPainter& dc, const TDocRect& r) const {
    const std::int32_t s = DividerOffset(*this, r);
    dc.save();
    dc.setPen(QPen(ordersheet::DocColor(FrameColor), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(ordersheet::InclusiveRect(r));
    if (Layout == 1)
        dc.drawLine(r.left, TDocRect::Sum(r.top, s), r.right, TDocRect::Sum(r.top, s));
    else
        dc.drawLine(TDocRect::Sum(r.left, s), r.top, TDocRect::Sum(r.left, s), r.bottom);
    dc.restore();
    // A caption that belongs over a picture is left to DrawValue, since a picture painted later
    // would cover it.
    if (!CaptionOverPicture())
        PaintText(dc, DrawFont(), false, Caption, TextAlign, CaptionBox(r));
    DrawBorder(dc, r);
}

QPoint TSvDocInput::DividerHandle(const TDocRect& r) const {
    return Layout == 1 ? QPoint(ordersheet::Middle(r.left, r.right), TDocRect::Sum(r.top, CaptionSize))
                       : QPoint(TDocRect::Sum(r.left, CaptionSize), ordersheet::Middle(r.top, r.bottom));
}

void TSvDocInput::DrawDividerHandles(QPainter& dc, const TDocRect& r) const {
    DrawHandles(dc, r);
    DrawHandle(dc, DividerHandle(r));
}

void TSvDocInput::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    TSvDocElement::DrawTrackFrame(dc, view);
    dc.save();
    // Inverting the pixels beneath means that drawing the same line a second time restores them.
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    const TDocRect& t = TrackRect;
    if (Layout == 1)
        dc.drawLine(view.DocToScreenX(t.left), view.DocToScreenY(t.top + DividerTrack), view.DocToScreenX(t.right),
                    view.DocToScreenY(t.top + DividerTrack));
    else
        dc.drawLine(view.DocToScreenX(t.left + DividerTrack), view.DocToScreenY(t.top),
                    view.DocToScreenX(t.left + DividerTrack), view.DocToScreenY(t.bottom));
    dc.restore();
}

void TSvDocInput::DrawForm(QPainter& dc) {
    DrawLayout(dc, GetDrawRect(nullptr));
    if (Field)
        Field->DrawForm(dc);
}

void TSvDocInput::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (!BeginDrawEdit(dc, view, selected,
                       [this](QPainter& d, const TDocRect& b) { DrawDividerHandles(d, b); }, r))
        return;
    // The field is painted first so that the frame, line and border stay visible over it. It is
    // passed as unselected because the handles belong to the input.
    if (Field)
        Field->DrawEdit(dc, view, false);
    DrawLayout(dc, r);
}

void TSvDocInput::DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing,
                            bool selected, std::int32_t language) {
    if (!Field)
        return;
    Field->DrawValue(sheet, dc, view, printing, selected, language);
    // This must follow the field's own DrawValue, which paints the picture the caption lies on.
    if (CaptionOverPicture() && static_cast<TSvDocImage&>(*Field).Picture && !Caption.isEmpty())
        PaintText(dc, DrawFont(), false, Caption, TextAlign, CaptionBox(GetDrawRect(&view)));
}

std::uint8_t TSvDocInput::HitTest(std::int32_t x, std::int32_t y) {
    // The line's handle is tested before the base handles and the inside, which would otherwise
    // claim the point. With Rect (10, 20, 110, 60), CaptionSize 30 and layout 0 the handle is at
    // (40, 40) and answers from 38 to 42 both ways.
    const QPoint h = DividerHandle(Rect);
    if (ordersheet::Near(x, h.x()) && ordersheet::Near(y, h.y()))
        return Layout == 1 ? 11 : 10;
    return TSvDocElement::HitTest(x, y);
}

void TSvDocInput::BeginTrack(std::int32_t x, std::int32_t y) {
    // DrawTrackFrame draws the line from DividerTrack in every kind of drag, so it has to start at
    // the current caption size.
    DividerTrack = CaptionSize;
    TSvDocElement::BeginTrack(x, y);
}

void TSvDocInput::Track(std::int32_t x, std::int32_t y) {
    // The offset is kept within the input: with Rect from 10 to 110, x = 200 gives 190, cut to
    // 100. The inner max keeps the upper bound from falling below 0 when the rectangle is not
    // normalised, as std::clamp requires.
    if (HitCode == 10)
        DividerTrack = std::clamp(x - Rect.left, 0, std::max(0, Rect.Width()));
    else if (HitCode == 11)
        DividerTrack = std::clamp(y - Rect.top, 0, std::max(0, Rect.Height()));
    else
        TSvDocElement::Track(x, y);
}

void TSvDocInput::EndTrack() {
    if (HitCode == 10 || HitCode == 11)
        CaptionSize = DividerTrack;
    else
        TSvDocElement::EndTrack();
    // Needed after both branches, as either a new caption size or a new Rect changes the field's
    // part.
    if (Field)
        Field->Rect = FieldRect();
}

bool TSvDocInput::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    // Dropping the old field first means that any failed read leaves Field null, which the drawing
    // methods and WriteTo test for.
    DeleteField();
    if (!TSvDocText::ReadFrom(in, version) || !in.I32(FrameColor) || !in.U8(Layout) ||
        !ordersheet::ReadText(in, Caption) || !in.I32(CaptionSize) || !in.U8(CaptionMode))
        return false;
    // Neither an input nor a chart is allowed here, so a file cannot nest containers through the
    // field.
    Field = ordersheet::ReadInnerElement(in, version, this, {dkColorChip, dkNumber, dkFormula, dkDate, dkEdit, dkImage});
    return Field != nullptr;
}

bool TSvDocInput::WriteTo(ordersheet::TDocWriter& out) const {
    // Without a field nothing is written at all, because ReadFrom does not accept a record that
    // lacks one.
    return Field && TSvDocText::WriteTo(out) && out.I32(FrameColor) && out.U8(Layout) &&
           ordersheet::WriteText(out, Caption) && out.I32(CaptionSize) && out.U8(CaptionMode) &&
           ordersheet::WriteInnerElement(out, *Field);
}
