// The entry of every shape by mouse presses, and the rubber band and the
// length and angle readout that follow the mouse between presses.
#include "tools/draw/DrawForm.h"

#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "image/window/MainImageForm.h"
#include "colour/core/Palette.h"
#include "tools/draw/core/DotPlacement.h"
#include "tools/draw/core/LengthAngle.h"
#include "tools/pens/PenManagerForm.h"

#include <QSpinBox>
#include <cmath>

namespace {
TDrawPoint DrawPt(QPoint p) { return {p.x(), p.y()}; }
QPoint QtPt(TDrawPoint p) { return {p.x, p.y}; }

// The pen's centre for a cursor standing for one of its corners.
QPoint FromAnchor(int anchor, int width, int x, int y) {
    // With width 5 the half is 2, so for anchor 1, the top left corner, a cursor at (10, 10) gives
    // the centre (12, 12). A value outside 1 to 4 takes the cursor itself as the centre.
    const int h = width / 2;
    switch (anchor) {
    case 1: return {x + h, y + h};
    case 2: return {x - h, y + h};
    case 3: return {x + h, y - h};
    case 4: return {x - h, y - h};
    default: return {x, y};
    }
}
} // namespace

bool TDrawForm::MouseDown(const TToolMouse& m) {
    if (m.button != mbLeftButton)
        return false;
    DrawMouseDown(m.x, m.y);
    return false;
}

bool TDrawForm::MouseMove(const TToolMouse& m) {
    DrawMouseMove(m.x, m.y);
    return false;
}

bool TDrawForm::MouseUp(const TToolMouse&) { return false; }

// Moves the line's end to where the requested angle and length put it, with x, y as the raw
// position. It works on P1 and P2 for a solid line and on DotStart and DotEnd for dots, so the
// start must be set before the call.
void TDrawForm::LenAng_check(int x, int y) {
    const TLineStyle& style = Style(dtLine);
    if (style.DS != 0 && style.DS != 1)
        return;
    const QPoint start = style.DS == 0 ? P1 : DotStart;
    TUnionBitmap* bitmap = Bitmap();
    if (!bitmap)
        return;
    const TLineConstraint c{AngleInputReq, LengthInputReq, NumAngle, NumLength};
    const QPoint end = QtPt(ConstrainLineEnd(DrawPt(start), {x, y}, c, bitmap->Width, bitmap->Height));
    (style.DS == 0 ? P2 : DotEnd) = end;
}

void TDrawForm::ShowLengthAngle() {
    const bool dotted = Style(dtLine).DS == 1;
    const QPoint d = dotted ? DotEnd - DotStart : P2 - P1;
    LengthEdited = AngleEdited = false;  // a readout is no typing
    eAngle->SetValue(LineAngleDegrees(d.x(), d.y()));
    // The pen's width is added because the stroke reaches half of it beyond both ends: a step of
    // 30 by 40 with a pen of 5 shows 55, not 50.
    ShowLength(eLength1, std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y()) + PenSize());
}

// Turns the typed fields into pixel sizes, once per typed shape: while NumericApplied is set they
// are not read again. For lines the two request flags work likewise, 1 for typed and 2 for read
// and in force.
void TDrawForm::InputNumber() {
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = Bitmap();
    if (!w || !bitmap)
        return;
    const int unit = w->Unit, dpi = w->CanvasInfor.DPI, W = PenSize();
    const double diagonal = std::sqrt(double(bitmap->Width) * bitmap->Width + double(bitmap->Height) * bitmap->Height);
    // A typed size in pixels, stored when above the threshold; 0 typed stores 0.
    const auto take = [&](TNumEdit* e, int& field, double threshold, bool circleExact, bool zeroExact) {
        // A size above zero but not above the threshold leaves the field as it was: with threshold
        // 10 a size of 20 pixels is stored, 8 is passed over, 0 stores 0. Without zeroExact the
        // value is cut to a whole number first, so a 0.4 that stays within the threshold stores 0
        // as well.
        const double v = e->Value();
        const double p = TypedSizePixels(v, unit, dpi, !(unit == duDot && circleExact));
        if (p > threshold)
            field = int(p);
        else if (zeroExact ? v == 0.0 : (long long)v == 0)
            field = 0;
    };
    if (NumericInput && !NumericApplied) {
        switch (DrawType) {
        case dtCircle:
            take(eLength1, NumDiameter, W, true, true);
            eLength2->SetValue(eLength1->Value());
            NumericApplied = true;
            // On a 300 by 400 bitmap the diagonal is 500: the circle's value stops at 250, while
            // an ellipse's two may reach 500.
            NumDiameter = std::min(NumDiameter, int(diagonal * 0.5));
            break;
        case dtEllipse:
            take(eLength1, NumEllipseW, W * 0.5, false, false);
            take(eLength2, NumEllipseH, W * 0.5, false, false);
            NumericApplied = true;
            NumEllipseW = std::min(NumEllipseW, int(diagonal));
            NumEllipseH = std::min(NumEllipseH, int(diagonal));
            break;
        case dtSquare:
            take(eLength1, NumSquare, W, false, false);
            eLength2->SetValue(eLength1->Value());
            NumericApplied = true;
            NumSquare = std::min({NumSquare, bitmap->Width, bitmap->Height});
            break;
        case dtRectangle:
            take(eLength1, NumRectW, W, false, unit != duDot);
            take(eLength2, NumRectH, W, false, unit != duDot);
            NumericApplied = true;
            NumRectW = std::min(NumRectW, bitmap->Width);
            NumRectH = std::min(NumRectH, bitmap->Height);
            break;
        default: break;
        }
    }
    if (DrawType != dtLine)
        return;
    if (AngleInputReq == 1) {
        NumAngle = TypedAngle(eAngle->Value());
        AngleInputReq = 2;
    }
    if (LengthInputReq == 1) {
        NumLength = TypedLineLength(eLength1->Value(), unit, dpi, W);
        // A negative result means no usable length, so the request is dropped and the line's
        // length stays free.
        if (NumLength < 0) {
            LengthInputReq = 0;
        } else {
            NumLength = std::min(NumLength, diagonal);
            LengthInputReq = 2;
        }
    }
}

// Makes the checks the shapes share, then hands the press on. The order matters: an overtaken run
// is split off before a point is added, the anchor shift comes before the press is packed, and the
// rubber band is cleared before a shape draws.
void TDrawForm::DrawMouseDown(int X, int Y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = Bitmap();
    if (!w || !bitmap)
        return;
    TPenManagerForm* pens = Pens();
    if (pens && pens->Painter().ColorOptionOn && !pens->Painter().SpreadOn)
        return;
    EndListedPointsOfOvertakenStep();
    if (w->iMainImage->Reflection && w->Reflection) {
        const QPoint m = w->Reflection->MirrorPoint(X, Y);
        if (m.x() < 0 || m.y() < 0)
            return;
    }
    const std::uint32_t colour = ForegroundColour();
    const int W = PenSize();
    // The pen plus a margin of 10: PressOutline uses it for its width limit, PressEllipse takes
    // half of it off a typed size.
    const int M = W + 10;
    // For circles and ellipses the press marks the centre or the size, so the anchor does not
    // shift it.
    if (DrawType != dtCircle && DrawType != dtEllipse) {
        const QPoint p = FromAnchor(PenAnchor, W, X, Y);
        X = p.x(), Y = p.y();
    }
    const TDrawPress press{w, bitmap, colour, W, M, X, Y, QPoint(X, Y), UndoKind()};
    ClearLocate();
    bool done = false;
    switch (DrawType) {
    case dtLine: done = PressLine(press); break;
    case dtCurve: done = PressCurve(press); break;
    case dtSquare:
    case dtRectangle: done = PressRectangle(press); break;
    case dtCircle:
    case dtEllipse: done = PressEllipse(press); break;
    case dtOutline: PressOutline(press); return;
    default: return;
    }
    // A shape the press finished or went on with takes no typed length or angle any more.
    if (done) {
        // A refused press returns false and keeps the requests, so the typed values still hold for
        // the next try.
        AngleInputReq = 0;
        LengthInputReq = 0;
    }
}

// Mode 0 gives each separate line a step of its own; the segments of a continuous run share one
// while it is the latest, so a single undo takes them back. On false the callers draw nothing.
bool TDrawForm::PressUndo(const TDrawPress& p, int mode) {
    return mode == 0 ? SaveUndo(p.undoKind) : GoOnInRunStep(p.undoKind);
}

void TDrawForm::PressSegment(const TDrawPress& p) {
    if (TaperOn)
        TaperLine(StartSize->value(), EndSize->value(), 0.0, 1.0, p.colour);
    else
        Line(p.colour);
}

// True means the press must be refused because the dots have no length. With lineReset, which
// PressLine passes, a continuous run is also dropped, its listed points included.
bool TDrawForm::ZeroDotLength(bool lineReset) {
    if (eDotLength->IntValue() != 0 && CurrentStyle().Dot != 0)
        return false;
    ShowText80();
    if (lineReset) {
        RepaintMainImage();
        if (LineMode == 1 || CurveMode == 1) {
            InitPointList();
            DrawState = 0;
            RunStep.Forget();
            DottedRun = 1;
        }
    }
    return true;
}

// A press of the Line shape: a typed or axis-locked end, the first point, or the next point of the run.
bool TDrawForm::PressLine(const TDrawPress& p) {
    [[maybe_unused]] const auto& [w, bitmap, colour, W, M, X, Y, at, undoKind] = p;
    const TLineStyle& s = Style(dtLine);
    // A typed or locked end is drawn from the start that P1 or DotStart holds, without asking
    // DrawState. After a separate line it can thus be placed with a single press.
    if (AxisLock || NumericInput) {
        if (s.DS == 0)
            P2 = AxisLock ? QtPt(AxisLockedEnd(DrawPt(P1), DrawPt(at))) : at;
        else
            DotEnd = AxisLock ? QtPt(AxisLockedEnd(DrawPt(DotStart), DrawPt(at))) : at;
        // The lock wins over typed values; LenAng_check could move the end off the locked axis.
        if (!AxisLock)
            LenAng_check(X, Y);
        LineStarted = 0;
        if (!PressUndo(p, LineMode))
            return false;
        if (s.DS == 0)
            PressSegment(p);
        else
            dot_line(4, 1, s.Style(), colour);
        if (LineMode == 0) {
            DrawState = 0;
        } else {
            // The end becomes the next segment's start and is listed, so the run can be closed or
            // taken back later.
            const QPoint end = s.DS == 0 ? P2 : DotEnd;
            (s.DS == 0 ? P1 : DotStart) = end;
            AddPointList(end.x(), end.y(), colour);
        }
        RedrawRepeat();
        // Only one of the two is cleared, so a typed entry made before the lock remains for the
        // next press.
        if (AxisLock)
            AxisLock = false;
        else
            NumericInput = false;
        NumericApplied = false;
        return true;
    }
    if (s.DS == 0) {
        DottedRun = 0;
        if (DrawState == 0) {
            // FirstPoint is kept for CloseToFirstPoint, as P1 moves on with the run. P1 and P2 are
            // equal at first, which gives the rubber band no length.
            FirstPoint = P1 = P2 = at;
            DrawLineLocate(P1, P2);
            if (LineMode == 1)
                AddPointList(X, Y, colour);
            DrawState = 1;
            LineStarted = 1;
        } else {
            P2 = at;
            if (LineMode == 1)
                AddPointList(X, Y, colour);
            if (!PressUndo(p, LineMode))
                return false;
            PressSegment(p);
            if (LineMode == 0)
                DrawState = 0;
            else
                P1 = P2;
            RedrawRepeat();
        }
    } else {
        if (ZeroDotLength(true))
            return false;
        if (DrawState == 0) {
            FirstPoint = DotStart = DotEnd = at;
            DotRect = {X, Y, X, Y};
            DrawDotLineLocate(DotStart, DotEnd);
            if (LineMode == 1)
                AddPointList(X, Y, colour);
            DrawState = 1;
            LineStarted = 1;
        } else {
            if (LineMode == 1)
                AddPointList(X, Y, colour);
            if (!PressUndo(p, LineMode))
                return false;
            dot_line(4, 1, s.Style(), colour);
            if (LineMode == 0)
                DrawState = 0;
            else
                DotStart = DotEnd;
            RedrawRepeat();
        }
    }
    return true;
}

// A press of the Curve shape: its start, its second point, then the point that bends it.
bool TDrawForm::PressCurve(const TDrawPress& p) {
    [[maybe_unused]] const auto& [w, bitmap, colour, W, M, X, Y, at, undoKind] = p;
    const TLineStyle& s = Style(dtCurve);
    if (s.DS == 1 && ZeroDotLength(false))
        return false;
    // State 0 waits for the start, 1 for the second point, 2 for the third. A finished curve of a
    // continuous run goes back to 1, since its end serves as the next start.
    if (DrawState == 0) {
        FirstPoint = at;
        CurveStart = true;
        if (s.DS == 0) {
            P1 = P2 = at;
            if (CurveMode == 1)
                AddPointList(X, Y, colour);
            DrawLineLocate(P1, P2);
        } else {
            // A dotted curve needs both sets: DotStart and DotEnd for the straight band, P1 to P3
            // for the curve itself.
            DotStart = DotEnd = P1 = P2 = at;
            DotRect = {X, Y, X, Y};
            DrawDotLineLocate(DotStart, DotEnd);
            if (CurveMode == 1)
                AddPointList(X, Y, colour);
        }
        DrawState = 1;
    } else if (DrawState == 1) {
        // P2 is the end and P3 the bend in both input orders. The second press fills both, and the
        // third replaces the one still open: P3 if the end was given first, P2 if the bend was.
        if (CurveInput == 0)
            P2 = P3 = at;
        else
            P3 = P2 = at;
        if (s.DS == 0)
            DrawLineLocate(P1, P2);
        else
            DrawDotLineLocate(DotStart, DotEnd);
        // The step is taken at the second point and not at the first, so a start that is given up
        // leaves no step behind. Later curves of the run find CurveStart false and go on in the
        // same step.
        if (CurveStart) {
            if (!SaveUndo(undoKind))
                return false;
            CurveStart = false;
            RunStep.Took(w->Undo);
        }
        if (CurveMode == 1)
            AddPointList(X, Y, colour);
        DrawState = 2;
    } else {
        (CurveInput == 0 ? P3 : P2) = at;
        // The curve goes into the step its second point opened only while
        // that step is the latest: after another came between (the
        // selection dropped) it takes one of its own, so Ctrl+Z takes it back.
        if (CurveStart)
            RunStep.Forget();
        if (!GoOnInRunStep(undoKind))
            return false;
        CurveStart = false;
        if (CurveMode == 1)
            AddPointList(X, Y, colour);
        if (s.DS == 1)
            dot_curve(4, s.Style(), colour);
        else if (TaperOn)
            TaperCurve(4, colour);
        else
            curve(4, colour);
        if (CurveMode == 0) {
            DrawState = 0;
            CurveStart = true;
        } else {
            DrawState = 1;
            P1 = P2;
            DotStart = DotEnd = P2;
            DotRect = {P2.x(), P2.y(), P2.x(), P2.y()};
        }
        RedrawRepeat();
    }
    return true;
}

// A press of the Square or Rectangle shape: a typed size placed at the press, or the first or second corner.
bool TDrawForm::PressRectangle(const TDrawPress& p) {
    [[maybe_unused]] const auto& [w, bitmap, colour, W, M, X, Y, at, undoKind] = p;
    const TLineStyle& s = CurrentStyle();
    const bool isSquare = DrawType == dtSquare;
    if (NumericInput) {
        const double v1 = eLength1->Value(), v2 = eLength2->Value();
        // In dots the whole number counts, in other units the exact value, so 0.4 of a larger unit
        // is a size and not a zero. The second field counts only for a rectangle, as a square has
        // one size.
        const bool zero = w->Unit == duDot ? (eLength1->IntValue() == 0 || (!isSquare && eLength2->IntValue() == 0))
                                           : (v1 == 0.0 || (!isSquare && v2 == 0.0));
        if (zero) {
            ShowText80();
            return false;
        }
        InputNumber();
        if (!SaveUndo(undoKind))
            return false;
        const int Wi = bitmap->Width, Hi = bitmap->Height;
        if (s.DS == 0) {
            P3 = at;
            if (isSquare) {
                PlaceSide = NumSquare;
                const TPlacedCorners c = PlaceTypedSquare(DrawPt(at), PlaceSide, Wi, Hi);
                P1 = QtPt(c.p1), P2 = QtPt(c.p2);
                square(4, colour);
            } else {
                PlaceW = NumRectW, PlaceH = NumRectH;
                const TPlacedCorners c = PlaceTypedRectangle(DrawPt(at), PlaceW, PlaceH, Wi, Hi);
                P1 = QtPt(c.p1), P2 = QtPt(c.p2);
                rectangle(4, colour);
            }
        } else if (isSquare) {
            PlaceSide = NumSquare;
            // For X = 100, a side of 40 and a pen of 4, half is 20 and DotRect goes from 84 to
            // 116: it is drawn in by the pen's width on each side.
            const int half = PlaceSide / 2;
            DotRect = {X - half + W, Y - half + W, X + half - W, Y + half - W};
            dotted_square(4, s.Style(), colour);
        } else {
            // The pen adds half its width at either end, so a typed 60 with a pen of 4 is laid out
            // as 56. The corners are worked out from that smaller size.
            PlaceW = NumRectW - W, PlaceH = NumRectH - W;
            const TPlacedCorners c = PlaceTypedRectangle(DrawPt(at), PlaceW, PlaceH, Wi, Hi);
            DotRect = {c.p1.x, c.p1.y, c.p1.x + PlaceW, c.p1.y + PlaceH};
            dotted_rectangle(4, s.Style(), colour);
        }
        DrawState = 0;
        NumericInput = NumericApplied = false;
        RedrawRepeat();
        return true;
    }
    if (s.DS == 0) {
        if (DrawState == 0) {
            P1 = P2 = at;
            // Mode 14 goes with the previews here and in DrawMouseMove, mode 4 with the final
            // drawing after SaveUndo. The first press thus needs no undo step.
            isSquare ? square(14, colour) : rectangle(14, colour);
            DrawState = 1;
        } else {
            P2 = at;
            if (!SaveUndo(undoKind))
                return false;
            ClearLocate();
            isSquare ? square(4, colour) : rectangle(4, colour);
            DrawState = 0;
            RedrawRepeat();
        }
    } else {
        if (ZeroDotLength(false))
            return false;
        if (DrawState == 0) {
            DotStart = DotEnd = at;
            DotRect = {X, Y, X, Y};
            DrawDotRectangleLocate(QRect(at, at));
            DrawState = 1;
        } else {
            DotRect.x1 = X, DotRect.y1 = Y;
            if (!SaveUndo(undoKind))
                return false;
            ClearLocate();
            isSquare ? dotted_square(4, s.Style(), colour) : dotted_rectangle(4, s.Style(), colour);
            DrawState = 0;
            RedrawRepeat();
        }
    }
    return true;
}

// A press of the Circle or Ellipse shape: a typed size around the press, or the centre, then the size.
bool TDrawForm::PressEllipse(const TDrawPress& p) {
    [[maybe_unused]] const auto& [w, bitmap, colour, W, M, X, Y, at, undoKind] = p;
    const bool isCircle = DrawType == dtCircle;
    const TLineStyle& s = CurrentStyle();
    if (s.DS == 1 && ZeroDotLength(false))
        return false;
    // Remembers the centre for rzbtnLastCenterClick, separately for circle and ellipse, and
    // enables its button, so that a later shape can share the centre.
    const auto keepCentre = [&] {
        (isCircle ? LastCircleCenter : LastEllipseCenter) = p.at;  // a lambda takes no structured binding
        (isCircle ? NoCircleCenter : NoEllipseCenter) = false;
        rzbtnLastCenter->setEnabled(true);
    };
    if (NumericInput) {
        if (eLength1->Value() == 0.0 || (!isCircle && eLength2->Value() == 0.0)) {
            ShowText80();
            return false;
        }
        InputNumber();
        if (!SaveUndo(undoKind))
            return false;
        P3 = at;
        keepCentre();
        if (isCircle) {
            // Here the typed value works as a distance from the centre, less half of M. For 100
            // with a pen of 10, M is 20 and PlaceRadius 90; the solid circle gets P1 at X + 89, Y
            // + 89, the dotted one at X + 100, Y.
            PlaceRadius = int(NumDiameter - M * 0.5);
            P1 = s.DS == 0 ? QPoint(X + PlaceRadius - 1, Y + PlaceRadius - 1) : QPoint(X + NumDiameter, Y);
            s.DS == 0 ? circle(4, colour) : dotted_circle(4, s.Style());
        } else {
            PlaceHalfW = int(NumEllipseW - M * 0.5), PlaceHalfH = int(NumEllipseH - M * 0.5);
            P1 = s.DS == 0 ? QPoint(X + PlaceHalfW - 1, Y + PlaceHalfH - 1) : QPoint(X + NumEllipseW, Y + NumEllipseH);
            s.DS == 0 ? ellipse(4, colour) : dotted_ellipse(4, s.Style());
        }
        DrawState = 0;
        NumericInput = NumericApplied = false;
        RedrawRepeat();
        return true;
    }
    if (DrawState == 0) {
        // P3 stays at the centre from here on; the mouse moves and the second press change only
        // P1.
        P3 = P1 = at;
        keepCentre();
        isCircle ? circle(14, colour) : ellipse(14, colour);
        DrawState = 1;
    } else {
        P1 = at;
        if (!SaveUndo(undoKind))
            return false;
        ClearLocate();
        if (s.DS == 0)
            isCircle ? circle(4, colour) : ellipse(4, colour);
        else
            isCircle ? dotted_circle(4, s.Style()) : dotted_ellipse(4, s.Style());
        DrawState = 0;
        RedrawRepeat();
    }
    return true;
}

// A press of the Outline shape: the colour area under the press traced with the pen.
bool TDrawForm::PressOutline(const TDrawPress& p) {
    [[maybe_unused]] const auto& [w, bitmap, colour, W, M, X, Y, at, undoKind] = p;
    // M is the pen plus 10, so a pen of 40 gives 50 and is taken, 41 gives 51 and is refused.
    if (M > 50) {
        LastMessage = MessageTable().GetString(81);
        if (LastMessage.isEmpty())
            LastMessage = QStringLiteral("The pen is too wide for an outline (40 pixels at most).");
        platform::MessageDlg(LastMessage, platform::mtInformation, platform::mbOKOnly);
        return false;
    }
    const bool mirrored = w->iMainImage->Reflection && w->Reflection;
    // A press on a protected colour draws nothing.
    if (!MaskPainting() && bitmap->BitsPerPixel == 8 && w->Protect) {
        // The low byte of an 8-bit pixel is its palette index, and protection is kept per palette
        // entry.
        const std::uint32_t index = bitmap->GetPixel(X, Y) & 0xFF;
        if (w->Palette && w->Palette->GetColorData(int(index)).GetProtect())
            return false;
    }
    // The step has to be open before outline() draws; whether anything is traced is known only
    // afterwards, hence the DiscardLatest below.
    if (!SaveUndo(undoKind))
        return false;
    if (!outline(X, Y, mirrored)) {
        if (w->Undo)
            w->Undo->DiscardLatest();  // nothing was traced: no step without a change
        return false;
    }
    RedrawRepeat();
    return false;
}

// Applies the same anchor shift and sets the same points as the presses, so the preview stands
// where the next press would draw. An outline is done in one press and has nothing to preview.
void TDrawForm::DrawMouseMove(int X, int Y) {
    TMainImageForm* w = Window();
    if (!w || DrawType == dtOutline)
        return;
    const std::uint32_t colour = ForegroundColour();
    if (DrawType != dtCircle && DrawType != dtEllipse) {
        const QPoint p = FromAnchor(PenAnchor, PenSize(), X, Y);
        X = p.x(), Y = p.y();
    }
    const QPoint at(X, Y);
    switch (DrawType) {
    case dtLine: {
        const TLineStyle& s = Style(dtLine);
        const bool dotted = s.DS == 1;
        // Only the free line needs a first press. A locked or typed one is shown from the present
        // start in any DrawState, as PressLine draws it that way as well.
        if (!AxisLock && !NumericInput) {
            if (DrawState != 1)
                return;
            if (!dotted) {
                P2 = at;
                DrawLineLocate(P1, P2);
            } else {
                if (s.Dot == 0)
                    return;  // refused at the press
                DotEnd = at;
                DrawDotLineLocate(DotStart, DotEnd);
            }
        } else if (AxisLock) {
            const QPoint start = dotted ? DotStart : P1;
            (dotted ? DotEnd : P2) = QtPt(AxisLockedEnd(DrawPt(start), DrawPt(at)));
            dotted ? DrawDotLineLocate(DotStart, DotEnd) : DrawLineLocate(P1, P2);
        } else {
            (dotted ? DotEnd : P2) = at;
            LenAng_check(X, Y);
            dotted ? DrawDotLineLocate(DotStart, DotEnd) : DrawLineLocate(P1, P2);
        }
        ShowLengthAngle();
        break;
    }
    case dtSquare:
    case dtRectangle: {
        if (NumericInput) {
            // A typed size follows the cursor before any press; P3 is the place it hangs on.
            P3 = at;
            DrawType == dtSquare ? square(14, colour) : rectangle(14, colour);
            return;
        }
        if (DrawState != 1)
            return;
        if (CurrentStyle().DS == 1) {
            DotRect.x1 = X, DotRect.y1 = Y;
            // DotRect keeps the corners in the order pressed; only the copy for the band is
            // normalized, since the cursor may be left of or above the first corner.
            DrawDotRectangleLocate(QRect(QPoint(DotRect.x0, DotRect.y0), at).normalized());
            return;
        }
        P2 = at;
        DrawType == dtSquare ? square(14, colour) : rectangle(14, colour);
        break;
    }
    case dtCircle:
    case dtEllipse: {
        if (NumericInput) {
            P3 = at;
            DrawType == dtCircle ? circle(14, colour) : ellipse(14, colour);
            return;
        }
        if (DrawState != 1)
            return;
        P1 = at;
        DrawType == dtCircle ? circle(14, colour) : ellipse(14, colour);
        break;
    }
    case dtCurve: {
        const TLineStyle& s = Style(dtCurve);
        if (s.DS == 1 && s.Dot == 0)
            return;
        if (DrawState == 1) {
            (CurveInput == 0 ? P2 : P3) = at;
            if (s.DS == 1) {
                DotEnd = at;
                DrawDotLineLocate(DotStart, DotEnd);
            } else {
                // The band runs to the cursor itself, because with the bend given first only P3
                // follows the mouse and P2 does not.
                DrawLineLocate(P1, at);
            }
        } else if (DrawState == 2) {
            (CurveInput == 0 ? P3 : P2) = at;
            // All three points are known now, so the bent curve replaces the straight band.
            s.DS == 1 ? DrawDotCurveLocate(P1, P2, P3) : DrawCurveLocate(P1, P2, P3);
        }
        break;
    }
    default: break;
    }
}
