/*
 * Keeps one list of undo records and steps the design back and forth along it. position_ is the
 * index of the newest done record, -1 when there is none; records above it are undone and wait for
 * a redo. Pixels live in each bitmap's undo manager, so records and store steps have to be opened,
 * stepped and dropped in pairs. StepBack saves the after-state before it puts the old palette and
 * selection back, and StepForward reads what it saved. A pen review walks down with
 * reviewPosition_, while reviewBase_ is the floor that ordinary undo may not pass.
 */
#include "image/UndoHistory.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UndoManager.h"
#include "image/UnionBitmap.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool Is8Bit(const TUnionBitmap* b) { return b && b->BitsPerPixel == 8; }

struct TParts {
    bool allLayers8 = false, image = false, selection = false, display = false, palette = false;
};

// Turns a record's kind into the parts it covers, depending on the current bitmap's depth.
// UNDO_ALL_LAYERS on an 8-bit bitmap gives allLayers8 and palette only; at another depth it covers
// the same parts as UNDO_ALL: image, selection, display and palette.
TParts PartsOf(std::int32_t kind, bool current8) {
    TParts p;
    const bool as255 = kind == UNDO_ALL || (kind == UNDO_ALL_LAYERS && !current8);
    p.allLayers8 = kind == UNDO_ALL_LAYERS && current8;
    p.image = kind == UNDO_LAYER || kind == UNDO_REPEAT || as255;
    p.selection = kind == UNDO_SELECTION || kind == UNDO_REPEAT || as255;
    p.display = kind == UNDO_DISPLAY_MASK || kind == UNDO_REPEAT || as255;
    p.palette = kind == UNDO_PALETTE || kind == UNDO_ALL || kind == UNDO_ALL_LAYERS;
    return p;
}

TUndoManager* StoreOf(TUnionBitmap* b) { return b ? b->UndoManager() : nullptr; }

std::optional<QRegion> SelectionOf(TUnionBitmap* b) {
    if (!b || !b->MaskIfMade() || !b->MaskIfMade()->HasRegion())
        return std::nullopt;
    return b->MaskIfMade()->GetRegion(0);
}

} // namespace

THistoryData::THistoryData(std::int32_t kind, TUnionBitmap* origin, const TTileRect& rect)
    : LayerNumber(origin ? origin->GetLayerNumber() : 0), Kind(kind), Area(rect), OriginBitmap(origin) {}

THistoryData::~THistoryData() = default;

TUndo::TUndo() = default;
TUndo::~TUndo() = default;

void TUndo::SetContext(TUndoHost* host, TPalette* palette) {
    host_ = host;
    palette_ = palette;
    currentLayer_ = CurrentBitmapLayer();
}

std::int32_t TUndo::CurrentBitmapLayer() const {
    TUnionBitmap* current = host_ ? host_->CurrentBitmap() : nullptr;
    return current ? current->GetLayerNumber() : 0;
}

// The shared palette wins over the bitmap's own colours. With neither, target keeps what it held.
void TUndo::TakePalette(TUnionBitmap* bitmap, std::array<RGBQUAD, 256>& target) {
    if (palette_) {
        std::uint32_t table[256];
        palette_->GetRGBQuads(table, 256);
        for (int i = 0; i < 256; ++i)
            target[std::size_t(i)] = RGBQUAD{std::uint8_t(table[i]), std::uint8_t(table[i] >> 8),
                                             std::uint8_t(table[i] >> 16), std::uint8_t(table[i] >> 24)};
    } else if (bitmap) {
        bitmap->GetColors(0, 256, target.data());
    }
}

void TUndo::PutPalette(TUnionBitmap* bitmap, const std::unique_ptr<TPalette>& object,
                       const std::array<RGBQUAD, 256>& colours) {
    if (object && palette_)
        palette_->Assign(*object);
    else if (bitmap)
        bitmap->SetColors(0, 256, colours.data());
}

bool TUndo::PushWhole(std::int32_t kind) {
    TUnionBitmap* current = host_ ? host_->CurrentBitmap() : nullptr;
    return Push(kind, TTileRect{0, 0, current ? current->Width : 0, current ? current->Height : 0});
}

// Records the state before an action. The new record goes into the list first, then steps are
// opened in the stores its kind covers. Except where all 8-bit layers are taken whole, a
// degenerate rect still opens the steps but saves no pixels; SaveArea can add areas as the action
// goes on.
bool TUndo::Push(std::int32_t kind, const TTileRect& rect) {
    LOG_SCOPE("");
    if (!host_)
        return false;
    TUnionBitmap* current = host_->CurrentBitmap();
    auto owned = std::make_unique<THistoryData>(kind, current, rect);
    THistoryData& r = *owned;
    r.Serial = ++serials_;
    r.Stamp = NextStamp(order_);
    r.PreviousLayerNumber = currentLayer_;
    currentLayer_ = r.LayerNumber;
    // The undone records must go before the append, so that the new record is the last one and the
    // raised position_ is its index.
    DropRedoTail();
    ++position_;
    records_.push_back(std::move(owned));

    const bool current8 = Is8Bit(current);
    const TParts parts = PartsOf(kind, current8);
    auto copyPaletteObject = [this](std::unique_ptr<TPalette>& target) {
        if (!palette_)
            return;
        if (!target)
            target = std::make_unique<TPalette>();
        target->Assign(*palette_);
    };
    // The current bitmap is not null here: allLayers8 is set only when it exists and has 8 bits.
    if (parts.allLayers8) {
        const TTileRect whole{0, 0, current->Width, current->Height};
        for (int i = 0; i < host_->LayerCount(); ++i) {
            TUnionBitmap* image = host_->LayerImage(i);
            if (!image) continue;
            THistoryData::TLayerStores stores;
            stores.number = image->GetLayerNumber();
            // Image and mask are noted apart, so a later step touches just the stores that opened
            // one here.
            for (TUnionBitmap* b : {image, host_->LayerMask(i)}) {
                if (TUndoManager* store = StoreOf(b)) {
                    store->BeginStep(false);
                    store->SaveArea(whole);
                    (b == image ? stores.image : stores.mask) = true;
                }
            }
            r.AllLayers.push_back(stores);
        }
    } else {
        if (parts.image) {
            r.LayerBitmap = current;
            if (TUndoManager* store = StoreOf(current))
                store->BeginStep(false);
            if (TUnionBitmap* mask = host_->CurrentMask()) {
                r.Mask = mask;
                if (TUndoManager* store = StoreOf(mask))
                    store->BeginStep(false);
            }
            // The steps above are already open, so the stores gain a step for this record even
            // when no area is saved yet.
            if (!IsDegenerate(rect)) {
                if (TUndoManager* store = StoreOf(r.LayerBitmap))
                    store->SaveArea(rect);
                if (TUndoManager* store = StoreOf(r.Mask))
                    store->SaveArea(rect);
            }
            if (current8) {
                TakePalette(current, r.BeforePalette);
                host_->GetPenSpread(r.SpreadFirst, r.SpreadSecond);
            }
            copyPaletteObject(r.BeforePaletteObject);
        }
        if (parts.selection && kind != UNDO_LAYER)
            r.BeforeSelection = SelectionOf(current);
        if (parts.display && kind != UNDO_LAYER && kind != UNDO_SELECTION) {
            // The mask is remembered by pointer and checked again through LiveDisplayMask, as the
            // host may have replaced it by the time of the undo.
            if (TUnionBitmap* display = host_->DisplayMask()) {
                r.DisplayMask = display;
                if (TUndoManager* store = StoreOf(display)) {
                    store->BeginStep(false);
                    if (!IsDegenerate(rect))
                        store->SaveArea(rect);
                }
            }
        }
    }
    if (parts.palette) {
        if (current8)
            TakePalette(current, r.BeforePalette);
        copyPaletteObject(r.BeforePaletteObject);
    }
    // No trimming during a review: review positions are indexes into the list, and TrimOldest does
    // nothing then, so this loop would not end.
    if (reviewBase_ <= -1)
        while (GetMaxCount() < Count())
            TrimOldest();
    TellHost();
    return true;
}

// Adds pixels to the step open in the current bitmap and in its mask, so a Push that covers the
// image has to come first.
void TUndo::SaveArea(const TTileRect& rect) {
    LOG_SCOPE("");
    if (!host_)
        return;
    for (TUnionBitmap* b : {host_->CurrentBitmap(), host_->CurrentMask()}) {
        TUndoManager* store = StoreOf(b);
        if (!store)
            continue;
        const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
        const int right = std::min(rect.right, b->Width), bottom = std::min(rect.bottom, b->Height);
        // The right and bottom of rect are exclusive, while SaveRect gets the last column and row:
        // a right of 480 is passed as 479.
        if (left < right && top < bottom)
            store->SaveRect(left, top, right - 1, bottom - 1);
    }
}

// Keeps what a redo will need, before StepBack puts the old palette and selection in place. Pixels
// are not copied here; they are left to the stores.
void TUndo::SaveRedoState(THistoryData& r, std::int32_t kind) {
    r.UndoLayerNumber = currentLayer_;
    r.RedoKind = kind;
    TUnionBitmap* current = host_->CurrentBitmap();
    auto copyAfter = [this, &r] {
        if (palette_ && !r.AfterPaletteObject) {
            r.AfterPaletteObject = std::make_unique<TPalette>();
            r.AfterPaletteObject->Assign(*palette_);
        }
    };
    const TParts parts = PartsOf(kind, Is8Bit(current));
    if (parts.allLayers8) {
        TakePalette(current, r.AfterPalette);
        copyAfter();
        return;
    }
    if (parts.image) {
        if (Is8Bit(r.LayerBitmap)) {
            TakePalette(r.LayerBitmap, r.AfterPalette);
            host_->GetPenSpread(r.SpreadFirst, r.SpreadSecond);
        }
        copyAfter();
        if (kind == UNDO_LAYER)
            return;
    }
    // The selection as it stands, on the layer drawn on (it goes with the
    // layer made current, whichever the step was recorded on).
    if (parts.selection)
        r.AfterSelection = SelectionOf(current);
    if (kind == UNDO_SELECTION || kind == UNDO_DISPLAY_MASK || kind == UNDO_REPEAT)
        return;
    if (parts.palette && Is8Bit(r.OriginBitmap)) {
        TakePalette(r.OriginBitmap, r.AfterPalette);
        copyAfter();
    }
    // WithSelection is set by JoinPicksInto on a palette record that took over a selection step;
    // its kind alone would leave the selection out.
    if (r.WithSelection)
        r.AfterSelection = SelectionOf(current);
}

// One step may go through several stores. lostReported_, cleared when StepBack or StepForward
// begins, limits the message to the first loss.
void TUndo::ReportLostStep(std::uint32_t code) {
    if (lostReported_)
        return;
    lostReported_ = true;
    WRITE_EXCEPTION_LOG(code);
    ShowErrorMessage(code);
}

// Steps one store and gathers its outcome. A cancelled step returns before the loss checks. Of the
// losses that concern only a later redo, the first code is kept. While dropping_ is set the store
// is told so, as no redo will follow.
bool TUndo::StepStore(TUnionBitmap* bitmap, bool redo, const TTilePace& pace) {
    TUndoManager* store = StoreOf(bitmap);
    if (!store)
        return false;
    const bool ok = redo ? store->Redo(pace) : store->Undo(pace, !dropping_);
    if (store->LastStepCancelled())
        return false;
    if (store->LastStepLost())
        ReportLostStep(store->LostStepCode());
    else if (!redo && store->RedoLostCode() && !redoLostCode_)
        redoLostCode_ = store->RedoLostCode();
    return ok;
}

// Layers are found by number, as their places in the list may have changed since the Push; one
// that is gone is passed over.
void TUndo::StepAllLayers(const THistoryData& r, bool redo) {
    for (const THistoryData::TLayerStores& stores : r.AllLayers) {
        const int i = LayerIndexOfNumber(stores.number);
        if (i < 0) continue;
        if (TUnionBitmap* b = host_->LayerImage(i); b && stores.image) StepStore(b, redo);
        if (TUnionBitmap* b = host_->LayerMask(i); b && stores.mask) StepStore(b, redo);
    }
}

// Takes back pixels alone, with no palette, selection or companion, for DiscardLatest. Each bitmap
// is looked for among the layers first, because the record's pointer may outlive it.
void TUndo::StepBackStoresOf(const THistoryData& r) {
    // The same stores Push opened a step in, for the same parts.
    const TParts parts = PartsOf(r.Kind, Is8Bit(r.OriginBitmap));
    if (parts.allLayers8) {
        StepAllLayers(r, false);
        return;
    }
    if (parts.image) {
        if (r.LayerBitmap && HasLayerBitmap(r.LayerBitmap))
            StepStore(r.LayerBitmap, false);
        if (r.Mask && HasLayerMask(r.Mask))
            StepStore(r.Mask, false);
    }
    StepDisplayStore(r, false);
}

// DisplaySteps grows when HandOnDisplaySteps merges in the steps of removed records, so the shared
// mask is stepped that many times.
void TUndo::StepDisplayStore(const THistoryData& r, bool redo) {
    if (TUnionBitmap* display = LiveDisplayMask(r))
        for (int i = 0; i < r.DisplaySteps; ++i)
            StepStore(display, redo);
}

void TUndo::DropOldestDisplaySteps(const THistoryData& r) {
    if (TUndoManager* store = StoreOf(LiveDisplayMask(r)))
        for (int i = 0; i < r.DisplaySteps; ++i)
            store->DropOldestStep();
}

// The table is handed to the host even when the palette object was what got assigned, so both
// saved forms have to describe the same colours.
void TUndo::PutPaletteSide(TUnionBitmap* bitmap, const THistoryData& r, bool redo) {
    const std::array<RGBQUAD, 256>& colours = redo ? r.AfterPalette : r.BeforePalette;
    PutPalette(bitmap, redo ? r.AfterPaletteObject : r.BeforePaletteObject, colours);
    host_->RearrangeColors(colours.data());
}

// Runs the one step a pace may cancel before the record, position or palette is touched, so a
// cancel leaves them as they were. True also covers the cases where nothing was stepped here;
// StoreImageSide then does the step without a pace.
bool TUndo::StepLayerFirst(const THistoryData& r, std::int32_t kind, bool redo, const TTilePace& pace) {
    layerStepped_ = nullptr;
    // A repeat view that is up closes first, which no Cancel can take back.
    const bool imageFirst = kind == UNDO_LAYER || kind == UNDO_ALL || (kind == UNDO_REPEAT && !host_->AutoRepeatViewShown());
    TUndoManager* store = StoreOf(r.LayerBitmap);
    if (!pace || !imageFirst || !store || !HasLayerBitmap(r.LayerBitmap))
        return true;
    StepStore(r.LayerBitmap, redo, pace);
    if (store->LastStepCancelled()) {
        stoppedByPace_ = true;
        return false;
    }
    layerStepped_ = r.LayerBitmap;
    return true;
}

void TUndo::StoreImageSide(THistoryData& r, bool redo) {
    // The exchange clears the mark in any case. If StepLayerFirst has stepped this bitmap already,
    // a second step would take the next one in the store too.
    if (std::exchange(layerStepped_, nullptr) != r.LayerBitmap)
        StepStore(r.LayerBitmap, redo);
    if (r.Mask)
        StepStore(r.Mask, redo);
    if (Is8Bit(r.LayerBitmap)) {
        // Read before PutPaletteSide, which replaces the palette whose count this is.
        const int useCount = palette_ ? palette_->GetUseColor() : 0;
        PutPaletteSide(r.LayerBitmap, r, redo);
        std::uint8_t a = 0, b = 0;
        if (host_->GetPenSpread(a, b))
            host_->AddPenSpreadColorForUndo(r.SpreadFirst, r.SpreadSecond, useCount);
    }
}

void TUndo::PutSelectionSide(const THistoryData& r, bool redo) {
    const std::optional<QRegion>& selection = redo ? r.AfterSelection : r.BeforeSelection;
    if (selection) {
        // The selection stands on the layer drawn on, whichever layer the
        // step was recorded on: a layer made current takes it along.
        TUnionBitmap* on = host_->CurrentBitmap() ? host_->CurrentBitmap() : r.OriginBitmap;
        if (on && on->Mask())
            on->Mask()->SetRegion(*selection, REGION_SET);
        host_->UpdateSelection(*selection);
    } else {
        host_->ReleaseSelection();
    }
}

// A cancelled step returns false without telling the host, as the record was not touched and
// nothing chained has run.
bool TUndo::Undo(bool drop, const TTilePace& pace) {
    stoppedByPace_ = false;
    const bool stepped = StepBack(drop, true, pace);
    if (stoppedByPace_)
        return false;
    TellHost();
    return stepped;
}

bool TUndo::TakeBackLatest() {
    if (position_ <= reviewBase_ || position_ >= Count())
        return false;
    // With the undone records gone, the record stepped back is the last one, which is the one
    // DropLast removes.
    DropRedoTail();
    const bool stepped = StepBack(true, false);
    TellHost();
    return stepped;
}

bool TUndo::Redo(const TTilePace& pace) {
    stoppedByPace_ = false;
    const bool stepped = StepForward(pace);
    if (stoppedByPace_)
        return false;
    TellHost();
    return stepped;
}

// Undoes the record at position_. With drop the record is then removed and no redo is kept.
// Chained steps are called without the pace, so only the first can be cancelled.
bool TUndo::StepBack(bool drop, bool chain, const TTilePace& pace) {
    LOG_SCOPE("");
    const QScopedValueRollback<bool> forGood(dropping_, drop);
    lostReported_ = false;
    redoLostCode_ = 0;
    // During a review the floor is the position at which it began, so only records pushed since
    // then can be undone.
    if (position_ <= reviewBase_ || !host_ || position_ >= Count())
        return false;
    THistoryData& r = *records_[std::size_t(position_)];
    if (HasLayerNumber(r.LayerNumber) && !StepLayerFirst(r, r.Kind, false, pace))
        return false;
    r.Stamp = NextStamp(order_);
    currentLayer_ = r.LayerNumber;
    const std::int32_t kind = r.Kind;
    TUnionBitmap* current = host_->CurrentBitmap();
    if (!HasLayerNumber(r.LayerNumber)) {
        // The layer is gone: only its palette and whole-image steps come back.
        if (kind == UNDO_ALL_LAYERS && Is8Bit(current)) {
            PutPaletteSide(current, r, false);
            StepAllLayers(r, false);
        } else if ((kind == UNDO_LAYER || kind == UNDO_REPEAT || kind == UNDO_ALL || kind == UNDO_PALETTE) &&
                   Is8Bit(current) && r.BeforePaletteObject && palette_) {
            palette_->Assign(*r.BeforePaletteObject);
        }
        // The record counts as undone although its layer is missing; with chain the undo goes on
        // below, so that one call can still reach a record whose layer exists.
        --position_;
        if (drop)
            DropLast();
        return !chain || StepBack(drop);
    }
    // Must precede RestoreActiveLayer: it reads the current layer, palette and selection as they
    // stand before the undo.
    SaveRedoState(r, kind);
    RestoreActiveLayer(r.LayerNumber);
    current = host_->CurrentBitmap();
    const TParts parts = PartsOf(kind, Is8Bit(current));
    if (parts.allLayers8) {
        PutPaletteSide(current, r, false);
        StepAllLayers(r, false);
        host_->MakeBeforeBitmap();
    } else {
        // This flag stops the sequence after the last part a kind has: UNDO_LAYER ends after the
        // image, UNDO_SELECTION after the selection.
        bool done = false;
        if (kind == UNDO_REPEAT && host_->AutoRepeatViewShown()) {
            host_->CloseAutoRepeatView();
            // The reference r stays valid: it is a repeat record itself, and only records above
            // the newest repeat record are erased.
            DropAutoRepeatRecords(false);
            host_->EndAutoRepeat();
        }
        if (parts.image) {
            StoreImageSide(r, false);
            done = kind == UNDO_LAYER;
        }
        if (!done && parts.selection) {
            PutSelectionSide(r, false);
            done = kind == UNDO_SELECTION;
        }
        if (!done && parts.display) {
            StepDisplayStore(r, false);
            done = kind == UNDO_DISPLAY_MASK || kind == UNDO_REPEAT;
        }
        if (!done && parts.palette && Is8Bit(r.OriginBitmap))
            PutPaletteSide(r.OriginBitmap, r, false);
        if (r.WithSelection)
            PutSelectionSide(r, false);
    }
    // The companion runs after the record's own parts and is told the direction: false for undo,
    // true for redo.
    if (r.Companion) r.Companion(false);
    --position_;
    if (drop) {
        DropLast();
        // A palette or selection record dropped this way takes the record below it along in the
        // same undo, unless the review floor is reached.
        if (chain && position_ > reviewBase_ && (kind == UNDO_PALETTE || kind == UNDO_SELECTION))
            return StepBack(drop);
    }
    return true;
}

// Mirror of StepBack for the record above position_, using RedoKind and the after-state that
// SaveRedoState left. It saves no before-state, as the record still has its own.
bool TUndo::StepForward(const TTilePace& pace) {
    LOG_SCOPE("");
    lostReported_ = false;
    if (!host_ || !(Count() - 1 > position_))
        return false;
    THistoryData& r = *records_[std::size_t(position_ + 1)];
    if (HasLayerNumber(r.LayerNumber) && !StepLayerFirst(r, r.RedoKind, true, pace))
        return false;
    // Raised before the layer is looked for, so a record whose layer is gone is passed over and
    // the redo goes on with the next; false comes back if none is left.
    ++position_;
    r.Stamp = NextStamp(order_);
    const std::int32_t kind = r.RedoKind;
    if (!HasLayerNumber(r.LayerNumber)) {
        if ((kind == UNDO_LAYER || kind == UNDO_REPEAT || kind == UNDO_ALL || kind == UNDO_PALETTE) &&
            Is8Bit(host_->CurrentBitmap()) && r.AfterPaletteObject && palette_)
            palette_->Assign(*r.AfterPaletteObject);
        return StepForward();
    }
    RestoreActiveLayer(r.LayerNumber);
    TUnionBitmap* current = host_->CurrentBitmap();
    const TParts parts = PartsOf(kind, Is8Bit(current));
    if (parts.allLayers8) {
        PutPaletteSide(current, r, true);
        StepAllLayers(r, true);
        host_->MakeBeforeBitmap();
        if (r.Companion) r.Companion(true);
        return true;
    }
    if (parts.image)
        StoreImageSide(r, true);
    if (parts.selection)
        PutSelectionSide(r, true);
    if (parts.display)
        StepDisplayStore(r, true);
    if (parts.palette && kind != UNDO_ALL_LAYERS && Is8Bit(r.OriginBitmap))
        PutPaletteSide(r.OriginBitmap, r, true);
    if (r.WithSelection)
        PutSelectionSide(r, true);
    if (r.Companion) r.Companion(true);
    return true;
}

// Ties callbacks to the newest done record, replacing an earlier tie. The companion runs after an
// undo or redo of that record, but not while its layer is missing; takesLayers names further
// layers whose removal drops the record once it is undone.
bool TUndo::TieToLatest(std::function<void(bool redo)> companion, std::vector<std::int32_t> takesLayers,
                        std::function<void()> gone) {
    if (position_ < 0 || position_ >= Count()) return false;
    THistoryData& r = *records_[std::size_t(position_)];
    r.Companion = std::move(companion);
    r.TakesLayers = std::move(takesLayers);
    r.Gone = std::move(gone);
    return true;
}

// Folds a selection record and the palette picks made after it into one record, so they undo
// together. S, P1, P2, P3 become P1 alone, which takes over the selection and layer from before S.
// Refused during a review or with undone records above, and when a pick has a companion, which
// would be lost with its record.
bool TUndo::JoinPicksInto(std::uint64_t serial) {
    if (reviewBase_ > -1 || position_ != Count() - 1) return false;
    int open = position_;
    while (open >= 0 && records_[std::size_t(open)]->Serial != serial) --open;
    if (open < 0 || open == position_ || records_[std::size_t(open)]->Kind != UNDO_SELECTION) return false;
    for (int i = open + 1; i <= position_; ++i)
        if (records_[std::size_t(i)]->Kind != UNDO_PALETTE || records_[std::size_t(i)]->Companion) return false;
    // The first pick keeps the palette as it was before them all; the later
    // ones hold no pixel step, and the selection step holds none either.
    THistoryData& joined = *records_[std::size_t(open) + 1];
    const THistoryData& selection = *records_[std::size_t(open)];
    joined.WithSelection = true;
    joined.BeforeSelection = selection.BeforeSelection;
    joined.PreviousLayerNumber = selection.PreviousLayerNumber;
    // A saved mark on a pick about to go moves to the joined record, which now stands for the
    // state after the last pick.
    for (int i = open + 2; i <= position_; ++i)
        if (saved_ == records_[std::size_t(i)]->Serial) saved_ = joined.Serial;
    // The upper end goes first, so that open still names the selection record in the second erase.
    records_.erase(records_.begin() + open + 2, records_.end());
    records_.erase(records_.begin() + open);
    position_ = Count() - 1;
    TellHost();
    return true;
}

void TUndo::ClampPosition() {
    if (Count() <= position_)
        position_ = Count() - 1;
}

void TUndo::DropRedoTail() { DropFrom(position_ + 1); }

// Removes from the newest down to index, but never a done record, whatever index says.
void TUndo::DropFrom(int index) {
    // A pen review of one of its records ends with it.
    while (Count() > std::max(index, position_ + 1)) {
        if (records_.back().get() == reviewRecord_)
            reviewRecord_ = nullptr;
        const std::unique_ptr<THistoryData> gone = std::move(records_.back());
        records_.pop_back();
        TellGone(*gone);
    }
}

// Only records with a companion count here. The lowest index is returned because the records above
// it are redone after it and have to go too.
int TUndo::OldestUndoneTiedTo(std::int32_t layerNumber) const {
    for (int i = position_ + 1; i < Count(); ++i) {
        const THistoryData& r = *records_[std::size_t(i)];
        const bool takes = std::find(r.TakesLayers.begin(), r.TakesLayers.end(), layerNumber) != r.TakesLayers.end();
        if (r.Companion && (takes || r.LayerNumber == layerNumber)) return i;
    }
    return -1;
}

// Names the design's present state by a serial: with serial 7 done on top but not changing the
// design and 6 below changing it, the answer is 6. belowRecords_ stands for what trimming has
// removed.
std::uint64_t TUndo::DesignState() const {
    for (int i = std::min(position_, Count() - 1); i >= 0; --i)
        if (StepChangesDesign(records_[std::size_t(i)]->Kind)) return records_[std::size_t(i)]->Serial;
    return belowRecords_;
}

// For a change made without a record of its own. A saved state below can still be reached by undo
// and keeps its mark; one at this state or above is no longer what the records lead to.
void TUndo::ChangedWithinLatest() {
    // Serials grow with the records, so a state below the position has a smaller one.
    if (saved_ >= DesignState()) ForgetSaved();
    TellHost();
}

// Takes the last record off the list but steps no store; callers that want the pixels back do that
// first.
void TUndo::DropLast() {
    if (records_.empty())
        return;
    // A done record going alone may leave what its action wrote: the state
    // below it is no longer the one it names.
    if (position_ == Count() - 1 && StepChangesDesign(records_.back()->Kind))
        ForgetSaved();
    const std::unique_ptr<THistoryData> gone = std::move(records_.back());
    records_.pop_back();
    ClampPosition();
    TellGone(*gone);
    TellHost();
}

void TUndo::DiscardLatest() {
    if (records_.empty())
        return;
    // Left in its stores, the step would take the next Ctrl+Z in place of the
    // one below it. An undone record has stepped its stores back already.
    // Stepped back, the design is as below the record again.
    if (position_ == Count() - 1) {
        const QScopedValueRollback<bool> forGood(dropping_, true);
        StepBackStoresOf(*records_.back());
        // Lowered before DropLast, which would otherwise see a done record and could forget the
        // saved state.
        --position_;
    }
    DropLast();
}

// Removes the oldest record along with the oldest steps of its bitmap, its mask and the display
// mask, so that the two stay paired. Off during a review, whose indexes would shift.
void TUndo::TrimOldest() {
    if (!(GetMaxCount() < Count()) || reviewBase_ > -1 || records_.empty())
        return;
    std::unique_ptr<THistoryData> r = std::move(records_.front());
    records_.erase(records_.begin());
    // Bitmaps of deleted layers are gone: asked about only while a layer has
    // them. A bitmap that was cleared has no store left to trim.
    DropOldestLayerSteps(*r);
    DropOldestDisplaySteps(*r);
    --position_;
    // The trimmed step can no longer be undone, so its serial becomes the state beneath the list.
    if (StepChangesDesign(r->Kind))
        belowRecords_ = r->Serial;
    TellGone(*r);
}

// The display mask is shared by the layers, so its steps cannot vanish with one layer's record.
// They go to the nearest record that stays, older for a done record, newer for an undone one. With
// done records of layer 1 and then layer 2, one display step each, removing layer 2 makes the undo
// of layer 1's record step the mask twice.
void TUndo::HandOnDisplaySteps(int index, std::int32_t layerNumber) {
    const THistoryData& gone = *records_[std::size_t(index)];
    TUnionBitmap* display = LiveDisplayMask(gone);
    if (!display)
        return;
    const bool done = index <= position_;
    const int towards = done ? -1 : 1;
    // The search stays on its own side of position_ and passes over records of the same layer,
    // which are being removed too.
    for (int i = index + towards; i >= 0 && i < Count() && (i <= position_) == done; i += towards) {
        THistoryData& r = *records_[std::size_t(i)];
        if (r.LayerNumber != layerNumber && r.DisplayMask == display) {
            r.DisplaySteps += gone.DisplaySteps;
            return;
        }
    }
    // Undone with none newer: the next step drops them with the store's redo tail.
    if (done)
        DropOldestDisplaySteps(gone);
}

// Removes one layer's records on both sides of position_. The redo tail from the first tied record
// goes before anything is counted, so the indexes used afterwards no longer change until the
// erase.
void TUndo::RemoveLayerRecords(std::int32_t layerNumber) {
    if (const int tied = OldestUndoneTiedTo(layerNumber); tied >= 0)
        DropFrom(tied);
    int doneRemoved = 0;
    for (int i = 0; i < Count(); ++i) {
        THistoryData& r = *records_[std::size_t(i)];
        if (r.LayerNumber != layerNumber)
            continue;
        TellGone(r);
        HandOnDisplaySteps(i, layerNumber);
        if (i <= position_)
            ++doneRemoved;
        if (&r == reviewRecord_)
            reviewRecord_ = nullptr;
    }
    if (std::erase_if(records_, [layerNumber](const auto& r) { return r->LayerNumber == layerNumber; }) > 0)
        ForgetSaved();
    // The records left keep their side of the position: an undone one stays undone.
    position_ -= doneRemoved;
    ClampPosition();
    TellHost();
}

void TUndo::DropOldestLayerSteps(const THistoryData& r) {
    // Bitmaps of deleted layers are gone: asked about only while a layer has
    // them. A bitmap that was cleared has no store left to trim.
    if (r.LayerBitmap && HasLayerBitmap(r.LayerBitmap))
        if (TUndoManager* store = StoreOf(r.LayerBitmap))
            store->DropOldestStep();
    if (r.Mask && HasLayerMask(r.Mask))
        if (TUndoManager* store = StoreOf(r.Mask))
            store->DropOldestStep();
}

void TUndo::RemoveCurrentLayerRecords() {
    const std::int32_t layer = currentLayer_;
    // A done record gives up the oldest step of its layer's stores; an
    // undone one's steps are the stores' redo tail, which the next step
    // drops. The shared display mask's steps are handed on by the removal.
    for (int i = 0; i <= position_ && i < Count(); ++i)
        if (records_[std::size_t(i)]->LayerNumber == layer)
            DropOldestLayerSteps(*records_[std::size_t(i)]);
    RemoveLayerRecords(layer);
}

// Removes what was recorded above the newest UNDO_REPEAT record; with no such record everything
// goes. With keepOtherLayers, steps painted on other layers' own bitmaps stay.
void TUndo::DropAutoRepeatRecords(bool keepOtherLayers) {
    int newest = -1;
    for (int i = Count() - 1; i >= 0; --i)
        if (records_[std::size_t(i)]->Kind == UNDO_REPEAT) {
            newest = i;
            break;
        }
    const std::int32_t repeatLayer = newest >= 0 ? records_[std::size_t(newest)]->LayerNumber : 0;
    // Runs downwards, so an erase moves only records already looked at.
    for (int i = Count() - 1; i > newest; --i) {
        THistoryData& r = *records_[std::size_t(i)];
        if (keepOtherLayers && newest >= 0 && KeptAtRepeatEnd(r, repeatLayer)) {
            // The view's display mask goes with the view.
            if (r.DisplayMask != host_->SavedDisplayMask()) r.DisplayMask = nullptr;
            continue;
        }
        TellGone(r);
        records_.erase(records_.begin() + i);
        ForgetSaved();
        // A step kept above keeps its place relative to the position.
        if (i <= position_) --position_;
    }
    ClampPosition();
    TellHost();
}

bool TUndo::KeptAtRepeatEnd(const THistoryData& r, std::int32_t repeatLayer) const {
    if (r.LayerNumber == repeatLayer || (r.Kind != UNDO_LAYER && r.Kind != UNDO_ALL) || !host_) return false;
    // Only a layer's own bitmap keeps what was painted: a stand-in of the
    // view (every layer's, where the canvas grew) goes with the view.
    for (int i = 0; i < host_->LayerCount(); ++i)
        if (host_->LayerImage(i) == r.LayerBitmap) return host_->LayerSavedImage(i) == nullptr;
    return false;
}

int TUndo::CountForLayer() const {
    const std::int32_t n = CurrentBitmapLayer();
    int count = 0;
    for (const auto& r : records_)
        count += r->LayerNumber == n;
    return count;
}

THistoryData* TUndo::LastForLayer() const {
    if (records_.empty())
        return nullptr;
    const std::int32_t n = CurrentBitmapLayer();
    for (int i = Count() - 1; i >= 0; --i) {
        THistoryData* r = records_[std::size_t(i)].get();
        if (r->LayerNumber == n && (r->Kind & 5) != 0)
            return r;
    }
    // With no match the newest record of any layer is returned, so callers must not take a
    // non-null answer as one of the current layer.
    return records_.back().get();
}

int TUndo::LayerIndexOfNumber(std::int32_t n) const {
    if (!host_)
        return -1;
    for (int i = 0; i < host_->LayerCount(); ++i)
        if (TUnionBitmap* b = host_->LayerImage(i); b && b->GetLayerNumber() == n)
            return i;
    return -1;
}

bool TUndo::HasLayerNumber(std::int32_t n) const { return LayerIndexOfNumber(n) >= 0; }

// The stored pointer is only compared with the host's masks, never followed, as the mask may have
// been deleted. HasLayerBitmap and HasLayerMask work the same way and also accept the saved ones.
TUnionBitmap* TUndo::LiveDisplayMask(const THistoryData& r) const {
    if (!r.DisplayMask || !host_)
        return nullptr;
    return r.DisplayMask == host_->DisplayMask() || r.DisplayMask == host_->SavedDisplayMask() ? r.DisplayMask
                                                                                            : nullptr;
}

bool TUndo::HasLayerBitmap(const TUnionBitmap* bitmap) const {
    if (!host_)
        return false;
    for (int i = 0; i < host_->LayerCount(); ++i)
        if (host_->LayerImage(i) == bitmap || host_->LayerSavedImage(i) == bitmap)
            return true;
    return false;
}

bool TUndo::HasLayerMask(const TUnionBitmap* bitmap) const {
    if (!host_)
        return false;
    for (int i = 0; i < host_->LayerCount(); ++i)
        if (host_->LayerMask(i) == bitmap || host_->LayerSavedMask(i) == bitmap)
            return true;
    return false;
}

void TUndo::RestoreActiveLayer(std::int32_t layerNumber) {
    if (const int i = LayerIndexOfNumber(layerNumber); i >= 0)
        host_->SetCurrentLayer(i);
}

// --- review ---

void TUndo::BeginReview() {
    // From here on reviewBase_ is the floor for undo and stops trimming, while reviewPosition_
    // moves down as ReviewStep goes.
    reviewPosition_ = reviewBase_ = position_;
    reviewRecord_ = nullptr;
    // Looks for the newest record of a kind with pixels to review and begins a review in its
    // stores; ReviewStep begins the other side when it first meets it.
    for (int i = reviewPosition_; i >= 0; --i) {
        THistoryData& r = *records_[std::size_t(i)];
        if (r.Kind == UNDO_DISPLAY_MASK) {
            if (TUndoManager* store = StoreOf(LiveDisplayMask(r)))
                store->BeginReview();
            maskReview_ = true;
            return;
        }
        if (r.Kind == UNDO_LAYER || r.Kind == UNDO_REPEAT || r.Kind == UNDO_ALL) {
            if (TUndoManager* store = StoreOf(r.LayerBitmap))
                store->BeginReview();
            if (TUndoManager* store = StoreOf(r.Mask))
                store->BeginReview();
            layerReview_ = true;
            return;
        }
    }
}

// Steps the review one record further back without undoing: position_ does not move. Palette and
// selection records are passed over, and a record of another layer ends the walk.
bool TUndo::ReviewStep() {
    if (records_.empty())
        return false;
    bool ok = true;
    if (Count() <= reviewPosition_)
        reviewPosition_ = Count() - 1;
    if (reviewPosition_ < 0) {
        // Below the first record, record 0 is borrowed for the layer and view checks; once they
        // pass, the position returns to -1 with nothing stepped.
        reviewPosition_ = 0;
        ok = false;
    }
    THistoryData& r = *records_[std::size_t(reviewPosition_)];
    if (r.Kind != UNDO_SELECTION && r.Kind != UNDO_PALETTE && r.LayerNumber != CurrentBitmapLayer())
        return false;
    if (r.Kind == UNDO_REPEAT && host_ && host_->AutoRepeatViewShown())
        return false;
    if (!ok) {
        --reviewPosition_;
        return true;
    }
    if (r.Kind == UNDO_DISPLAY_MASK || r.Kind == UNDO_REPEAT || r.Kind == UNDO_ALL) {
        if (TUndoManager* store = StoreOf(LiveDisplayMask(r))) {
            if (!maskReview_) {
                store->BeginReview();
                maskReview_ = true;
            }
            for (int i = 0; i < r.DisplaySteps; ++i)
                store->ReviewStepBack(r.BeforePalette.data());
            reviewRecord_ = &r;
        }
        // A repeat or UNDO_ALL record goes on to its image part below; the position is lowered
        // there, so one record is not counted twice.
        if (r.Kind == UNDO_DISPLAY_MASK) {
            --reviewPosition_;
            return true;
        }
    }
    if (r.Kind == UNDO_LAYER || r.Kind == UNDO_REPEAT || r.Kind == UNDO_ALL) {
        reviewRecord_ = &r;
        if (r.LayerBitmap) {
            if (!layerReview_) {
                if (TUndoManager* store = StoreOf(r.OriginBitmap))
                    store->BeginReview();
                layerReview_ = true;
            }
            if (TUndoManager* store = StoreOf(r.LayerBitmap))
                store->ReviewStepBack(r.BeforePalette.data());
            if (TUndoManager* store = StoreOf(r.Mask))
                store->ReviewStepBack(r.BeforePalette.data());
        }
        --reviewPosition_;
        return true;
    }
    if (r.Kind == UNDO_SELECTION || r.Kind == UNDO_PALETTE) {
        --reviewPosition_;
        return reviewPosition_ >= 0 ? ReviewStep() : false;
    }
    return true;
}

void TUndo::EndReview() {
    // This lifts the floor: undo reaches the older records again, and trimming resumes with the
    // next Push.
    reviewPosition_ = reviewBase_ = -1;
    if (reviewRecord_ && host_) {
        const std::int32_t kind = reviewRecord_->Kind;
        if (kind == UNDO_DISPLAY_MASK) {
            if (TUndoManager* store = StoreOf(host_->DisplayMask()))
                store->EndReview();
        } else if (kind == UNDO_LAYER || kind == UNDO_REPEAT || kind == UNDO_ALL) {
            if (TUndoManager* store = StoreOf(host_->CurrentBitmap()))
                store->EndReview();
        }
    }
    reviewRecord_ = nullptr;
    layerReview_ = maskReview_ = false;
}

// Answers for the newest record at or below reviewPosition_ that is neither palette nor selection:
// the pen may go on only if that record belongs to the current layer. False outside a review.
bool TUndo::CanUndoByPen() {
    if (reviewPosition_ < 0 || records_.empty())
        return false;
    const int start = std::min(reviewPosition_, Count() - 1);
    for (int i = start; i >= 0; --i) {
        const THistoryData& r = *records_[std::size_t(i)];
        if (r.Kind == UNDO_SELECTION || r.Kind == UNDO_PALETTE)
            continue;
        return r.LayerNumber == CurrentBitmapLayer();
    }
    return false;
}
