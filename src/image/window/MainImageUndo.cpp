// The undo hooks every tool calls before it changes the design, and the undo
// window's steps back and forth.
#include "image/window/MainImageForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/core/TileShortfallNotice.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "image/RunStep.h"
#include "image/UndoHistory.h"
#include "image/UndoPace.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "vector/VectorServices.h"

namespace {
constexpr int OverlapMode = 3;
} // namespace

void TMainImageForm::DropOverlapBitmaps() {
    OverlapBitmaps.Reset();
    // The navigator's handles on them go too.
    if (FullViewForm) {
        FullViewForm->OverlapBitmapCopy = nullptr;
        FullViewForm->OverlapBackCopy = nullptr;
    }
}

bool TMainImageForm::UndoSave(int kind, const TBox& rect) {
    LOG_SCOPE("");
    if (StepChangesDesign(kind)) MarkChangedByStep();
    // A later step would be overwritten by mixing the placement under it
    // again. Outside the Overlap display a mode change has dropped them.
    if (FullViewForm && FullViewForm->SuperMode == OverlapMode) DropOverlapBitmaps();
    // Counted before the step keeps its before-images (those need tiles
    // too), or from the press of the gesture that makes it.
    stepShortfalls_ = inGesture_ ? gestureShortfalls_ : tilecache::ShortfallsNow();
    if (!Undo || !Undo->Push(kind, rect)) return false;
    shortStep_.Took(Undo);
    return true;
}

bool TMainImageForm::UndoSave(int kind) {
    const TUnionBitmap* bitmap = Bitmap();
    return UndoSave(kind, TBox{0, 0, bitmap ? bitmap->Width : 0, bitmap ? bitmap->Height : 0});
}

namespace {
void AfterStep(TMainImageForm& w) {
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette && w.Palette) {
        const int used = w.Palette->GetUseColor();
        if (used < palette->DIB256Palette->GetChoiceIndex())
            palette->DIB256Palette->SetChoiceIndex(std::uint8_t(std::clamp(used, 0, 255)));
    }
    w.DropOverlapBitmaps();
    TMainImageForm::RefreshAll();
    w.NotifyWorkAreaChanged();
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
}
} // namespace

bool TMainImageForm::GoOnInStep(const TRunStep& step) {
    if (!step.Open(Undo)) return false;
    ChangedWithinLatestStep();
    return true;
}

bool TMainImageForm::TakeBackStep(TRunStep& step) {
    if (!step.Open(Undo)) return false;
    Undo->TakeBackLatest();
    step.Forget();
    return true;
}

std::unique_ptr<TPalette> TMainImageForm::TakeBackChoiceStep() {
    TPaletteForm* window = PaletteForm();
    const bool told = window && window->DIB256Palette && window->DIB256Palette->ChoiceRaisesUse();
    if (!told || !Undo || !Palette || window->ChoiceStepSerial == 0 || Undo->LatestSerial() != window->ChoiceStepSerial)
        return nullptr;
    auto chosen = std::make_unique<TPalette>(*Palette);
    Undo->TakeBackLatest();
    window->ChoiceStepSerial = 0;
    return chosen;
}

void TMainImageForm::PutChosenPalette(const TPalette& chosen) {
    if (!Palette) return;
    Palette->Assign(chosen);
    ApplyPalette();
}

bool TMainImageForm::RefuseEditShortOfTiles() {
    const tilecache::TShortfalls now = tilecache::ShortfallsNow(), since = stepShortfalls_;
    const std::uint32_t code = ShortfallCode(since, now);
    if (code == 0) return false;
    stepShortfalls_ = now;
    // Only the gesture's own step goes, and only while it is the latest.
    if (shortStep_.Open(Undo) && Undo->HistoryPosition() == Undo->Count() - 1) {
        Undo->DiscardLatest();
        FollowHistories();
    }
    shortStep_.Forget();
    TellShortfall(code, since);
    AfterStep(*this);
    return true;
}

bool TMainImageForm::RevertToStep(const TRunStep& step) {
    TUnionBitmap* layer = Bitmap();
    TUndoManager* undo = layer ? layer->UndoManager() : nullptr;
    if (!undo || !step.Open(Undo)) return false;
    ChangedWithinLatestStep();
    undo->RevertTiles();
    // The step recorded the mask with the layer (a bit a pixel on full-colour
    // layers, a byte on 256-colour ones).
    if (TUnionBitmap* mask = CurrentMask())
        if (TUndoManager* maskUndo = mask->UndoManager()) maskUndo->RevertTiles();
    return true;
}

void TMainImageForm::UndoBtnExec() {
    LOG_SCOPE("");
    if (!Undo) return;
    const tilecache::TShortfalls since = tilecache::ShortfallsNow();
    // A step over many drawn tiles shows its progress and answers Cancel,
    // the close box and an end asked from outside: stopped, the design and
    // the history stay as they were.
    TStatusSink progress(TStatusSink::kCancellable);
    Undo->Undo(false, undopace::ShownLate(progress));
    progress.Finish();
    if (Undo->StoppedByPace()) return;
    FollowHistories();
    // A step taken back whose redo could not be kept says so now, not at
    // the Ctrl+Y: the disk of the temporary folder is full, or the file
    // reached the size limit.
    if (const std::uint32_t lost = Undo->RedoLostCode()) TellShortfall(lost, since);
    AfterStep(*this);
}

void TMainImageForm::RedoBtnExec() {
    LOG_SCOPE("");
    if (!Undo) return;
    TStatusSink progress(TStatusSink::kCancellable);
    Undo->Redo(undopace::ShownLate(progress));
    progress.Finish();
    if (Undo->StoppedByPace()) return;
    FollowHistories();
    AfterStep(*this);
}

TStepSide TMainImageForm::LatestChangeSide(bool redo) const {
    const auto stamp = [redo](const auto& history) {
        return history ? (redo ? history->RedoStamp() : history->UndoStamp()) : std::nullopt;
    };
    return LatestSide(stamp(Undo), stamp(VectorUndo));
}

void TMainImageForm::StepLatestChange(bool redo) {
    LOG_SCOPE("");
    TVecDraw* engine = VecDrawEngine();
    if (LatestChangeSide(redo) != TStepSide::Vector || !engine) {
        if (redo)
            RedoBtnExec();
        else
            UndoBtnExec();
        return;
    }
    // The engine steps the history of the design whose objects it holds.
    engine->SetNVector(NVector.get());
    if (redo)
        engine->RedoRead();
    else
        engine->UndoRead();
    AfterStep(*this);
}
