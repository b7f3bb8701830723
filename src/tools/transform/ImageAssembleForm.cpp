/*
 * Straightens or warps part of the design in two modes: a range turned and scaled by four points,
 * or a grid whose nodes are dragged. The member step decides what a mouse press, a key and the
 * overlay mean, and the handlers change it and then call ShowToolButton, which derives the state
 * of all the buttons from mode and step. A run needs a selection first, then four points in range
 * mode, or a grid and the node-moving step in grid mode. RunClick hands over to RotateWorkArea or
 * RunLattice, which write to the design, and afterwards leads back to choosing a work area. The
 * overlay is drawn through a hook in the main view, set by Init and removed by ExitForm.
 */
#include "tools/transform/ImageAssembleForm.h"
#include "foundation/KeyFocus.h"

#include "colour/core/Palette.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ContextPainter.h"
#include "platform/MessagePresenter.h"
#include "platform/ScreenCursors.h"
#include "shell/core/KeyWords.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/transform/TransformWriter.h"
#include "tools/transform/core/RangeModify.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <array>
#include <set>

namespace {

constexpr int vkEnterKey = 13;

// Whatever is neither right nor middle counts as left.
Qt::MouseButton ButtonOf(const TToolMouse& m) {
    return m.button == mbRightButton ? Qt::RightButton : m.button == mbMiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

// Asks for the live button state, so a drag ends as soon as the button is up, even if this form
// saw no release.
bool LeftHeld() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

// The palette passes virtual-key codes; the numeric pad's digits keep their pad flag.
int QtKeyOfVirtual(int vk, Qt::KeyboardModifiers& shift) {
    // Pad codes 0x60 to 0x69 become the digits 0 to 9 plus the pad flag: 0x65 gives Key_5 with
    // KeypadModifier. The flag is added to the caller's own `shift`.
    if (vk >= 0x60 && vk <= 0x69) {
        shift |= Qt::KeypadModifier;
        return Qt::Key_0 + (vk - 0x60);
    }
    return keywords::QtKeyOf(vk);
}

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    // A checkable button flips before clicked is sent, so the handlers read isChecked() as the new
    // state.
    b->setCheckable(true);
    return b;
}

// A row of `widgets` without margins.
QHBoxLayout* Row(QWidget* parent) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return row;
}

} // namespace

TImageAssembleForm::TImageAssembleForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ImageAssembleForm"));
    setWindowTitle(QStringLiteral("Image Assemble"));
    LoadLayerSection(texts_, "ImageAssemble");
    workAreaMenu = std::make_unique<TWorkAreaMenu>();
    BuildLayout();
}

TImageAssembleForm::~TImageAssembleForm() {
    // The view's paint hook captures this form, so it must be gone before the form is.
    if (started_) ExitForm();
}

QString TImageAssembleForm::T(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }

void TImageAssembleForm::BuildLayout() {
    rzbtIAMerge = MakeButton(this, "rzbtIAMerge", T(1, "Range Modify"));
    rzbtIARepeat = MakeButton(this, "rzbtIARepeat", T(2, "Grid Modify"));
    for (QToolButton* mode : {rzbtIAMerge, rzbtIARepeat}) mode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->addButton(rzbtIAMerge);
    modeGroup_->addButton(rzbtIARepeat);
    // One of the two modes is always pressed; clicking the pressed one does not release it.
    modeGroup_->setExclusive(true);
    // Done before the connections below, so no handler runs while the form is half built.
    rzbtIAMerge->setChecked(true);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnAssemble"));
    frame->setFrameShape(QFrame::Panel);
    frame->setLineWidth(2);
    frame->setFocusPolicy(Qt::StrongFocus);
    pnAssemble = frame;
    // The two modes' tools share one place; the mode shows its own.
    modePages_ = new QStackedWidget(pnAssemble);
    pnMerge = new QWidget(modePages_);
    pnMerge->setObjectName(QStringLiteral("pnMerge"));
    rzbtIASetWorkArea = MakeButton(pnMerge, "rzbtIASetWorkArea", QStringLiteral("WA"));
    // The work-area buttons show the work-area tool's own picture.
    SetButtonFace(*rzbtIASetWorkArea, QStringLiteral("selection"), QStringLiteral("WA"), T(3, "Select the range"));
    rzchbIASetPoints = new QCheckBox(T(4, "Set Points"), pnMerge);
    rzchbIASetPoints->setObjectName(QStringLiteral("rzchbIASetPoints"));
    QHBoxLayout* merge = Row(pnMerge);
    merge->addWidget(rzbtIASetWorkArea);
    merge->addWidget(rzchbIASetPoints);
    merge->addStretch(1);
    pnRepeat = new QWidget(modePages_);
    pnRepeat->setObjectName(QStringLiteral("pnRepeat"));
    rzbtIAWorkArea = MakeButton(pnRepeat, "rzbtIAWorkArea", QStringLiteral("WA"));
    SetButtonFace(*rzbtIAWorkArea, QStringLiteral("selection"), QStringLiteral("WA"), T(5, "Select the rectangle"));
    rzbtIASetGrid = MakeButton(pnRepeat, "rzbtIASetGrid", QStringLiteral("#"));
    rzbtIASetGrid->setToolTip(T(6, "Lay the grid"));
    rzbtIAModifyGrid = MakeButton(pnRepeat, "rzbtIAModifyGrid", QStringLiteral("+"));
    rzbtIAModifyGrid->setToolTip(T(7, "Move the grid's nodes"));
    QHBoxLayout* repeat = Row(pnRepeat);
    for (QToolButton* b : {rzbtIAWorkArea, rzbtIASetGrid, rzbtIAModifyGrid}) repeat->addWidget(b);
    repeat->addStretch(1);
    modePages_->addWidget(pnMerge);
    modePages_->addWidget(pnRepeat);
    rzbtRun = new QPushButton(T(8, "Run"), pnAssemble);
    rzbtRun->setObjectName(QStringLiteral("rzbtRun"));
    // A click on Run does not pull the keyboard focus to the button.
    rzbtRun->setFocusPolicy(Qt::NoFocus);
    auto* tools = new QHBoxLayout(pnAssemble);
    tools->setContentsMargins(6, 6, 6, 6);
    tools->addWidget(modePages_, 1);
    tools->addWidget(rzbtRun);

    auto* modes = new QHBoxLayout;
    modes->setSpacing(0);
    modes->addWidget(rzbtIAMerge);
    modes->addWidget(rzbtIARepeat);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(3, 6, 3, 3);
    // The window keeps to the size its layout asks for and cannot be resized by hand.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addLayout(modes);
    form->addWidget(pnAssemble);

    // clicked is sent for the user's clicks and not for setChecked, so ShowToolButton can press
    // and release these buttons without starting their handlers again.
    connect(rzbtIAMerge, &QToolButton::clicked, this, [this] { ModeClick(); });
    connect(rzbtIARepeat, &QToolButton::clicked, this, [this] { ModeClick(); });
    connect(rzbtIASetWorkArea, &QToolButton::clicked, this, [this] { WorkAreaClick(rzbtIASetWorkArea); });
    connect(rzbtIAWorkArea, &QToolButton::clicked, this, [this] {
        PressOnly(rzbtIAWorkArea);
        WorkAreaClick(rzbtIAWorkArea);
    });
    // A change of the check box made by code reports itself as a click.
    connect(rzchbIASetPoints, &QCheckBox::toggled, this, [this] { SetPointsClick(); });
    connect(rzbtIASetGrid, &QToolButton::clicked, this, [this] { SetGridClick(); });
    connect(rzbtIAModifyGrid, &QToolButton::clicked, this, [this] { ModifyGridClick(); });
    connect(rzbtRun, &QPushButton::clicked, this, [this] { RunClick(); });
}

// The grid mode's three buttons are in no exclusive group, because all of them may be up at once.
// A button that has itself just been released leaves the others alone.
void TImageAssembleForm::PressOnly(QToolButton* pressed) {
    for (QToolButton* b : {rzbtIAWorkArea, rzbtIASetGrid, rzbtIAModifyGrid})
        if (b != pressed && pressed->isChecked()) b->setChecked(false);
}

// ---- life cycle ------------------------------------------------------------------------

void TImageAssembleForm::InitForm() {
    LOG_SCOPE("");
    started_ = true;
    Init();
}

void TImageAssembleForm::Init() {
    ResetPoints();
    // With no step the mouse handlers take nothing; input starts once a work-area button is
    // pressed.
    step = stepNone;
    mode = modeRange;
    workAreaMenu->InitMenu();
    workAreaMenu->ExitItem();
    workAreaMenu->InitItem(wmIrregular);
    // The hook holds a bare pointer to this form, which ExitForm takes out again. The rectangle it
    // is given is ignored and the whole overlay drawn each time.
    if (MainImageForm && MainImageForm->iMainImage)
        MainImageForm->iMainImage->OnPaintUpperVector = [this](HDC dc, int, int, int, int) { DrawLine(dc); };
    ShowToolButton();
}

bool TImageAssembleForm::ExitForm() {
    LOG_SCOPE("");
    // A second call, from the destructor for example, finds started_ false and leaves the view
    // alone.
    if (!started_) return true;
    started_ = false;
    if (workAreaMenu) workAreaMenu->ExitItem();
    if (MainImageForm && MainImageForm->iMainImage) {
        MainImageForm->iMainImage->OnPaintUpperVector = nullptr;
        MainImageForm->iMainImage->Repaint();
    }
    return true;
}

void TImageAssembleForm::closeEvent(QCloseEvent* event) {
    // The window does not close by itself; the request to end goes through PostExitMessage, as it
    // does for the other ways out.
    event->ignore();
    PostExitMessage();
}

void TImageAssembleForm::Repaint() {
    if (MainImageForm && MainImageForm->iMainImage) MainImageForm->iMainImage->Repaint();
}

// ---- the buttons -----------------------------------------------------------------------

void TImageAssembleForm::ModeClick() {
    // The running selection item is left before another is begun for the new mode.
    workAreaMenu->ExitItem();
    if (rzbtIAMerge->isChecked()) {
        mode = modeRange;
        workAreaMenu->InitItem(wmIrregular);
        // ShowToolButton presses both modes' work-area buttons together, so a switch made while
        // choosing a work area stays in that step, and one made with no step stays without.
        WorkAreaClick(rzbtIASetWorkArea);
    } else {
        mode = modeGrid;
        workAreaMenu->InitItem(wmShape);
        workAreaMenu->ChooseShapeKind(wkRectangle);
        WorkAreaClick(rzbtIAWorkArea);
    }
    ShowToolButton();
    Repaint();
}

void TImageAssembleForm::WorkAreaClick(QToolButton* button) {
    step = button->isChecked() ? stepWorkArea : stepNone;
    // If the box was checked, this runs SetPointsClick at once, which clears the points and sets
    // the step to stepWorkArea, whatever the line above chose. If it was already clear, no signal
    // is sent and the chosen step stands.
    if (mode == modeRange) rzchbIASetPoints->setChecked(false);
    ShowToolButton();
    Repaint();
}

void TImageAssembleForm::SetPointsClick() {
    step = rzchbIASetPoints->isChecked() ? stepSetPoints : stepWorkArea;
    rzbtIASetWorkArea->setChecked(false);
    // The points are cleared when the box is checked and when it is cleared, so each round starts
    // with none.
    ResetPoints();
    ShowToolButton();
    Repaint();
}

void TImageAssembleForm::SetGridClick() {
    if (rzbtIASetGrid->isChecked()) {
        PressOnly(rzbtIASetGrid);
        TMainImageForm* w = MainImageForm;
        // From a work area the grid starts at the corners of the selection's bounds, given from
        // the top left round by the top right. Coming back from moving nodes takes the other
        // branch, which does not read the selection again.
        if (step == stepWorkArea && w && w->WorkArea && w->WorkArea->HasSelection()) {
            const platform::TRegionRect r = w->WorkArea->Bounds;
            lattice.Init({r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom});
        } else if (step == stepModifyGrid) {
            lattice.InitByKeyOfPoint();
        }
        step = stepSetGrid;
    } else {
        // Releasing the button goes back to choosing a work area, so the next press lays the grid
        // from the bounds then selected.
        step = stepWorkArea;
    }
    ShowToolButton();
    Repaint();
}

void TImageAssembleForm::ModifyGridClick() {
    if (rzbtIAModifyGrid->isChecked()) PressOnly(rzbtIAModifyGrid);
    // Releasing the button returns to splitting the grid; the lattice itself is not touched here.
    step = rzbtIAModifyGrid->isChecked() ? stepModifyGrid : stepSetGrid;
    ShowToolButton();
    Repaint();
}

void TImageAssembleForm::RunClick() {
    LOG_SCOPE("");
    if (mode == modeRange) {
        const QPoint &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
        // The direction from point 2 to point 0, in radians with y down: (0, 0) to (10, 10) gives
        // pi/4. The target's direction is taken from point 3 to point 1 in the same way.
        sourceAngle = std::atan2(double(p0.y()) - p2.y(), double(p0.x()) - p2.x());
        targetAngle = std::atan2(double(p1.y()) - p3.y(), double(p1.x()) - p3.x());
        // Must come before WorkAreaClick, which clears the check box and with it the four points.
        RotateWorkArea();
        WorkAreaClick(rzbtIASetWorkArea);
    } else {
        RunLattice();
        WorkAreaClick(rzbtIAWorkArea);
    }
    ShowToolButton();
    FocusInItsWindow(pnAssemble);
}

void TImageAssembleForm::ShowToolButton() {
    // Everything is released and disabled first, and the switch below gives back only what the
    // current step allows. A new step therefore needs a case there, or its buttons stay dead.
    for (QToolButton* b : {rzbtIASetWorkArea, rzbtIAWorkArea, rzbtIASetGrid, rzbtIAModifyGrid}) b->setChecked(false);
    // Unchecking the box by code runs its handler, which comes back here with step 1.
    if (rzchbIASetPoints->isChecked() != (step == stepSetPoints)) rzchbIASetPoints->setChecked(step == stepSetPoints);
    for (QWidget* c : {static_cast<QWidget*>(rzbtIASetGrid), static_cast<QWidget*>(rzbtIAModifyGrid),
                       static_cast<QWidget*>(rzchbIASetPoints), static_cast<QWidget*>(rzbtRun)})
        c->setEnabled(false);
    (mode == modeRange ? rzbtIAMerge : rzbtIARepeat)->setChecked(true);
    modePages_->setCurrentWidget(mode == modeRange ? pnMerge : pnRepeat);
    rzbtIAWorkArea->setEnabled(true);
    rzbtIASetWorkArea->setEnabled(true);
    // Read only now, because clearing the box above may have changed step from within its handler.
    switch (step) {
    case stepWorkArea: {
        // Both are pressed although only one page shows, so the other mode finds the same state
        // after a switch.
        rzbtIASetWorkArea->setChecked(true);
        rzbtIAWorkArea->setChecked(true);
        // Points and grid can be started only on a selection.
        const bool selected = MainImageForm && MainImageForm->WorkArea && MainImageForm->WorkArea->HasSelection();
        rzbtIASetGrid->setEnabled(selected);
        rzchbIASetPoints->setEnabled(selected);
        break;
    }
    case stepSetPoints:
        rzchbIASetPoints->setEnabled(true);
        // The count goes on rising with later presses, so the test is for at least four, not
        // exactly four.
        rzbtRun->setEnabled(pointCount >= pointLimit);
        break;
    case stepSetGrid:
        rzbtIASetGrid->setChecked(true);
        rzbtIASetGrid->setEnabled(true);
        rzbtIAModifyGrid->setEnabled(true);
        break;
    case stepModifyGrid:
        rzbtIAModifyGrid->setChecked(true);
        rzbtIAModifyGrid->setEnabled(true);
        rzbtIASetGrid->setEnabled(true);
        // In grid mode Run is offered in this step alone; a grid that has only been split must
        // pass through here first.
        rzbtRun->setEnabled(true);
        break;
    default: break;
    }
}

void TImageAssembleForm::ResetPoints() {
    pointCount = 0;
    pointLimit = 4;
    // (-1, -1) marks a point not yet placed, and the drawing code skips it.
    for (QPoint& p : points) p = QPoint(-1, -1);
    selectedPoint = -1;
}

// Takes the first point within 3 design pixels in both x and y: for a point at (50, 50), x = 53
// hits and x = 54 misses. Where points overlap, the lowest index wins. Both callers ask only when
// all four points are placed, so the unset marks are not matched.
int TImageAssembleForm::GetIndexOfSelectedPoint(int x, int y) const {
    for (int i = 0; i < pointLimit; ++i)
        if (std::abs(x - points[i].x()) < 4 && std::abs(y - points[i].y()) < 4) return i;
    return -1;
}

// ---- the design's input ----------------------------------------------------------------

bool TImageAssembleForm::MouseDown(const TToolMouse& m) {
    if (m.button != mbLeftButton) return true;
    switch (step) {
    case stepWorkArea: workAreaMenu->MouseDown(ButtonOf(m), m.shift, m.x, m.y); break;
    case stepSetPoints:
        // The first four presses place points 0 to 3; from the fifth on a press picks the point
        // under the mouse, or none, for dragging.
        if (pointCount < pointLimit) points[pointCount] = QPoint(m.x, m.y);
        else selectedPoint = GetIndexOfSelectedPoint(m.x, m.y);
        ++pointCount;
        break;
    case stepSetGrid:
        // Shift splits at the mouse's y with a horizontal line; without it the split is vertical
        // at x.
        if (m.shift & Qt::ShiftModifier) lattice.SplitAreaByHorizontalLine(m.y);
        else lattice.SplitAreaByVerticalLine(m.x);
        break;
    // Called for the node it selects, which a drag then moves; the returned key is not needed
    // here.
    case stepModifyGrid: lattice.GetKeyOfSelectedPoint(m.x, m.y); break;
    default: return true;
    }
    // The fourth point enables Run.
    ShowToolButton();
    // The new point or grid line shows at once.
    if (step != stepWorkArea) Repaint();
    return false;
}

bool TImageAssembleForm::MouseMove(const TToolMouse& m) {
    const bool ctrl = m.shift & Qt::ControlModifier;
    switch (step) {
    case stepWorkArea: workAreaMenu->MouseMove(QGuiApplication::mouseButtons(), m.shift, m.x, m.y); return false;
    case stepSetPoints:
        // Dragging and the change of cursor begin only when all four points are placed.
        if (pointCount < pointLimit) return false;
        // Ctrl holds a point where it is and keeps the cross instead of the hand.
        if (selectedPoint != -1 && LeftHeld() && !ctrl) {
            points[selectedPoint] = QPoint(m.x, m.y);
            Repaint();
        }
        cursor_ = GetIndexOfSelectedPoint(m.x, m.y) != -1 && !ctrl ? platform::crHandPoint : platform::crCross;
        return false;
    case stepSetGrid: cursor_ = platform::crCross; return false;
    case stepModifyGrid: {
        if (LeftHeld()) {
            // The node is moved before the lookup, so the lookup at the same mouse position meets
            // it where it has just been put.
            lattice.SetPointOfSelectedPoint(m.x, m.y);
            Repaint();
        }
        const QPoint key = lattice.GetKeyOfSelectedPoint(m.x, m.y);
        cursor_ = key.x() != -1 ? platform::crHandPoint : platform::crDefault;
        return false;
    }
    default: return true;
    }
}

bool TImageAssembleForm::MouseUp(const TToolMouse& m) {
    if (step != stepWorkArea) return true;
    workAreaMenu->MouseUp(ButtonOf(m), m.shift, m.x, m.y);
    // The release may have finished or removed a selection, on which the points box and the grid
    // button depend.
    ShowToolButton();
    return false;
}

void TImageAssembleForm::MouseLeave() { cursor_ = platform::crDefault; }

void TImageAssembleForm::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (step == stepWorkArea) {
        workAreaMenu->KeyDown(QtKeyOfVirtual(key, shift), shift);
        ShowToolButton();
    } else if (step == stepSetPoints || step == stepModifyGrid) {
        // Run's enabled state doubles as the check that the points or the grid are ready, so Enter
        // can do no more than the button.
        if (key == vkEnterKey && rzbtRun->isEnabled()) {
            key = 0;
            RunClick();
        }
        ShowToolButton();
    }
}

void TImageAssembleForm::KeyUp(int& key, Qt::KeyboardModifiers shift) {
    if (step == stepWorkArea) workAreaMenu->KeyUp(QtKeyOfVirtual(key, shift));
}

// ---- drawing ---------------------------------------------------------------------------

void TImageAssembleForm::DrawLine(platform::TDeviceContext* dc) {
    if (!dc || !MainImageForm || !MainImageForm->iMainImage) return;
    if (step == stepSetPoints) {
        DrawPointLine(dc);
    } else if (step == stepSetGrid || step == stepModifyGrid) {
        TSvLayerImage* view = MainImageForm->iMainImage;
        // Cast before dividing, so a view at 1:2 gives 0.5 and not 0.
        const double zoom = double(view->GetZoomIn()) / view->GetZoomOut();
        // Drawing inverts the pixels below, and the old mode is put back afterwards because the
        // context belongs to the caller.
        const int rop = dc->SetROP2(platform::R2_NOT);
        for (const auto& [a, b] : lattice.TetraLines(zoom, view->PositionX, view->PositionY)) {
            dc->MoveTo(a.x(), a.y());
            dc->LineTo(b.x(), b.y());
        }
        dc->SetROP2(rop);
    }
}

void TImageAssembleForm::DrawPointLine(platform::TDeviceContext* dc) {
    TSvLayerImage* view = MainImageForm->iMainImage;
    const float zoom = float(view->GetZoomIn()) / float(view->GetZoomOut());
    // Design to view: with PositionX 10 and zoom 2 the offset is -20, so a point at x = 15 is
    // drawn at 10.
    const int offX = int(-view->PositionX * zoom), offY = int(-view->PositionY * zoom);
    QPoint at[4];
    for (int i = 0; i < 4; ++i)
        at[i] = points[i] == QPoint(-1, -1) ? points[i]
                                            : QPoint(int(offX + points[i].x() * zoom), int(offY + points[i].y() * zoom));
    const int rop = dc->SetROP2(platform::R2_NOT);
    const int back = dc->SetBkMode(platform::TRANSPARENT);
    // A segment is drawn once even when two are equal (a second inverting draw would erase it).
    std::set<std::pair<QPoint, QPoint>, TPointPairLess> segments;
    // The order 0, 1, 3, 2 goes round the quadrilateral without crossing. With points 1 and 2 at
    // one place, 0-1 equals 0-2 and 1-3 equals 2-3, so two segments remain of the four.
    const int ends[4][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}};
    for (const auto& e : ends) segments.insert({at[e[0]], at[e[1]]});
    for (int i = 0; i < 4; ++i) {
        if (at[i].x() == -1 || at[i].y() == -1) continue;
        dc->Rectangle(at[i].x() - 4, at[i].y() - 4, at[i].x() + 4, at[i].y() + 4);
        // The number in the colour the inverted square left at its point.
        const QColor colour = QColor::fromRgb(platform::GetRValue(dc->GetPixel(at[i].x(), at[i].y())),
                                              platform::GetGValue(dc->GetPixel(at[i].x(), at[i].y())),
                                              platform::GetBValue(dc->GetPixel(at[i].x(), at[i].y())));
        platform::PaintOnContext(*dc, [&](QPainter& p) {
            p.setPen(colour);
            // drawText takes the baseline, so the ascent is added to put the number's top just
            // below and to the right of the square.
            p.drawText(at[i].x() + 4, at[i].y() + 4 + p.fontMetrics().ascent(), QString::number(i));
        });
    }
    for (const auto& [a, b] : segments) {
        // A segment needs both its ends: after two presses only 0-1 is drawn.
        if (a.x() == -1 || a.y() == -1 || b.x() == -1 || b.y() == -1) continue;
        dc->MoveTo(a.x(), a.y());
        dc->LineTo(b.x(), b.y());
    }
    dc->SetBkMode(back);
    dc->SetROP2(rop);
}

// ---- the runs --------------------------------------------------------------------------

bool TImageAssembleForm::RotateWorkArea() {
    LOG_SCOPE("");
    TTransformWriter writer(MainImageForm);
    // Fills writer.Area, which the transform below is computed from; without a selection nothing
    // is done.
    if (!writer.LoadWorkAreaRect()) return false;
    const MCWindow& area = writer.Area;
    TRangeTransform transform;
    if (!RangeTransform(area.left, area.top, area.right, area.bottom, points, transform)) {
        // Points 0 and 2 at one place give no scale: nothing is done.
        platform::TMessageRequest box;
        box.type = platform::mtInformation;
        box.text = T(9, "Points 0 and 2 lie at the same place.");
        platform::PresentMessage(box);
        return false;
    }
    TSvLayerImage* view = MainImageForm->iMainImage;
    // Opened only after the checks above, so their early returns have nothing to close.
    view->InitBackGround(BACK_MOVECOPY);
    // The selection stays where the pixels were taken from.
    const bool done = writer.SetMoveCopyImage(fdOff) && writer.MakeRotateImage(transform.corners) &&
                      writer.SymmetryMouseDown(true, false);
    // Runs whether the writing succeeded or not, so the view does not stay in its floating state.
    // The chain above stops at its first failure, as each step works on the result of the one
    // before.
    view->SetSubEnabled(false);
    view->ExitBackGround(BACK_MOVECOPY);
    return done;
}

bool TImageAssembleForm::RunLattice() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || lattice.cells.empty()) return false;
    TUnionBitmap* bitmap = w->Bitmap();
    // Dragged nodes can lie outside the design, so the area is cut to it; a grid wholly outside
    // leaves nothing to do.
    const QRect r = lattice.WarpBounds().intersected(QRect(0, 0, bitmap->Width, bitmap->Height));
    if (r.isEmpty()) return false;
    // Saved before any pixel changes, since the failure path below relies on this step. QRect's
    // right() is the last column inside, so a rectangle from 0 with width 100 has right() 99, and
    // the 1 added makes the box end at 100.
    if (!w->UndoSave(UNDO_ALL, TBox{r.left(), r.top(), r.right() + 1, r.bottom() + 1})) {
        ShowTransformError("TImageAssembleForm::RunLattice", __LINE__);
        return false;
    }
    // The guard keeps only a pointer to this array, so it is declared here to outlive the run.
    std::array<bool, 256> protect{};
    TLatticeGuard guard;
    if (w->MaskMode) guard.mask = w->iMainImage->Mask.get();
    // Protection is by palette index, so it applies to 8-bit designs only; otherwise the guard's
    // colour table stays unset.
    if (w->Protect && bitmap->BitsPerPixel == 8 && w->Palette) {
        for (int i = 0; i < 256; ++i) protect[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect() != 0;
        guard.protectedColours = protect.data();
    }
    if (!lattice.Run(*bitmap, w->iMainImage->CurrentMask, guard)) {
        // All cells or none: the step is taken back.
        w->Undo->Undo(true);
        TMainImageForm::RefreshImage();
        ShowTransformError("TImageAssembleForm::RunLattice", __LINE__);
        return false;
    }
    TMainImageForm::RefreshImage();
    return true;
}

TToolDescriptor ImageAssembleTool() {
    TToolDescriptor tool;
    tool.number = toolImageAssemble;
    tool.name = "ImageAssemble";
    tool.button = "sbImageAssemble";
    tool.windowClass = "TImageAssembleForm";
    // The button lies in the palette's rows below its visible two; the
    // palette's pop-up on the design reaches the tool, among the image's
    // after-processing commands: one more row of its own would make the
    // menu taller than a laptop's screen.
    tool.popupEntries = {{"ImageAssemble1", "After1", "Image Assemble", -2, 0, TPaletteMenuKind::Button,
                          toolImageAssemble, -1, false, "sbImageAssemble"}};
    // Building the form does not touch the view; InitForm sets the paint hook and starts the
    // selection item.
    tool.maker = [] { return std::make_unique<TImageAssembleForm>(); };
    return tool;
}
