// Placing stitches with the mouse: two presses make a straight segment, three
// a curve (start, end, bend); the moves between them show the preview. The
// completing press opens the undo step and stitches into the design; in
// continuous mode the next segment starts where this one ended, all in one
// undo step, until X ends the stroke.
#include "tools/stitch/StitchForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "shell/core/PenServices.h"
#include "tools/stitch/core/StitchCurve.h"

#include <cstdlib>

namespace {
constexpr int kMaskPenKind = 5;  // the pen manager's mask pen paints the image mask
} // namespace

// --- what the tool needs ---

TMainImageForm* TStitchForm::Window() const { return ActiveDesignWindow(); }

int TStitchForm::PenWidth() const { return PenManager() ? std::max(PenManager()->PenWidth(), 1) : 1; }

bool TStitchForm::MaskPainting() const { return PenManager() && PenManager()->PenKind() == kMaskPenKind; }

std::uint32_t TStitchForm::ForegroundColour() const {
    TMainImageForm* w = Window();
    return w ? w->ForegroundDrawingColour() : 0x01000000u | std::uint32_t(TMainImageForm::ForegroundIndex());
}

std::uint32_t TStitchForm::ForegroundRgb() const {
    const std::uint32_t colour = ForegroundColour();
    TMainImageForm* w = Window();
    return (colour & 0xFF000000u) == 0x01000000u && w && w->Palette ? w->Palette->GetColor(int(colour & 0xFF)) & 0xFFFFFF
                                                                     : colour & 0xFFFFFF;
}

bool TStitchForm::TakeUndoStep() {
    TMainImageForm* w = Window();
    if (w && w->UndoSave(MaskPainting() ? 4 : 1))
        return true;
    // Nothing is stitched without a step to take it back.
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    LastMessage = GetErrorMessage(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

bool TStitchForm::ChainGoesOn() const {
    TMainImageForm* w = Window();
    // A chain goes on only on what its step saved: the mask pen chosen in
    // the middle of a chain starts a step of the mask's, and back again.
    return w && ChainStep.Open(w->Undo) && ChainOnMask == MaskPainting();
}

bool TStitchForm::StepForSegment(bool chain) {
    if (chain && ChainGoesOn() && Window()->GoOnInStep(ChainStep))
        return true;
    if (!TakeUndoStep())
        return false;
    KeepChainStep(chain);
    return true;
}

void TStitchForm::KeepChainStep(bool chain) {
    TMainImageForm* w = Window();
    if (chain && w) ChainStep.Took(w->Undo);
    else ChainStep.Forget();
    ChainOnMask = MaskPainting();
}

void TStitchForm::EditDone() {
    if (TMainImageForm* w = Window()) {
        w->EditDone(MaskPainting());
        w->NotifyImageChanged();
    }
}

// --- painting ---

void TStitchForm::calc_stitch_position(int x, int y) { CalcStitchPosition(State, {x, y}, PenWidth()); }

void TStitchForm::Line(std::uint32_t colour) {
    if (TMainImageForm* w = Window())
        w->DrawPenLine(SegFrom.x(), SegFrom.y(), SegTo.x(), SegTo.y(), colour, nullptr);
}

void TStitchForm::tst_l(std::uint32_t colour) {
    LOG_SCOPE("");
    std::vector<TStitchPiece> pieces;
    AppendStraightStitch(State, PenWidth(), false, pieces);
    for (const TStitchPiece& piece : pieces) {
        SegFrom = {piece.dash.a.x, piece.dash.a.y}, SegTo = {piece.dash.b.x, piece.dash.b.y};
        Line(colour);
    }
    if (DrawShape == 0)
        RepaintImage();
}

void TStitchForm::dot_curve(std::uint32_t colour) {
    LOG_SCOPE("");
    std::vector<TStitchPiece> pieces;
    AppendStitchCurve(State, ToDrawPoint(CurveStart), ToDrawPoint(CurveEnd), ToDrawPoint(Bend), PenWidth(), false, pieces);
    for (const TStitchPiece& piece : pieces) {
        SegFrom = {piece.dash.a.x, piece.dash.a.y}, SegTo = {piece.dash.b.x, piece.dash.b.y};
        Line(colour);
    }
    RepaintImage();
    SegFrom = CurveStart, SegTo = CurveEnd;
}

// --- the mouse ---

bool TStitchForm::MouseDown(const TToolMouse& m) {
    StitchMouseDown(m.button, m.shift, m.x, m.y);
    return false;
}

bool TStitchForm::MouseMove(const TToolMouse& m) {
    StitchMouseMove(m.x, m.y);
    return false;
}

void TStitchForm::StitchMouseDown(int button, Qt::KeyboardModifiers shift, int X, int Y) {
    LOG_SCOPE("");
    if (button == mbMiddleButton || (button == mbLeftButton && (shift & Qt::ShiftModifier)))
        return;
    if (!Window())
        return;
    const std::uint32_t colour = ForegroundColour();
    TStitchSegment& centre = Lines[kCentreLine].Segment;
    const auto start = [&centre] { return QPoint(centre.X1, centre.Y1); };
    const auto end = [&centre] { return QPoint(centre.X2, centre.Y2); };
    if (DrawShape == 0) {
        if (PointCount == 0) {
            AxisLock = false;
            centre.X1 = X, centre.Y1 = Y;
            calc_stitch_position(X, Y);
            PointCount = 1;
            DrawTstLineLocate(start(), end());
        } else if (PointCount == 1) {
            // The segment ends where the last move left it (with the axis lock).
            const bool chain = DrawMode == 0;
            if (!StepForSegment(chain))
                return;
            tst_l(colour);
            EditDone();
            if (chain) {
                centre.X1 = centre.X2, centre.Y1 = centre.Y2;
                calc_stitch_position(centre.X2, centre.Y2);
                DrawTstLineLocate(start(), end());
            } else {
                PointCount = 0;
            }
        }
        return;
    }
    if (PointCount == 0) {
        centre.X1 = X, centre.Y1 = Y;
        CurveStart = {X, Y};
        calc_stitch_position(X, Y);
        DrawTstLineLocate(start(), end());
        PointCount = 1;
    } else if (PointCount == 1) {
        CurveEnd = {X, Y};
        calc_stitch_position(X, Y);
        DrawTstLineLocate(start(), end());
        PointCount = 2;
    } else {
        Bend = {X, Y};
        DrawTstCurveLocate(CurveStart, CurveEnd, Bend);
        const bool single = DrawMode == 1;
        if (!StepForSegment(!single))
            return;
        dot_curve(colour);
        EditDone();
        if (single) {
            PointCount = 0;
        } else {
            // The chain: the next curve starts at this one's end.
            PointCount = 1;
            const QPoint last = CurveEnd;
            centre.X1 = centre.X2 = last.x(), centre.Y1 = centre.Y2 = last.y();
            CurveStart = CurveEnd = Bend = last;
            DrawTstCurveLocate(CurveStart, CurveEnd, Bend);
        }
    }
}

void TStitchForm::StitchMouseMove(int X, int Y) {
    const TStitchSegment& centre = Lines[kCentreLine].Segment;
    if (DrawShape == 0) {
        if (PointCount == 0)
            return;
        if (AxisLock) {
            if (std::abs(X - centre.X1) < std::abs(Y - centre.Y1))
                X = centre.X1;
            else
                Y = centre.Y1;
        }
        calc_stitch_position(X, Y);
        DrawTstLineLocate({centre.X1, centre.Y1}, {centre.X2, centre.Y2});
    } else if (PointCount == 1) {
        calc_stitch_position(X, Y);
        DrawTstLineLocate({centre.X1, centre.Y1}, {centre.X2, centre.Y2});
    } else if (PointCount == 2) {
        Bend = {X, Y};
        DrawTstCurveLocate(CurveStart, CurveEnd, Bend);
    }
}
