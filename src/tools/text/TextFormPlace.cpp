// Placing text with the mouse and keys: the two clicks of a Normal
// placement and its blinking cursor, the clicks that draw a free line, an
// arc, tunnel guides or a curve for text typed first, the tunnel's handles
// and its Run and re-arrange buttons.
#include "tools/text/TextForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>

bool TTextForm::MouseDown(const TToolMouse& m) {
    iMainImageMouseDown(m.button, m.shift, m.x, m.y);
    return false;
}

bool TTextForm::MouseMove(const TToolMouse& m) {
    iMainImageMouseMove(m.x, m.y);
    return false;
}

bool TTextForm::MouseUp(const TToolMouse& m) {
    iMainImageMouseUp(m.button, m.x, m.y);
    return false;
}

void TTextForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == 13) {
        iMainImageKeyDown(key);
        key = 0;
    }
}

void TTextForm::Tick200ms() {
    Timer200msTimer();
    DrawCursor();
}

// A left click that begins a new placement: the text and its preview go.
void TTextForm::StartPlacement(int x, int y) {
    // A text shown and not kept goes with its preview; one typed before any
    // placement stays in the box to be written at this one.
    if (GlyphList.empty())
        ForgetGlyphs();
    else
        DeleteText();
    RevertPreview();
    StartPoint = EndPoint = QPoint(x, y);
    Placed = false;
    PlaceStep = 1;
}

// The straight shape keeps the line on the start point's row or column.
QPoint TTextForm::AxisSnap(int x, int y) const {
    const int dx = x - StartPoint.x(), dy = y - StartPoint.y();
    return std::abs(dx) < std::abs(dy) ? QPoint(StartPoint.x(), y) : QPoint(x, StartPoint.y());
}

void TTextForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) {
    LOG_SCOPE("");
    // A failure on the way is shown with its own message; the fields keep
    // what they had been given.
    try {
        PressOnDesign(button, shift, x, y);
    } catch (const std::bad_alloc&) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowError(ERR_MEMORY);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
}

void TTextForm::PressOnDesign(int button, Qt::KeyboardModifiers shift, int x, int y) {
    if (button == mbMiddleButton || (button == mbLeftButton && (shift & Qt::ShiftModifier)))
        return;
    if (button == mbLeftButton) {
        if (SizeType != stNormal) {
            if (Edit->text().isEmpty()) {
                ShowMessage(T(22, "Type the text to place first."));
                PlaceStep = 0;
                Placed = false;
                return;
            }
            PathClick(x, y);
            IsPosition();
        } else {
            if (PlaceStep > 0)
                NormalSecondClick(x, y);
            else
                StartPlacement(x, y);
            IsPosition();
            DrawLocate();
            LineShown = true;
            Cursor.Visible = Placed;
        }
    }
    if (Shape == tsCurve && SizeType == stFixSize && PlaceStep == 1 && RzCheckBox1->isChecked())
        ButtonOK->setEnabled(true);
    else if (!RzCheckBox1->isChecked() && PlaceStep == 0)
        ButtonOK->setEnabled(true);
}

// The second click of a Normal placement: the cursor stands at the start.
void TTextForm::NormalSecondClick(int x, int y) {
    if (Shape == tsStraight)
        EndPoint = AxisSnap(x, y);
    else
        EndPoint = QPoint(x, y);
    const TGlyphRenderer& renderer = Renderer();
    const int h = renderer.Height(), d = renderer.Descent();
    if (Shape == tsCircle) {
        // The centre on the start point leaves no circle to write on.
        if (EndPoint == StartPoint) {
            ShowMessage(T(23, "The centre must lie away from the start point."));
            return;
        }
        const double r = std::hypot(double(StartPoint.x() - EndPoint.x()), double(StartPoint.y() - EndPoint.y()));
        Cursor = CircleCursor(EndPoint, BaselineAngle(EndPoint, StartPoint), r, h, d);
    } else {
        Cursor = ObliqueCursor(StartPoint.x(), StartPoint.y(), BaselineAngle(StartPoint, EndPoint), h, d);
    }
    GlyphList.clear();
    WrittenBefore = 0;
    // Text typed before the placement shows at once.
    OldCaret = 0;
    Caret = Edit->cursorPosition();
    Placed = true;
    PlaceStep = 0;
    if (!Edit->text().isEmpty())
        RunPreview(Shape == tsCircle);
}

// A click of a path for typed text (Fix Size and Free).
void TTextForm::PathClick(int x, int y) {
    TMainImageForm* w = Window();
    const QPoint click(x, y);
    if (PlaceStep == 2) {
        if (Shape == tsCircle) {
            FreeArc_TextOut(x, y);
            Placed = true;
            PlaceStep = 0;
        } else if (Shape == tsTunnel) {
            HandleDragging = HitHandle(Tunnel, x, y);
        } else if (Shape == tsCurve && !RzCheckBox1->isChecked()) {
            PlaceStep = 0;
            if (w)
                w->ClearFeedback(true);
            AddCurveSegment(CurvePointList, StartPoint, EndPoint, click);
            Curve_TextOut();
        } else if (Shape == tsCurve) {
            PlaceStep = 1;
            AddCurveSegment(CurvePointList, StartPoint, EndPoint, click);
            StartPoint = EndPoint;
            EndPoint = click;
            DrawCurve(StartPoint, EndPoint, click);
        }
        return;
    }
    if (PlaceStep != 1) {
        StartPlacement(x, y);
        return;
    }
    EndPoint = Shape == tsStraight ? AxisSnap(x, y) : click;
    switch (Shape) {
    case tsStraight:
    case tsOblique:
        FreeLine_TextOut();
        Placed = true;
        PlaceStep = 0;
        break;
    case tsCircle:
        if (EndPoint == StartPoint) {
            ShowMessage(T(23, "The centre must lie away from the start point."));
            return;
        }
        PlaceStep = 2;
        break;
    case tsTunnel: {
        Placed = true;
        PlaceStep = 2;
        const TGlyphRenderer& renderer = Renderer();
        if (SizeType == stFixSize)
            EndPoint = FixedTunnelEnd(StartPoint, EndPoint, renderer.TextWidth(Edit->text()));
        LayOutTunnel();
        if (w)
            w->ClearFeedback(true);
        break;
    }
    case tsCurve:
        PlaceStep = 2;
        DrawCurve(StartPoint, EndPoint, EndPoint);
        break;
    }
}

void TTextForm::iMainImageMouseMove(int x, int y) {
    if (SizeType != stNormal && PlaceStep == 2) {
        if (Shape == tsCircle) {
            DrawArc(x, y);
        } else if (Shape == tsTunnel && HandleDragging) {
            Tunnel.Guides[std::size_t(Tunnel.DragGuide)][std::size_t(Tunnel.DragIndex)] = QPoint(x, y);
            RepaintDesign();
        } else if (Shape == tsCurve) {
            DrawCurve(StartPoint, EndPoint, QPoint(x, y));
        }
        return;
    }
    if (SizeType != stNormal && PlaceStep == 1 && Shape == tsCurve) {
        EndPoint = QPoint(x, y);
        DrawCurve(StartPoint, EndPoint, EndPoint);
        return;
    }
    if (PlaceStep == 1 || (SizeType == stNormal && PlaceStep > 0)) {
        EndPoint = Shape == tsStraight ? AxisSnap(x, y) : QPoint(x, y);
        DrawLocate();
        LineShown = true;
        ShowHint();
    }
}

void TTextForm::iMainImageMouseUp(int button, int x, int y) {
    if (button == mbLeftButton && Shape == tsTunnel && HandleDragging) {
        Tunnel.Guides[std::size_t(Tunnel.DragGuide)][std::size_t(Tunnel.DragIndex)] = QPoint(x, y);
        HandleDragging = false;
        RepaintDesign();
    }
}

void TTextForm::iMainImageKeyDown(int key) {
    if (key != 13)
        return;
    if (spRun->isEnabled())
        spRunClick();
    else if (ButtonOK->isEnabled())
        ButtonOKClick();
}

void TTextForm::DrawCursor() {
    if (SizeType == stNormal && Placed && Cursor.Visible) {
        if (TMainImageForm* w = Window()) {
            w->ClearFeedback(false);
            if (CursorPhase)
                w->SetFeedbackLines(Cursor.From, Cursor.To, 1);
            RepaintDesign();
        }
    }
    CursorPhase = !CursorPhase;
}

// --- tunnel options ---

void TTextForm::LayOutTunnel() {
    EvenHandles(Tunnel, StartPoint, EndPoint, OppositeLine(Tunnel, StartPoint, EndPoint, TunnelHeight()));
}

void TTextForm::seTCntChange() {
    if (seTCnt->value() == Tunnel.Count)
        return;
    Tunnel.Count = seTCnt->value();
    if (Shape == tsTunnel && PlaceStep == 2) {
        HandleDragging = false;
        Placed = true;
        LayOutTunnel();
        IsPosition();
        if (TMainImageForm* w = Window())
            w->ClearFeedback(false);
        RepaintDesign();
    }
}

void TTextForm::spRunClick() {
    LOG_SCOPE("");
    PlaceStep = 0;
    Placed = false;
    Tunnel_TextOut();
    spReArrange->setEnabled(true);
    ButtonOK->setEnabled(true);
    spRun->setEnabled(false);
}

void TTextForm::spReArrangeClick() {
    RevertPreview();
    // Out of reach under a later step, the text stays where it was written.
    if (WrittenBefore > 0)
        return LeaveWrittenText();
    Placed = false;
    if (Shape == tsTunnel) {
        HandleDragging = false;
        PlaceStep = 2;
        Placed = true;
    } else {
        PlaceStep = Shape == tsCircle ? 2 : 1;
    }
    IsPosition();
    RepaintDesign();
}
