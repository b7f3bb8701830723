// The point list of continuous figures (closing on the first point, taking
// back the last point, the last centre), the filled figure, and the keys,
// menus and hot keys that choose shapes.
#include "tools/draw/DrawForm.h"

#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "shell/core/TexActionManager.h"
#include "tools/draw/core/ShapeRaster.h"
#include "tools/pens/PenManagerForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Virtual-key codes of the keys the tool reads as the design window passes them.
constexpr int kVkShift = 0x10;
constexpr int kVkAlt = 0x12;
} // namespace

// Keeps the pen width, line kind, taper and colour spread in force with the point, so
// rzbtDeleteClick can draw the segment again as it looked even after the settings have changed.
void TDrawForm::AddPointList(int x, int y, std::uint32_t colour) {
    if (!PointList)
        return;
    TBackupPointData p;
    p.X = x, p.Y = y;
    p.Color = colour;
    p.PenWidth = PenSize();
    p.DrawType = DrawType;
    p.LineKind = CurrentStyle().DS;
    p.Dots = CurrentStyle().Style();
    p.StartSize = StartSize->value(), p.EndSize = EndSize->value();
    p.Taper = TaperOn;
    if (TPenManagerForm* pens = Pens()) {
        const TPenPainter& painter = pens->Painter();
        p.ColorSpread = painter.SpreadOn;
        if (p.SpreadPoint()) {
            p.Grade = painter.SpreadGrade;
            p.FirstColor = painter.SpreadFirst, p.SecondColor = painter.SpreadSecond;
        }
    }
    PointList->push_back(p);
    // Bend first: the end point is kept before the bend point.
    const size_t n = PointList->size();
    // In the bend-first order the presses come as start, bend, end, but the list is kept as start,
    // end, bend. With n = 3 entries 2 and 1 change places, with n = 5 entries 4 and 3, so the
    // replay reads the same pairs in either input order.
    if (DrawType == dtCurve && CurveInput == 1 && n > 1 && n % 2 == 1)
        std::swap((*PointList)[n - 1], (*PointList)[n - 2]);
    rzbtDelete->setEnabled(n > 1);
    rzbtFirst->setEnabled(n > 1);
}

void TDrawForm::InitPointList() {
    if (PointList)
        PointList->clear();
    // 0 means that the whole list belongs to the run's open undo step.
    OpenStepFrom = 0;
    rzbtDelete->setEnabled(false);
    rzbtFirst->setEnabled(false);
}

void TDrawForm::FillFigure(std::uint32_t colour) {
    if (!PointList || PointList->size() < 3 || !Bitmap())
        return;
    std::vector<TDrawPoint> polygon;
    polygon.reserve(PointList->size());
    for (const TBackupPointData& p : *PointList)
        polygon.push_back({p.X, p.Y});
    TMainImageForm* w = Window();
    int dx = 0, dy = 0, clipW = Bitmap()->Width, clipH = Bitmap()->Height;
    if (w->iMainImage->Reflection && w->Reflection) {
        // The figure's twin: the polygon in the working side's own place.
        const TRect& work = w->Reflection->WorkRect;
        for (TDrawPoint& p : polygon) {
            const QPoint m = w->Reflection->MirrorPoint(p.x, p.y);
            p = {m.x() - work.left, m.y() - work.top};
        }
        // PaintRows gets back the offset taken from the polygon: with work.left = 100 a mirrored x
        // of 130 becomes 30, and dx = 100 leads to 130 again.
        dx = work.left, dy = work.top, clipW = work.right - work.left, clipH = work.bottom - work.top;
    }
    // A large figure's rows are written as they are found, without keeping all its runs.
    const auto rows = [&](const TRowRuns& row) { PolygonRows(polygon, clipW, clipH, row); };
    if (!PaintRows(rows, dx, dy, colour, false))
        return;
    RepaintDesign(QRect(dx, dy, clipW, clipH));
}

// Draws the closing line if a run is under way, then ends the run whether or not that line could
// be drawn. The list is emptied last because FillFigure builds the polygon from it.
void TDrawForm::rzbtFirstClick() {
    LOG_SCOPE("");
    if ((DrawType == dtLine || DrawType == dtCurve) && DrawState != 0) {
        ClearLocate();
        // The closing line goes on in the run's step while it is the latest;
        // separate lines, a run not begun or a step between take one of their own.
        if (Window() && GoOnInRunStep(UndoKind())) {
            CloseToFirstPoint(ForegroundColour());
            RedrawRepeat();
        }
        DrawState = 0;
    }
    InitPointList();
    RunStep.Forget();
    DottedRun = 1;
    RepaintMainImage();
}

// Called before a press or a take-back touches the run. When another undo step has come after the
// run's own, the points already drawn stay with the old step, and OpenStepFrom marks where the
// next step's points begin.
void TDrawForm::EndListedPointsOfOvertakenStep() {
    TMainImageForm* w = Window();
    if (!w || !RunStep.Overtaken(w->Undo))
        return;
    RunStep.Forget();
    if (!PointList || PointList->empty())
        return;
    // A curve whose second point is placed is drawn whole in the next step.
    OpenStepFrom = PointList->size() - (DrawState == 2 ? 1 : 0);
    // The start is kept as a position of its own because the last listed entry need not be where
    // drawing stopped: after a curve it is the bend point. Dotted lines carry their end on in
    // DotStart, the other kinds in P1.
    OpenStepStart = DrawType == dtLine && Style(dtLine).DS != 0 ? DotStart : P1;
}

// Gives the points the open step has to draw. With OpenStepFrom = 3 and five points listed, the
// result is a copy of entry 2 moved to OpenStepStart, then entries 3 and 4. The list must exist;
// the caller checks it.
std::vector<TBackupPointData> TDrawForm::OpenStepPoints() const {
    if (OpenStepFrom == 0 || OpenStepFrom > PointList->size())
        return *PointList;
    TBackupPointData start = (*PointList)[OpenStepFrom - 1];
    start.X = OpenStepStart.x(), start.Y = OpenStepStart.y();
    std::vector<TBackupPointData> points{start};
    points.insert(points.end(), PointList->begin() + std::ptrdiff_t(OpenStepFrom), PointList->end());
    return points;
}

// The closing segment is straight and takes the Line shape's style, for a run of curves too. P1,
// or DotStart for dots, must already stand at the last point. The dotted branch returns before the
// fill.
void TDrawForm::CloseToFirstPoint(std::uint32_t colour) {
    const TLineStyle& s = Style(dtLine);
    if (s.DS != 0) {
        DotEnd = FirstPoint;
        dot_line(4, 1, s.Style(), colour);
        return;
    }
    P2 = FirstPoint;
    if (TaperOn)
        TaperLine(StartSize->value(), EndSize->value(), 0.0, 1.0, colour);
    else
        Line(colour);
    if (FillOn == 1)
        FillFigure(colour);
}

// Takes back one point by undoing the run's whole step and drawing the remaining points under a
// new one. The overtaken check comes first, so that a later step is not taken for the run's.
void TDrawForm::rzbtDeleteClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!PointList || PointList->empty() || !w)
        return;
    EndListedPointsOfOvertakenStep();
    const size_t n = PointList->size();
    // Only a point the run's open step drew to can be taken back.
    if (OpenStepFrom > 0 && n <= OpenStepFrom)
        return;
    // The point pressed last is not always the last in the list: in the bend-first order a
    // finished curve was swapped to start, end, bend. With n = 3 entry 1, the end, goes and the
    // bend stays. A curve still in progress loses its last entry.
    const size_t drop = DrawType == dtCurve && CurveInput == 1 && DrawState == 1 && n > 1 ? n - 2 : n - 1;
    PointList->erase(PointList->begin() + std::ptrdiff_t(drop));
    ClearLocate();
    // The figure so far goes with its step; the rest is drawn again under a new one.
    w->TakeBackStep(RunStep);
    RunStep.Forget();
    // With CurveStart set, PressCurve saves a fresh step or forgets the remembered one, so the
    // next curve is not added to the step of the replay.
    CurveStart = true;
    if (PointList->empty()) {
        DrawState = 0;
        InitPointList();
        RepaintMainImage();
        return;
    }
    // The wait cursor is restored at the end; a return added in between would leave it on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<TBackupPointData> points = OpenStepPoints();
    const int keepWidth = PenSize();
    // One point alone has no segment to draw, so it takes no undo step and counts as saved. If the
    // step is refused, the loop draws nothing.
    bool saved = points.size() < 2 || SaveUndo(UndoKind());
    if (saved && points.size() >= 2)
        RunStep.Took(w->Undo);
    else
        RunStep.Forget();
    P1 = DotStart = QPoint(points[0].X, points[0].Y);
    DrawState = 1;
    for (size_t i = 1; saved && i < points.size(); ++i) {
        const TBackupPointData& p = points[i];
        if (TPenManagerForm* pens = Pens()) {
            pens->PenObject().SetWidth(p.PenWidth);
            if (p.SpreadPoint())
                pens->RestoreSpread(true, p.FirstColor, p.SecondColor, p.Grade);
        }
        // The kind saved with the point decides, not the current DrawType. For start, e1, b1, e2,
        // b2 the loop draws to e1 bent by b1, skips b1 and goes on at e2.
        if (p.DrawType == dtCurve) {
            // Curves take their points in pairs: end then bend.
            if (i + 1 >= points.size()) {
                // An end without its bend leaves the curve half entered: nothing is drawn, and
                // state 2 waits for the third press.
                P2 = QPoint(p.X, p.Y);
                DrawState = 2;
                break;
            }
            P2 = QPoint(p.X, p.Y);
            P3 = QPoint(points[i + 1].X, points[i + 1].Y);
            if (p.LineKind == 1)
                dot_curve(4, p.Dots, p.Color);
            else if (p.Taper)
                TaperCurve(4, p.Color);
            else
                curve(4, p.Color);
            P1 = DotStart = P2;
            ++i;
        } else if (p.LineKind == 1) {
            DotEnd = QPoint(p.X, p.Y);
            dot_line(4, 1, p.Dots, p.Color);
            P1 = DotStart = DotEnd;
        } else {
            P2 = QPoint(p.X, p.Y);
            if (p.Taper)
                TaperLine(p.StartSize, p.EndSize, 0.0, 1.0, p.Color);
            else
                Line(p.Color);
            P1 = DotStart = P2;
        }
    }
    if (TPenManagerForm* pens = Pens())
        pens->PenObject().SetWidth(points.back().PenWidth > 0 ? points.back().PenWidth : keepWidth);
    RedrawRepeat();
    TMainImageForm::RefreshImage();
    QApplication::restoreOverrideCursor();
    rzbtDelete->setEnabled(true);
    rzbtFirst->setEnabled(points.size() > 1);
}

void TDrawForm::rzbtnLastCenterClick() {
    if (DrawType != dtCircle && DrawType != dtEllipse)
        return;
    const QPoint c = DrawType == dtCircle ? LastCircleCenter : LastEllipseCenter;
    // This is the state the first press of a circle or ellipse leaves, so the next press sets the
    // size. With NumericInput still on, that press would place a typed shape instead.
    P1 = P2 = P3 = c;
    NumericInput = false;
    DrawState = 1;
    RepaintMainImage();
}

// --- shapes by menu, key and hot key ---

void TDrawForm::PaletteMenuCommand(const QString&, int tag) {
    switch (tag) {
    case 1: sbLine->setChecked(true), FunctionClick(sbLine); break;
    case 2: sbCurve->setChecked(true), FunctionClick(sbCurve); break;
    case 3: mnitmRectClick(0); break;
    case 4: mnitmRectClick(1); break;
    case 5: mnitmCircleClick(0); break;
    case 6: mnitmCircleClick(1); break;
    case 7: sbOut->setChecked(true), FunctionClick(sbOut); break;
    default: break;
    }
}

void TDrawForm::ExecuteHotKey(const QString& command) {
    static const std::pair<const char*, int> commands[] = {{"Line", 1},    {"Curve", 2},   {"Rectangle", 3}, {"Square", 4},
                                                           {"Ellipse", 5}, {"Circle", 6}, {"Outline", 7}};
    for (const auto& [name, tag] : commands)
        if (command == QLatin1String(name))
            PaletteMenuCommand(QString(), tag);
}

void TDrawForm::MakeMenuHintByShortcut() {
    if (!TexActionManager)
        return;
    const auto hint = [](const char* name) { return TexActionManager->GetShortCutHint(QStringLiteral("Draw"), QLatin1String(name)); };
    sbLine->setToolTip(hint("Line"));
    sbCurve->setToolTip(hint("Curve"));
    sbRect->setToolTip(hint("Rectangle"));
    sbEllip->setToolTip(hint("Ellipse"));
    sbOut->setToolTip(hint("Outline"));
    const std::pair<QMenu*, const char*> items[] = {{pumnRect, "Rectangle"}, {pumnRect, "Square"}, {pumnEllip, "Ellipse"},
                                                    {pumnEllip, "Circle"}};
    int i = 0;
    for (const auto& [menu, name] : items) {
        const QList<QAction*> actions = menu->actions();
        // Relies on the order of items, two per menu: i = 0 and 1 are the first and second action
        // of pumnRect, 2 and 3 those of pumnEllip.
        const int index = (i++) % 2;
        if (index < actions.size())
            actions[index]->setText(hint(name));
    }
}

// A key that was used is set to 0 for the caller. The Shift branches stand first, but when their
// button is disabled the key falls through, and Shift+X then acts as plain X.
void TDrawForm::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool shiftHeld = shift & Qt::ShiftModifier, ctrl = shift & Qt::ControlModifier;
    const auto used = [&key] { key = 0; };
    if (key == 'X' && shiftHeld && rzbtFirst->isEnabled()) {
        rzbtFirstClick(), used();
    } else if (key == 'Z' && shiftHeld && rzbtDelete->isEnabled()) {
        rzbtDeleteClick(), used();
    } else if (key == 'C' && shiftHeld && DrawType == dtCurve) {
        const int mode = sbInputMode1->isChecked() ? 1 : 0;
        (mode == 1 ? sbInputMode2 : sbInputMode1)->setChecked(true);
        CurveInputClick(mode);
        used();
    } else if (key == kVkShift && ctrl) {
        mnitmSeparateClick(mnitmSeparate), used();
    } else if (key == kVkAlt && ctrl) {
        rzcbFill->setChecked(!rzcbFill->isChecked());
        lFillTypeClick();
        used();
    } else if (key == 'X') {
        RepaintMainImage();
        if (LineMode == 1 || CurveMode == 1) {
            if (DrawType == dtLine || DrawType == dtCurve)
                InitPointList();
            DrawState = 0;
            RunStep.Forget();
            DottedRun = 1;
            LineStarted = 0;
        }
        used();
    } else if (key == 'Z') {
        // AngleInputReq 2 is the state InputNumber reaches after reading a typed angle, so
        // NumAngle = 0 counts at once without the edit field. KeyUp lifts the lock.
        if (((PointList && !PointList->empty()) || LineStarted == 1) && DrawType == dtLine && Style(dtLine).DS <= 1) {
            NumAngle = 0;
            LengthInputReq = 0;
            AngleInputReq = 2;
            AxisLock = true;
        }
        used();
    } else if (key == kVkShift && DrawState == 1 && (DrawType == dtRectangle || DrawType == dtEllipse)) {
        ShiftSquare = true;
        const int to = DrawType == dtRectangle ? dtSquare : dtCircle;
        // The style is copied so the square looks like the rectangle begun, and DrawState is put
        // back after view() to keep the first corner. A repeated Shift no longer matches, since
        // DrawType has changed.
        Style(to) = Style(DrawType);
        DrawType = to;
        const int state = DrawState;
        view();
        DrawState = state;
        RepaintMainImage();
    } else if (key >= '1' && key <= '7' && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        PaletteMenuCommand(QString(), key - '0');
        used();
    }
}

void TDrawForm::KeyUp(int& key, Qt::KeyboardModifiers) {
    if (key == 'Z' && DrawType == dtLine && Style(dtLine).DS <= 1) {
        LengthInputReq = AngleInputReq = 0;
        AxisLock = false;
    } else if (key == kVkShift) {
        // ShiftSquare tells a shape that Shift changed from one chosen as a square or circle,
        // which must keep its kind here.
        if (ShiftSquare) {
            DrawType = DrawType == dtSquare ? dtRectangle : DrawType == dtCircle ? dtEllipse : DrawType;
            const int state = DrawState;
            view();
            DrawState = state;
            RepaintMainImage();
        }
        ShiftSquare = false;
    }
}
