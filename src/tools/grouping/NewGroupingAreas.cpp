// The workshop's selection: the work-area function with its shape and
// irregular items, shapes dragged between two presses, outlines of straight,
// free-hand and curved segments, Set, Addition and Subtraction, Off, Full
// and Invert, the lasso of the filters, the marching outline and the colour
// replacement inside the selection.
#include "tools/grouping/NewGroupingForm.h"
#include "tools/grouping/WorkshopControls.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/DeviceContext.h"
#include "platform/MessagePresenter.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <new>

namespace {

// Turns mouse presses and moves into a selection held by Workshop, and keeps the panel's buttons
// in step with it. InitItem attaches a paint handler to the image view; the mouse handlers then
// change DrawState, AreaStart, AreaEnd and PointList, and a repaint lets that handler draw the
// preview from them. DrawState is 0 when idle, 11 while a shape is dragged, and 21 to 23 while an
// outline grows. A finished item goes through SetBitmapRegion while its points are still stored,
// and then a selection step is recorded.
QPushButton* AreaButton(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

// `widgets` in rows of `columns` cells.
QGridLayout* InRows(std::initializer_list<QWidget*> widgets, int columns)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    int i = 0;
    for (QWidget* w : widgets) {
        grid->addWidget(w, i / columns, i % columns);
        ++i;
    }
    return grid;
}

// A dotted black outline with no fill, as the area previews draw.
struct TPreviewPen {
    // Selects the preview's drawing state and keeps what was there before, so a local object
    // restores the context however the paint handler returns.
    explicit TPreviewPen(HDC dc) : dc_(dc)
    {
        brush_ = dc->SelectBrush({platform::BS_NULL, 0});
        pen_ = dc->SelectPen({platform::PS_DOT, 1, 0});
        background_ = dc->SetBkColor(0xFFFFFF);
        // In opaque mode the gaps between the dots are filled with the white set above, so the
        // outline also shows on dark parts of the image.
        mode_ = dc->SetBkMode(platform::OPAQUE);
    }
    ~TPreviewPen()
    {
        dc_->SetBkMode(mode_);
        dc_->SetBkColor(background_);
        dc_->SelectPen(pen_);
        dc_->SelectBrush(brush_);
    }
    // A copy would restore the same saved settings a second time.
    TPreviewPen(const TPreviewPen&) = delete;
    TPreviewPen& operator=(const TPreviewPen&) = delete;

private:
    HDC dc_;
    platform::TBrush brush_;
    platform::TPen pen_;
    COLORREF background_;
    int mode_;
};

// A curve from `from` to `to` with both control points at `control`, as view points.
QPolygon CurvePoints(const QPoint& from, const QPoint& control, const QPoint& to)
{
    // The path is flattened into points beginning with `from`, so a caller that already holds
    // `from` gets it twice, which adds a piece of no length. When all three points coincide the
    // result is empty.
    QPainterPath path(from);
    path.cubicTo(control, control, to);
    const QList<QPolygonF> parts = path.toSubpathPolygons();
    return parts.isEmpty() ? QPolygon() : parts.front().toPolygon();
}

} // namespace

// Creates the widgets first and wires them last. Both item panels start hidden and disabled;
// InitItem opens one of them later and reads the starting choice of shape from the buttons checked
// here.
void TNewGroupingForm::BuildWorkAreaPanel()
{
    WorkAreaPanel = new QWidget(this);
    WorkAreaPanel->setObjectName(QStringLiteral("WorkAreaPanel"));
    sbShape = ToggleButton(WorkAreaPanel, "sbShape", T(9, "Shape"), true);
    sbIrregular = ToggleButton(WorkAreaPanel, "sbIrregular", T(11, "Irregular"), true);
    sbIrregular->setChecked(true);
    sbOff = AreaButton(WorkAreaPanel, "sbOff", T(12, "Off"));
    sbOff->setToolTip(T(79, "Remove the selection"));
    cancelButton = AreaButton(WorkAreaPanel, "cancelButton", T(10, "Cancel"));
    sbFullBtn = AreaButton(WorkAreaPanel, "sbFullBtn", T(64, "Full"));
    sbInvertBtn = AreaButton(WorkAreaPanel, "sbInvertBtn", T(65, "Invert"));
    rbSet = Named(new QRadioButton(T(16, "Set"), WorkAreaPanel), "rbSet");
    rbSet->setChecked(true);
    rbAddition = Named(new QRadioButton(T(17, "Addition"), WorkAreaPanel), "rbAddition");
    rbSubtraction = Named(new QRadioButton(T(18, "Subtraction"), WorkAreaPanel), "rbSubtraction");
    // A group of their own: the item buttons beside them are exclusive among themselves.
    auto* combine = new QButtonGroup(WorkAreaPanel);
    for (QRadioButton* b : {rbSet, rbAddition, rbSubtraction}) combine->addButton(b);
    auto* combineRow = new QHBoxLayout;
    for (QRadioButton* b : {rbSet, rbAddition, rbSubtraction}) combineRow->addWidget(b);

    pnShape = Named(new QWidget(WorkAreaPanel), "pnShape");
    lbShape = Named(new QLabel(T(19, "Size : "), pnShape), "lbShape");
    sbShapeSquare = ToggleButton(pnShape, "sbShapeSquare", T(20, "Square"), true);
    sbShapeRectangle = ToggleButton(pnShape, "sbShapeRectangle", T(21, "Rectangle"), true);
    sbShapeCircle = ToggleButton(pnShape, "sbShapeCircle", T(22, "Circle"), true);
    sbShapeEllipse = ToggleButton(pnShape, "sbShapeEllipse", T(23, "Ellipse"), true);
    sbShapeRectangle->setChecked(true);
    auto* shape = new QVBoxLayout(pnShape);
    shape->setContentsMargins(0, 0, 0, 0);
    shape->addWidget(lbShape);
    shape->addLayout(InRows({sbShapeSquare, sbShapeRectangle, sbShapeCircle, sbShapeEllipse}, 2));
    pnShape->setEnabled(false);
    pnShape->hide();

    pnIrregular = Named(new QWidget(WorkAreaPanel), "pnIrregular");
    sbIrreDelete = AreaButton(pnIrregular, "sbIrreDelete", T(14, "Delete Pt."));
    closeButton = AreaButton(pnIrregular, "closeButton", T(15, "Close"));
    cbIrreCurve = Named(new QCheckBox(T(13, "Curve"), pnIrregular), "cbIrreCurve");
    auto* irregular = new QVBoxLayout(pnIrregular);
    irregular->setContentsMargins(0, 0, 0, 0);
    irregular->addLayout(InRows({sbIrreDelete, closeButton}, 2));
    irregular->addWidget(cbIrreCurve);
    sbIrreDelete->setEnabled(false);
    closeButton->setEnabled(false);
    pnIrregular->setEnabled(false);
    pnIrregular->hide();

    // The item's own panel (shape or irregular) under the common buttons; the hidden one takes no room.
    auto* panel = new QVBoxLayout(WorkAreaPanel);
    panel->setContentsMargins(0, 2, 0, 2);
    panel->addLayout(InRows({sbShape, sbIrregular, sbOff, cancelButton, sbFullBtn, sbInvertBtn}, 3));
    panel->addLayout(combineRow);
    panel->addWidget(pnShape);
    panel->addWidget(pnIrregular);

    connect(sbShape, &QToolButton::clicked, this, [this] { sbShapeClick(true); });
    connect(sbIrregular, &QToolButton::clicked, this, [this] { sbShapeClick(false); });
    const std::pair<QToolButton*, int> shapes[4] = {
        {sbShapeSquare, wsSquare}, {sbShapeRectangle, wsRectangle}, {sbShapeCircle, wsCircle}, {sbShapeEllipse, wsEllipse}};
    for (const auto& [button, kind] : shapes) {
        // Before C++20 a lambda cannot capture a structured binding, so the kind is copied into a
        // plain variable.
        const int k = kind;
        connect(button, &QToolButton::clicked, this, [this, k] { sbShapeSquareClick(k); });
    }
    connect(sbOff, &QPushButton::clicked, this, [this] { sbOffClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    connect(sbFullBtn, &QPushButton::clicked, this, [this] { sbFullBtnClick(); });
    connect(sbInvertBtn, &QPushButton::clicked, this, [this] { sbInvertBtnClick(); });
    connect(sbIrreDelete, &QPushButton::clicked, this, [this] { sbIrreDeleteClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeButtonClick(); });
}

TAreaCombine TNewGroupingForm::Combine() const
{
    if (rbSubtraction->isChecked()) return TAreaCombine::Subtraction;
    return rbAddition->isChecked() ? TAreaCombine::Addition : TAreaCombine::Set;
}

// --- the work-area function and its items ---

void TNewGroupingForm::workAreaBitBtnClick()
{
    // Another function is left first. If the work area is already current it is kept, so that
    // initWorkAreaMenu finds the panel open and closes it: the button works as a switch.
    if (Workshop.Functions.Current() != wfWorkArea) ExitFunction();
    SetFunction(wfWorkArea);
    sbExit->show();
    initWorkAreaMenu();
}

void TNewGroupingForm::initWorkAreaMenu()
{
    if (WorkAreaPanel->isVisible()) {
        ExitFunction();
        return;
    }
    ShowOnlyPanel(WorkAreaPanel);
    // ExitItem acts on the item still stored in AreaItem and detaches its paint handler, so it has
    // to run before InitItem stores the new item and attaches its own.
    ExitItem();
    InitItem(1);
}

// Opens item 0, the shape, or for any other value the irregular outline. AreaItem is stored first
// because StatusIrregular returns early unless it is 1.
void TNewGroupingForm::InitItem(int item)
{
    TGroupingWorkshop& w = Workshop;
    w.AreaItem = item;
    if (item == 0) {
        Image->OnPaintZoom = [this](QObject*, HDC dc) { PaintZoomRectangle(dc); };
        pnIrregular->hide();
        pnShape->setEnabled(true);
        pnShape->show();
        // The kind is read back from the buttons, so an earlier choice still holds when the item
        // is reopened. Circle is the fallback when none of the three tested buttons is checked.
        w.ShapeKind = sbShapeRectangle->isChecked() ? wsRectangle
                      : sbShapeEllipse->isChecked() ? wsEllipse
                      : sbShapeSquare->isChecked()  ? wsSquare
                                                     : wsCircle;
        sbShape->setChecked(true);
    } else {
        Image->OnPaintZoom = [this](QObject*, HDC dc) { PaintZoomIrregular(dc); };
        pnShape->hide();
        pnIrregular->setEnabled(true);
        pnIrregular->show();
        StatusIrregular();
        sbIrregular->setChecked(true);
        cbIrreCurve->setEnabled(true);
    }
    StatusItem();
}

// Ends the current item and discards a half-made one: a shape is simply marked idle, while an
// outline also loses its points. The selection itself is not touched.
void TNewGroupingForm::ExitItem()
{
    TGroupingWorkshop& w = Workshop;
    Image->OnPaintZoom = nullptr;
    if (w.AreaItem == 0) {
        if (w.DrawState > 0) w.DrawState = 0;
        pnShape->setEnabled(false);
        pnShape->hide();
    } else {
        if (w.DrawState > 0) {
            ResetPointList();
            w.DrawState = 0;
        }
        cbIrreCurve->setChecked(false);
        cbIrreCurve->setEnabled(false);
        pnIrregular->setEnabled(false);
        pnIrregular->hide();
    }
    RepaintImage();
}

// Addition and Subtraction need an earlier area to work on, so they are disabled while AreaCount
// is 0.
void TNewGroupingForm::StatusItem()
{
    sbOff->setEnabled(Workshop.HasSelection());
    rbAddition->setEnabled(Workshop.AreaCount > 0);
    rbSubtraction->setEnabled(Workshop.AreaCount > 0);
}

void TNewGroupingForm::sbShapeClick(bool shape)
{
    ExitItem();
    InitItem(shape ? 0 : 1);
}

void TNewGroupingForm::sbShapeSquareClick(int kind) { Workshop.ShapeKind = kind; }

QString TNewGroupingForm::returnSize(int width, int height) const
{
    const TMainImageForm* w = Active();
    return ShapeSizeText(Workshop.ShapeKind, width, height, w ? w->Unit : 0, w ? int(w->CanvasInfor.DPI) : 0);
}

// The removal is recorded as a step after it is made. With nothing selected no step is recorded,
// but the function is left in either case.
void TNewGroupingForm::sbOffClick()
{
    TGroupingWorkshop& w = Workshop;
    if (w.HasSelection()) {
        ResetBitmapRegion();
        w.RecordStep(wsSelectionStep);
        StepRecorded(wsSelectionStep);
        StatusItem();
        RepaintImage();
    }
    ExitFunction();
}

void TNewGroupingForm::closeButtonClick()
{
    if (Workshop.PointList.size() > 2) IrregularClose();
}

void TNewGroupingForm::cancelButtonClick()
{
    WADraw(-2);
    ResetPointList();
    Workshop.DrawState = 0;
}

// --- shapes ---

void TNewGroupingForm::RectangleMouseDown(int button, int x, int y)
{
    // A shape takes two presses. The first fixes AreaStart and sets DrawState to 11; the second
    // fixes AreaEnd and builds the selection. Presses at (10, 20) and (50, 40) leave those two
    // corners for CloseShape.
    TGroupingWorkshop& w = Workshop;
    if (button != mbLeft) return;
    if (w.DrawState <= 0) {
        // With Set the old selection goes at the first press. For the other two choices it has to
        // stay, since the new shape is combined with it.
        if (rbSet->isChecked()) ResetBitmapRegion();
        w.AreaStart = w.AreaEnd = QPoint(x, y);
        w.DrawState = 11;
        return;
    }
    w.AreaEnd = QPoint(x, y);
    SetBitmapRegion();
    w.RecordStep(wsSelectionStep);
    StepRecorded(wsSelectionStep);
    RepaintImage();
    w.DrawState = 0;
}

// The extents are absolute, so the drag direction does not matter: from (50, 40) to (10, 20) the
// size is worked out from 40 and 20.
void TNewGroupingForm::RectangleMouseMove(int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    if (w.DrawState <= 0) return;
    w.AreaEnd = QPoint(x, y);
    const TMainImageForm* design = Active();
    const QString unit = design ? TMainImageForm::GetUnitName(design->Unit) : QString();
    lbShape->setText(SectionText(CommonStrings(), 31, "Size") + QStringLiteral(" : ") +
                     returnSize(std::abs(w.AreaStart.x() - w.AreaEnd.x()), std::abs(w.AreaStart.y() - w.AreaEnd.y())) +
                     QLatin1Char(' ') + unit);
    WADraw(0);
}

void TNewGroupingForm::PaintZoomRectangle(HDC dc)
{
    const TGroupingWorkshop& w = Workshop;
    if (w.DrawState <= 0) return;
    // A copy is constrained, so AreaEnd keeps the pointer's real position for the next paint.
    QPoint end = w.AreaEnd;
    if (KeepsSquare(w.ShapeKind)) ConstrainToSquare(w.AreaStart, end);
    const platform::TRegionRect r = ShapeRectangle(w.AreaStart, end);
    const int left = Image->BitmapToCanvasX(r.left), top = Image->BitmapToCanvasY(r.top);
    const int right = Image->BitmapToCanvasX(r.right), bottom = Image->BitmapToCanvasY(r.bottom);
    TPreviewPen pen(dc);
    if (w.ShapeKind == wsCircle || w.ShapeKind == wsEllipse) dc->Ellipse(left, top, right, bottom);
    else dc->Rectangle(left, top, right, bottom);
}

// --- irregular outlines ---

void TNewGroupingForm::IrregularMouseDown(int button, int x, int y)
{
    // Adds to the outline according to DrawState: 21 means a point has just been set, 22 that a
    // preview line trails the last vertex or a curve was just finished, and 23 that a curve has
    // its end but not yet its control point.
    TGroupingWorkshop& w = Workshop;
    if (button != mbLeft) return;
    QPoint p(x, y);
    if (w.DrawState <= 0) {
        if (rbSet->isChecked()) ResetBitmapRegion();
        w.AreaStart = w.AreaEnd = p;
        StatusItem();
        PushPointList(false, p, p);
        cbIrreCurve->setEnabled(true);
        w.DrawState = 21;
    } else if (cbIrreCurve->isChecked()) {
        // A curve takes two presses, its end first and its control point second. After a vertex at
        // (0, 0), presses at (10, 0) and (5, 8) store vertex (10, 0) with control (5, 8).
        if (w.DrawState == 23) {
            w.AreaEnd = p;
            PushPointList(true, w.AreaStart, w.AreaEnd);
            cbIrreCurve->setEnabled(true);
            w.DrawState = 22;
            // AreaEnd held the control point; it returns to the last vertex, from which snapping
            // and the free-hand distance are measured.
            w.AreaEnd = w.AreaStart;
        } else {
            w.AreaStart = p;
            // The box is locked between the two presses, because unchecking it would send the
            // second press to the straight branch and the curve would be lost.
            cbIrreCurve->setEnabled(false);
            w.DrawState = 23;
        }
    } else {
        // A snap request serves one point and is then cleared.
        if (w.AreaItem == 1 && w.AxisSnap == 1) {
            p = SnapToAxis(w.AreaEnd, p);
            w.AxisSnap = 0;
        }
        w.AreaStart = w.AreaEnd = p;
        PushPointList(false, p, p);
        w.DrawState = 21;
    }
    StatusIrregular();
}

void TNewGroupingForm::IrregularMouseMove(unsigned shift, int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    const QPoint p(x, y);
    if (w.DrawState > 0) {
        if (shift & ssLeft) {
            if (!cbIrreCurve->isChecked()) {
                w.AreaStart = p;
                // A free-hand point is stored once the pointer is far enough from the last one, so
                // slow movement does not fill the list. A pending axis snap holds free-hand points
                // back.
                if (FarEnoughForFreehand(w.AreaEnd, w.AreaStart) && w.AxisSnap != 1) {
                    PushPointList(false, p, p);
                    WADraw(-1);
                    StatusIrregular();
                    w.AreaEnd = w.AreaStart;
                }
            }
        } else if (w.DrawState == 23) {
            // In state 23 the curve's end is already fixed in AreaStart, so the pointer moves the
            // control point instead.
            w.AreaEnd = p;
            WADraw(-4);
        } else {
            w.AreaStart = p;
            WADraw(-2);
            if (w.DrawState == 21) w.DrawState = 22;
        }
    }
    StatusIrregular();
    if (w.PointList.size() > 2) sbOff->setEnabled(false);
}

// When memory runs out this returns false and the list is unchanged.
bool TNewGroupingForm::PushPointList(bool curve, QPoint vertex, QPoint control)
{
    try {
        Workshop.PointList.push_back({curve, vertex, control});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TNewGroupingForm::PopPointList()
{
    if (!Workshop.PointList.empty()) Workshop.PointList.pop_back();
}

void TNewGroupingForm::ResetPointList()
{
    Workshop.ResetPointList();
    closeButton->setEnabled(false);
    sbIrreDelete->setEnabled(false);
}

void TNewGroupingForm::StatusIrregular()
{
    if (Workshop.AreaItem != 1) return;
    sbIrreDelete->setEnabled(!Workshop.PointList.empty());
    closeButton->setEnabled(Workshop.PointList.size() > 2);
}

void TNewGroupingForm::sbIrreDeleteClick()
{
    // Takes back the last stored point. A trailing line or an unfinished curve is not in the list,
    // so setting the state to 21 is enough to drop it along with that point.
    TGroupingWorkshop& w = Workshop;
    if (w.DrawState == 23) {
        WADraw(-4);
        w.DrawState = 21;
    } else if (w.DrawState == 22) {
        WADraw(-2);
        w.DrawState = 21;
    } else {
        WADraw(-1);
    }
    PopPointList();
    // Mode -1 shows the stored outline alone. With no point left the outline is over, and the next
    // press starts a new one.
    if (!w.PointList.empty()) WADraw(-1);
    else w.DrawState = 0;
    StatusIrregular();
    RepaintImage();
}

// SetBitmapRegion builds the area from PointList, so the list may be emptied only after it. The
// check for at least three points is made in closeButtonClick, not here.
void TNewGroupingForm::IrregularClose()
{
    cbIrreCurve->setChecked(false);
    SetBitmapRegion();
    Workshop.RecordStep(wsSelectionStep);
    StepRecorded(wsSelectionStep);
    WADraw(-2);
    ResetPointList();
    Workshop.DrawState = 0;
}

// Chooses what PaintZoomIrregular adds to the stored points: -1 nothing, -2 a line to AreaStart,
// -4 a curve to AreaStart with its control at AreaEnd. Outside the work area and the filter's
// lasso the old mode stays and the view is just repainted.
void TNewGroupingForm::WADraw(int mode)
{
    const int function = Workshop.Functions.Current();
    const bool lasso = nooseBtn && nooseBtn1 && (nooseBtn->isChecked() || nooseBtn1->isChecked());
    if (function == wfWorkArea || (function == wfFilter && lasso)) Workshop.PreviewMode = mode;
    // The preview is drawn over the next full paint of the view.
    RepaintImage();
}

void TNewGroupingForm::PaintZoomIrregular(HDC dc)
{
    TGroupingWorkshop& w = Workshop;
    if (w.DrawState <= 0 || w.PointList.empty()) return;
    const auto view = [this](const QPoint& p) { return QPoint(Image->BitmapToCanvasX(p.x()), Image->BitmapToCanvasY(p.y())); };
    TPreviewPen pen(dc);
    QPolygon outline;
    outline << view(w.PointList.front().vertex);
    // The first vertex has no piece leading to it, so the loop starts at 1; a curve also needs the
    // vertex before it as its start.
    for (std::size_t i = 1; i < w.PointList.size(); ++i) {
        const TOutlinePoint& p = w.PointList[i];
        if (p.curve) outline << CurvePoints(view(w.PointList[i - 1].vertex), view(p.control), view(p.vertex));
        else outline << view(p.vertex);
    }
    const QPoint last = w.PointList.back().vertex;
    if (w.PreviewMode == -4) {
        outline << CurvePoints(view(last), view(w.AreaEnd), view(w.AreaStart));
    } else if (w.PreviewMode == -2) {
        const bool snapping = w.AxisSnap == 1 &&
                              (w.Functions.Current() == wfWorkArea || (nooseBtn->isChecked() || nooseBtn1->isChecked()));
        if (snapping) {
            // Snapping is measured from the last vertex. The result is written back to AreaStart,
            // so this paint handler changes state that the mouse handlers share.
            w.AreaEnd = last;
            w.AreaStart = SnapToAxis(w.AreaEnd, w.AreaStart);
        }
        outline << view(w.AreaStart);
    }
    if (outline.size() > 1) dc->Polyline(outline);
}

// --- the selection ---

void TNewGroupingForm::SetBitmapRegion()
{
    TWaitCursor wait;
    TGroupingWorkshop& w = Workshop;
    // Read once, before the limit branch below can switch the buttons to Set.
    const TAreaCombine combine = Combine();
    if (w.AreaItem == 0) w.CloseShape(combine);
    else w.CloseOutline(combine);
    if (w.CountArea(combine)) {
        platform::MessageDlg(SectionText(MessageTable(), 5, "The number of areas has reached its limit."),
                             platform::mtInformation, platform::Btn(platform::mbYes));
        // With Set chosen and the count back at 0, the StatusItem call below disables Addition and
        // Subtraction.
        rbSet->setChecked(true);
        w.AreaCount = 0;
    }
    StatusItem();
    RepaintImage();
}

void TNewGroupingForm::ResetBitmapRegion()
{
    if (!Workshop.DropSelection().isEmpty()) RepaintImage();
}

void TNewGroupingForm::sbFullBtnClick()
{
    {
        TWaitCursor wait;
        Workshop.SelectWhole();
        RepaintImage();
        StatusItem();
        sbOff->setEnabled(true);
    }
    Workshop.RecordStep(wsSelectionStep);
    StepRecorded(wsSelectionStep);
    ExitFunction();
}

void TNewGroupingForm::sbInvertBtnClick()
{
    // A false result leaves early, so no step is recorded for it.
    if (!Workshop.InvertSelection()) return;
    Workshop.RecordStep(wsSelectionStep);
    StepRecorded(wsSelectionStep);
    RepaintImage();
}

void TNewGroupingForm::nooseBtnClick()
{
    // The filter's lasso borrows the irregular item together with its paint handler.
    if (nooseBtn->isChecked() || nooseBtn1->isChecked()) InitItem(1);
}

void TNewGroupingForm::RgnTimer()
{
    if (!Image || !Workshop.HasSelection() || !isVisible()) return;
    Image->OutlineBitmapRgn(true);
}

// One source colour is wrapped in a list, so both modes share the same replacement.
// RegionColourChange uses the returned count to decide whether its step is kept.
std::int64_t TNewGroupingForm::IrregularFillColor()
{
    TGroupingWorkshop& w = Workshop;
    const std::vector<TListColour> from =
        irregular_sTOsBtn->isChecked() ? std::vector<TListColour>{w.SourceColor} : w.IrregularColorList;
    const std::int64_t changed = w.ReplaceInSelection(from, w.TargetColor);
    RepaintImage();
    return changed;
}
