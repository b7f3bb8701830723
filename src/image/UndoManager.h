#pragma once
// The tile undo store of one tiled image. For each undo step it writes the
// before-image of every level-0 tile the step changes, at once and raw, into a
// fixed slot of an undo file beside the image's swap file; it undoes and redoes
// whole steps, and it can present the image as it was before a chosen step
// (the reference) row by row, through a small cache of before-tiles.
//
// Undo files: <swap file name><level>_<generation>.undo in the same private
// folder, created exclusively, deleted by this store when it goes (and any
// left at process exit). Only level 0 carries data, so only its file exists.
#include "image/TileLayout.h"
#include "image/TileRecords.h"
#include "platform/File.h"
#include "platform/PixelTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TSelvanBitmap;
using platform::COLORREF;
using platform::RGBQUAD;

// What the store needs of its image: residency of tiles and the tile bitmaps.
class TUndoTileHost {
public:
    virtual void EnsureTile(int tile, int level) = 0;
    virtual bool IsTileLoaded(int tile, int level) = 0;
    // Pixel memory of the tile's size; an 8-bit tile takes the palette, or
    // the image's own when none is given.
    virtual void CreateTile(int tile, int level, const RGBQUAD* palette) = 0;
    virtual int TileIndexAtPoint(int x, int y) = 0;
    virtual TSelvanBitmap* TileBitmap(int tile, int level) = 0;
    // A blank tile keeps no before-image in the undo file: the colour it
    // reads as stands for it, and puts it back blank.
    virtual COLORREF TileBlankColor(int tile) = 0;
    virtual void RestoreBlankTile(int tile, COLORREF colour) = 0;
    // `bitmap`, of the tile's size and depth, made of the pixels the blank tile reads as.
    virtual void FillAsBlankTile(TSelvanBitmap& bitmap, COLORREF colour) = 0;

protected:
    ~TUndoTileHost() = default;
};

struct TUndoEntry {
    std::uint64_t position = 0;  // slot in the level-0 undo file
    std::int32_t tile = 0;
    std::int32_t bits = 0;       // bits per pixel when saved
    bool blank = false;          // the tile was blank, of `colour`: nothing in the file
    std::uint32_t colour = 0;
};

struct TUndoSlot {
    std::uint64_t position = 0;
    std::int32_t tile = 0;
};

// One undo step.
struct TUndoBundle {
    std::uint64_t end = 0;                 // next free byte of the step's file
    std::vector<TUndoEntry> before;        // before-images saved by this step
    std::vector<TUndoEntry> after;         // after-images, made at the first undo
    std::vector<TUndoSlot> afterSlots;     // slots reserved for the previous step's after-images
    std::vector<TUndoSlot> outstanding;    // every reservation unfilled when the step began
    std::int32_t generation = 0;
    bool afterLost = false;   // an after-image could not be written: not redoable
    std::uint32_t afterLostCode = 0;  // why: the disk full or the file size limit's message code
};

class TUndoManager {
public:
    static constexpr int MaxRowBuffers = 11;
    static constexpr std::uint64_t DefaultGenerationLimit = 0x80000000ull;

    TUndoManager(int levelCount, int across, int down, TTileLayout& layout, TUndoTileHost& host,
                 const QString& basePath);
    ~TUndoManager();
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;

    // False when the first undo file could not be created.
    bool IsValid() const { return valid_; }
    // The store follows its image when the image's whole state moves to another object.
    void Rebind(TTileLayout& layout, TUndoTileHost& host) { layout_ = &layout; host_ = &host; }
    void SetBitsPerPixel(int bits) { bits_ = bits; }
    void SetBytesPerLine(std::int32_t bytes) { bytesPerLine_ = bytes; }

    // Recording.
    void BeginStep(bool reuse);
    // Stores the tile's before-image in the open step (once a step). False
    // when it cannot be had or written (memory or disk full): the tile is
    // then marked refused and must not be written in this step, which stays
    // sound.
    bool SaveTile(int tile);
    // A step is open: SaveTile keeps before-images.
    bool Recording() const { return !steps_.empty(); }
    void SaveRect(int left, int top, int right, int bottom);
    void SaveArea(const TTileRect& rect) { SaveRect(rect.left, rect.top, rect.right, rect.bottom); }
    void SaveRowSpan(int x, int y, int length);

    // Asked between the tiles of an undo or redo with how many it has done
    // of how many; true stops it.
    using TTilePace = std::function<bool(int done, int total)>;

    // Undo and redo; false when nothing was restored or a tile could not be.
    // With a pace they stop when it says so: the tiles already restored are
    // put back from the step's other side, and the store stands where it
    // stood before (LastStepCancelled). A step whose other side is not
    // whole runs to its end. A step taken back for good (keepRedo false)
    // writes no after-images: nothing will redo it.
    bool Undo(const TTilePace& pace = {}, bool keepRedo = true);
    bool Redo(const TTilePace& pace = {});
    bool LastStepCancelled() const { return lastStepCancelled_; }
    bool RevertTiles();
    // RevertTiles; the palette (when given) is for the caller to put back.
    bool Revert(const RGBQUAD* palette) { return RevertTiles(); }
    void DropOldestStep();
    // Undo and Redo say why they restored nothing: the step's images were lost.
    bool LastStepLost() const { return lastStepLost_; }
    // The message code of why the step Redo found lost could not be kept
    // (the disk full, the file size limit, or the file not written).
    std::uint32_t LostStepCode() const { return lostStepCode_; }
    // After Undo: the message code of why the step taken back cannot be
    // redone (its after-images found no room), 0 when it can.
    std::uint32_t RedoLostCode() const { return redoLostCode_; }

    // Reference state and review.
    void UseStepAsReference(const RGBQUAD* palette);
    void BeginReview();
    void ReviewStepBack(const RGBQUAD* palette);
    void RebuildReviewReference();
    void EndReview();

    // Before-rows.
    bool BeginRowBuffer() { return BeginRowBuffers(1); }
    bool BeginRowBuffers(int n);
    void EndRowBuffer();
    bool BeginScanLine() { return BeginRowBuffer(); }
    bool BeginScanLines(int n) { return BeginRowBuffers(n); }
    void EndScanLine() { EndRowBuffer(); }
    std::uint8_t* GetBeforeRow(int y, int tile) { return GetBeforeRowInBuffer(y, tile, 0); }
    std::uint8_t* GetBeforeRowInBuffer(int y, int tile, int k);
    std::uint8_t* GetScanLine(int y, int tile) { return GetBeforeRowInBuffer(y, tile, 0); }
    std::uint8_t* GetScanLineBuffer(int y, int tile, int k) { return GetBeforeRowInBuffer(y, tile, k); }
    std::uint8_t* RowBuffer(int k) const { return rows_[k]; }
    // Loads the tile's reference before-image into the cache; false when it
    // could not be read (the live tile then stands for it).
    bool EnsureBeforeTile(int tile);
    bool LoadTile(int tile) { return EnsureBeforeTile(tile); }

    bool AnyTileSaved(int y, int x, int width);
    bool AnyTileSavedInRow(int y);
    TTileRect GetChangedBounds(std::int32_t width, std::int32_t height);
    int GetRowsToTileEdge(int y1, int y2, int y3, int y4);

    // Inspection.
    // True when the tile has a reference before-image (loaded or still to load).
    bool HasReference(int tile) const;
    TSelvanBitmap* BeforeTile(int tile) { return cache_[std::size_t(tile)]; }
    int CurrentIndex() const { return current_; }
    const TUndoBundle& Step(int i) const { return *steps_[std::size_t(i)]; }
    QString UndoFileName(int level, int generation) const;

private:
    // Lets tests lower the generation limit and read counts (tests/image/UndoManagerSeam.h).
    friend struct TUndoManagerSeam;

    struct TReserved {
        std::uint8_t used = 0;
        std::uint64_t position = 0;
    };
    struct TReference {
        TUndoEntry entry;
        std::int32_t generation = 0;
    };

    bool OpenUndoFiles(int generation);
    void CloseUndoFiles();
    void SelectGeneration(int generation);
    void SelectStepFiles(const TUndoBundle& bundle) { SelectGeneration(bundle.generation); }
    void DeleteGenerationFiles(int generation);
    void ReserveAfterSlots(TUndoBundle& bundle);
    void RebuildOutstanding(const TUndoBundle& bundle);
    bool PrepareRedo(const TTilePace& pace = {}, bool keepRedo = true);
    bool WriteTileImage(const TUndoEntry& entry);
    bool ReadTileImage(const TUndoEntry& entry);
    bool RestoreEntries(const std::vector<TUndoEntry>& entries);
    // As RestoreEntries, asking `pace` between tiles (counted from `done` of
    // `total`); stopped, the entries restored are put back from `undoWith`.
    bool RestoreEntriesInPieces(const std::vector<TUndoEntry>& entries, const std::vector<TUndoEntry>& undoWith,
                                const TTilePace& pace, int done, int total);
    // Whether every tile of `entries` has an image in `other`.
    bool Covers(const std::vector<TUndoEntry>& other, const std::vector<TUndoEntry>& entries);
    // Puts a step's before- or after-images back; false (and the step marked
    // lost) when that side's files were lost.
    bool RestoreSide(const TUndoBundle& bundle, bool after);
    void ClearReserved();
    void ResetReference(int tile);
    void SetReference(int tile, const TUndoEntry& entry, std::int32_t generation);
    void ReferenceFromStep(const TUndoBundle& bundle);
    bool LoadBeforeTile(int tile);
    void CacheBeforeTile(int tile);
    bool EvictBeforeTile();
    std::uint32_t SlotSize(int tile) const { return layout_->states[0][std::size_t(tile)].Size; }
    TTileState& State0(int tile) { return layout_->states[0][std::size_t(tile)]; }
    int TileCount() const { return across_ * down_; }

    int levelCount_;
    int across_;
    int down_;
    TTileLayout* layout_;
    TUndoTileHost* host_;
    QString basePath_;
    int bits_ = 0;
    std::int32_t bytesPerLine_ = 0;

    platform::TFile file_;          // level 0 of the current generation
    std::set<int> createdGenerations_;
    int generation_ = 0;
    bool valid_ = false;
    std::uint64_t generationLimit_ = DefaultGenerationLimit;  // end position past which a step starts a new generation

    std::vector<std::unique_ptr<TUndoBundle>> steps_;
    std::vector<TReserved> reserved_;
    std::vector<TReserved> outstanding_;
    // Kept slots (generation, position) that a later step filled with a
    // blank tile's colour in place of its pixels: the after-image there.
    std::map<std::pair<int, std::uint64_t>, std::uint32_t> blankSlots_;
    int current_ = -1;
    bool stepOpen_ = true;
    bool lastStepLost_ = false;
    bool lastStepCancelled_ = false;
    std::uint32_t lostStepCode_ = 0;
    std::uint32_t redoLostCode_ = 0;
    // Why the last tile image could not be written.
    std::uint32_t writeFailCode_ = 0;

    // The tile has a before-image in the reference (without making its record).
    bool Referenced(int tile) const;

    TTileRecords cache_;
    std::vector<int> cacheOrder_;
    std::array<RGBQUAD, 256> refPalette_{};
    std::vector<std::optional<TReference>> reference_;
    int reviewLow_ = -1;
    int referenceStep_ = 0;
    int reviewHigh_ = -1;

    struct TFreeDeleter { void operator()(std::uint8_t* p) const; };
    std::unique_ptr<std::uint8_t, TFreeDeleter> rowBlock_;
    std::uint8_t* rows_[MaxRowBuffers] = {};
    int rowUsers_ = 0;
};
