// The bend of the move and copy tool: the pointer dragged away from the
// selection's centre chooses the bend's axis, side and angle and shows the
// bent shape's frame; when it rests the bent image shows where it would
// stand; a press fixes the bend, and the bent floating image is then placed
// as any floating image.
#include "tools/movecopy/MoveCopyForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"

#include <QToolButton>

#include <algorithm>
#include <functional>

void TMoveCopyForm::ResetBend() {
    bendCentre = QPoint(int(srcWindow.left + srcWindow.width * 0.5), int(srcWindow.top + srcWindow.height * 0.5));
    bend = TBendDrag();
    // Until the first drag step the distances are the centre's coordinates.
    bend.absDx = bendCentre.x(), bend.absDy = bendCentre.y();
}

void TMoveCopyForm::BendTypeClick(QAbstractButton*) {
    TypeClick(rzmtbtBend);
    rzmtbtBend->setChecked(true);
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    ResetBend();
    status.setMCStep(kStepShape);
    frameShown = false;
    SetMoveCopyImage(false);
}

void TMoveCopyForm::bend_locate() {
    TMainImageForm* w = Window();
    if (!w) return;
    TBendFrame f = BendFrame(srcWindow, bendCentre.x(), bendCentre.y(), bend, rzmtbtBendFan->isChecked());
    switch (f.kind) {
    case TBendFrame::None: return;
    case TBendFrame::Outline: {
        const int L = srcWindow.left, T = srcWindow.top, R = srcWindow.right, B = srcWindow.bottom;
        w->SetFeedbackLines(QPoint(L, T), QPoint(R, T), 4);
        w->SetFeedbackLines(QPoint(L, T), QPoint(L, B), 4);
        w->SetFeedbackLines(QPoint(R, B), QPoint(R, T), 4);
        w->SetFeedbackLines(QPoint(R, B), QPoint(L, B), 4);
        return;
    }
    case TBendFrame::Arc:
        w->SetFeedbackArc(QPoint(f.cx, f.cy), f.r1, f.r2, f.start, f.end, f.concentric, true, 1);
        return;
    }
}

void TMoveCopyForm::BendMouseMove(int x, int y, int pointerX, int pointerY) {
    if (status.getMCStep() == kStepPlacing) {
        SymmetryMouseMove(x, y);
        return;
    }
    if (status.getMCStep() != kStepShape) return;
    TMainImageForm* w = Window();
    if (!w) return;
    if (previewReady) {
        // The preview goes; the frame follows the pointer again.
        previewReady = false;
        SetMoveCopyImage(false);
    }
    const int longest = std::max(placeWindow.width, placeWindow.height);
    const bool wasBent = frameShown && bend.Bent();
    bend = BendDragStep(pointerX, pointerY, bendCentre.x(), bendCentre.y(), srcWindow.width, srcWindow.height,
                        longest, rzmtbtBendFan->isChecked());
    // The outline and the arcs are painted differently: a change of kind repaints.
    if (bend.Bent() != wasBent) w->ClearFeedback(true);
    bend_locate();
    frameShown = true;
}

void TMoveCopyForm::BendMouseDown(int x, int y) {
    LOG_SCOPE("");
    if (status.getMCStep() == kStepPlacing) {
        PlaceShaped(x, y);
        return;
    }
    if (status.getMCStep() != kStepShape) return;
    MouseStop->stop();
    previewReady = false;
    MakeBendImage();
    status.doneMCStep(kStepShape);
    frameShown = false;
    TMainImageForm* w = Window();
    if (!w) return;
    w->ClearFeedback(true);
    // The bent image shows at the pointer at once.
    if (lastX >= 0 && lastY >= 0) MoveCopyMouseMove(lastX, lastY);
}

void TMoveCopyForm::MakeBendImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->WorkArea || !w->WorkArea->HasSelection()) return;
    TWaitCursor wait;
    bendWindow = MCWindow();
    bendWindow.SetRect(srcWindow.left, srcWindow.top, srcWindow.right, srcWindow.bottom);
    if (!bend.Bent()) {
        // No bend: the selection as it is.
        RebuildPlainImage();
        status.setMCStep(kStepShape);
    } else {
        // Under a reflection the selection's counterpart is bent.
        const TSourceMirror mirror(*this);
        if (rzmtbtBendFan->isChecked()) bending_fan();
        else bending_tube();
    }
    status.setImgState(3);
}

bool TMoveCopyForm::new_mc_buf(MCWindow window) {
    placeWindow = window;
    placeWindow.work = placeWindow.mask = placeWindow.image = nullptr;
    return CreateBitmaps(window.width, window.height);
}

bool TMoveCopyForm::MakeBentBitmaps(int width, int height, const char* function,
                                     const std::function<void(WAItr&, WindowItr&, int)>& make) {
    bendWindow.width = width;
    bendWindow.height = height;
    if (width < 1 || height < 1 || !new_mc_buf(bendWindow)) return false;
    std::unique_ptr<WAItr> source = MakeSourceIterator(srcWindow);
    std::unique_ptr<WindowItr> target = MakeWindowIterator(srcWindow);
    // The source with a column buffer for the blend's lower neighbours.
    bool ok = source->startScanLine_VBuff(srcWindow.height + 1);
    if (ok && !target->startScanLine()) {
        source->stopScanLine_VBuff();
        ok = false;
    }
    if (ok) {
        make(*source, *target, FloatingDisplayMode());
        source->stopScanLine_VBuff();
        target->stopScanLine();
    }
    if (!ok || !CopyFloatingToShown()) {
        ShowError(function, __LINE__);
        DeleteBitmaps();
        return false;
    }
    return true;
}

bool TMoveCopyForm::bending_fan() {
    LOG_SCOPE("");
    const TFanShape fan = FanShape(srcWindow, bendCentre.x(), bendCentre.y(), bend);
    bend.angle = fan.angle;
    return MakeBentBitmaps(fan.right - fan.left, fan.bottom - fan.top, "TMoveCopyForm::bending_fan",
                           [&](WAItr& s, WindowItr& w, int mode) { MakeFanImage(s, w, fan, mode); });
}

bool TMoveCopyForm::bending_tube() {
    LOG_SCOPE("");
    const TTubeShape tube = TubeShape(srcWindow, bend);
    bend.angle = tube.angle;
    return MakeBentBitmaps(tube.width, tube.height, "TMoveCopyForm::bending_tube",
                           [&](WAItr& s, WindowItr& w, int mode) { MakeTubeImage(s, w, tube, mode); });
}

QPoint TMoveCopyForm::BendCorner() {
    TMainImageForm* w = Window();
    int x = srcWindow.left, y = srcWindow.top;
    if (bend.Bent() && rzmtbtBendFan->isChecked()) {
        const TFanShape fan = FanShape(srcWindow, bendCentre.x(), bendCentre.y(), bend);
        x = fan.left, y = fan.top;
    } else if (bend.Bent()) {
        TubeCorner(srcWindow, TubeShape(srcWindow, bend), x, y);
    }
    // Kept on the design by the bent image's own size.
    if (w && w->Bitmap()) {
        const int W = w->Bitmap()->Width, H = w->Bitmap()->Height;
        if (x < 0) x = 0;
        else if (x > W - placeWindow.width) x = W - placeWindow.width;
        if (y < 0) y = 0;
        else if (y > H - placeWindow.height) y = H - placeWindow.height;
    }
    return QPoint(x, y);
}
