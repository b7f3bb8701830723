// The design window as the vector engine sees it (vector/core/objects/VecLayerHost.h).
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"

// The vector engine reports to the window here: edits, recorded steps and applied undos each ask
// for a later mirror axis check.
void TMainImageForm::VecLayerModified() {
    SetModified(true);
    RecheckMirrorAxesLater();
}

void TMainImageForm::VecStepRecorded() {
    MarkChangedByStep();
    RecheckMirrorAxesLater();
}

void TMainImageForm::VecUndoApplied() {
    FollowHistories();
    RecheckMirrorAxesLater();
    if (!iMainImage) return;
    SetImageCursor(platform::crDefault);
    iMainImage->Repaint();
}

// Without an image the mapping is value-initialised; otherwise it pairs both zoom factors with the
// scroll position.
TVecViewMapping TMainImageForm::VecView() const {
    if (!iMainImage) return {};
    return {iMainImage->GetZoomIn(), iMainImage->GetZoomOut(), iMainImage->PositionX, iMainImage->PositionY};
}
