/*
 * Turns mouse presses, keys and menu commands into changes of the active picture's selection.
 * Events are routed by Mode to the shape, lasso or outline handlers, which gather points over
 * several presses, with MouseState telling how far a gesture has come. SetBitmapRegion then builds
 * a region from these points and combines it with the present one, and CommonEnd brings the mask,
 * the outline and the change count up to date. Undo records must be saved before the old region is
 * dropped. The host and shell are shared by the whole file and may be null.
 */
#include "tools/workarea/core/WorkAreaMenu.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "tools/workarea/core/WorkArea.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cstdlib>

using platform::TRegion;
using platform::TRegionRect;

namespace {

// Both pointers are borrowed: they are set from outside and not deleted here. Whoever sets one
// must replace it or set it to null before the object goes away, since later calls go straight
// through it.
IWorkAreaImageHost* gHost = nullptr;
IWorkAreaShell* gShell = nullptr;

TSvWorkArea* Area() { return gHost ? gHost->WorkArea() : nullptr; }
TUnionBitmap* Bitmap() { return gHost ? gHost->CurrentBitmap() : nullptr; }
// Null covers three cases at once: no host, no bitmap, or a region bitmap that is not allocated.
// Callers need just the one test.
TSelvanBitmap* RegionBitmapOfHost() {
    TUnionBitmap* b = Bitmap();
    TSelvanBitmap* rb = b ? b->RegionBitmap() : nullptr;
    return rb && rb->IsAllocated() ? rb : nullptr;
}
void NotifyChanged() {
    if (gHost)
        gHost->NotifyWorkAreaChanged();
    if (gShell)
        gShell->UpdateMenuItems();
}
// The selection as it stands, a step of the design's history.
void SaveSelectionStep() {
    if (gHost)
        gHost->UndoSave(UNDO_SELECTION, QRect());
}
// Two histories are kept side by side: the design's own steps and the work area's undo stack. Both
// have to be written while the old selection still stands, so callers run this before
// ResetBitmapRegion.
void SaveUndoRecords() {
    SaveSelectionStep();
    if (TSvWorkArea* area = Area())
        area->SaveUndo();
}

} // namespace

IWorkAreaImageHost* ActiveWorkAreaHost() { return gHost; }
void SetActiveWorkAreaHost(IWorkAreaImageHost* host) { gHost = host; }
IWorkAreaShell* WorkAreaShell() { return gShell; }
void SetWorkAreaShell(IWorkAreaShell* shell) { gShell = shell; }

bool TWorkAreaOptions::IsChosen(int index) const {
    return std::find(Chosen.begin(), Chosen.end(), index) != Chosen.end();
}
// Keeps Chosen free of duplicates and within 0 to 255. SetBitmapRegion relies on that range when
// it uses the entries as indices into the colour test.
void TWorkAreaOptions::AddColour(int index) {
    if (index >= 0 && index < 256 && !IsChosen(index))
        Chosen.push_back(index);
}
void TWorkAreaOptions::DeleteColour(int index) {
    Chosen.erase(std::remove(Chosen.begin(), Chosen.end(), index), Chosen.end());
}

// ---- helpers -----------------------------------------------------------------

void ResetBitmapRegion() {
    TSelvanBitmap* rb = RegionBitmapOfHost();
    TSvWorkArea* area = Area();
    if (!HasRegion(rb))
        return;
    // The bounds are taken before FreeRegion, as they are needed afterwards to repaint the place
    // where the selection was.
    const TRegionRect bounds = rb->Region->BoundingRect();
    rb->FreeRegion();
    if (area)
        area->UpdateMask(nullptr);
    if (gHost)
        gHost->InvalidateImageRect(bounds);
}

// Moves p onto the horizontal or vertical line through r, whichever is nearer. For p = (13, 22)
// and r = (10, 10), a is -12 and b is -3, so the last test holds and the result is (10, 22). On an
// exact diagonal two tests hold, both coordinates are replaced and the result is r itself: (15,
// 15) becomes (10, 10).
QPoint ZConstraint(QPoint p, QPoint r) {
    const int a = r.y() - p.y(), b = r.x() - p.x();
    QPoint out = p;
    if (a >= b && a >= -b)
        out.setX(r.x());
    if (a >= b && a <= -b)
        out.setY(r.y());
    if (a <= b && a >= -b)
        out.setY(r.y());
    if (a <= b && a <= -b)
        out.setX(r.x());
    return out;
}

TRegion LassoRegion(std::vector<TLassoPoint>& points) {
    if (points.empty())
        return TRegion();
    QPainterPath path;
    // With the odd-even rule, an area that a self-crossing lasso encloses twice is left out of the
    // selection.
    path.setFillRule(Qt::OddEvenFill);
    for (std::size_t i = 0; i < points.size(); ++i) {
        TLassoPoint& p = points[i];
        // Negative coordinates are pulled to 0 in the caller's own list, which is why the points
        // come by non-const reference. There is no upper limit here.
        p.Point = QPoint(std::max(p.Point.x(), 0), std::max(p.Point.y(), 0));
        if (p.Curve)
            p.Control = QPoint(std::max(p.Control.x(), 0), std::max(p.Control.y(), 0));
        if (i == 0)
            path.moveTo(p.Point);
        else if (p.Curve)
            path.cubicTo(p.Control, p.Control, p.Point);
        else
            path.lineTo(p.Point);
    }
    path.closeSubpath();
    return TRegion::FromPath(path);
}

// ---- life ----------------------------------------------------------------------

TWorkAreaMenu::TWorkAreaMenu() = default;

void TWorkAreaMenu::Changed() {
    if (OnChanged)
        OnChanged();
}

void TWorkAreaMenu::InitMenu() {
    LOG_SCOPE("");
    PointList.clear();
    // The count of changes before the message of the 999th (0 .. 998).
    ChangeCount = SettingsPath.isEmpty() ? 0
                                         : settings::ReadWithin(platform::TIniFile(SettingsPath), QStringLiteral("Window"),
                                                                QStringLiteral("Number"), {0, 998, 0, settings::TOutside::Clamp});
    // The state is cleared first because ChooseShapeKind runs ExitItem, which would take a
    // leftover value for a gesture still open.
    MouseState = 0;
    Mode = wmShape;
    Options.ShapeTag = 0;
    // This passes through InitItem, which installs the painter and enables Addition and
    // Subtraction by ChangeCount; the count must therefore be loaded by now.
    ChooseShapeKind(wkRectangle);
    ShowSize();
}

void TWorkAreaMenu::ExitMenu() {
    LOG_SCOPE("");
    if (WorkAreaPlacing().Placing) {
        // A stored area half placed: the selection from before comes back.
        if (gHost)
            gHost->HidePlacingImage();
        TSvWorkArea* area = Area();
        if (area && area->CanUndo()) {
            // When RunUndoClick puts a selection back it also ends the open gesture and sets
            // MouseState to 0. The block below is then skipped and does not drop what was just
            // restored.
            RunUndoClick();
        } else {
            ResetBitmapRegion();
            MouseState = 0;
            if (gHost)
                gHost->RepaintImage();
        }
        WorkAreaPlacing().Placing = false;
    }
    if (MouseState > 0) {
        if (MouseState == 11 && gHost) {
            gHost->HideTempLabel();
            gHost->NotifyWorkAreaChanged();
        }
        // A half-made gesture takes the selection with it, except while adding or subtracting,
        // where the earlier selection is still wanted.
        if (!Options.WindowExists || !(Options.Addition || Options.Subtraction))
            ResetBitmapRegion();
        if (gHost) {
            gHost->SetFeedbackRect(QRect(), false);
            gHost->RepaintImage();
        }
        MouseState = 0;
    }
    ExitItem();
    // The count outlives the tool: InitMenu reads it back, so combining stays available the next
    // time the tool is opened.
    if (!SettingsPath.isEmpty())
        platform::TIniFile(SettingsPath).WriteInteger("Window", "Number", ChangeCount);
    ClearLassoPoints();
}

// Gives up the current gesture and its feedback but leaves the selection itself alone. The painter
// installed by InitItem holds a pointer to this object, so it has to be removed before the object
// is destroyed. A mode change calls ExitItem first and InitItem second; the other way round the
// new painter would be taken away again.
void TWorkAreaMenu::ExitItem() {
    if (MouseState > 0 && gHost)
        gHost->HideTempLabel();
    if (FeedbackShown && gHost)
        gHost->SetFeedbackRect(QRect(), false);
    FeedbackShown = false;
    MouseState = 0;
    ClearLassoPoints();
    if (gHost) {
        gHost->SetToolPainter(nullptr);
        gHost->RepaintImage();
    }
}

// Derives ShapeKind from the menu tag last used in that mode, so returning to a mode brings back
// its last tool. The clamps keep a tag outside the table from reading past it. The irregular mode
// has no kinds and leaves ShapeKind as it was.
void TWorkAreaMenu::InitItem(int mode) {
    Mode = mode;
    if (mode == wmShape) {
        static const int kinds[4] = {wkRectangle, wkSquare, wkEllipse, wkCircle};
        ShapeKind = kinds[std::clamp(Options.ShapeTag, 0, 3)];
    } else if (mode == wmOutline) {
        static const int kinds[3] = {wkSurfaceSingle, wkSurfaceMulti, wkBorder};
        ShapeKind = kinds[std::clamp(Options.OutlineTag, 0, 2)];
        Options.SimilarEnabled = ShapeKind != wkBorder;
    }
    if (gHost)
        gHost->SetToolPainter([this](QPainter& p, const TImageToControl& map) { PaintFeedback(p, map); });
    UpdateLassoButtons();
    CombineModeChanged();
}

void TWorkAreaMenu::CombineModeChanged() {
    TSvWorkArea* area = Area();
    // Combining needs a selection made since Set was last forced.
    Options.AdditionEnabled = Options.SubtractionEnabled = ChangeCount > 0;
    // Swap can be switched off here but not on; RunUndoClick switches it on when there is both a
    // selection and something to undo.
    Options.OffEnabled = area && area->HasSelection();
    Options.SwapEnabled = Options.SwapEnabled && area && area->CanUndo();
    Changed();
}

// ---- routing -------------------------------------------------------------------

namespace {
// Shapes and lassos ignore points off the reflection's working side and
// stay on the reflection canvas, where the selection lies; a colour pick
// takes the mirrored point, the image pixel it reads.
bool MirrorGate(int mode, int& x, int& y) {
    if (!gHost)
        return true;
    QPoint p(x, y);
    const bool inside = gHost->MirrorGate(p);
    // Shapes and lassos keep x and y as they came, even if the host changed p. A false result
    // makes MouseDown and MouseMove drop the event.
    if (mode != wmOutline)
        return inside;
    x = p.x();
    y = p.y();
    return true;
}

// The mirror reflection's limits of a selection made from the image: the
// working part (image coordinates) and the shift onto the reflection canvas.
// Without the reflection the whole image, unshifted.
struct TMirrorLimits {
    bool shown = false;
    // The defaults, an empty part and a zero shift, stand for "no limit". Code that fills from the
    // image can pass them on unchanged when no reflection is shown.
    QRect part;
    QPoint toSelection;
};
TMirrorLimits MirrorLimits() {
    TMirrorLimits limits;
    if (gHost)
        limits.shown = gHost->MirrorWorkingPart(limits.part, limits.toSelection);
    return limits;
}
} // namespace

// Takes one pixel off the larger coordinate on each axis, whichever corner holds it. From 10 to 30
// the end becomes 29, and the region built later covers 10 to 29, exactly 20 pixels. Dragged the
// other way, from 30 to 10, it is StartPoint that changes to 29, so a caller that goes on with the
// gesture must put StartPoint back.
void TWorkAreaMenu::SnapCorrection() {
    // A shape's rectangle holds both corner pixels: between two grid lines it ends one short of the far one.
    if (!gHost || !gHost->SnapGridDown())
        return;
    if (StartPoint.x() > EndPoint.x())
        StartPoint.rx() -= 1;
    else
        EndPoint.rx() -= 1;
    if (StartPoint.y() > EndPoint.y())
        StartPoint.ry() -= 1;
    else
        EndPoint.ry() -= 1;
}

void TWorkAreaMenu::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!MirrorGate(Mode, x, y))
        return;
    switch (Mode) {
    case wmShape: RectangleMouseDown(button, x, y); break;
    case wmIrregular: IrregularMouseDown(button, x, y); break;
    case wmOutline: OutlineMouseDown(button, shift, x, y); break;
    default: break;
    }
}

void TWorkAreaMenu::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
    if (!MirrorGate(Mode, x, y))
        return;
    switch (Mode) {
    case wmShape: RectangleMouseMove(x, y); break;
    case wmIrregular: IrregularMouseMove(buttons, x, y); break;
    case wmOutline: OutlineMouseMove(x, y); break;
    default: break;
    }
}

void TWorkAreaMenu::KeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool keypad = shift & Qt::KeypadModifier;
    // This does not return. With Ctrl held as well, the Shift test further down goes on to switch
    // from Set to Addition, so the order of the two blocks matters.
    if (key == Qt::Key_Shift && (shift & Qt::ShiftModifier) && !Options.Set &&
        Options.WindowExists) {
        Options.Set = true;
        Options.Addition = Options.Subtraction = false;
        CombineModeChanged();
    }
    if (key == Qt::Key_X) {
        // Closing needs at least three points, the same limit that UpdateLassoButtons uses for the
        // close button.
        if (Mode == wmIrregular && PointList.size() > 2)
            sbIrreCloseClick();
        return;
    }
    if (key == Qt::Key_Z) {
        if ((shift & Qt::ShiftModifier) && Options.LassoDeleteEnabled) {
            sbIrreDeleteClick();
            return;
        }
        // EndPoint holds the last point placed, so the loose end of the line jumps back to it
        // until the next move. ZKeyDown then makes the next press keep to a horizontal or vertical
        // line.
        if (Mode == wmIrregular && !Options.Curve)
            StartPoint = EndPoint;
        ZKeyDown = 1;
        return;
    }
    if (!Options.WindowExists && (key == Qt::Key_1 || key == Qt::Key_2 || key == Qt::Key_3))
        return;
    if (key == Qt::Key_Shift && (shift & Qt::ControlModifier)) {
        if (!Options.Addition && Options.WindowExists) {
            Options.Set = Options.Subtraction = false;
            Options.Addition = true;
            CombineModeChanged();
        }
        return;
    }
    if (key == Qt::Key_Alt && (shift & Qt::ControlModifier)) {
        if (!Options.Subtraction && Options.WindowExists) {
            Options.Set = Options.Addition = false;
            Options.Subtraction = true;
            CombineModeChanged();
        }
        return;
    }
    // The number row chooses a mode and the keypad moves the selection, so the same key code has
    // to be told apart by the keypad modifier. Keys 1 to 3 give modes 0 to 2.
    if (!keypad && (key == Qt::Key_1 || key == Qt::Key_2 || key == Qt::Key_3)) {
        ExitItem();
        InitItem(key - Qt::Key_1);
        return;
    }
    if (keypad) {
        switch (key) {
        case Qt::Key_8: MoveWorkArea(0); break;
        case Qt::Key_6: MoveWorkArea(1); break;
        case Qt::Key_2: MoveWorkArea(2); break;
        case Qt::Key_4: MoveWorkArea(3); break;
        default: break;
        }
    }
}

void TWorkAreaMenu::KeyUp(int key) {
    if (key == Qt::Key_Z && Mode == wmIrregular)
        ZKeyDown = 0;
}

// ---- shapes --------------------------------------------------------------------

void TWorkAreaMenu::ChooseShapeKind(int kind) {
    static const int tags[4] = {1, 0, 3, 2};  // kind -> menu tag
    // The tag must be stored before InitItem runs, because InitItem works out ShapeKind from it.
    // This table is the reverse of the one there.
    Options.ShapeTag = tags[std::clamp(kind, 0, 3)];
    ExitItem();
    InitItem(wmShape);
    ShapeKind = kind;
    Changed();
}

// Shortens the longer side to the length of the shorter by moving e towards StartPoint. With the
// start at (0, 0) and e at (50, 30), d is 20 and e becomes (30, 30); with e at (-50, 30) it
// becomes (-30, 30). Equal sides are left alone.
void TWorkAreaMenu::SquareConstraint(QPoint& e) const {
    const QPoint s = StartPoint;
    const int d = std::abs(s.x() - e.x()) - std::abs(s.y() - e.y());
    if (d > 0)
        e.setX(e.x() + (s.x() > e.x() ? d : -d));
    else if (d < 0)
        e.setY(e.y() + (s.y() > e.y() ? -d : d));
}

// A shape takes two presses, not a drag: the first fixes one corner and sets MouseState to 11, the
// second fixes the other corner and builds the region. In between, RectangleMouseMove shows the
// size. Buttons other than the left are ignored.
void TWorkAreaMenu::RectangleMouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    const QPoint p = gHost ? gHost->SnapToGrid(QPoint(x, y)) : QPoint(x, y);
    if (MouseState < 1) {
        // The order counts. The undo records need the old selection, OpenStepOverPresses needs the
        // history step that has just been saved, and only then may the region go.
        SaveUndoRecords();
        OpenStepOverPresses();
        if (!Options.WindowExists || Options.Set)
            ResetBitmapRegion();
        StartPoint = EndPoint = p;
        if (gHost)
            gHost->ShowTempLabel(FormatSize(0, 0), p, p);
        MouseState = 11;
        return;
    }
    EndPoint = p;
    // The correction must come before the region is built, or a snapped shape would reach one
    // pixel into the next grid cell.
    SnapCorrection();
    SetBitmapRegion();
    EndStepOverPresses();
    if (gHost) {
        gHost->RepaintImage();
        gHost->HideTempLabel();
    }
    NotifyChanged();
    MouseState = 0;
    ShowSize();
}

void TWorkAreaMenu::RectangleMouseMove(int x, int y) {
    if (MouseState <= 0)
        return;
    EndPoint = gHost ? gHost->SnapToGrid(QPoint(x, y)) : QPoint(x, y);
    // Only the moving corner follows the correction between moves.
    const QPoint start = StartPoint;
    SnapCorrection();
    const QString size = FormatSize(std::abs(StartPoint.x() - EndPoint.x()), std::abs(StartPoint.y() - EndPoint.y()));
    if (Options.WindowExists)
        Options.SizeText = CommonSizeLabel + " : " + size + " " + (gHost ? gHost->UnitName() : QString());
    if (gHost)
        gHost->ShowTempLabel(size, EndPoint, StartPoint);
    WADraw(0);
    // Without this, a drag to the left or upwards with the grid on would take another pixel off
    // the start corner at every move.
    StartPoint = start;
    Changed();
}

// Does no drawing itself: it asks the host to repaint, and PaintFeedback then draws. For a lasso
// the command is kept, and it tells which loose end to add: -2 a straight line, -4 a curve, other
// values none.
void TWorkAreaMenu::WADraw(int command) {
    if (Mode == wmIrregular)
        LassoDrawState = command;
    int left = std::min(StartPoint.x(), EndPoint.x()), right = std::max(StartPoint.x(), EndPoint.x());
    int top = std::min(StartPoint.y(), EndPoint.y()), bottom = std::max(StartPoint.y(), EndPoint.y());
    for (const TLassoPoint& p : PointList)
        for (QPoint q : {p.Point, p.Control}) {
            left = std::min(left, q.x());
            right = std::max(right, q.x());
            top = std::min(top, q.y());
            bottom = std::max(bottom, q.y());
        }
    // Leaves two pixels around the points for the width of the line. The right and bottom edges
    // are exclusive, hence 3 and not 2: points from 10 to 20 give 8 to 23.
    const TRegionRect current{left - 2, top - 2, right + 3, bottom + 3};
    // The first call has no earlier rectangle to repaint, so the current one stands in for it.
    if (!feedbackKnown_) {
        previousFeedback_ = current;
        feedbackKnown_ = true;
    }
    if (gHost)
        gHost->InvalidateImageRect(previousFeedback_);
    previousFeedback_ = current;
}

// ---- lasso ---------------------------------------------------------------------

void TWorkAreaMenu::UpdateLassoButtons() {
    if (Mode != wmIrregular || !Options.WindowExists)
        return;
    Options.LassoDeleteEnabled = !PointList.empty();
    Options.LassoCloseEnabled = PointList.size() >= 3;
}

void TWorkAreaMenu::ClearLassoPoints() {
    PointList.clear();
    Options.LassoDeleteEnabled = Options.LassoCloseEnabled = false;
}

// MouseState is 21 after a point has been placed, 22 while the loose end follows the mouse, and 23
// when the end of a curve is fixed and its bend is still to come. Below 1 no lasso is open, and
// the press starts one. Outside curve mode, each further press adds a corner.
void TWorkAreaMenu::IrregularMouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    QPoint p(x, y);
    if (MouseState < 1) {
        SaveUndoRecords();
        OpenStepOverPresses();
        if (!Options.WindowExists || Options.Set)
            ResetBitmapRegion();
        StartPoint = EndPoint = p;
        PointList.push_back({false, StartPoint, EndPoint});
        Options.CurveEnabled = true;
        MouseState = 21;
    } else if (Options.WindowExists && Options.Curve) {
        // A curve needs two presses: the first fixes its end, the second its control point. After
        // (50, 10) and then (30, 40), the entry has Point (50, 10) and Control (30, 40).
        if (MouseState == 23) {
            EndPoint = p;
            PointList.push_back({true, StartPoint, EndPoint});
            Options.CurveEnabled = true;
            MouseState = 22;
            // The next piece starts where the curve ends, not at its control point, so EndPoint
            // returns to the end of the curve.
            EndPoint = StartPoint;
        } else {
            StartPoint = p;
            // The curve switch is locked while a curve is half made; turning it off now would
            // leave an end without its bend.
            Options.CurveEnabled = false;
            MouseState = 23;
        }
    } else {
        if (ZKeyDown == 1) {
            // EndPoint is still the last point placed, so the new corner is lined up with it. The
            // key works for one press and is then used up.
            p = ZConstraint(p, EndPoint);
            ZKeyDown = 0;
        }
        StartPoint = EndPoint = p;
        PointList.push_back({false, StartPoint, EndPoint});
        MouseState = 21;
    }
    UpdateLassoButtons();
    WADraw(-1);
    Changed();
}

void TWorkAreaMenu::IrregularMouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (MouseState <= 0)
        return;
    const QPoint p(x, y);
    // With no button down, the move just drags the loose end: the control point in state 23,
    // otherwise the end of the next piece.
    if (!(buttons & Qt::LeftButton)) {
        if (MouseState == 23) {
            EndPoint = p;
            WADraw(-4);
        } else {
            StartPoint = p;
            WADraw(-2);
            if (MouseState == 21)
                MouseState = 22;
        }
    } else if (!Options.WindowExists || !Options.Curve) {
        StartPoint = p;
        // Holding the left button draws freehand, adding a point once the mouse is more than 6
        // away from the last one, counted as dx + dy. From (10, 10), the position (14, 12) gives 6
        // and adds nothing, while (14, 13) gives 7 and does. Holding Z suspends this, and curve
        // mode has no freehand.
        if (std::abs(StartPoint.x() - EndPoint.x()) + std::abs(StartPoint.y() - EndPoint.y()) > 6 && ZKeyDown != 1) {
            PointList.push_back({false, StartPoint, EndPoint});
            WADraw(-1);
            EndPoint = StartPoint;
        }
    }
    UpdateLassoButtons();
    Changed();
}

// Removes the last point placed, together with a loose end or half-made curve. WADraw runs before
// the removal, while its rectangle still takes in the point that goes.
void TWorkAreaMenu::sbIrreDeleteClick() {
    if (MouseState == 23) {
        WADraw(-4);
        MouseState = 21;
    } else if (MouseState == 22) {
        WADraw(-2);
        MouseState = 21;
    } else {
        WADraw(-1);
    }
    if (!PointList.empty())
        PointList.pop_back();
    // With its last point gone the lasso is over; state 0 makes the next press start a new one,
    // with its own undo records.
    if (PointList.empty())
        MouseState = 0;
    else
        WADraw(-1);
    UpdateLassoButtons();
    if (gHost)
        gHost->RepaintImage();
    Changed();
}

void TWorkAreaMenu::sbIrreCloseClick() {
    WADraw(-2);
    // The region is built from PointList, so the points may be cleared only after this.
    SetBitmapRegion();
    EndStepOverPresses();
    ClearLassoPoints();
    ShowSize();
    Options.Curve = Options.CurveEnabled = false;
    MouseState = 0;
    CombineModeChanged();
    NotifyChanged();
}

// ---- outline by colour -----------------------------------------------------------

void TWorkAreaMenu::CancelOutlineGesture() {
    if (gHost)
        gHost->SetFeedbackRect(FeedbackRect, false);
    MouseState = 0;
    FeedbackShown = false;
}

// Ends an unfinished gesture but keeps the selection, the mode and the installed painter.
// WindowOff, WindowFull, InvertRegion and RunUndoClick call it before they change the selection,
// so that a later press does not complete a shape begun before the change.
void TWorkAreaMenu::AbandonGesture() {
    if (MouseState <= 0)
        return;
    if (MouseState == 11 && gHost)
        gHost->HideTempLabel();
    if (Mode == wmIrregular) {
        ClearLassoPoints();
        UpdateLassoButtons();
    }
    if (gHost) {
        gHost->SetFeedbackRect(QRect(), false);
        gHost->RepaintImage();
    }
    MouseState = 0;
    FeedbackShown = false;
}

void TWorkAreaMenu::sbOutlineSurfaceMultiClick() {
    Options.SimilarEnabled = true;
    if (ShapeKind == wkBorder && MouseState > 0) {
        CancelOutlineGesture();
        BorderDone = true;
    }
    ShapeKind = wkSurfaceMulti;
    Options.OutlineTag = 1;
    Changed();
}

void TWorkAreaMenu::sbOutlineSurfaceSingleClick() {
    Options.SimilarEnabled = true;
    if (MouseState > 0) {
        CancelOutlineGesture();
        if (ShapeKind == wkBorder)
            BorderDone = true;
    }
    ShapeKind = wkSurfaceSingle;
    Options.OutlineTag = 0;
    Changed();
}

void TWorkAreaMenu::sbOutlineBorderClick() {
    // SetBitmapRegion does not use Similar for a border, so the option is greyed out here and
    // enabled again by the two surface tools.
    Options.SimilarEnabled = false;
    if (ShapeKind == wkSurfaceMulti && MouseState > 0)
        CancelOutlineGesture();
    ShapeKind = wkBorder;
    Options.OutlineTag = 2;
    Changed();
}

// Must follow SaveUndoRecords, so that the latest step is the one saved for this gesture.
// EndStepOverPresses hands that step to JoinPicksInto after the closing press; 0 means there is
// nothing to join.
void TWorkAreaMenu::OpenStepOverPresses() { openStep_ = gHost ? gHost->LatestStep() : 0; }

void TWorkAreaMenu::EndStepOverPresses() {
    if (gHost && openStep_) gHost->JoinPicksInto(openStep_);
    openStep_ = 0;
}

// Saves the undo records first and then drops the old selection if the new one is to replace it.
// When the region stays, ApplyShape adds to it or subtracts from it.
void TWorkAreaMenu::StartSelection(bool dropAlways) {
    SaveUndoRecords();
    if (Options.Set || dropAlways)
        ResetBitmapRegion();
}

void TWorkAreaMenu::FinishSelection() {
    SetBitmapRegion();
    NotifyChanged();
}

// Adds or removes the palette indices found in a rectangle; pictures that are not 8-bit are left
// out, as their pixels are not indices. The rectangle is cut to the bitmap, so a left edge of -5
// with a width of 20 reads columns 0 to 14. Once BeginScanLine has succeeded, the path must reach
// EndScanLine.
void TWorkAreaMenu::PickColours(const QRect& area, bool remove) {
    TUnionBitmap* bitmap = Bitmap();
    if (!bitmap || bitmap->BitsPerPixel != 8)
        return;
    if (!bitmap->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    const int x0 = std::max(area.left(), 0), x1 = std::min(area.left() + area.width(), bitmap->Width);
    const int y0 = std::max(area.top(), 0), y1 = std::min(area.top() + area.height(), bitmap->Height);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = bitmap->GetScanLine(y);
        for (int x = x0; x < x1; ++x)
            remove ? Options.DeleteColour(row[x]) : Options.AddColour(row[x]);
    }
    bitmap->EndScanLine();
}

void TWorkAreaMenu::OutlineMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    const bool left = button == Qt::LeftButton;
    TUnionBitmap* bitmap = Bitmap();
    const bool indexed = bitmap && bitmap->BitsPerPixel == 8;
    if (ShapeKind == wkSurfaceMulti) {
        // Here a left press selects at once. Otherwise, on an 8-bit picture, presses only gather
        // colours into Chosen, and bnRunClick later makes the selection from them.
        if (!indexed || Options.Position) {
            if (left) {
                StartSelection(!Options.WindowExists);
                StartPoint = QPoint(x, y);
                FinishSelection();
            }
        } else if (Options.WindowExists && (button == Qt::MiddleButton || (left && (shift & Qt::ShiftModifier)))) {
            if (Options.PickOne) {
                if (bitmap && x >= 0 && y >= 0 && x < bitmap->Width && y < bitmap->Height) {
                    const int index = int(bitmap->GetPixel(x, y) & 0xFF);
                    Options.PickDelete ? Options.DeleteColour(index) : Options.AddColour(index);
                }
            } else if (MouseState < 1) {
                FeedbackRect = QRect(QPoint(x, y), QPoint(x, y));
                if (gHost)
                    gHost->SetFeedbackRect(FeedbackRect, true);
                FeedbackShown = true;
                MouseState = 11;
            } else {
                // The top left is still the first corner pressed, even if the mouse went up or
                // left of it, because OutlineMouseMove moves the bottom right alone. The rectangle
                // is put in order further down.
                const QPoint a = FeedbackRect.topLeft();
                if (gHost)
                    gHost->SetFeedbackRect(QRect(a, QPoint(x, y)), true);
                // Right and bottom exclusive: the second corner's row and column are not read.
                const QRect area(QPoint(std::min(a.x(), x), std::min(a.y(), y)),
                                 QSize(std::abs(x - a.x()), std::abs(y - a.y())));
                PickColours(area, Options.PickDelete);
                if (gHost)
                    gHost->SetFeedbackRect(QRect(), false);
                FeedbackShown = false;
                MouseState = 0;
            }
            Changed();
        }
    } else if (ShapeKind == wkSurfaceSingle) {
        if (left) {
            StartSelection(false);
            StartPoint = QPoint(x, y);
            FinishSelection();
        }
    } else if (ShapeKind == wkBorder && left) {
        // A border fill takes two presses: the first gives the point where the fill starts, the
        // second a pixel of the border colour. SetBitmapRegion reads them from StartPoint and
        // EndPoint.
        if (MouseState < 1) {
            StartSelection(false);
            OpenStepOverPresses();
            StartPoint = QPoint(x, y);
            MouseState = 1;
            BorderDone = false;
        } else {
            BorderDone = true;
            // Set may have been switched on since the first press, by the Shift key for one, so
            // the old region is dropped here too.
            if (Options.Set)
                ResetBitmapRegion();
            EndPoint = QPoint(x, y);
            FinishSelection();
            EndStepOverPresses();
            MouseState = 0;
        }
    }
    ShowSize();
}

void TWorkAreaMenu::OutlineMouseMove(int x, int y) {
    if (ShapeKind == wkSurfaceMulti && Options.WindowExists && !Options.PickOne && MouseState > 0) {
        FeedbackRect.setBottomRight(QPoint(x, y));
        if (gHost)
            gHost->SetFeedbackRect(FeedbackRect, true);
        FeedbackShown = true;
    }
}

void TWorkAreaMenu::sbOutlineNewClick() {
    if (!Options.WindowExists)
        return;
    Options.Chosen.clear();
    Changed();
}

void TWorkAreaMenu::sbOutlineAllClick() {
    if (!Options.WindowExists || !gHost)
        return;
    // The colours in use are added to those already chosen; nothing is taken out, and AddColour
    // passes over the ones already there.
    const std::array<bool, 256> used = gHost->UsedColours();
    for (int i = 0; i < 256; ++i)
        if (used[std::size_t(i)])
            Options.AddColour(i);
    Changed();
}

// ---- building the selection --------------------------------------------------------

void TWorkAreaMenu::ApplyShape(const TRegion& shape) {
    TSelvanBitmap* rb = RegionBitmapOfHost();
    const bool subtract = Options.WindowExists && Options.Subtraction;
    // With no region yet the shape simply becomes the selection, even in Subtraction. Set is not
    // looked at here: callers drop the old region beforehand, which leads to Replace. If they did
    // not, the new shape would be added to the old one.
    const TRegionCombine mode =
        HasRegion(rb) ? (subtract ? TRegionCombine::Subtract : TRegionCombine::Add) : TRegionCombine::Replace;
    CombineRegion(rb, shape, mode);
}

// Builds the region that the finished gesture describes and combines it with the present
// selection. Each early return comes before the region is touched, so a refused gesture leaves the
// selection as it was. CommonEnd runs only after a real change, and with it the change count.
void TWorkAreaMenu::SetBitmapRegion() {
    LOG_SCOPE("");
    TUnionBitmap* bitmap = Bitmap();
    TSelvanBitmap* rb = RegionBitmapOfHost();
    if (!bitmap || !rb) {
        WRITE_EXCEPTION_LOG(0x40000011);
        ShowErrorMessage(0x40000011);
        return;
    }
    bool changed = false;
    if (Mode == wmShape) {
        // This alters EndPoint itself, so the corner kept afterwards is that of the square
        // actually selected.
        if (ShapeKind == wkSquare || ShapeKind == wkCircle)
            SquareConstraint(EndPoint);
        // Both corner pixels belong to the shape while the rectangle's right and bottom are
        // exclusive, hence the + 1. Corners (10, 10) and (19, 14) give 10, 10, 20, 15, which is 10
        // x 5 pixels.
        const TRegionRect r{std::min(StartPoint.x(), EndPoint.x()), std::min(StartPoint.y(), EndPoint.y()),
                            std::max(StartPoint.x(), EndPoint.x()) + 1, std::max(StartPoint.y(), EndPoint.y()) + 1};
        const bool round = ShapeKind == wkCircle || ShapeKind == wkEllipse;
        ApplyShape(round ? TRegion::FromEllipse(r) : TRegion::FromRect(r));
        changed = true;
    } else if (Mode == wmIrregular) {
        if (PointList.empty()) {
            WRITE_EXCEPTION_LOG(0x40000011);
            ShowErrorMessage(0x40000011);
            return;
        }
        ApplyShape(LassoRegion(PointList));
        changed = true;
    } else if (Mode == wmOutline && Options.WindowExists) {
        const bool indexed = bitmap->BitsPerPixel == 8;
        const QPoint pick = ShapeKind == wkBorder ? EndPoint : StartPoint;
        const bool inside = pick.x() >= 0 && pick.y() >= 0 && pick.x() < bitmap->Width && pick.y() < bitmap->Height;
        // A point outside the picture has no pixel to read and nowhere to start a fill, so nothing
        // happens. The test also holds for a choice made from Chosen, where the pixel's own colour
        // is not used.
        if (!inside)
            return;
        // Layers play a part only in pictures that are not 8-bit. The colour is read from the
        // layer's image when there is both a mask and such an image, and from the bitmap
        // otherwise.
        TUnionBitmap* layerMask = indexed ? nullptr : (gHost ? gHost->LayerMask() : nullptr);
        TUnionBitmap* source = layerMask && gHost && gHost->LayerImage() ? gHost->LayerImage() : bitmap;
        TColorTest test;
        // 24-bit values compose b0 * 65536 + b1 * 256 + b2, which is the colour reference.
        const std::uint32_t value = indexed ? (bitmap->GetPixel(pick.x(), pick.y()) & 0xFF)
                                            : (source->GetPixel(pick.x(), pick.y()) & 0xFFFFFF);
        if (ShapeKind == wkSurfaceMulti) {
            if (indexed) {
                test.Kind = TColorTestKind::Multi8;
                for (int i : Options.Chosen)
                    test.Chosen[std::size_t(i)] = true;
            } else {
                PickColor = value;
                ColorPicked = true;
                if (Options.MagicMethod == 0) {
                    MakeRGBBands(PickColor, Options.Tolerance, Bands);
                    test.Kind = TColorTestKind::Magic24RGB;
                } else {
                    MakeHLSBands(PickColor, Options.Tolerance, Bands);
                    test.Kind = TColorTestKind::Magic24HLS;
                }
                test.Bands = Bands;
            }
        } else {
            PickColor = value;
            test.PickColor = value;
            test.Kind = ShapeKind == wkBorder ? (indexed ? TColorTestKind::Border8 : TColorTestKind::Border24)
                                              : (indexed ? TColorTestKind::Surface8 : TColorTestKind::Surface24);
        }
        // With the reflection shown only the working part is taken, moved onto the canvas.
        const TMirrorLimits mirror = MirrorLimits();
        // An empty part means the whole image when no reflection is shown, so an empty working
        // part has to be stopped here or it would be taken for no limit at all.
        if (mirror.shown && mirror.part.isEmpty())
            return;
        // Similar gathers matching pixels throughout the allowed part, while the other branch
        // fills outwards from StartPoint. Both work in image coordinates, and the result is
        // shifted onto the canvas before it is combined.
        if (Options.Similar && ShapeKind != wkBorder) {
            TRegion similar;
            if (!SimilarRegion(*source, StartPoint, test, similar, mirror.part))
                return;  // the clicked colour is not chosen: nothing changes
            similar = similar.Translated(mirror.toSelection.x(), mirror.toSelection.y());
            // Unlike ApplyShape, this follows the three options directly, and with none of them on
            // the selection stays as it is.
            TRegionCombine mode;
            if (Options.Set)
                mode = TRegionCombine::Replace;
            else if (Options.Addition)
                mode = TRegionCombine::Add;
            else if (Options.Subtraction)
                mode = TRegionCombine::Subtract;
            else
                return;
            CombineRegion(rb, similar, mode);
        } else {
            TRegion filled;
            const std::uint32_t code = OutlineFill(*bitmap, StartPoint, test, filled, layerMask, mirror.part);
            if (code != OUTLINE_OK) {
                ShowErrorMessage(code);
                return;
            }
            ApplyShape(filled.Translated(mirror.toSelection.x(), mirror.toSelection.y()));
        }
        changed = true;
    }
    if (changed)
        CommonEnd();
}

void TWorkAreaMenu::CommonEnd() {
    TSvWorkArea* area = Area();
    TSelvanBitmap* rb = RegionBitmapOfHost();
    if (area) {
        // A subtraction may have removed the last of the selection; the mask is then cleared.
        // Otherwise UpdateMask gets a pointer to a copy that lives only to the end of this block,
        // so the pointer must not be kept.
        if (HasRegion(rb)) {
            const TRegion region = *rb->Region;
            area->UpdateMask(&region);
        } else {
            area->UpdateMask(nullptr);
        }
    }
    if (gHost) {
        gHost->OutlineSelection(area && area->LargeRegion);
        gHost->RepaintImage();
    }
    if (Options.WindowExists && !Options.Set) {
        // Each added or subtracted piece counts one, while a selection made with Set starts again
        // at 1. At 998 the next piece gives 999: the message appears, Set is forced and the count
        // returns to 0, so CombineModeChanged turns Addition and Subtraction off until a new
        // selection is made.
        if (++ChangeCount >= 999) {
            platform::TMessageRequest request;
            request.type = platform::mtInformation;
            request.text = ChangeLimitMessage;
            request.buttons = platform::Btn(platform::mbYes);
            platform::PresentMessage(request);
            Options.Set = true;
            Options.Addition = Options.Subtraction = false;
            ChangeCount = 0;
        }
    } else {
        ChangeCount = 1;
    }
    CombineModeChanged();
}

void TWorkAreaMenu::MoveWorkArea(int direction) {
    static const QPoint steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    TSelvanBitmap* rb = RegionBitmapOfHost();
    if (!HasRegion(rb))
        return;
    // Directions 0 to 3 are up, right, down and left, one pixel each. Another value gives a zero
    // step, so the region stays in place but still goes through CommonEnd.
    const QPoint step = direction >= 0 && direction < 4 ? steps[direction] : QPoint();
    const TRegion moved = rb->Region->Translated(step.x(), step.y());
    CombineRegion(rb, moved, TRegionCombine::Replace);
    CommonEnd();
}

void TWorkAreaMenu::WindowOff() {
    LOG_SCOPE("");
    AbandonGesture();
    TSvWorkArea* area = Area();
    // Without a selection there is nothing to bring back, so no empty undo step is recorded.
    if (area && area->HasSelection())
        SaveUndoRecords();
    ResetBitmapRegion();
    NotifyChanged();
    Options.OffEnabled = false;
    ShowSize();
    Changed();
}

void TWorkAreaMenu::WindowFull() {
    LOG_SCOPE("");
    AbandonGesture();
    TUnionBitmap* bitmap = Bitmap();
    SaveUndoRecords();
    ResetBitmapRegion();
    TSvWorkArea* area = Area();
    TSelvanBitmap* rb = RegionBitmapOfHost();
    // With the reflection shown, the working half of the reflection canvas.
    const TMirrorLimits mirror = MirrorLimits();
    const QRect whole = mirror.shown ? mirror.part.translated(mirror.toSelection)
                                     : QRect(0, 0, bitmap ? bitmap->Width : 0, bitmap ? bitmap->Height : 0);
    if (bitmap && rb && area && !whole.isEmpty()) {
        // QRect::right() is the last column inside, while the region wants the one after it: a
        // width of 100 from 0 gives right() = 99, so 100 is passed.
        CombineRegion(rb, TRegion::FromRect(whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1),
                      TRegionCombine::Replace);
        const TRegion region = RegionOf(rb);
        area->UpdateMask(HasRegion(rb) ? &region : nullptr);
    }
    if (gHost) {
        gHost->OutlineSelection(false);
        gHost->RepaintImage();
    }
    NotifyChanged();
    Options.OffEnabled = true;
    ShowSize();
    CombineModeChanged();
}

void TWorkAreaMenu::InvertRegion() {
    AbandonGesture();
    if (TSvWorkArea* area = Area()) {
        area->Invert();
        if (gHost) {
            gHost->OutlineSelection(area->LargeRegion);
            gHost->RepaintImage();
        }
    }
    if (gShell)
        gShell->UpdateToolItems();
    ShowSize();
    CombineModeChanged();
}

void TWorkAreaMenu::TransformRegion() {
    if (gShell)
        gShell->StartRegionTransform();
}

void TWorkAreaMenu::bnRunClick() {
    // The old region goes first because SetBitmapRegion would otherwise add the new one to it.
    if (Options.WindowExists && Options.Set)
        ResetBitmapRegion();
    SetBitmapRegion();
    NotifyChanged();
}

void TWorkAreaMenu::RunUndoClick() {
    LOG_SCOPE("");
    TSvWorkArea* area = Area();
    if (!area)
        return;
    // With nothing to undo, the tool returns to its starting point in shape mode. Swap is offered
    // only when there is a selection now as well as an earlier one to exchange it with.
    if (area->CanUndo()) {
        if (area->HasSelection() && Options.WindowExists)
            Options.SwapEnabled = true;
    } else {
        ExitItem();
        InitItem(wmShape);
    }
    if (Options.WindowExists && (Options.Stack || Options.Swap)) {
        // A shape half made is given up: leaving the tool would drop the selection put back with it.
        AbandonGesture();
        // The selection put back is a step of the design's history, as every other selection change.
        if (area->UndoChangesSelection(!Options.Stack))
            SaveSelectionStep();
        // Stack takes the earlier selection off the undo stack, Swap exchanges it with the present
        // one, and Stack wins if both are on. The design's history step has to be saved before
        // this, while the old selection still stands.
        if (Options.Stack)
            area->PopUndo();
        else
            area->SwapUndo();
        if (gHost) {
            gHost->OutlineSelection(area->LargeRegion);
            gHost->RepaintImage();
        }
        NotifyChanged();
    }
    // Bounds has exclusive right and bottom edges and FormatSize adds 1 to what it gets, so 1 is
    // taken off here: edges 10 and 30 pass 19 and are shown as 20.
    const QString size = area->HasSelection() ? FormatSize(area->Bounds.right - area->Bounds.left - 1,
                                                           area->Bounds.bottom - area->Bounds.top - 1)
                                              : QString();
    if (Options.WindowExists)
        Options.SizeText = CommonSizeLabel + " : " + size + " " + (gHost ? gHost->UnitName() : QString());
    CombineModeChanged();
}

// ---- texts -------------------------------------------------------------------------

QString TWorkAreaMenu::FormatSize(int dx, int dy) const {
    // Squares and circles show the shorter side for both numbers, matching what SquareConstraint
    // will make of the corners.
    if (ShapeKind == wkSquare || ShapeKind == wkCircle)
        dx = dy = std::min(dx, dy);
    const int unit = gHost ? gHost->Unit() : 0;
    // A missing or zero resolution is replaced by 100, which keeps the divisions below valid. At a
    // resolution of 300, dx = 299 is 300 pixels and reads 1.00 in inches or 2.54 in centimetres.
    const double d = gHost && gHost->Resolution() > 0 ? gHost->Resolution() : 100.0;
    // Inches and centimetres to two decimals, as the design window shows sizes.
    if (unit == 1)
        return QString::asprintf("%.2f x %.2f", (dx + 1) / d, (dy + 1) / d);
    if (unit == 2)
        return QString::asprintf("%.2f x %.2f", (dx + 1) * 2.54 / d, (dy + 1) * 2.54 / d);
    return QString::asprintf("%d x %d", dx + 1, dy + 1);
}

// Takes the size from the work area's bounds, not from the gesture's points, so it belongs after
// the selection has been changed. With no selection only the label remains.
void TWorkAreaMenu::ShowSize() {
    TSvWorkArea* area = Area();
    if (area && area->HasSelection()) {
        const QString text = FormatSize(area->Bounds.right - area->Bounds.left - 1, area->Bounds.bottom - area->Bounds.top - 1);
        Options.SizeText = CommonSizeLabel + " : " + text + " " + (gHost ? gHost->UnitName() : QString());
    } else {
        Options.SizeText = CommonSizeLabel;
    }
    Changed();
}

void TWorkAreaMenu::ExecuteHotKey(const QString& c) {
    auto enter = [this](int mode) {
        // Staying in the same mode skips ExitItem, so an open gesture goes on: a rectangle with
        // one corner fixed can still become a circle.
        if (Mode != mode) {
            ExitItem();
            InitItem(mode);
        }
    };
    auto shape = [&](int kind, int tag) {
        // enter() lets InitItem pick the kind from the old tag, so the kind and tag asked for are
        // set after it.
        enter(wmShape);
        ShapeKind = kind;
        Options.ShapeTag = tag;
        Changed();
    };
    if (c == "Square")
        shape(wkSquare, 1);
    else if (c == "Rectangle")
        shape(wkRectangle, 0);
    else if (c == "Circle")
        shape(wkCircle, 3);
    else if (c == "Ellipse")
        shape(wkEllipse, 2);
    else if (c == "Irregular") {
        if (Mode != wmIrregular) {
            ExitItem();
            InitItem(wmIrregular);
        } else {
            // The same key pressed again within the lasso mode switches between straight and
            // curved pieces and keeps the points placed so far.
            Options.Curve = !Options.Curve;
        }
        Changed();
    } else if (c == "SurfaceByMultiColors" || c == "Magic") {
        enter(wmOutline);
        ShapeKind = wkSurfaceMulti;
        Options.OutlineTag = 1;
        Changed();
    } else if (c == "SurfaceBySingleColor" || c == "Surface") {
        enter(wmOutline);
        if (ShapeKind == wkSurfaceMulti && MouseState > 0) {
            if (gHost) {
                gHost->SetFeedbackRect(FeedbackRect, true);
                gHost->SetFeedbackRect(QRect(), false);
            }
            MouseState = 0;
            FeedbackShown = false;
        }
        ShapeKind = wkSurfaceSingle;
        Options.OutlineTag = 0;
        Changed();
    } else if (c == "Outline") {
        enter(wmOutline);
        sbOutlineBorderClick();
    } else if (c == "Undo") {
        if (Options.WindowExists && Options.UndoEnabled)
            RunUndoClick();
    }
}

// ---- feedback ----------------------------------------------------------------------

void TWorkAreaMenu::PaintFeedback(QPainter& painter, const TImageToControl& map) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.save();
    // In opaque mode the gaps between the dots are filled with white, so the black and white line
    // shows on dark and light pictures alike.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (Mode == wmShape && MouseState > 0) {
        // The constraint works on a copy, so EndPoint keeps following the mouse until
        // SetBitmapRegion fixes it.
        QPoint e = EndPoint;
        if (ShapeKind == wkSquare || ShapeKind == wkCircle)
            SquareConstraint(e);
        const QPointF a = map(QPointF(std::min(StartPoint.x(), e.x()), std::min(StartPoint.y(), e.y())));
        // The + 1 takes the outline round the far corner pixel, the same extent that
        // SetBitmapRegion selects. It is added before mapping, so it grows with the zoom.
        const QPointF b = map(QPointF(std::max(StartPoint.x(), e.x()) + 1, std::max(StartPoint.y(), e.y()) + 1));
        const QRectF box(a, b);
        if (ShapeKind == wkCircle || ShapeKind == wkEllipse)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
    } else if (Mode == wmIrregular && MouseState > 0 && !PointList.empty()) {
        QPainterPath path(map(PointList.front().Point));
        for (std::size_t i = 1; i < PointList.size(); ++i) {
            const TLassoPoint& p = PointList[i];
            if (p.Curve)
                path.cubicTo(map(p.Control), map(p.Control), map(p.Point));
            else
                path.lineTo(map(p.Point));
        }
        // After the placed pieces comes the loose end: a straight line to the mouse, lined up with
        // the last point while Z is active, or a curve whose end is fixed at StartPoint and whose
        // bend follows EndPoint.
        if (LassoDrawState == -2) {
            const QPoint target = ZKeyDown == 1 ? ZConstraint(StartPoint, PointList.back().Point) : StartPoint;
            path.lineTo(map(target));
        } else if (LassoDrawState == -4) {
            path.cubicTo(map(EndPoint), map(EndPoint), map(StartPoint));
        }
        painter.drawPath(path);
    }
    painter.restore();
}
