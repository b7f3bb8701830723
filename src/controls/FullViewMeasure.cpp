// Measuring on the design through the navigator's ruler and angle buttons,
// and the grid snap that drawing and selection tools use.
#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

TNavigatorHost* Host() { return ActiveNavigatorHost(); }

// An unknown tag gives mmOff, which ChooseMeasureItem takes as switching measuring off. An action
// without data reads as tag 0, so an off item has to carry a tag that neither switch lists.
int ModeOfRulerTag(int tag) {
    switch (tag) {
    case 0: return mmOblique;
    case 1: return mmHorizontal;
    case 2: return mmVertical;
    default: return mmOff;
    }
}

int ModeOfAngleTag(int tag) {
    switch (tag) {
    case 0: return mmAngleView;
    case 1: return mmAngleRotate;
    default: return mmOff;
    }
}

// CancelMeasure sends a count of 0, a lone line goes with 1, and both legs of an angle go with 2.
// With no active host the call does nothing.
void Feedback(QPoint from, QPoint to, int count) {
    if (TNavigatorHost* host = Host())
        host->SetFeedbackLines(from, to, count);
}

} // namespace

void TFullViewForm::HideMeasureLabel() {
    if (TNavigatorHost* host = Host())
        if (QLabel* label = host->MeasureLabel())
            label->setVisible(false);
}

void TFullViewForm::DetachLabelPainter() {
    if (TNavigatorHost* host = Host())
        if (TSvLayerImage* img = host->HostLayerImage())
            img->OnPaintLocate = nullptr;
}

// A null item or either off item puts the button's tooltip back as its text.
void TFullViewForm::SetButtonGlyph(int which, QAction* item) {
    QToolButton* button = which == 1 ? rzmenuBtnRuler : rzmenuBtnAngle;
    if (item && item != itemROff && item != itemAOff)
        button->setText(item->text());
    else
        button->setText(which == 1 ? rzmenuBtnRuler->toolTip() : rzmenuBtnAngle->toolTip());
}

void TFullViewForm::ChooseMeasureItem(int which, QAction* item) {
    LOG_SCOPE("");
    if (!item)
        return;
    if (TNavigatorHost* host = Host())
        host->NotifyImageChanged();
    // This has to run while the old mode is still set: CancelMeasure returns early once
    // MeasureMode is mmOff, and would then leave the label and MeasureStep as they were.
    CancelMeasure();
    const bool ruler = which == 1;
    QToolButton* button = ruler ? rzmenuBtnRuler : rzmenuBtnAngle;
    QToolButton* other = ruler ? rzmenuBtnAngle : rzmenuBtnRuler;
    // The tag is stored per button, so that a later plain click finds the same menu item again
    // through RepeatMeasureChoice.
    const int tag = item->data().toInt();
    button->setChecked(true);
    (ruler ? RulerTag_ : AngleTag_) = tag;
    MeasureMode = std::int8_t(ruler ? ModeOfRulerTag(tag) : ModeOfAngleTag(tag));
    QAction* glyph = item;
    if (MeasureMode == mmOff) {
        button->setChecked(false);
        glyph = nullptr;
    } else {
        other->setChecked(false);
    }
    SetButtonGlyph(which, glyph);
}

void TFullViewForm::itemOBLIQUEClick(QAction* item) { ChooseMeasureItem(1, item); }
void TFullViewForm::itemANGLEVIEWClick(QAction* item) { ChooseMeasureItem(2, item); }

void TFullViewForm::rzmenuBtnRulerMouseDown() {
    rzmenuBtnAngle->setChecked(false);
    MeasureMode = mmOff;
}

void TFullViewForm::rzmenuBtnAngleMouseDown() {
    rzmenuBtnRuler->setChecked(false);
    MeasureMode = mmOff;
}

void TFullViewForm::RepeatMeasureChoice(int which) {
    if (TNavigatorHost* host = Host())
        host->NotifyImageChanged();
    CancelMeasure();
    const bool ruler = which == 1;
    // This mode stands if no menu item carries the stored tag. It also matters for cleaning up:
    // after a mouse-down handler has set mmOff, the CancelMeasure above does nothing, and the one
    // inside ChooseMeasureItem can end a half-done measurement only because a mode is set again
    // here.
    MeasureMode = ruler ? mmOblique : mmAngleView;
    const int tag = ruler ? RulerTag_ : AngleTag_;
    for (QAction* item : (ruler ? RulerPopupMenu : AnglePopupMenu)->actions())
        if (item->data().toInt() == tag) {
            ChooseMeasureItem(which, item);
            break;
        }
}

void TFullViewForm::rzmenuBtnRulerClick() { RepeatMeasureChoice(1); }
void TFullViewForm::rzmenuBtnAngleClick() { RepeatMeasureChoice(2); }

// MeasureStep counts the points fixed so far. A ruler goes 0, 1, 0: start, then end. An angle goes
// 0, 1, 2, 0: start, vertex, then the click that finishes. The result is true when measuring is
// off and false when the click was used for measuring.
bool TFullViewForm::OverlayMouseDown(QObject*, int X, int Y) {
    if (MeasureMode == mmOff)
        return true;
    LOG_SCOPE("");
    if (IsAngleMode(MeasureMode) && ZKeyDown && MeasureStep > 0) {
        // With Z held the leg is straightened about its fixed end: the start for the first leg,
        // the vertex for the second.
        const QPoint p = StraightenLeg(MeasureStep == 1 ? MeasureStart : MeasureVertex, {X, Y});
        X = p.x();
        Y = p.y();
    }
    const QPoint P(X, Y);
    TNavigatorHost* host = Host();
    QLabel* label = host ? host->MeasureLabel() : nullptr;
    if (IsRulerMode(MeasureMode)) {
        if (MeasureStep > 0) {
            // The end goes through RulerEnd as it does during a move, so the final line obeys the
            // same ruler mode as the one shown while dragging.
            MeasureVertex = RulerEnd(MeasureMode, MeasureStart, P);
            Feedback(MeasureStart, MeasureVertex, 1);
            HideMeasureLabel();
            MeasureLabelShown = false;
            DetachLabelPainter();
            MeasureStep = 0;
        } else {
            MeasureStart = MeasureVertex = P;
            Feedback(MeasureStart, MeasureVertex, 1);
            if (label)
                label->setVisible(true);
            MeasureLabelShown = true;
            MeasureStep = 1;
        }
        return false;
    }
    if (MeasureStep == 2) {
        Feedback(MeasureStart, MeasureVertex, 1);
        HideMeasureLabel();
        MeasureLabelShown = false;
        DetachLabelPainter();
        MeasureStep = 0;
        // Three clicks in mmAngleRotate turn the selection; without a selection they only measure.
        // The angle used is the one OverlayMouseMove worked out last, as no click computes it.
        if (MeasureMode == mmAngleRotate && host && host->HasSelection())
            RotateByAngle();
    } else if (MeasureStep == 1) {
        // The vertex is fixed here, and the second leg starts with no length until the mouse
        // moves.
        MeasureVertex = MeasureEnd = P;
        Feedback(MeasureVertex, MeasureEnd, 1);
        if (label)
            label->setVisible(true);
        MeasureLabelShown = true;
        MeasureStep = 2;
    } else {
        MeasureStart = MeasureVertex = P;
        Feedback(MeasureStart, MeasureVertex, 1);
        // The label itself stays hidden, since one leg has no angle to show yet. The flag is still
        // set because OverlayMouseMove and ClearMeasureLabel test it.
        MeasureLabelShown = true;
        MeasureStep = 1;
    }
    return false;
}

bool TFullViewForm::OverlayMouseMove(QObject*, unsigned, int X, int Y) {
    if (IsAngleMode(MeasureMode) && ZKeyDown && MeasureStep > 0) {
        const QPoint p = StraightenLeg(MeasureStep == 1 ? MeasureStart : MeasureVertex, {X, Y});
        X = p.x();
        Y = p.y();
    }
    if (!LayerImage)
        return false;
    // True comes back only when there is a layer image and measuring is off; in all other cases
    // the result is false.
    if (MeasureMode == mmOff)
        return true;
    if (MeasureStep == 0)
        return false;
    TNavigatorHost* host = Host();
    const int unit = host ? host->HostUnit() : 0;
    const int dpi = host ? host->HostDPI() : 0;
    if (MeasureLabelShown)
        Feedback(MeasureStart, MeasureVertex, 1);
    QString text;
    QPoint moving;
    int dx = 0, dy = 0;
    // Stays true except on the first leg of an angle, where there is nothing to read out and the
    // label is left alone.
    bool valued = true;
    if (IsRulerMode(MeasureMode)) {
        MeasureVertex = RulerEnd(MeasureMode, MeasureStart, {X, Y});
        text = RulerText(MeasureMode, MeasureStart, MeasureVertex, unit, dpi);
        moving = MeasureVertex;
        dx = MeasureVertex.x() - MeasureStart.x();
        dy = MeasureVertex.y() - MeasureStart.y();
    } else if (MeasureStep == 2) {
        MeasureEnd = QPoint(X, Y);
        MeasuredAngle = MeasureAngle(MeasureStart, MeasureVertex, MeasureEnd);
        text = AngleText(MeasuredAngle);
        moving = MeasureEnd;
        dx = MeasureEnd.x() - MeasureVertex.x();
        dy = MeasureEnd.y() - MeasureVertex.y();
    } else {
        valued = false;
    }
    QLabel* label = host ? host->MeasureLabel() : nullptr;
    if (valued && label) {
        label->setText(text);
        label->adjustSize();
        // Measured points are in bitmap coordinates while the label is placed on the canvas, so
        // the moving point is converted first. dx and dy stay in bitmap units and tell
        // MeasureLabelPlace which way the line runs.
        const QPoint c(LayerImage->BitmapToCanvasX(moving.x()), LayerImage->BitmapToCanvasY(moving.y()));
        // Both angle modes borrow the oblique placement.
        const int mode = IsRulerMode(MeasureMode) ? int(MeasureMode) : int(mmOblique);
        // The readout follows the measured point over the picture, as a tooltip would.
        label->move(MeasureLabelPlace(mode, c, dx, dy, label->size(), LayerImage->size()));
        label->update();
    }
    if (IsRulerMode(MeasureMode)) {
        Feedback(MeasureStart, MeasureVertex, 1);
    } else if (MeasureStep == 1) {
        // Until the second click fixes it, the vertex follows the mouse and the first leg
        // stretches with it.
        MeasureVertex = QPoint(X, Y);
        Feedback(MeasureStart, MeasureVertex, 1);
    } else {
        Feedback(MeasureStart, MeasureVertex, 2);
        Feedback(MeasureVertex, MeasureEnd, 2);
    }
    MeasureLabelShown = true;
    return false;
}

// Ends a measurement in progress but keeps the mode, so the next click starts a new one. Calling
// it twice is harmless, as the second call finds MeasureStep at 0.
void TFullViewForm::CancelMeasure() {
    if (MeasureMode <= mmOff || MeasureStep <= 0)
        return;
    Feedback(MeasureStart, MeasureVertex, 0);
    HideMeasureLabel();
    MeasureLabelShown = false;
    DetachLabelPainter();
    MeasureStep = 0;
}

void TFullViewForm::MeasureOff() {
    // The order counts: with mmOff set first, CancelMeasure would return without clearing.
    CancelMeasure();
    MeasureMode = mmOff;
}

// Unlike CancelMeasure this touches only the label and its painter. MeasureStep and the points
// survive, so the next move of a running measurement fills the label again.
void TFullViewForm::ClearMeasureLabel() {
    if (!MeasureLabelShown)
        return;
    if (TNavigatorHost* host = Host()) {
        if (QLabel* label = host->MeasureLabel()) {
            label->move(0, 0);
            label->setText(QString());
        }
    }
    MeasureLabelShown = false;
    DetachLabelPainter();
}

void TFullViewForm::ImageKeyDown(std::uint16_t key, unsigned) {
    if (key == 90)
        ZKeyDown = true;
}

void TFullViewForm::ImageKeyUp(std::uint16_t key, unsigned) {
    if (key == 90)
        ZKeyDown = false;
}

void TFullViewForm::RotateByAngle() {
    LOG_SCOPE("");
    if (TNavigatorHost* host = Host())
        host->RotateSelectionBy(MeasuredAngle);
}

// The point comes back unchanged when there is no host or its grid snap is not pressed.
QPoint TFullViewForm::SnapToGrid(int X, int Y) {
    TNavigatorHost* host = Host();
    if (!host || !host->SnapGridDown())
        return {X, Y};
    return SnapPointToGrid({X, Y}, GapsInPixels(), SnapDistance);
}
