#pragma once
// The undo history of one raster image window: records of the user's actions
// on the design's layers, its selection and its palette. Tile pixels are not
// copied here; each record opens one step in the tile undo store of every
// bitmap it covers and keeps the palettes, the selection region and pointers
// to those bitmaps. The window reaches in through TUndoHost.
#include "image/StepOrder.h"
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"

#include <QRegion>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TUnionBitmap;
class TPalette;
using platform::RGBQUAD;

// Record kinds: low bits name the parts.
enum : std::int32_t {
    UNDO_LAYER = 1,
    UNDO_SELECTION = 2,
    UNDO_DISPLAY_MASK = 4,
    UNDO_REPEAT = 7,      // 1, 2 and 4
    UNDO_PALETTE = 8,
    UNDO_ALL_LAYERS = 15, // every layer and the palette (8-bit designs)
    UNDO_ALL = 255,
};

// A step of the selection alone changes nothing a design's file holds: the
// design keeps its saved state.
inline bool StepChangesDesign(std::int32_t kind) { return kind != UNDO_SELECTION; }

// What the history needs of its image window: the layers, the display mask,
// the selection, the automatic repeat view and the pen manager.
class TUndoHost {
public:
    virtual ~TUndoHost() = default;
    virtual int LayerCount() = 0;
    virtual TUnionBitmap* LayerImage(int index) = 0;
    virtual TUnionBitmap* LayerMask(int index) = 0;  // null when the layer has none
    virtual TUnionBitmap* LayerSavedImage(int index) = 0;
    virtual TUnionBitmap* LayerSavedMask(int index) = 0;
    virtual TUnionBitmap* CurrentBitmap() = 0;
    virtual TUnionBitmap* CurrentMask() = 0;
    virtual TUnionBitmap* DisplayMask() = 0;
    // The window's own display mask while a stand-in takes its place.
    virtual TUnionBitmap* SavedDisplayMask() = 0;
    // Makes the layer at that index current and refreshes the window.
    virtual void SetCurrentLayer(int index) = 0;
    virtual void RearrangeColors(const RGBQUAD* palette) = 0;
    virtual void MakeBeforeBitmap() = 0;
    virtual bool AutoRepeatViewShown() = 0;
    // Leaving the automatic repeat view: first the view itself, then (after
    // the history dropped the repeat's records) the repeat state.
    virtual void CloseAutoRepeatView() = 0;
    virtual void EndAutoRepeat() = 0;
    // The selection: rebuilt from a region, or dropped.
    virtual void UpdateSelection(const QRegion& region) = 0;
    virtual void ReleaseSelection() = 0;
    // The pen manager's spread colours; false when there is none or spread is off.
    virtual bool GetPenSpread(std::uint8_t& first, std::uint8_t& second) = 0;
    virtual void AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int useCount) = 0;
    // The state the history stands at changed (a step made, taken back,
    // given again or dropped, a change joining the latest): whether the
    // design is as saved follows it, whoever moved the history.
    virtual void HistoryMoved() = 0;
};

class THistoryData {
public:
    THistoryData(std::int32_t kind, TUnionBitmap* origin, const TTileRect& rect);
    ~THistoryData();

    std::int32_t GetKind() const { return Kind; }
    const TTileRect& GetRect() const { return Area; }
    std::int32_t GetLayerNumber() const { return LayerNumber; }
    bool IsLayer(std::int32_t n) const { return LayerNumber == n; }

    std::int32_t PreviousLayerNumber = 0;
    std::int32_t LayerNumber = 0;
    std::int32_t UndoLayerNumber = 0;
    std::int32_t Kind = 0;
    std::int32_t RedoKind = 0;
    // Given by its history, never twice: a record freed and another made at
    // its address is never taken for it.
    std::uint64_t Serial = 0;
    // When the record was last pushed, undone or redone, in its design's
    // order of steps over both histories.
    std::uint64_t Stamp = 0;
    TTileRect Area;
    std::array<RGBQUAD, 256> BeforePalette{};
    std::array<RGBQUAD, 256> AfterPalette{};
    TUnionBitmap* Mask = nullptr;
    TUnionBitmap* DisplayMask = nullptr;
    TUnionBitmap* LayerBitmap = nullptr;
    TUnionBitmap* OriginBitmap = nullptr;
    // The layers an every-layer step of an indexed design opened a step on
    // (by layer number, and whether on the layer's mask too): a layer added
    // after it has steps of its own only.
    struct TLayerStores {
        std::int32_t number = 0;
        bool image = false, mask = false;
    };
    std::vector<TLayerStores> AllLayers;
    std::unique_ptr<TPalette> BeforePaletteObject;
    std::unique_ptr<TPalette> AfterPaletteObject;
    std::optional<QRegion> BeforeSelection;
    std::optional<QRegion> AfterSelection;
    std::uint8_t SpreadFirst = 0;
    std::uint8_t SpreadSecond = 0;
    // Steps of the display mask's store this record stands for: its own and
    // those of the deleted layers' records it took over (the store is shared
    // by every layer, so their steps stay between the others' steps).
    int DisplaySteps = 1;
    // A step of another store taken with this one (the vector objects a
    // rasterize drew into the layer): stepped back (false) or forward (true)
    // with the record.
    std::function<void(bool redo)> Companion;
    // The layers (by number) the companion's redo takes out of the list
    // again (a merge, a flatten): one of them deleted while the record
    // stands undone, the redo would bring its pixels back, so the record goes.
    std::vector<std::int32_t> TakesLayers;
    // Told when the record leaves the history without being stepped: the
    // companion's own step, where another history keeps one, goes with it.
    std::function<void()> Gone;
    // A palette step that holds the selection too (BeforeSelection and
    // AfterSelection): the colours picked while a selection's step stood
    // open, joined with it as one step.
    bool WithSelection = false;
};

class TUndo {
public:
    using TTilePace = std::function<bool(int done, int total)>;

    TUndo();
    ~TUndo();
    TUndo(const TUndo&) = delete;
    TUndo& operator=(const TUndo&) = delete;

    void SetContext(TUndoHost* host, TPalette* palette);
    // The design's order of steps the records are stamped in (not owned).
    void SetOrder(TStepOrder* order) { order_ = order; }

    bool Push(std::int32_t kind, const TTileRect& rect);
    bool PushWhole(std::int32_t kind);
    // With `drop` the record taken back goes (a tool giving up its step).
    // With a pace the layer's tiles answer it between tiles: stopped, the
    // history and the design stand as before the call (StoppedByPace).
    bool Undo(bool drop, const TTilePace& pace = {});
    // The record the history stands at taken back and dropped alone, the
    // steps above it with it (a tool giving up the step it holds open, a
    // choice's palette step taken into the step that follows): unlike
    // Undo(true), a palette or selection step takes none below it along.
    bool TakeBackLatest();
    bool Redo(const TTilePace& pace = {});
    // The last Undo or Redo was stopped by its pace and changed nothing.
    bool StoppedByPace() const { return stoppedByPace_; }
    // After Undo: the message code of why the step taken back cannot be
    // redone (its after-images found no room on the disk or passed the
    // file size limit), 0 when it can; the caller tells it.
    std::uint32_t RedoLostCode() const { return redoLostCode_; }
    bool CanUndo() const { return position_ > reviewBase_; }
    bool CanRedo() const { return int(records_.size()) - 1 > position_; }
    int GetPosition() const { return reviewBase_ > -1 ? reviewPosition_ + 1 : position_; }
    // Where the history stands, a review open or not (GetPosition shows the review's step).
    int HistoryPosition() const { return position_; }
    int GetMaxCount() const { return maxCount_ <= 1 ? 1 : maxCount_; }
    void SetMaxCount(int n) { maxCount_ = n; }
    int Count() const { return int(records_.size()); }
    THistoryData* Record(int i) const { return records_[std::size_t(i)].get(); }
    // The step the history stands at, null when none.
    THistoryData* Latest() const {
        const int at = GetPosition();
        return at >= 0 && at < Count() ? Record(at) : nullptr;
    }
    // Its serial, 0 when none.
    std::uint64_t LatestSerial() const { return Latest() ? Latest()->Serial : 0; }
    // The stamps of the records Undo and Redo would take; none when they would take none.
    std::optional<std::uint64_t> UndoStamp() const {
        return CanUndo() && position_ < Count() ? std::optional(Record(position_)->Stamp) : std::nullopt;
    }
    std::optional<std::uint64_t> RedoStamp() const {
        return CanRedo() ? std::optional(Record(position_ + 1)->Stamp) : std::nullopt;
    }

    // The design as the history stands is the one its file holds (saved or
    // opened): undo and redo back to this state find it again. A record that
    // leaves the history without being stepped back, taking a change of the
    // design with it, makes the state unreachable.
    void MarkSaved() { saved_ = DesignState(); }
    bool AtSaved() const { return saved_ == DesignState(); }
    // A change joined the step the history stands at (a run drawn on in its
    // step, a style put down beside the others of its step): a state saved
    // there, or above, is not the design any more, and no undo or redo finds
    // it again. One saved below is found again by the undo of that step.
    void ChangedWithinLatest();

    // Adds a rectangle (right and bottom exclusive) to the open step: the
    // step keeps the before-image of every tile of it in the current bitmap
    // and its layer mask. Parts outside the bitmap are left out.
    void SaveArea(const TTileRect& rect);
    // The latest record steps `companion` with it; false when there is none.
    // `takesLayers` and `gone` as the record's TakesLayers and Gone.
    bool TieToLatest(std::function<void(bool redo)> companion, std::vector<std::int32_t> takesLayers = {},
                     std::function<void()> gone = {});
    // The palette steps of the colours picked above the selection step
    // `serial` while it stood open (the press that ends a rectangle picks as
    // well) become one step with it: one Ctrl+Z takes the selection and the
    // picks back. False, and nothing joined, unless the history stands at
    // its newest record and every record above that step is a palette step.
    bool JoinPicksInto(std::uint64_t serial);
    // Drops the newest record alone: its tile steps stay in their stores.
    void DropLast();
    // The newest record given up (its action failed or did nothing): one still
    // standing as the latest step takes its tile steps with it, so what it
    // wrote goes back and the next Ctrl+Z reaches the step below.
    void DiscardLatest();
    // The steps above the history's position go, as a new step drops them.
    void DropRedoTail();
    void TrimOldest();
    // The records of a layer that is deleted go. A tied record standing
    // undone that is the layer's or takes it out of the list goes with every
    // record above it: they were made over what its action did, which can
    // no longer come again.
    void RemoveLayerRecords(std::int32_t layerNumber);
    // The steps above the repeat view's start step go (the view's own). With
    // keepOtherLayers, the steps of another layer's own pixels changed while
    // the view was up stay steps of their own: nothing of them is in the view.
    void DropAutoRepeatRecords(bool keepOtherLayers);
    // The records of the current layer go, with their tile steps.
    void RemoveCurrentLayerRecords();
    // How many records the current layer has, and its newest pixel or mask
    // record (the newest record of all when it has none).
    int CountForLayer() const;
    THistoryData* LastForLayer() const;

    void BeginReview();
    bool ReviewStep();
    void EndReview();
    THistoryData* GetCurrentRecord() const { return reviewRecord_; }
    // The record lies beyond the position (undone): the next step drops it.
    bool InRedoTail(const THistoryData* r) const {
        for (int i = position_ + 1; i < Count(); ++i)
            if (records_[std::size_t(i)].get() == r) return true;
        return false;
    }
    bool CanUndoByPen();

    bool HasLayerNumber(std::int32_t n) const;
    bool HasLayerBitmap(const TUnionBitmap* bitmap) const;
    // Whether a step made while the repeat view was up stays at its Stop: one
    // of another layer's own pixels (a stroke, a cut), nothing of the view's.
    bool KeptAtRepeatEnd(const THistoryData& r, std::int32_t repeatLayer) const;
    bool HasLayerMask(const TUnionBitmap* bitmap) const;
    // The record's display mask while the window still has it; null once it
    // was replaced, so a step never reaches a mask that is gone.
    TUnionBitmap* LiveDisplayMask(const THistoryData& r) const;
    void RestoreActiveLayer(std::int32_t layerNumber);

private:
    // `chain`: a palette or selection step dropped takes the step below it too (Undo).
    bool StepBack(bool drop, bool chain = true, const TTilePace& pace = {});
    bool StepForward(const TTilePace& pace = {});
    // The record's layer tiles, the long part of its step, stepped before the
    // rest of it where nothing of the rest comes first; false when the pace
    // stopped them (nothing changed).
    bool StepLayerFirst(const THistoryData& r, std::int32_t kind, bool redo, const TTilePace& pace);
    void TellHost() { if (host_) host_->HistoryMoved(); }
    // The oldest steps of a record's layer bitmap and mask stores go.
    void DropOldestLayerSteps(const THistoryData& r);
    void TakePalette(TUnionBitmap* bitmap, std::array<RGBQUAD, 256>& target);
    void PutPalette(TUnionBitmap* bitmap, const std::unique_ptr<TPalette>& object, const std::array<RGBQUAD, 256>& colours);
    void SaveRedoState(THistoryData& r, std::int32_t kind);
    // One step of a bitmap's tile store back (undo) or forward (redo).
    bool StepStore(TUnionBitmap* bitmap, bool redo, const TTilePace& pace = {});
    // The before (undo) or after (redo) side of a record put back.
    void PutPaletteSide(TUnionBitmap* bitmap, const THistoryData& r, bool redo);
    void StoreImageSide(THistoryData& r, bool redo);
    void PutSelectionSide(const THistoryData& r, bool redo);
    void StepAllLayers(const THistoryData& r, bool redo);
    // The tile steps the latest record opened, stepped back: each store is
    // left where it stood before the record was pushed.
    void StepBackStoresOf(const THistoryData& r);
    // The record's display-mask steps, all of them, back or forward.
    void StepDisplayStore(const THistoryData& r, bool redo);
    void DropOldestDisplaySteps(const THistoryData& r);
    // The display-mask steps of the record at `index`, of a layer going, go to
    // the nearest record of another layer on the same side of the position
    // (older when done, newer when undone), so that every undo and redo still
    // reaches the states it did; done with none older, they leave the store.
    void HandOnDisplaySteps(int index, std::int32_t layerNumber);
    static bool IsDegenerate(const TTileRect& r) { return r.left == r.right || r.top == r.bottom; }
    std::int32_t CurrentBitmapLayer() const;
    // Index of the layer with that number; -1 when there is none.
    int LayerIndexOfNumber(std::int32_t n) const;
    void ClampPosition();
    void ReportLostStep(std::uint32_t code);
    // The records from `index` to the newest, all undone, go.
    void DropFrom(int index);
    // The oldest undone record that goes with the layer's deletion, with
    // those above it (see RemoveLayerRecords); -1 when there is none.
    int OldestUndoneTiedTo(std::int32_t layerNumber) const;
    static void TellGone(THistoryData& r) { if (r.Gone) r.Gone(); }

    // Which state of the design the history stands at: the serial of the
    // newest done record that changed the design (a selection step changes
    // none), or the state below every record.
    std::uint64_t DesignState() const;
    void ForgetSaved() { saved_ = kNoSavedState; }
    static constexpr std::uint64_t kNoSavedState = ~std::uint64_t(0);

    std::vector<std::unique_ptr<THistoryData>> records_;
    std::uint64_t belowRecords_ = 0;  // the design state below the oldest record
    std::uint64_t saved_ = kNoSavedState;
    int position_ = -1;
    int reviewPosition_ = -1;
    int reviewBase_ = -1;
    int maxCount_ = 100;
    std::uint64_t serials_ = 0;  // the latest record's serial
    std::int32_t currentLayer_ = 0;
    TUndoHost* host_ = nullptr;
    TPalette* palette_ = nullptr;
    TStepOrder* order_ = nullptr;
    THistoryData* reviewRecord_ = nullptr;
    bool layerReview_ = false;
    bool maskReview_ = false;
    bool lostReported_ = false;
    bool stoppedByPace_ = false;
    // A step being taken back for good: its stores write no redo images.
    bool dropping_ = false;
    // The layer whose store StepLayerFirst already stepped in this step.
    TUnionBitmap* layerStepped_ = nullptr;
    std::uint32_t redoLostCode_ = 0;
};
