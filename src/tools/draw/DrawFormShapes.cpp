// The shapes into the design. Strokes go through the window's pen line (with
// its reflection twin); fills, solid circles and ellipses and outline bands
// are pixel runs through the window's pen writer, so selection, protected
// colours, the layer mask and the mask pen apply as for every pen stroke.
#include "tools/draw/DrawForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "image/window/MainImageForm.h"
#include "tools/draw/core/CurvePoints.h"
#include "tools/draw/core/DotPlacement.h"
#include "tools/draw/core/LengthAngle.h"
#include "tools/draw/core/OutlineTrace.h"
#include "tools/draw/core/ShapeRaster.h"
#include "tools/pens/PenManagerForm.h"

#include <QApplication>
#include <QCursor>
#include <cmath>

namespace {
TDrawPoint Pt(QPoint p) { return {p.x(), p.y()}; }
QPoint Qp(TDrawPoint p) { return {p.x, p.y}; }

// Holds the design's rows open for the window's pen writer while runs are written.
class TPenRows {
public:
    // With the mask pen only the mask plane is opened. Other pens open the design and its layer
    // mask, plus the mask plane while MaskMode is on. Callers must test Ok() before writing.
    explicit TPenRows(TMainImageForm& w, bool maskPainting) {
        TSvLayerImage* image = w.iMainImage;
        if (maskPainting) {
            Open(image->Mask.get());
            return;
        }
        Open(w.Bitmap());
        Open(image->CurrentMask);
        if (w.MaskMode)
            Open(image->Mask.get());
    }
    // Closes in reverse order of opening. open_ holds only bitmaps whose BeginScanLine succeeded,
    // so a half-failed constructor still ends exactly what it began.
    ~TPenRows() {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            (*it)->EndScanLine();
    }
    // A copy would hold the same pointers and end their scan lines a second time.
    TPenRows(const TPenRows&) = delete;
    TPenRows& operator=(const TPenRows&) = delete;
    bool Ok() const { return ok_; }

private:
    // A null bitmap is skipped and does not count as a failure. After one failed open, later calls
    // do nothing and ok_ stays false.
    void Open(TUnionBitmap* b) {
        if (!b || !ok_)
            return;
        if (b->BeginScanLine())
            open_.push_back(b);
        else
            ok_ = false;
    }
    std::vector<TUnionBitmap*> open_;
    bool ok_ = true;
};
} // namespace

// --- what the shapes need ---

TMainImageForm* TDrawForm::Window() const { return ActiveDesignWindow(); }
TUnionBitmap* TDrawForm::Bitmap() const { return Window() ? Window()->Bitmap() : nullptr; }
// Null when there is no pen form or it is of another type, so the accessors below each supply a
// fallback.
TPenManagerForm* TDrawForm::Pens() const { return dynamic_cast<TPenManagerForm*>(PenManager()); }
// Held to at least 1, since reaches, dot periods and readouts are computed from it. CurrentWidth()
// has no such floor.
int TDrawForm::PenSize() const { return Pens() ? std::max(Pens()->PenObject().Width, 1) : 1; }
int TDrawForm::CurrentWidth() const { return Pens() ? Pens()->PenWidth() : 1; }
bool TDrawForm::MaskPainting() const { return Pens() && Pens()->PenKind() == pkMask; }
int TDrawForm::UndoKind() const { return MaskPainting() ? 4 : 1; }

// Without a design window the palette index is packed under a marker byte: index 5 gives
// 0x01000005.
std::uint32_t TDrawForm::ForegroundColour() const {
    return Window() ? Window()->ForegroundDrawingColour() : 0x01000000u | std::uint32_t(ForegroundIndex());
}

int TDrawForm::ForegroundIndex() const { return TMainImageForm::ForegroundIndex(); }

// Having no window counts as a failure too, and shows the same memory message as a refused undo
// step.
bool TDrawForm::SaveUndo(int kind) {
    TMainImageForm* w = Window();
    if (w && w->UndoSave(kind, TBox{0, 0, 0, 0}))
        return true;
    // A shape whose step could not be opened draws nothing.
    LastMessage = GetErrorMessage(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

// Lets several shapes share one undo step. RunStep is tried first; only when the window cannot go
// on in it is a new step saved and remembered for the next call.
bool TDrawForm::GoOnInRunStep(int kind) {
    TMainImageForm* w = Window();
    if (w && w->GoOnInStep(RunStep))
        return true;
    if (!SaveUndo(kind))
        return false;
    // SaveUndo succeeds only with an active window, so w is not null here.
    RunStep.Took(w->Undo);
    return true;
}

void TDrawForm::RedrawRepeat() {
    if (TMainImageForm* w = Window()) {
        w->EditDone(w->MaskMode);
        w->NotifyImageChanged();
    }
}

void TDrawForm::ShowText80() {
    LastMessage = MessageTable().GetString(80);
    // An empty entry in the message table falls back to the built-in English text, so the box
    // never appears blank.
    if (LastMessage.isEmpty())
        LastMessage = QStringLiteral("The dot length must be greater than 0.");
    platform::MessageDlg(LastMessage, platform::mtInformation, platform::mbOKOnly);
}

void TDrawForm::ShowLength(TNumEdit* edit, double pixels) {
    // A readout is no typing: a key that left an edit's text as it was
    // must not turn the next readout into numeric input.
    LengthEdited = AngleEdited = false;
    TMainImageForm* w = Window();
    // The flags above are already cleared by now, so they drop even when there is no window or the
    // unit has no readout.
    if (!w || w->Unit > 2)
        return;
    edit->SetValue(PixelsToUnit(pixels, w->Unit, w->CanvasInfor.DPI));
}

void TDrawForm::RepaintDesign(const QRect& r) {
    TMainImageForm* w = Window();
    if (!w || !w->iMainImage || r.isEmpty())
        return;
    // QRect's right() and bottom() are the last pixels inside, while this box wants the first ones
    // outside: a 5 pixel wide rectangle at 10 has right() 14 and is passed as 10 to 15.
    w->iMainImage->RectPaint(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, false);
}

// Wraps a finished list as a producer that hands over all its runs in one call; the checks and the
// writing are in PaintRows.
bool TDrawForm::PaintRuns(const std::vector<TPixelRun>& runs, int dx, int dy, std::uint32_t colour, bool fromCanvas) {
    return PaintRows([&runs](const TRowRuns& row) { row(runs.data(), runs.size()); }, dx, dy, colour, fromCanvas);
}

// The producer may call its sink several times, so runs need not all be in memory at once. The
// rows stay open for the whole call. False means nothing was written; an empty set of runs still
// returns true.
bool TDrawForm::PaintRows(const std::function<void(const TRowRuns&)>& produce, int dx, int dy, std::uint32_t colour,
                          bool fromCanvas) {
    TMainImageForm* w = Window();
    if (!w)
        return false;
    // Canvas coordinates need the reflection's image offset to become design coordinates. Callers
    // whose runs are already in the design, such as outline(), pass false so that the offset is
    // not applied.
    if (fromCanvas && w->iMainImage->Reflection && w->Reflection) {
        const QPoint offset = w->Reflection->ImageOffset();
        dx += offset.x(), dy += offset.y();
    }
    if (!w->OnPenSpan)
        w->PenChange();
    // Opened once around all the runs and closed by the destructor on return, so the producer must
    // not keep the sink for later.
    TPenRows rows(*w, MaskPainting());
    if (!rows.Ok()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        LastMessage = GetErrorMessage(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    produce([&](const TPixelRun* runs, std::size_t count) {
        // Runs include both ends, hence the + 1: x0 3 and x1 7 make 5 pixels.
        for (std::size_t i = 0; i < count; ++i)
            w->DrawPenAt(runs[i].x0 + dx, runs[i].y + dy, runs[i].x1 - runs[i].x0 + 1, colour);
    });
    return true;
}

// --- lines ---

void TDrawForm::Line(std::uint32_t colour) {
    TMainImageForm* w = Window();
    if (!w)
        return;
    TRect changed{};
    // The line runs between the members P1 and P2, not between arguments. That is why the dash,
    // box and curve methods load each segment into them before calling here.
    w->DrawPenLine(P1.x(), P1.y(), P2.x(), P2.y(), colour, &changed);
    RepaintDesign(QRect(QPoint(changed.left, changed.top), QPoint(changed.right, changed.bottom)));
}

void TDrawForm::TaperLine(int startSize, int endSize, double from, double to, std::uint32_t colour) {
    // from and to are the shares of the whole taper at which this piece starts and ends; values
    // outside 0 to 1 are cut to the range.
    from = std::clamp(from, 0.0, 1.0), to = std::clamp(to, 0.0, 1.0);
    // The pieces of a tapered curve also pass through here. The test keeps them from overwriting
    // the angle and length readouts, which belong to a single line.
    if (DrawType == dtLine && Style(dtLine).DS == 0) {
        const int dx = P2.x() - P1.x(), dy = P2.y() - P1.y();
        eAngle->SetValue(LineAngleDegrees(dx, dy));
        // Distance between the end points plus one pen size: 30 across and 40 down with pen 5
        // reads as 55 pixels.
        ShowLength(eLength1, std::sqrt(double(dx) * dx + double(dy) * dy) + PenSize());
    }
    TPenManagerForm* pens = Pens();
    if (!pens)
        return;
    TPenPainter& painter = pens->Painter();
    // Repainting after each dab is off during the stroke; one RepaintDesign call afterwards covers
    // the whole piece.
    painter.RepaintEachDab = false;
    painter.DrawTaperLine(P1.x(), P1.y(), P2.x(), P2.y(), startSize, endSize, from, to, ForegroundIndex());
    painter.RepaintEachDab = true;
    // Half the larger size plus two spare pixels: sizes 10 and 4 widen the rectangle by 7 on each
    // side. It is normalized first because P2 may lie left of or above P1.
    const int reach = std::max(startSize, endSize) / 2 + 2;
    RepaintDesign(QRect(P1, P2).normalized().adjusted(-reach, -reach, reach, reach));
}

void TDrawForm::dot_line(int, int, TDotStyle dots, std::uint32_t colour) {
    // Line() reads P1 and P2, so they are borrowed for each dash and put back afterwards. The dots
    // themselves run from DotStart to DotEnd.
    const QPoint keep1 = P1, keep2 = P2;
    for (const TDash& d : RunningDots(Pt(DotStart), Pt(DotEnd), dots, PenSize())) {
        P1 = Qp(d.a), P2 = Qp(d.b);
        Line(colour);
    }
    P1 = keep1, P2 = keep2;
    const int dx = DotEnd.x() - DotStart.x(), dy = DotEnd.y() - DotStart.y();
    eAngle->SetValue(LineAngleDegrees(dx, dy));
    // Both extents count their end pixels: 2 across and 3 down become 3 and 4, so the length is 5
    // plus the pen size.
    ShowLength(eLength1, std::hypot(std::abs(dx) + 1.0, std::abs(dy) + 1.0) + PenSize());
}

void TDrawForm::fit_dot_line(int, int, TDotStyle dots, std::uint32_t colour) {
    // Unlike dot_line, this leaves P1 and P2 on the last dash and shows no readout; the dotted box
    // methods show their own once all sides are drawn.
    for (const TDash& d : FitDots(Pt(DotStart), Pt(DotEnd), dots, PenSize())) {
        P1 = Qp(d.a), P2 = Qp(d.b);
        Line(colour);
    }
}

// --- squares and rectangles ---

void TDrawForm::DrawBoxSides(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    const QPoint keep1 = P1, keep2 = P2;
    // The sides go out as top, right, bottom and left. Neighbouring sides share a corner point, so
    // each corner gets two strokes.
    for (auto [a, c] : {std::pair{QPoint(x0, y0), QPoint(x1, y0)}, {QPoint(x1, y0), QPoint(x1, y1)},
                        {QPoint(x0, y1), QPoint(x1, y1)}, {QPoint(x0, y0), QPoint(x0, y1)}}) {
        P1 = a, P2 = c;
        Line(colour);
    }
    P1 = keep1, P2 = keep2;
}

void TDrawForm::square(int mode, std::uint32_t colour) {
    const int w = CurrentWidth(), s = PenSize();
    // A typed size is placed from P3, a dragged one from P1 and P2. The band, the final drawing
    // and the readouts all use this one box, so they agree.
    const TDrawBox b = NumericInput ? SquareTyped(Pt(P3), NumSquare, w) : SquareByDrag(Pt(P1), Pt(P2));
    // Mode 14 handles only the locating band and flips BandShown; mode 4 writes into the design.
    // Any other mode just refreshes the readouts.
    if (mode == 14) {
        DrawRectangleLocate(QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)));
        BandShown = !BandShown;
    } else if (mode == 4) {
        // Filled only if something is left between the strokes: a box from 10 to 20 with width 10
        // gives 0 and stays unfilled.
        if (FillOn == 1 && b.x1 - b.x0 - w > 0 && b.y1 - b.y0 - w > 0)
            FillSquare(b.x0, b.y0, b.x1, b.y1, colour);
        DrawBoxSides(b.x0, b.y0, b.x1, b.y1, colour);
    }
    // The box runs along the stroke centres, so one pen size is added for the outer length: 10 to
    // 30 with pen 5 reads 25.
    ShowLength(eLength1, b.x1 - b.x0 + s);
    eLength2->SetValue(eLength1->Value());
}

void TDrawForm::rectangle(int mode, std::uint32_t colour) {
    const int w = CurrentWidth(), s = PenSize();
    const TDrawBox b = NumericInput ? RectangleTyped(Pt(P3), NumRectW, NumRectH, w) : RectangleByDrag(Pt(P1), Pt(P2));
    if (mode == 14) {
        DrawRectangleLocate(QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)));
        BandShown = !BandShown;
    } else if (mode == 4) {
        // The sides are drawn before the fill here, while square() fills first.
        DrawBoxSides(b.x0, b.y0, b.x1, b.y1, colour);
        if (FillOn == 1 && b.x1 - b.x0 - w > 0 && b.y1 - b.y0 - w > 0)
            FillRectangle(b.x0, b.y0, b.x1, b.y1, colour);
    }
    ShowLength(eLength1, b.x1 - b.x0 + s);
    ShowLength(eLength2, b.y1 - b.y0 + s);
}

void TDrawForm::FillSquare(int l, int t, int r, int b, std::uint32_t colour) {
    // The pixels between the inner edges of the four pen strokes.
    const int w = CurrentWidth(), h1 = w / 2, h2 = w - h1;
    // Taken before the mirrored branch rewrites l, t, r and b, so the repaint keeps the
    // coordinates the caller passed.
    const QRect shown(QPoint(l, t), QPoint(r, b));
    TMainImageForm* win = Window();
    const bool mirrored = win && win->iMainImage->Reflection && win->Reflection;
    if (mirrored) {
        // The box's place in the design, cut to the working part. A side cut
        // there has no stroke inside: the fill goes out by the pen's width
        // and so reaches the working part's edge.
        TRect in{}, work = win->Reflection->WorkRect;
        QPoint offset;
        win->Reflection->MirrorRect(in, offset, TRect{l, t, r, b});
        // With w 5 and a cut left side at 0, l becomes -5 and the runs start at -2, so column 0 is
        // covered. An uncut side keeps its place and leaves room for its stroke.
        l = in.left == work.left ? in.left - w : in.left;
        t = in.top == work.top ? in.top - w : in.top;
        r = in.right == work.right ? in.right + w : in.right;
        b = in.bottom == work.bottom ? in.bottom + w : in.bottom;
    }
    std::vector<TPixelRun> runs;
    // For w 5, h1 is 2 and h2 is 3. A box from 10 to 30 then fills 13 to 27 in both directions,
    // leaving two pixels next to each side's centre line for the stroke.
    for (int y = t + h2; y < b - h1; ++y)
        runs.push_back({y, l + h2, l + h2 + (r - l - w) - 1});
    // In the mirrored case the runs are already in design coordinates, so PaintRows must not add
    // the reflection offset again.
    if (PaintRuns(runs, 0, 0, colour, !mirrored))
        RepaintDesign(shown);
}

void TDrawForm::FillRectangle(int l, int t, int r, int b, std::uint32_t colour) { FillSquare(l, t, r, b, colour); }

void TDrawForm::dotted_square(int, TDotStyle dots, std::uint32_t colour) {
    int side = 0;
    const auto sides = DottedSquareSides({DotRect.x0, DotRect.y0}, {DotRect.x1, DotRect.y1}, side);
    // fit_dot_line takes its ends from DotStart and DotEnd, so each side is loaded there first.
    // The side length comes back from DottedSquareSides and serves both readouts.
    for (const TDash& d : sides) {
        DotStart = Qp(d.a), DotEnd = Qp(d.b);
        fit_dot_line(4, 1, dots, colour);
    }
    ShowLength(eLength1, side + PenSize());
    eLength2->SetValue(eLength1->Value());
}

void TDrawForm::dotted_rectangle(int, TDotStyle dots, std::uint32_t colour) {
    for (const TDash& d : DottedRectangleSides({DotRect.x0, DotRect.y0}, {DotRect.x1, DotRect.y1})) {
        DotStart = Qp(d.a), DotEnd = Qp(d.b);
        fit_dot_line(4, 1, dots, colour);
    }
    // The corners of DotRect may come in any order, hence the absolute values.
    ShowLength(eLength1, std::abs(DotRect.x1 - DotRect.x0) + PenSize());
    ShowLength(eLength2, std::abs(DotRect.y1 - DotRect.y0) + PenSize());
}

// --- circles and ellipses ---

void TDrawForm::circle(int mode, std::uint32_t colour) {
    const int w = CurrentWidth();
    // P3 is the fixed point of the circle; when dragging, the diameter follows from P1's position
    // relative to it.
    const int D = NumericInput ? NumDiameter : CircleDiameterByDrag(Pt(P3), Pt(P1));
    const TEllipseBox box = CircleBox(Pt(P3), D, w);
    if (mode == 14) {
        DrawEllipseLocate(QRect(box.left, box.top, box.width, box.height));
        BandShown = !BandShown;
    } else if (mode == 4) {
        // The runs are relative to the box's top left corner, and PaintRuns shifts them by
        // box.left and box.top. FillOn chooses between the solid shape and the band alone.
        const auto runs = EllipseRuns(box.width, box.height, w, FillOn != 0);
        // When painting fails, the method ends before the repaint and the readouts.
        if (!PaintRuns(runs, box.left, box.top, colour))
            return;
        RepaintDesign(QRect(box.left, box.top, box.width, box.height));
    }
    // Without a typed diameter the readouts change only during a drag, so an empty numeric input
    // does not overwrite them.
    if (NumDiameter != 0 || (!NumericInput && DrawState == 1)) {
        ShowLength(eLength1, D);
        eLength2->SetValue(eLength1->Value());
    }
}

void TDrawForm::ellipse(int mode, std::uint32_t colour) {
    const int w = CurrentWidth();
    // P3 is the centre and counts as one pixel: P1 10 pixels to the side gives 2 * 10 + 1 = 21.
    const int W = NumericInput ? NumEllipseW : 2 * std::abs(P1.x() - P3.x()) + 1;
    const int H = NumericInput ? NumEllipseH : 2 * std::abs(P1.y() - P3.y()) + 1;
    const TEllipseBox box = EllipseBox(Pt(P3), W, H, w);
    if (mode == 14) {
        DrawEllipseLocate(QRect(box.left, box.top, box.width, box.height));
        BandShown = !BandShown;
    } else if (mode == 4) {
        const auto runs = EllipseRuns(box.width, box.height, PenSize(), FillOn != 0);
        if (!PaintRuns(runs, box.left, box.top, colour))
            return;
        RepaintDesign(QRect(box.left, box.top, box.width, box.height));
    }
    // Width and height are tested separately, so a value typed for just one of them updates only
    // that readout.
    if (NumEllipseW != 0 || (!NumericInput && DrawState == 1))
        ShowLength(eLength1, box.width);
    if (NumEllipseH != 0 || (!NumericInput && DrawState == 1))
        ShowLength(eLength2, box.height);
}

void TDrawForm::dotted_circle(int, TDotStyle dots) {
    TMainImageForm* w = Window();
    if (!w)
        return;
    const std::uint32_t colour = ForegroundColour();
    const double s = PenSize();
    const int cx = P3.x(), cy = P3.y();
    // Half the pen is taken off each extent. With pen 4 and P1 32 across and 42 down from P3,
    // these are 30 and 40, so R is 50 and L below is 314.
    const double rx = std::abs(cx - P1.x()) - 0.5 * s, ry = std::abs(cy - P1.y()) - 0.5 * s;
    const double R = std::sqrt(rx * rx + ry * ry);
    const int L = int(2 * kDrawPi * R + 0.5);
    // One entry per pixel of the perimeter, with ten spare for positions that round past L.
    std::vector<std::uint8_t> marks(size_t(std::max(L, 0)) + 10, 0);
    MarkPerimeterDots(L, marks, dots, PenSize());
    TPenRows rows(*w, MaskPainting());
    if (!rows.Ok())
        return;
    // One eighth of the circle is walked and mirrored to eight points. The eighth ends near 0.707
    // R; going on to 0.75 R makes neighbours overlap instead of leaving gaps. For R 50, i runs to
    // 37 while the eighth ends near 35.
    for (int i = 0; i < 0.75 * R; ++i) {
        const int j = RoundHalf(std::sqrt(R * R - double(i) * i));
        const QPoint pts[8] = {{cx + i, cy + j}, {cx + i, cy - j}, {cx - i, cy + j}, {cx - i, cy - j},
                               {cx + j, cy + i}, {cx + j, cy - i}, {cx - j, cy + i}, {cx - j, cy - i}};
        for (const QPoint& p : pts) {
            const int pos = PerimeterPosition(p.x() - cx, p.y() - cy, R);
            // The position is checked against the array first, so a point that maps outside it is
            // skipped rather than read.
            if (pos >= 0 && size_t(pos) < marks.size() && marks[size_t(pos)]) {
                P1 = p;
                w->DrawPenDotted(p.x(), p.y(), cx, cy, colour);
            }
        }
    }
    const int reach = int(R) + PenSize() + 2;
    RepaintDesign(QRect(cx - reach, cy - reach, 2 * reach, 2 * reach));
}

void TDrawForm::dotted_ellipse(int, TDotStyle dots) {
    TMainImageForm* w = Window();
    if (!w)
        return;
    const std::uint32_t colour = ForegroundColour();
    const double s = PenSize();
    const int cx = P3.x(), cy = P3.y();
    // The floor of 1 keeps the perimeter above zero even when P1 lies on P3, so the division by P
    // further down holds.
    const int a = std::max(1, int(std::abs(P1.x() - cx) - 0.5 * s)), b = std::max(1, int(std::abs(P1.y() - cy) - 0.5 * s));
    // An approximation that is exact only for a circle. Half axes 30 and 20 give about 157.08: the
    // loop reaches i = 157, which the ten spare entries cover.
    const double P = kDrawPi * (a + b);
    std::vector<std::uint8_t> marks(size_t(P + 10.0), 0);
    MarkPerimeterDots(int(P), marks, dots, PenSize());
    TPenRows rows(*w, MaskPainting());
    if (!rows.Ok())
        return;
    for (int i = 0; i < P; ++i) {
        if (!marks[size_t(i)])
            continue;
        // The share of the perimeter is used directly as the share of a full turn, so marks are
        // even in angle, not in arc length. Counting starts at the right end and goes up first,
        // since y is subtracted.
        const double phi = i / P * 2 * kDrawPi;
        P1 = QPoint(RoundHalf(cx + a * std::cos(phi)), RoundHalf(cy - b * std::sin(phi)));
        w->DrawPenDotted(P1.x(), P1.y(), cx, cy, colour);
    }
    const int reach = PenSize() + 2;
    RepaintDesign(QRect(cx - a - reach, cy - b - reach, 2 * (a + reach), 2 * (b + reach)));
}

// --- curves ---

void TDrawForm::curve(int, std::uint32_t colour) {
    const QPoint keep1 = P1, keep2 = P2;
    const TCurveChain chain = BuildCurve(Pt(P1), Pt(P2), Pt(P3), PenSize(), true);
    for (const auto& arc : chain.arcs) {
        // The first line of an arc runs from its front point to itself; after that each point is
        // joined to the one before.
        P1 = Qp(arc.front().p);
        for (const TDrawCurvePoint& p : arc) {
            P2 = Qp(p.p);
            Line(colour);
            P1 = P2;
        }
    }
    P1 = keep1, P2 = keep2;
}

void TDrawForm::TaperCurve(int, std::uint32_t colour) {
    const QPoint keep1 = P1, keep2 = P2;
    const int from = StartSize->value(), to = EndSize->value();
    // The symmetric form is refused because it marks the points between with fraction 0.5
    // throughout, which would give no taper along the arcs.
    const TCurveChain chain = BuildCurve(Pt(P1), Pt(P2), Pt(P3), PenSize(), false);
    for (const auto& arc : chain.arcs) {
        TDrawCurvePoint last = arc.front();
        for (const TDrawCurvePoint& p : arc) {
            P1 = Qp(last.p), P2 = Qp(p.p);
            // Each piece gets the full start and end sizes and its own two fractions, so the taper
            // carries on across pieces. On the arc towards P1 the fractions fall from 0.5 to 0, on
            // the other they rise to 1.
            TaperLine(from, to, last.fraction, p.fraction, colour);
            last = p;
        }
    }
    P1 = keep1, P2 = keep2;
}

void TDrawForm::dot_curve(int, TDotStyle dots, std::uint32_t colour) {
    bool straight = false;
    const auto dashes = DottedCurve(Pt(P1), Pt(P2), Pt(P3), dots, PenSize(), straight);
    if (straight) {
        // dot_line works from DotStart and DotEnd and restores P1 and P2 itself, so this branch
        // can return before they are saved.
        DotStart = P1, DotEnd = P2;
        dot_line(4, 1, dots, colour);
        return;
    }
    const QPoint keep1 = P1, keep2 = P2;
    for (const TDash& d : dashes) {
        P1 = Qp(d.a), P2 = Qp(d.b);
        Line(colour);
    }
    P1 = keep1, P2 = keep2;
}

// --- outline ---

bool TDrawForm::outline(int x, int y, bool mirrored) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = Bitmap();
    if (!w || !bitmap)
        return false;
    int width = bitmap->Width, height = bitmap->Height;
    TTraceLimit limit{0, 0, width, height};
    if (mirrored && w->Reflection) {
        // The press is moved to its matching point in the design, and the trace is confined to the
        // working part. A negative result means there is no such point.
        const QPoint m = w->Reflection->MirrorPoint(x, y);
        if (m.x() < 0 || m.y() < 0)
            return false;
        x = m.x(), y = m.y();
        const TRect& work = w->Reflection->WorkRect;
        limit = {work.left, work.top, work.right, work.bottom};
    }
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    // Seed and colour are stored before tracing and stay set even if the trace fails.
    OutlineSeed = QPoint(x, y);
    OutlineColor = bitmap->GetPixel(x, y);
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    const bool eight = bitmap->BitsPerPixel == 8;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!traceWorkspace_)
        traceWorkspace_ = std::make_unique<TTraceWorkspace>();
    TOutlineTrace trace;
    {
        const bool rowsOpen = bitmap->BeginScanLine();
        // Tried even if the design's rows did not open, so each flag tells separately what has to
        // be closed below. No layer mask counts as open.
        const bool maskOpen = !layerMask || layerMask->BeginScanLine();
        if (rowsOpen && maskOpen) {
            // Whether the pressed pixel's layer is painted: only pixels of the same state belong.
            bool painted = true;
            if (layerMask) {
                const std::uint8_t* m = layerMask->GetScanLine(y);
                // Zero means painted in both formats. One-bit masks keep the leftmost pixel in the
                // highest bit: x 10 is byte 1, tested with 0x20.
                painted = layerMask->BitsPerPixel == 8 ? m[x] == 0 : !(m[x >> 3] & (0x80 >> (x & 7)));
            }
            const std::uint32_t want = OutlineColor;
            // One bit per pixel, rounded up to whole words: a width of 130 needs 3. It is
            // allocated outside the callback so that the rows share it.
            std::vector<std::uint64_t> maskWords(size_t(width + 63) / 64);
            trace = TraceOutline(
                width, height,
                [&](int row, std::uint64_t* out) {
                    const std::uint8_t* p = bitmap->GetScanLine(row);
                    const std::uint8_t* m = layerMask ? layerMask->GetScanLine(row) : nullptr;
                    if (eight) {
                        MatchBytes(p, width, std::uint8_t(want & 0xFF), out);
                    } else {
                        for (int x0 = 0; x0 < width; x0 += 64) {
                            std::uint64_t word = 0;
                            const int n = std::min(64, width - x0);
                            for (int i = 0; i < n; ++i) {
                                const std::uint8_t* px = p + 3 * (x0 + i);
                                // The first byte goes highest, so bytes 1, 2, 3 become 0x010203
                                // for the comparison with want. Pixel i sets bit i, lowest first,
                                // the reverse of the one-bit layer mask.
                                word |= std::uint64_t((std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2]) == want) << i;
                            }
                            out[x0 >> 6] = word;
                        }
                    }
                    if (!m)
                        return;
                    // Only pixels whose layer state is the pressed pixel's belong.
                    const int words = (width + 63) / 64;
                    if (layerMask->BitsPerPixel == 8) {
                        std::vector<std::uint64_t>& clear = maskWords;
                        MatchBytes(m, width, 0, clear.data());
                        // The AND can only remove pixels, so bits that the complement sets past
                        // the row's end add nothing.
                        for (int w = 0; w < words; ++w)
                            out[w] &= painted ? clear[size_t(w)] : ~clear[size_t(w)];
                    } else {
                        for (int px = 0; px < width; ++px) {
                            const bool layerPainted = !(m[px >> 3] & (0x80 >> (px & 7)));
                            if (layerPainted != painted)
                                out[px >> 6] &= ~(std::uint64_t(1) << (px & 63));
                        }
                    }
                },
                {x, y}, limit, MakeOutlineFootprint(PenSize(), Pens() ? Pens()->PenObject().Shape : 0), *traceWorkspace_);
        } else {
            trace.result = TTraceResult::OutOfMemory;
        }
        if (maskOpen && layerMask)
            layerMask->EndScanLine();
        if (rowsOpen)
            bitmap->EndScanLine();
    }
    // Restored before any message box opens. Nothing between setting and restoring the cursor
    // returns early, and a new return there would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (trace.result != TTraceResult::Traced) {
        const std::uint32_t code = trace.result == TTraceResult::OutOfMemory ? ERR_MEMORY : 0x80000002u;
        if (code == ERR_MEMORY)
            WRITE_EXCEPTION_LOG(code);
        LastMessage = GetErrorMessage(code);
        ShowErrorMessage(code);
        return false;
    }
    const std::uint32_t colour = ForegroundColour();
    // The band is already in design coordinates, so no reflection offset is added. PaintRows opens
    // the rows again itself, after the block above has closed them.
    if (!PaintRuns(trace.band, 0, 0, colour, false))
        return false;
    if (!trace.band.empty()) {
        // Taking top and bottom from the first and last run relies on the band being ordered by
        // row. left and right start at opposite extremes so that the runs set them.
        int top = trace.band.front().y, bottom = trace.band.back().y, left = width, right = 0;
        for (const TPixelRun& r : trace.band)
            left = std::min(left, r.x0), right = std::max(right, r.x1);
        RepaintDesign(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
    return true;
}
