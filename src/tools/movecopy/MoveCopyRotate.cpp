// Free rotation and the rotating mirror of the move and copy tool: the
// pointer turns a frame of the selection about its centre (or, for the
// mirror, a mirror line square to the pointer's direction) and the angle
// entry follows it; a press, Run or Enter applies the angle shown, and the
// turned (or mirrored) floating image is then placed as any floating image.
#include "tools/movecopy/MoveCopyForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "tools/movecopy/core/FloatingMakers.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {
constexpr long double kPi = std::numbers::pi_v<long double>;

QPoint Whole(long double x, long double y) { return QPoint(int(x), int(y)); }
} // namespace

bool TMoveCopyForm::EntryDegrees(double& degrees) const {
    const std::optional<double> typed = TypedNumber(rzcbRotate->currentText());
    degrees = typed.value_or(0.0);
    return typed.has_value();
}

void TMoveCopyForm::rzcbRotateChange() {
    double d = 0;
    if (!EntryDegrees(d)) {
        const QSignalBlocker quiet(rzcbRotate);
        rzcbRotate->setCurrentText(QString::number(beforeDegree));
    }
}

void TMoveCopyForm::Trans_Data(int x, int y) {
    const int w = placeWindow.width, h = placeWindow.height;
    const int cx = srcWindow.left + srcWindow.width / 2, cy = srcWindow.top + srcWindow.height / 2;
    angle = PointerAngle(x + w / 2, y + h / 2, cx, cy);
    frame = RotateOutline(srcWindow.left, srcWindow.top, srcWindow.width, srcWindow.height, angle);
}

void TMoveCopyForm::Rotate_Rect() {
    TMainImageForm* w = Window();
    if (!w) return;
    const TRotationFrame& f = frame;
    // The turned rectangle (top, right, bottom, left edge), the arrow's head and its shaft.
    const int ends[8][4] = {{0, 2, 0, 0}, {2, 3, 0, 0}, {3, 1, 0, 0}, {1, 0, 0, 0},
                            {0, 1, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {3, 4, 1, 1}};
    for (const auto& e : ends) {
        const bool arrow = e[2] != 0;
        const QPoint a = arrow ? Whole(f.arrowX[e[0]], f.arrowY[e[0]]) : Whole(f.cornerX[e[0]], f.cornerY[e[0]]);
        const QPoint b = arrow ? Whole(f.arrowX[e[1]], f.arrowY[e[1]]) : Whole(f.cornerX[e[1]], f.cornerY[e[1]]);
        w->SetFeedbackLines(a, b, 8);
    }
}

void TMoveCopyForm::RotatingMirror_Rect() {
    TMainImageForm* w = Window();
    if (!w) return;
    const TMirrorLine m = MirrorLine(srcWindow.left, srcWindow.top, srcWindow.width, srcWindow.height, angle);
    // P1 -> Q2 -> Q1 -> Q3 -> P2: the line in four pieces.
    const int order[5] = {0, 3, 2, 4, 1};
    for (int k = 0; k < 4; ++k)
        w->SetFeedbackLines(QPoint(m.x[order[k]], m.y[order[k]]), QPoint(m.x[order[k + 1]], m.y[order[k + 1]]), 4);
}

void TMoveCopyForm::RebuildPlainImage() {
    const int type = status.getType();
    if (status.isRotateType()) status.setType(mctNormal);
    InitRange();
    SetMoveCopyImage(false);
    status.setType(type);
}

void TMoveCopyForm::MouseStopTimer() {
    if (!rzcbRotatePreview->isChecked()) return;
    MouseStop->stop();
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || status.getMCStep() != kStepShape || !status.isRotateType()) return;
    if (status.getType() == mctBend) {
        MakeBendImage();
        const QPoint corner = BendCorner();
        previewReady = true;
        frameShown = false;
        w->ClearFeedback(false);
        SymmetryMouseMove(corner.x(), corner.y());
        return;
    }
    if (!MakeRotateImage()) return;
    previewReady = true;
    frameShown = false;
    w->ClearFeedback(false);
    int x = frame.minX, y = frame.minY;
    if (status.getType() == mctRotatingMirror) {
        // The mirrored copy stands a diagonal away toward the pointer.
        const long double d = std::sqrt((long double)srcWindow.width * srcWindow.width +
                                        (long double)srcWindow.height * srcWindow.height);
        x = int(frame.minX - std::sin(angle) * d), y = int(frame.minY - std::cos(angle) * d);
    }
    SymmetryMouseMove(x, y);
}

void TMoveCopyForm::RotateMouseMove(int x, int y) {
    if (status.getMCStep() != kStepShape) {
        SymmetryMouseMove(x, y);
        return;
    }
    if (previewReady) {
        // The shape is chosen on the selection as it is.
        previewReady = false;
        RebuildPlainImage();
        TMainImageForm* w = Window();
        if (w) w->iMainImage->SetSubVisible(false);
        // The corner was hung on the pointer by the turned preview's size:
        // hung again by the selection's, the same pointer shows the same angle.
        if (w && w->Bitmap()) {
            x = shapePointer.x(), y = shapePointer.y();
            FloatingCorner(x, y, anchor, true, placeWindow.width, placeWindow.height, w->Bitmap()->Width,
                           w->Bitmap()->Height);
        }
    }
    Trans_Data(x, y);
    if (status.getType() == mctRotatingMirror) RotatingMirror_Rect();
    else Rotate_Rect();
    frameShown = true;
    const QSignalBlocker quiet(rzcbRotate);
    rzcbRotate->setCurrentText(QString::asprintf("%3.1f", double(angle * 180 / kPi)));
}

void TMoveCopyForm::RotateMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    double d = 0;
    if (!w || !EntryDegrees(d)) return;
    if (status.getMCStep() != kStepShape) {
        PlaceShaped(x, y);
        return;
    }
    MouseStop->stop();
    previewReady = false;
    // The angle as the entry shows it.
    beforeDegree = float(d);
    angle = (long double)beforeDegree * kPi * (1.0L / 180);
    MakeRotateImage();
    frameShown = false;
    w->ClearFeedback(true);
    status.doneMCStep(kStepShape);
    EnableAngleControls(false);
    // The rotated image shows at the pointer at once.
    if (lastX >= 0 && lastY >= 0) MoveCopyMouseMove(lastX, lastY);
}

void TMoveCopyForm::PlaceShaped(int x, int y) {
    TMainImageForm* w = Window();
    const bool placed = SymmetryMouseDown(x, y);
    if (placed && status.isMove() && w && w->WorkArea && w->WorkArea->HasSelection()) {
        // The next move clears the shaped pixels where they now stand.
        const platform::TRegionRect r = w->WorkArea->Bounds;
        srcWindow.SetRect(r.left, r.top, r.right, r.bottom);
    }
}

void TMoveCopyForm::RunData() {
    double d = 0;
    if (!EntryDegrees(d)) {
        d = beforeDegree;
        const QSignalBlocker quiet(rzcbRotate);
        rzcbRotate->setCurrentText(QString::number(d));
    }
    angle = (long double)d * kPi / 180;
    beforeDegree = float(d);
    MakeRotateImage();
}

void TMoveCopyForm::btnRotateRunClick() {
    LOG_SCOPE("");
    TWaitCursor wait;
    double d = 0;
    if (!EntryDegrees(d) || d < 0 || d >= 360) return;
    status.setMCStep(kStepShape);
    if (status.isRotateType()) RunData();
    EnableAngleControls(false);
    frameShown = false;
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    status.setMCStep(kStepPlacing);
    BackToBeforeRotate();
}

void TMoveCopyForm::sbBeforeDegClick() {
    rzcbRotate->setCurrentText(QString::number(beforeDegree));
    btnRotateRunClick();
}

bool TMoveCopyForm::MakeRotateImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->WorkArea || !w->WorkArea->HasSelection()) return false;
    TWaitCursor wait;
    // The mirror is the selection upside down turned by twice the angle.
    const bool mirrored = status.getType() == mctRotatingMirror;
    const long double turn = mirrored ? 2 * angle : angle;
    frame = RotateOutline(srcWindow.left, srcWindow.top, srcWindow.width, srcWindow.height, turn);
    rotatedSize = QSize(frame.Width(), frame.Height());
    placeWindow.width = rotatedSize.width();
    placeWindow.height = rotatedSize.height();
    placeWindow.right = placeWindow.left + placeWindow.width;
    placeWindow.bottom = placeWindow.top + placeWindow.height;
    if (!CreateBitmaps(rotatedSize.width(), rotatedSize.height())) {
        ShowError("TMoveCopyForm::MakeRotateImage", __LINE__);
        return false;
    }
    // Under a reflection the selection's counterpart is read, its columns
    // (rows) reversed when the working part lies left of (above) the axis.
    const TSourceMirror mirror(*this);
    bool flipColumns = false, flipReadRows = false;
    if (mirror.Active()) {
        flipColumns = w->Reflection->Mode == 2 && w->Reflection->Side == 1;
        flipReadRows = w->Reflection->Mode == 1 && w->Reflection->Side == 0;
    }
    std::unique_ptr<WAItr> source = MakeSourceIterator(srcWindow);
    std::unique_ptr<WindowItr> target = MakeWindowIterator(srcWindow);
    if (!target->startScanLine()) {
        ShowError("TMoveCopyForm::MakeRotateImage", __LINE__);
        return false;
    }
    if (!source->startScanLine()) {
        target->stopScanLine();
        ShowError("TMoveCopyForm::MakeRotateImage", __LINE__);
        return false;
    }
    const TRotationFrame walked =
        mirror.Active() ? RotateOutline(srcWindow.left, srcWindow.top, srcWindow.width, srcWindow.height, turn) : frame;
    MakeRotatedImage(*source, *target, turn, walked.minX, walked.minY, rotatedSize.width(), rotatedSize.height(),
                     FloatingDisplayMode(), mirrored != flipReadRows, flipColumns);
    target->stopScanLine();
    source->stopScanLine();
    status.setImgState(3);
    if (!CopyFloatingToShown()) {
        ShowError("TMoveCopyForm::MakeRotateImage", __LINE__);
        return false;
    }
    return true;
}

extern TMoveCopyForm* MoveCopyForm;

void TurnSelectionWithMoveCopy(TMainImageForm& window, double degrees) {
    LOG_SCOPE("");
    if (&window != MainImageForm || !window.WorkArea || !window.WorkArea->HasSelection()) return;
    const platform::TRegionRect b = window.WorkArea->Bounds;
    // A running move and copy tool stays the tool the palette knows.
    TMoveCopyForm* const running = MoveCopyForm;
    {
        const std::unique_ptr<TMoveCopyForm> form = std::make_unique<TMoveCopyForm>(&window);
        form->keepSettings = true;
        form->InitForm();
        form->FunctionClick(form->rzrbMove);
        form->TypeClick(form->rzmtbtRotate);
        form->rzcbRotate->setCurrentText(QString::number(degrees, 'f', 6));
        form->btnRotateRunClick();
        form->MoveCopyMouseDown((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    MoveCopyForm = running;
}
