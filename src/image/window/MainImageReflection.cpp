// The window's side of the mirror reflection: it owns the reflection, shows
// its preview through the image control's reflection events, and applies,
// restores or drops it for the reflection tool.
#include "image/window/MainImageForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/ImageWindowHost.h"
#include "platform/MessagePresenter.h"

bool TMainImageForm::CreateReflection(int mode, bool getImage, int extensionSide, int side, const TRect& area) {
    LOG_SCOPE("");
    FreeReflection();
    if (!iMainImage || !Bitmap()) return false;
    auto made = std::make_unique<TReflection>();
    if (!made->Init(Bitmap(), iMainImage->CurrentMask, area, mode, getImage, extensionSide, side)) return false;
    made->StartPositionX = iMainImage->PositionX;
    made->StartPositionY = iMainImage->PositionY;
    made->SetUndoPosition((Undo ? Undo->GetPosition() : 0) + 1);
    Reflection = std::move(made);
    return true;
}

bool TMainImageForm::StartReflection(int mode, bool getImage, int extensionSide, int side, const TRect& area) {
    LOG_SCOPE("");
    // A stroke still held ends here, in its own step below the drawing's
    // first: the source kept for Cancel holds all of it, and no more of it
    // is drawn into a step the drawing does not own.
    if (PenStrokeOpen) EndPenStroke(mbLeft, 0, CursorImageX, CursorImageY);
    if (!CreateReflection(mode, getImage, extensionSide, side, area)) {
        // Nothing of it is shown: the copies of the area could not be made.
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    if (WorkArea && WorkArea->HasSelection()) {
        WorkArea->SaveUndo();
        // Dropped within a step of its own (below the mirror drawing's
        // first), so Ctrl+Z after the drawing gives the selection back.
        UndoSave(UNDO_SELECTION, TTileRect{});
    } else if (Undo) {
        // The drawing begins where the history stands: no redo reaches past
        // its start, so the steps above it go as a step of its own drops them.
        Undo->DropRedoTail();
    }
    ClearWorkArea(false);
    // The drawing's undo bound lies above the selection's step.
    Reflection->SetUndoPosition((Undo ? Undo->GetPosition() : 0) + 1);
    ReflectionFirstStep = Undo ? Undo->GetPosition() + 1 : 0;
    ReflectionArea = area;
    iMainImage->ReflectionRange = Reflection->WorkRect;
    iMainImage->ReflectionKind = Reflection->Mode;
    iMainImage->OnReflectionPaint = [this](const TRect& range, TSelvanBitmap* screen, int px, int py, double zoom) {
        ReflectionPaintHook(range, screen, px, py, zoom);
    };
    iMainImage->OnReflectionRectPaint = [this](const TRect& range, HDC dc, int vw, int vh, int bits, double zoom,
                                               const TRect& real, bool showOnly) {
        ReflectionRectHook(range, dc, vw, vh, bits, zoom, real, showOnly);
    };
    iMainImage->OnReflectionGridPaint = [this](HDC dc, const TRect& range, int px, int py, double zoom) {
        ReflectionPointHook(dc, range, px, py, zoom);
    };
    iMainImage->SetReflection(true);
    iMainImage->OnReflectionFullViewPaint = [this](const TRect&, TSelvanBitmap* picture, int px, int py, double zoom) {
        if (Reflection && picture) Reflection->PaintCanvas(*picture, px, py, zoom);
    };
    iMainImage->SetReflectionGridVisible(true);
    if (TImageWindowHost* host = ImageWindowHost()) {
        host->SetLayerPanelEnabled(false);
        host->UpdateMenuItems(0);
    }
    UpdateScrollRange();
    ShowViewsOfTheCanvas();
    return true;
}

void TMainImageForm::ShowViewsOfTheCanvas() {
    // The navigator shows what the view shows (the mirror's canvas while it
    // is on, the design after it), the layer panel's picture the layer as it is.
    if (MainImageForm == this) RefreshImage();
    else iMainImage->Repaint();
}

void TMainImageForm::FreeReflection() { Reflection.reset(); }

TMainImageForm::TReflectionResult TMainImageForm::ApplyReflection() {
    LOG_SCOPE("");
    TUnionBitmap* bitmap = Bitmap();
    if (!Reflection || !bitmap) return TReflectionResult::None;
    const TRect& full = Reflection->FullRect;
    if (full.left >= 0 && full.top >= 0 && full.right <= bitmap->Width && full.bottom <= bitmap->Height) {
        if (!UndoSave(255, full) || !Reflection->ApplyToImage(*bitmap, CurrentMask())) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return TReflectionResult::Failed;
        }
        return TReflectionResult::Applied;
    }
    // Beyond the design: the user places the mirrored part as a floating image.
    iMainImage->SetSubEnabled(true);
    if (!Reflection->MakeSubImage(*iMainImage->SubBitmap, *iMainImage->SubMask)) {
        iMainImage->SetSubEnabled(false);
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return TReflectionResult::Failed;
    }
    const int w = iMainImage->SubBitmap->Width, h = iMainImage->SubBitmap->Height;
    iMainImage->SubRect = TRect{full.left, full.top, full.left + w, full.top + h};
    iMainImage->SetSubVisible(true);
    SubGrab = QPoint(w / 2, h / 2);
    iMainImage->InitBackGround(BACK_MERGE);
    return TReflectionResult::Floating;
}

void TMainImageForm::RestoreReflectionSource() {
    LOG_SCOPE("");
    TUnionBitmap* bitmap = Bitmap();
    if (!Reflection || !bitmap || !Reflection->SavedImage) return;
    bitmap->Draw(ReflectionArea.left, ReflectionArea.top, *Reflection->SavedImage, platform::SRCCOPY);
    if (TUnionBitmap* mask = CurrentMask(); mask && Reflection->SavedMask)
        mask->Draw(ReflectionArea.left, ReflectionArea.top, *Reflection->SavedMask, platform::SRCCOPY);
}

bool TMainImageForm::ReflectionDrawn() const {
    return Reflection && Undo && Undo->GetPosition() >= ReflectionFirstStep;
}

void TMainImageForm::GiveUpReflection() {
    if (Undo) {
        // One step at a time: an undo that drops a selection step goes on to
        // the step below it, which may lie below the drawing's start.
        while (ReflectionDrawn() && Undo->Undo(false)) {
        }
        Undo->DropRedoTail();
    }
    RestoreReflectionSource();
}

void TMainImageForm::ResetReflection() {
    LOG_SCOPE("");
    if (iMainImage) {
        iMainImage->SetReflectionGridVisible(false);
        iMainImage->SetReflection(false);
        iMainImage->OnReflectionPaint = nullptr;
        iMainImage->OnReflectionRectPaint = nullptr;
        iMainImage->OnReflectionGridPaint = nullptr;
    }
    FreeReflection();
    if (TImageWindowHost* host = ImageWindowHost()) {
        host->SetLayerPanelEnabled(true);
        host->SetReflectionToolsEnabled(true);
        // Then the palette's own rules for the design as it now stands.
        if (!Destroying) host->UpdateMenuItems(0);
    }
    if (Destroying || !iMainImage) return;
    UpdateScrollRange();
    iMainImage->LayersChanged = true;
    ShowViewsOfTheCanvas();
}

void TMainImageForm::ReflectionPaintHook(const TRect&, TSelvanBitmap* screen, int positionX, int positionY,
                                         double zoom) {
    if (!Reflection || !screen) return;
    Reflection->SetPositionX(positionX);
    Reflection->SetPositionY(positionY);
    Reflection->SetZoom(zoom);
    Reflection->PaintBitmap(*screen);
}

void TMainImageForm::ReflectionRectHook(const TRect&, HDC dc, int, int, int, double zoom, const TRect& realRect,
                                        bool) {
    // The control hands the canvas rectangle as x, y, width and height.
    if (Reflection) Reflection->RectPaint(dc, realRect.left, realRect.top, realRect.right, realRect.bottom, zoom);
}

void TMainImageForm::ReflectionPointHook(HDC dc, const TRect& range, int positionX, int positionY, double zoom) {
    if (Reflection) Reflection->PaintAxis(dc, positionX, zoom, positionY, range);
}

std::optional<TMirroredRect> TMainImageForm::ReflectedRect(const TRect& r) {
    // The overlap display cuts the design under a floating image at the
    // image place of the working part while the mirror is shown.
    if (!Reflection || !iMainImage || !iMainImage->Reflection) return std::nullopt;
    TMirroredRect mirrored;
    Reflection->MirrorRect(mirrored.Rect, mirrored.Skip, r);
    return mirrored;
}
