// The region transform (tool 28): the selection is reshaped by dragging a
// corner of its bounding box, or moved by dragging inside it.
#include "image/window/MainImageForm.h"

#include "foundation/core/CallTrace.h"

int TMainImageForm::RegionHitTest(int x, int y) const {
    return ::RegionHitTest(WorkAreaBounds(), x, y, RegionDragging);
}

void TMainImageForm::RegionMouseDown(int x, int y) {
    RegionHit = RegionHitTest(x, y);
    if (RegionHit == 0) return;
    RegionDragging = true;
    RegionRect = WorkAreaBounds();
}

void TMainImageForm::RegionMouseMove(int x, int y) {
    if (!iMainImage) return;
    iMainImage->SetCrossPos(QPoint(x, y));
    if (RegionDragging && Bitmap()) {
        RegionRect = RegionDragBox(RegionHit, RegionRect, WorkAreaBounds(), x, y, Bitmap()->Width, Bitmap()->Height);
        SetFeedbackRect(RegionRect.left, RegionRect.top, RegionRect.right, RegionRect.bottom, 1);
        RegionShown = true;
    }
    switch (RegionHitTest(x, y)) {
    case 5: iMainImage->setCursor(Qt::PointingHandCursor); break;
    case 0: iMainImage->unsetCursor(); break;
    default: iMainImage->setCursor(Qt::CrossCursor); break;
    }
}

void TMainImageForm::RegionMouseUp(int, int) {
    LOG_SCOPE("");
    if (!RegionDragging) return;
    // The stretch gets its box in order and at least one pixel each way.
    const TBox box = NormalisedBox(RegionRect);
    // The reshape is a step of the history of its own; a box left as it was changes nothing.
    if (WorkArea && WorkArea->HasSelection() && !(box == WorkAreaBounds())) {
        UndoSave(UNDO_SELECTION, TBox{});
        WorkArea->StretchToRect({box.left, box.top, box.right, box.bottom});
    }
    RegionDragging = RegionShown = false;
    SetFeedbackRect(RegionRect.left, RegionRect.top, RegionRect.right, RegionRect.bottom, 0);
    NotifyWorkAreaChanged();
    RefreshImage();
}

void TMainImageForm::EndRegionMode() {
    RegionDragging = RegionShown = false;
    SetFeedbackRect(RegionRect.left, RegionRect.top, RegionRect.right, RegionRect.bottom, 0);
    RegionHit = 0;
    if (iMainImage) iMainImage->Repaint();
}
