// Guide lines dragged off the ruler, the ruler's guide menu, and the three
// buttons of the vector layer's mirror axis.
#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"

#include "controls/SvRuler2D.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "image/window/ImageWindowHost.h"
#include "vector/VectorServices.h"

#include <QAction>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>

#include <cstdlib>

namespace {

// The mirror axis belongs to the vector tool window, which exists while that tool is current.
bool VectorToolWindow() {
    TToolPaletteHooks* tools = ToolPalette();
    return tools && tools->CurrentTool() == toolVector;
}

platform::TPen GuidePen(std::uint32_t colour) { return platform::TPen{platform::PS_SOLID, 1, colour}; }

// The guide drag is the palette's current tool from the ruler press to the drop or cancel.
void EndGuideTool() {
    // The check on the current tool keeps a late call from closing some other tool that has been
    // started since.
    if (TToolPaletteHooks* tools = ToolPalette(); tools && tools->CurrentTool() == toolGuideDrag) tools->ExitForm(1);
}
} // namespace

// Returns the stored function by reference, so assigning to the result replaces the dialog for
// later calls. The chooser gets the current colour and changes it only when it returns true.
std::function<bool(std::uint32_t&)>& TMainImageForm::GuideColourChooser() {
    static std::function<bool(std::uint32_t&)> chooser = [](std::uint32_t& colour) {
        // Colours hold red in the lowest byte, then green, then blue: 0x0000FF is pure red and
        // 0xFF0000 pure blue. The line after the dialog packs the choice in the same order.
        const QColor start(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(start, MainImageForm);
        if (!chosen.isValid()) return false;
        colour = std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) | (std::uint32_t(chosen.blue()) << 16);
        return true;
    };
    return chooser;
}

// Needs iMainImage and the tmVectorMoveDraw timer to exist already, since it installs the event
// filter on the one and connects the other.
void TMainImageForm::BuildViewServiceControls() {
    const TStringTable& t = StringTable;
    PopupIndex = new QMenu(this);
    PopupIndex->setObjectName(QStringLiteral("PopupIndex"));
    N1 = PopupIndex->addAction(QStringLiteral("Index Color"), this, &TMainImageForm::N1Click);
    Visible1 = PopupIndex->addAction(QStringLiteral("Visible"), this, &TMainImageForm::Visible1Click);
    Visible1->setCheckable(true);
    Visible1->setChecked(Guides.Visible);
    N2 = PopupIndex->addAction(QStringLiteral("Index Reset"), this, &TMainImageForm::N2Click);
    IndexLock1 = PopupIndex->addAction(QStringLiteral("Lock"), this, &TMainImageForm::IndexLock1Click);
    IndexLock1->setCheckable(true);

    sbVertical = MakeButton("sbVertical", FormText(t, 8, QStringLiteral("Vertical mirror axis")), true);
    sbVertical->setText(QStringLiteral("|"));
    sbHorizontal = MakeButton("sbHorizontal", FormText(t, 9, QStringLiteral("Horizontal mirror axis")), true);
    sbHorizontal->setText(QStringLiteral("-"));
    sbLock = MakeButton("sbLock", FormText(t, 11, QStringLiteral("Lock the mirror axis")), true);
    sbLock->setText(QStringLiteral("L"));
    connect(sbVertical, &QToolButton::clicked, this, &TMainImageForm::sbVerticalClick);
    connect(sbHorizontal, &QToolButton::clicked, this, &TMainImageForm::sbHorizontalClick);
    connect(sbLock, &QToolButton::clicked, this, &TMainImageForm::sbLockClick);
    iMainImage->installEventFilter(this);
    connect(tmVectorMoveDraw, &QTimer::timeout, this, &TMainImageForm::tmVectorMoveDrawTimer);
    ApplyMirrorButtons();
}

// Returning true ends the event here, so neither the image control nor the ruler handles it
// itself. A right click on the ruler can bring two events: the press, which goes through
// RulerMouseDown, and the context menu request, which opens PopupIndex.
bool TMainImageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == iMainImage && event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (watched == Ruler) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            RulerMouseDown(mouse->button(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            PopupIndex->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A press of whatever button hides the label, leaves the mirror mode and ends the current tool;
// only the left button goes on to the guides.
void TMainImageForm::RulerMouseDown(Qt::MouseButton button, int x, int y) {
    LOG_SCOPE("");
    if (TempLabel && TempLabel->isVisible()) TempLabel->hide();
    // If the mirror mode does not end, the press is dropped before the tool or the guides change.
    if (NVector && NVector->LayerShown && !LeaveReflectionMirror()) return;
    if (TToolPaletteHooks* tools = ToolPalette(); tools && tools->CurrentTool() != toolGuideDrag) tools->ExitForm(1);
    if (button != Qt::LeftButton) return;
    // Guides keeps the drag state and decides what the press means; the cases below only bring the
    // cursor, the buttons, the image and the palette's tool into line with it.
    const TRulerGuides::TPress press = Guides.Press(x, y);
    switch (press) {
    case TRulerGuides::TPress::ToggleVisible:
        Visible1Click();
        return;
    // Undoes what the start of a drag set up: the ruler's cursor, the disabled cross line button
    // and the guide tool.
    case TRulerGuides::TPress::DragCancelled:
        Ruler->unsetCursor();
        sbCrossLine->setEnabled(true);
        iMainImage->Repaint();
        EndGuideTool();
        return;
    case TRulerGuides::TPress::Ignored:
        return;
    case TRulerGuides::TPress::VerticalDrag:
    case TRulerGuides::TPress::HorizontalDrag:
        break;
    }
    // The drag is a tool of the palette; its start ends the tool before it.
    if (TToolPaletteHooks* tools = ToolPalette(); tools && tools->CurrentTool() != toolGuideDrag)
        tools->StartTool(toolGuideDrag);
    Ruler->setCursor(press == TRulerGuides::TPress::VerticalDrag ? Qt::SplitHCursor : Qt::SplitVCursor);
    sbCrossLine->setEnabled(false);
    // The hook is installed for the drag whatever the visibility, but PaintGuides itself draws
    // nothing while Guides.Visible is false.
    iMainImage->OnPaintIndexPoint = [this](QObject*, HDC dc) { PaintGuides(dc); };
    // setChecked does not emit clicked, so the image's cross line is switched off by hand. The
    // button must be unchecked too, because each mouse move over the image reads it to decide
    // whether to install the cross line painter again.
    if (sbCrossLine->isChecked()) {
        sbCrossLine->setChecked(false);
        iMainImage->CrossLineMode = false;
        iMainImage->SetCrossLine(false);
    }
}

// Takes image coordinates. False means that no guide was being dragged, and the mouse press then
// goes on to the mirror axis and the tools. A vertical guide keeps only the column: a press at
// (120, 45) drops it at 120, a horizontal one at 45.
bool TMainImageForm::DropGuide(int x, int y) {
    if (!Guides.Dragging()) return false;
    Guides.Drop(Guides.VerticalDrag ? x : y);
    Ruler->unsetCursor();
    sbCrossLine->setEnabled(true);
    iMainImage->Repaint();
    EndGuideTool();
    return true;
}

// Does the same tidying as DropGuide but places no guide and leaves the palette's current tool as
// it is.
void TMainImageForm::CancelIndexDrag() {
    if (!Guides.Dragging()) return;
    Ruler->unsetCursor();
    Guides.CancelDrag();
    sbCrossLine->setEnabled(true);
    iMainImage->Repaint();
}

// Takes an image point and draws straight onto the canvas, outside the paint hooks. As the line
// inverts the pixels under it, drawing it a second time at the same place removes it; the pen's
// colour has no effect in this mode.
void TMainImageForm::DrawGuideDragLine(QPoint p) {
    if (!iMainImage || !Guides.Dragging()) return;
    platform::TCanvas* canvas = iMainImage->GetCanvas();
    if (!canvas || !canvas->Handle()) return;
    platform::TDeviceContext& dc = *canvas->Handle();
    const platform::TPen oldPen = dc.SelectPen(GuidePen(Guides.GuideColor));
    const int oldRop = dc.SetROP2(platform::R2_NOT);
    if (Guides.VerticalDrag) {
        const int sx = iMainImage->BitmapToCanvasX(p.x());
        dc.MoveTo(sx, 0);
        dc.LineTo(sx, iMainImage->height());
    } else {
        const int sy = iMainImage->BitmapToCanvasY(p.y());
        dc.MoveTo(0, sy);
        dc.LineTo(iMainImage->width(), sy);
    }
    dc.SetROP2(oldRop);
    dc.SelectPen(oldPen);
}

// Reached from the menu and from a press on the ruler. Qt has already flipped the check mark in
// the first case but not in the second, so the mark is set from Guides.Visible, which is the value
// that counts.
void TMainImageForm::Visible1Click() {
    if (!iMainImage) return;
    Guides.Visible = !Guides.Visible;
    Visible1->setChecked(Guides.Visible);
    if (Guides.Visible) iMainImage->OnPaintIndexPoint = [this](QObject*, HDC dc) { PaintGuides(dc); };
    else iMainImage->OnPaintIndexPoint = nullptr;
    iMainImage->Repaint();
}

void TMainImageForm::IndexLock1Click() {
    // While this is set, a left press on the image does not drop a dragged guide;
    // iMainImageMouseDown tests it before calling DropGuide.
    Guides.Locked = !Guides.Locked;
    IndexLock1->setChecked(Guides.Locked);
}

void TMainImageForm::N2Click() {
    Guides.Reset();
    iMainImage->Repaint();
}

void TMainImageForm::N1Click() {
    // The chooser works on a copy, so a cancelled dialog leaves the guide colour alone.
    std::uint32_t colour = Guides.GuideColor;
    if (GuideColourChooser()(colour)) {
        Guides.GuideColor = colour;
        iMainImage->Repaint();
    }
}

// Guide positions are stored in image pixels and converted at each paint from the scroll position
// and zoom, so scrolling or zooming needs no change to the stored values. Pen, brush and drawing
// mode are put back at the end because the context is shared with the other painters.
void TMainImageForm::PaintGuides(HDC dc) {
    if (!dc || !iMainImage || !Guides.Visible) return;
    const platform::TPen oldPen = dc->SelectPen(GuidePen(Guides.GuideColor));
    const platform::TBrush oldBrush = dc->SelectBrush(platform::TBrush{platform::BS_NULL, 0});
    const int oldRop = dc->SetROP2(platform::R2_COPYPEN);
    const int zin = iMainImage->GetZoomIn(), zout = iMainImage->GetZoomOut();
    const int w = iMainImage->width(), h = iMainImage->height();
    // Only the first VerticalCount entries are drawn; the same holds for HorizontalCount below.
    for (int i = 0; i < Guides.VerticalCount; ++i) {
        const int sx = GuideScreenPos(Guides.Vertical[std::size_t(i)], iMainImage->PositionX, zin, zout);
        dc->MoveTo(sx, 0);
        dc->LineTo(sx, h);
    }
    for (int i = 0; i < Guides.HorizontalCount; ++i) {
        const int sy = GuideScreenPos(Guides.Horizontal[std::size_t(i)], iMainImage->PositionY, zin, zout);
        dc->MoveTo(0, sy);
        dc->LineTo(w, sy);
    }
    dc->SetROP2(oldRop);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

// MirrorKind 1 is a placed vertical axis and 2 a placed horizontal one; 3 and 4 are the same two
// while they are being placed. With kind 3 and the pointer at column 80, an inverted line is drawn
// at 80; after the press the kind is 1 and the line takes the guide colour at MirrorX.
void TMainImageForm::PaintMirrorAxis(HDC dc) {
    if (!dc || !iMainImage || !NVector) return;
    const int zin = iMainImage->GetZoomIn(), zout = iMainImage->GetZoomOut();
    // The placed axis in the guide colour; the one being placed inverts what it crosses.
    const bool placing = NVector->MirrorKind == 3 || NVector->MirrorKind == 4;
    const bool vertical = NVector->MirrorKind == 1 || NVector->MirrorKind == 3;
    const int at = placing ? MirrorAxisPointer : vertical ? NVector->MirrorX : NVector->MirrorY;
    // A position of -1 means that the pointer has not yet moved over the image, so there is
    // nothing to draw; position 0 is not drawn either.
    if (NVector->MirrorKind < 1 || NVector->MirrorKind > 4 || at <= 0) return;
    const platform::TPen oldPen = dc->SelectPen(platform::TPen{platform::PS_DASHDOTDOT, 1, Guides.GuideColor});
    const int oldRop = dc->SetROP2(placing ? platform::R2_NOT : platform::R2_COPYPEN);
    if (vertical) {
        const int sx = GuideScreenPos(at, iMainImage->PositionX, zin, zout);
        dc->MoveTo(sx, 0);
        dc->LineTo(sx, iMainImage->height());
    } else {
        const int sy = GuideScreenPos(at, iMainImage->PositionY, zin, zout);
        dc->MoveTo(0, sy);
        dc->LineTo(iMainImage->width(), sy);
    }
    dc->SetROP2(oldRop);
    dc->SelectPen(oldPen);
}

void TMainImageForm::FollowMirrorAxis(int x, int y) {
    if (!NVector || !NVector->LayerShown || (NVector->MirrorKind != 3 && NVector->MirrorKind != 4)) return;
    const int at = NVector->MirrorKind == 3 ? x : y;
    // Only movement across the axis needs a repaint: with kind 3, going from (50, 10) to (50, 30)
    // changes nothing.
    if (at == MirrorAxisPointer) return;
    MirrorAxisPointer = at;
    iMainImage->Repaint();
}

// Returns true when the press was used up, and the mouse handler then stops before the tools and
// the pen. An axis being placed is handled before the lock is tested, so the lock only prevents a
// placed axis from being picked up again.
bool TMainImageForm::PlaceMirrorAxis(int x, int y) {
    if (!NVector || !NVector->LayerShown) return false;
    TNVector& layer = *NVector;
    if (layer.MirrorKind == 3 || layer.MirrorKind == 4) {
        const bool vertical = layer.MirrorKind == 3;
        layer.MirrorKind = vertical ? 1 : 2;
        (vertical ? layer.MirrorX : layer.MirrorY) = vertical ? x : y;
        MirrorAxisPointer = -1;
        iMainImage->Repaint();
        return true;
    }
    // An unlocked axis pressed within 2 pixels is placed again.
    constexpr int kGrip = 2;
    if (layer.MirrorLocked) return false;
    // With the axis at 100, presses from 98 to 102 pick it up. These are image pixels, so the
    // reach on the screen changes with the zoom.
    if (layer.MirrorKind == 1 && std::abs(x - layer.MirrorX) <= kGrip) layer.MirrorKind = 3;
    else if (layer.MirrorKind == 2 && std::abs(y - layer.MirrorY) <= kGrip) layer.MirrorKind = 4;
    else return false;
    // Starting from the pressed point shows the axis at once, without waiting for a mouse move.
    MirrorAxisPointer = layer.MirrorKind == 3 ? x : y;
    iMainImage->Repaint();
    return true;
}

// Copies one way, from MirrorButtons to the widgets, and so overrides the check state that Qt
// flips on a click. Change MirrorButtons first, then call this.
void TMainImageForm::ApplyMirrorButtons() {
    const auto apply = [this](QToolButton* b, const TMirrorButton& s, const char* fallback) {
        if (!b) return;
        b->setChecked(s.Down);
        b->setEnabled(s.Enabled);
        b->setToolTip(FormText(StringTable, s.Hint, QLatin1String(fallback)));
    };
    apply(sbVertical, MirrorButtons.V, "Mirror axis");
    apply(sbHorizontal, MirrorButtons.H, "Mirror axis");
    apply(sbLock, MirrorButtons.L, "Lock the mirror axis");
}

void TMainImageForm::SetMirrorButtons(bool offered, bool reset) {
    // The reset has to come first, as it would overwrite the enabled states set below.
    if (reset) MirrorButtons = TMirrorButtons();
    MirrorAxesOffered = offered;
    const bool axes = offered && !HoldsUnmirrorableObjects();
    MirrorButtons.V.Enabled = MirrorButtons.H.Enabled = axes;
    // The lock button is only ever disabled here; offering the axes does not enable it.
    if (!offered) MirrorButtons.L.Enabled = false;
    ApplyMirrorButtons();
}

bool TMainImageForm::HoldsUnmirrorableObjects() const {
    const TVecDraw* engine = VecDrawEngine();
    if (!engine || !NVector) return false;
    const TVecPropertyCodes codes = engine->Selection.GetVecDataTypeSet(NVector->ObjectList, false);
    return codes.Contains(TVecPropertyCodes::Text) || codes.Contains(TVecPropertyCodes::PathText) ||
           codes.Contains(TVecPropertyCodes::PatternFill);
}

void TMainImageForm::RecheckMirrorAxesLater() {
    // A step is saved before its change is made (a deletion's object is still
    // in the list): the test waits for the change to be done, once per burst.
    if (MirrorRecheckPending) return;
    // Ten steps saved in one burst queue a single check, which runs once control is back in the
    // event loop. Having the form as context drops the call if the form is destroyed first.
    MirrorRecheckPending = true;
    QMetaObject::invokeMethod(this, [this] { RecheckMirrorAxes(); }, Qt::QueuedConnection);
}

void TMainImageForm::RecheckMirrorAxes() {
    // Cleared before the early return, or no later step could queue a check again.
    MirrorRecheckPending = false;
    // While an axis button is down the buttons keep their state, so the active axis can still be
    // clicked off.
    if (!MirrorAxesOffered || MirrorButtons.V.Down || MirrorButtons.H.Down) return;
    MirrorButtons.V.Enabled = MirrorButtons.H.Enabled = !HoldsUnmirrorableObjects();
    ApplyMirrorButtons();
}

namespace {
// What the buttons' click asks of the vector layer: a new axis to place, and
// the vector tool window's mirror mode begun or ended.
void ApplyMirrorEffect(TMainImageForm& w, const TMirrorButtons::TEffect& e) {
    // A negative MirrorMode or LockFlag leaves that setting of the layer unchanged.
    if (!w.NVector) return;
    if (e.MirrorMode >= 0) {
        w.NVector->MirrorKind = e.MirrorMode;
        w.MirrorAxisPointer = -1;
        // The hook holds the window by reference, so it must not outlive it.
        w.iMainImage->OnPaintVectorReflectIndexPoint = [&w](QObject*, HDC dc) { w.PaintMirrorAxis(dc); };
    }
    if (e.LockFlag >= 0) w.NVector->MirrorLocked = e.LockFlag == 1;
    // Runs last, when the layer already has its new kind and lock.
    if (e.InitMirror && ReflectionMirrorHooks().init) ReflectionMirrorHooks().init();
}

void MirrorAxisClick(TMainImageForm& w, TMirrorButtons::TWhich which) {
    // The image's mouse handler places an axis only in the window that MainImageForm points to.
    MainImageForm = &w;
    if (w.TempLabel && w.TempLabel->isVisible()) w.TempLabel->hide();
    if (which != TMirrorButtons::Lock && !VectorToolWindow()) return;
    // The active axis clicked off asks the vector tool window to end its mode.
    const TMirrorButton& self = which == TMirrorButtons::Vertical ? w.MirrorButtons.V : w.MirrorButtons.H;
    if (which != TMirrorButtons::Lock && self.Tag == 1) {
        // The mode's end puts the buttons back itself; without a mode they go back here.
        if (LeaveReflectionMirror() && self.Tag == 1) {
            // The returned effect is not used here; the layer's kind and the paint hook are
            // cleared directly instead.
            w.MirrorButtons.Click(which, true);
            if (w.NVector) w.NVector->MirrorKind = 0;
            w.iMainImage->OnPaintVectorReflectIndexPoint = nullptr;
        }
    } else if (which != TMirrorButtons::Lock && w.HoldsUnmirrorableObjects()) {
        // Objects the mode cannot mirror came in since the buttons were set.
        w.RecheckMirrorAxes();
        return;
    } else {
        ApplyMirrorEffect(w, w.MirrorButtons.Click(which, true));
    }
    w.ApplyMirrorButtons();
    w.iMainImage->Repaint();
}
} // namespace

void TMainImageForm::sbVerticalClick() { MirrorAxisClick(*this, TMirrorButtons::Vertical); }
void TMainImageForm::sbHorizontalClick() { MirrorAxisClick(*this, TMirrorButtons::Horizontal); }
void TMainImageForm::sbLockClick() { MirrorAxisClick(*this, TMirrorButtons::Lock); }
