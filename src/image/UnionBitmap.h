#pragma once
// TUnionBitmap: the editable raster image of every layer and of most temporary
// images. 1, 8 (256-entry palette) or 24 bits per pixel, kept as a grid of
// 480 x 480 tiles (each a TSelvanBitmap) at four zoom levels. Only resident
// tiles hold memory; the others live in fixed regions of a per-image swap
// file. Rows are reached through nested begin / get / set / end calls, and the
// first write to a tile within an undo step stores its before-image in the
// image's own TUndoManager.
//
// Source files by concern: UnionBitmap.cpp (life cycle, tiles, residency),
// UnionBitmapRows.cpp (row and pixel access), UnionBitmapCopy.cpp (copies,
// combinations, fills), UnionBitmapLayers.cpp (layer composition, device-
// context copies), UnionBitmapBulk.cpp (bulk row transfers),
// UnionBitmapStretch.cpp (raster-operation copies and stretches by rows).
#include "image/ActiveList.h"
#include "image/SwapFile.h"
#include "image/TileLayout.h"
#include "image/TileRecords.h"
#include "image/UndoManager.h"
#include "image/WarpinBitmap.h"
#include "foundation/core/ProgressSink.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

class TSelvanBitmap;
class TSvBitmap;
namespace platform { class TDeviceContext; class TFile; }

// One tile holding pixel memory, in the resident list of its level.
struct TResidentEntry {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t index = 0;
    std::int32_t stamp = 0;  // process-wide load counter: larger is later
    std::int64_t bytes = 0;  // charged to the tile cache's budget
};

class TUnionBitmap final : public WarpinBitmap, public TUndoTileHost {
public:
    static constexpr int MaxRowBuffers = 11;
    static constexpr std::int32_t Unlimited = 0x7FFFFFFF;

    TUnionBitmap();
    ~TUnionBitmap();

    // --- interface slots ---
    void SetBottomUp(std::uint8_t flag) override;
    bool SetBitsPerPixel(std::uint16_t bitsPerPixel) override;
    // False (after logging and showing the memory error) when the swap or
    // undo file cannot be created; the image is then empty.
    bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, const RGBQUAD* palette) override;
    void GetColors(std::int32_t first, std::int32_t count, RGBQUAD* entries) override;
    void SetColors(std::int32_t first, std::int32_t count, const RGBQUAD* entries) override;
    bool LoadFromFile(const QString& fileName) override;
    HDC GetDC() override;
    void ReleaseDC(HDC dc) override;
    TBitmapHandle* GetHandle() override;

    // --- life cycle and layout ---
    void Clear();
    // Takes over everything `built` holds (tiles, swap file, undo store, region
    // bitmap) in one step and leaves it empty; the palette goes to new tiles.
    // Nothing is created, so an image is never lost half way.
    void TakeImageFrom(TUnionBitmap& built, const RGBQUAD* palette);
    bool IsCreated() const { return !tiles_[0].empty(); }
    int GetLevelCount() const { return kLevelCount; }
    std::int32_t GetBytesPerLine() const { return bytesPerLine_; }
    std::int32_t TilesAcross() const { return layout_.across; }
    std::int32_t TilesDown() const { return layout_.down; }
    std::int32_t GetTileSize() const { return tileSize_; }
    TTileCounts GetTileCounts() const { return {layout_.across, layout_.down}; }
    const TTileLayout& Layout() const { return layout_; }
    // Tile-by-tile operations need the same size (so the same tiles) on both sides.
    bool SameTiling(const TUnionBitmap& other) const {
        return IsCreated() && Width == other.Width && Height == other.Height && layout_.across == other.layout_.across &&
               layout_.down == other.layout_.down;
    }
    TTileState& State(int index, int level = 0) { return layout_.states[level][std::size_t(index)]; }
    const TTileRect& TileRect(int index, int level = 0) const { return layout_.rects[level][std::size_t(index)]; }
    // The tile's record, made on first use (a blank image has none yet).
    TSelvanBitmap* Tile(int index, int level = 0) const { return tiles_[level][std::size_t(index)]; }
    // The tile's record when it has been made, else null; never makes it.
    TSelvanBitmap* TileIfMade(int index, int level = 0) const { return tiles_[level].IfMade(std::size_t(index)); }
    // The tile's pixels are in memory; asking makes no record.
    bool IsTileResident(int index, int level = 0) const;
    // Tile records made so far, every level.
    TSwapFile& SwapFile() { return swap_; }
    TUndoManager* UndoManager() const { return undo_.get(); }
    TSvActiveList* ActiveList() const { return active_.get(); }
    // The tiles of each level that hold their pixels in memory.
    const std::array<std::vector<TResidentEntry>, kLevelCount>& GetTileLists() const { return resident_; }

    COLORREF GetBackColor() const { return backColor_; }
    // Blank tiles that read as the background follow it.
    void SetBackColor(COLORREF color) { backColor_ = color; }
    // What blank level-0 tile `index` reads as: its own colour when it has
    // one, else the background (for 8-bit images the low byte, an index).
    COLORREF BlankColor(int index) const {
        const TTileState& s = layout_.states[0][std::size_t(index)];
        return s.HasOwnBack ? s.OwnBack : backColor_;
    }
    // The background becomes `color` while every blank tile goes on reading
    // as it does: no tile gets pixels for it, however large the image.
    void ChangeBackColorKeepingBlanks(COLORREF color);
    std::int32_t GetLayerNumber() const { return layerNumber_; }
    void SetLayerNumber(std::int32_t n) { layerNumber_ = n; }
    std::int32_t Resolution = 0;
    std::uint8_t GetColorOrder() const { return colorOrder_; }

    // The 1-bit region bitmap (mask) and the palette given to new 8-bit tiles.
    // The mask is made at the image's size on first use: an image read from a
    // file pays for it only when a region is set.
    TSelvanBitmap* Mask() const { return EnsureMask(); }
    TSelvanBitmap* RegionBitmap() const { return EnsureMask(); }
    // The mask when it has been made, else null; never makes it.
    TSelvanBitmap* MaskIfMade() const { return mask_.get(); }
    void CreateMask(std::int32_t width, std::int32_t height);
    void CreateRegionBitmap(std::int32_t width, std::int32_t height) { CreateMask(width, height); }
    void SetTilePalette(const RGBQUAD* palette);
    void SetPaletteCopy(const RGBQUAD* palette) { SetTilePalette(palette); }
    const RGBQUAD* PaletteCopy() const { return palette_.get(); }

    // Lays out the tiles of every level (and makes the empty tile bitmaps when
    // asked); returns the swap file length.
    std::uint64_t BuildTileLayout(bool createTiles);
    std::uint64_t BuildLevels(bool createTiles) { return BuildTileLayout(createTiles); }
    // The tile grid the image's size asks for (ceil of width and height by the tile size).
    TTileCounts ComputeTileGrid() const { return ::GetTileCounts(Width, Height); }
    std::int32_t TileWidthOf(std::int32_t levelWidth, std::int32_t column, std::int32_t levelTileSize) const {
        return TileWidthAt(levelWidth, column, layout_.across, levelTileSize);
    }
    std::int32_t TileHeightOf(std::int32_t levelHeight, std::int32_t row, std::int32_t levelTileSize) const {
        return TileHeightAt(levelHeight, row, layout_.down, levelTileSize);
    }
    bool CreateSwapFile() { return swap_.Create(Width, Height, BitsPerPixel); }
    bool WriteSwapHeader() { return swap_.WriteHeader(Width, Height, BitsPerPixel); }

    void MarkAllModified() { layout_.MarkAllModified(); }
    void MarkAllBlank() { layout_.MarkAllBlank(); }
    void MarkAllFilled() { layout_.MarkAllFilled(); }
    void CopyTilesFrom(TUnionBitmap& source);

    // Tile of a pixel (clamped to the grid) and the part of a rectangle in a tile.
    // Points left of or above the image fall in the first tile, points past it in the last.
    std::int32_t TileColumnOf(std::int32_t x) const {
        return x <= 0 ? 0 : x >= Width ? layout_.across - 1 : x / kTileSize;
    }
    std::int32_t TileRowOf(std::int32_t y) const {
        return y <= 0 ? 0 : y >= Height ? layout_.down - 1 : y / kTileSize;
    }
    std::int32_t TileIndexOf(std::int32_t x, std::int32_t y) const {
        return TileRowOf(y) * layout_.across + TileColumnOf(x);
    }
    std::int32_t TileIndexAt(std::int32_t x, std::int32_t y) const { return TileIndexOf(x, y); }
    int TileIndexAtPoint(int x, int y) override;
    TTileRect ClipToTile(int index, const TTileRect& rect, bool local) const;

    // --- residency ---
    void EnsureTile(int index, int level) override;
    bool IsTileLoaded(int index, int level) override;
    // A resident tile of zeros.
    void CreateTile(int index, int level, const RGBQUAD* palette) override;
    // A resident tile whose pixels are undefined, for a maker that writes
    // every byte of it (padding included); false when memory is short.
    bool MakeTileForOverwrite(int index, int level, const RGBQUAD* palette);
    // The second half of MakeTileForOverwrite, after MakeRoomForTile: the
    // pixels, undefined. Safe on a worker thread while the tile is pinned, so
    // coding jobs take (and first touch) their tiles' memory in parallel; it
    // logs nothing, its caller reports a failure.
    bool TakeTilePixels(int index, int level, const RGBQUAD* palette);
    TSelvanBitmap* TileBitmap(int index, int level) override { return Tile(index, level); }
    COLORREF TileBlankColor(int index) override { return BlankColor(index); }
    // Blank again, of `colour`, its pixels and swap slots given back.
    void RestoreBlankTile(int index, COLORREF colour) override;
    void FillAsBlankTile(TSelvanBitmap& bitmap, COLORREF colour) override { FillTileBackground(bitmap, colour); }
    // Blank tile `index` made blank of `colour` within the open undo step,
    // its before-image only the colour it read as: what a paint covering the
    // whole tile with one colour leaves, at no cost in memory or disk. False
    // (nothing changed) when the tile holds pixels or its before-image
    // cannot be kept.
    bool PaintBlankTile(int index, COLORREF colour);
    // Makes the tile resident: filled with the background when blank, else
    // read from the swap file. A failed read fills the background and answers false.
    bool LoadTile(int index, int level);
    // Reads a tile made for overwrite from its swap region; safe on a worker
    // thread while the tile is pinned. False when the read fails.
    bool ReadTileFromSwap(int index, int level) const;
    // Writes the deflated block the resident tile was inflated from to its
    // swap region: evicting the tile then writes nothing, while its pixels
    // stay as inflated (until ClearSwapHeld of the layout). False when the
    // write fails; the tile is then written whole when evicted, as any other.
    bool HoldPackedInSwap(int index, int level, const std::vector<std::uint8_t>& block);
    bool SwapOutTile(int index, int level);
    // Gives back a tile's pixels without writing them: for a tile whose swap
    // region (or blank state) still holds what it holds.
    void DropTileUnwritten(int index, int level);
    // Makes the tile's room in the budget and counts it resident; false (and
    // nothing counted) when the budget is full and a tile could not be
    // written out to give its memory (the disk is full).
    bool MakeRoomForTile(int index, int level);
    bool EvictTile(int level);
    void ReleaseTileCache();
    void SwapOutLevel(int level);
    // The budget's side (TileCache.h): the level of the least recently used
    // tile that may be evicted, and its eviction.
    bool LeastRecentlyUsedTile(int& level, std::uint64_t& use) const;
    bool EvictLeastRecentlyUsed(int level);
    // Resident tiles allowed per level; unbounded unless set. The process-wide
    // byte budget of TileCache.h applies on top.
    void SetResidentLimit(int level, std::int32_t limit) { limits_[level] = limit; }
    std::int32_t ResidentLimit(int level) const { return limits_[level]; }
    // Keeps a resident tile from eviction while other threads use its pixels
    // (an open tile is never evicted); `previous` remembers its open flag,
    // -1 once given back.
    void PinTile(int index, int level, std::int8_t& previous);
    void UnpinTile(int index, int level, std::int8_t& previous);

    // --- reduced levels and tile device contexts ---
    void RefreshReducedTile(int index, int level);
    void RefreshReducedTileMem(int index, int level) { RefreshReducedTile(index, level); }
    void UpdateReducedTile(int index, int level, bool force, bool& updated);
    // How many reduced tile copies have been made in this process (reduced
    // from level 0 or taken from a file), by every image: a picture drawn from
    // current reduced tiles still shows them while this count stays.
    static std::uint64_t ReducedCopiesMade();
    // Does for each of `indices` what GetLevelTileDC does to a tile's `level`
    // (level >= 1) before it is drawn, with the reductions on the worker pool:
    // a drawing of many tiles then finds them up to date.
    void UpdateReducedTiles(const std::vector<int>& indices, int level);
    HDC GetTileDC(int index);
    void ReleaseTileDC(HDC dc, int index);
    HDC GetLevelTileDC(int index, int level);
    void ReleaseLevelTileDC(HDC dc, int index, int level);
    // A context that does not mark the tile busy; the caller owns it.
    std::unique_ptr<platform::TDeviceContext> GetLevelTileMemDC(int index, int level);

    // --- row access (UnionBitmapRows.cpp) ---
    bool BeginScanLine() { return BeginScanLines(1); }
    bool BeginScanLines(int n);
    void EndScanLine();
    int ScanNest() const { return scanNest_; }
    // Every buffer reads as zeros when an outermost opening first hands it out.
    std::uint8_t* RowBuffer(int k) { return Row(k); }

    std::uint8_t* GetScanLine(std::int32_t y) { return ReadRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, 0); }
    std::uint8_t* GetScanLineBuffer(std::int32_t y, int k) { return ReadRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, k); }
    std::uint8_t* GetScanLineRange(std::int32_t y, std::int32_t x, std::int32_t count) { return GetScanLineBufferRange(y, x, count, 0); }
    std::uint8_t* GetScanLineBufferRange(std::int32_t y, std::int32_t x, std::int32_t count, int k) {
        return ReadRow(y, TileIndexOf(x, y), TileIndexOf(x + count - 1, y), k);
    }
    // Pixels x .. x + count - 1 of row y alone, through buffer 0, for writers
    // that change only those: the rest of the buffer is neither read nor put
    // back (the ranges move whole tile shares). Clipped to the image.
    std::uint8_t* GetScanLineSpan(std::int32_t y, std::int32_t x, std::int32_t count) {
        MoveSpan(y, x, count, false);
        return Row(0);
    }
    void SetScanLineSpan(std::int32_t y, std::int32_t x, std::int32_t count) { MoveSpan(y, x, count, true); }
    // Pixels x .. x + count - 1 of row y set to one value straight in the
    // tiles, clipped to the image, for writers that overwrite a span whole:
    // no row buffer is read or changed. 8 bits: the low byte; 24 bits: the
    // COLORREF as blue, green, red; 1 bit: set when the low byte is not 0.
    // Needs open row access, as the other span calls.
    void FillSpan(std::int32_t y, std::int32_t x, std::int32_t count, COLORREF value);
    // The tile holding pixel (x, y), straight in its memory, for walks that
    // read and write a few pixels at a time without a row buffer: its top
    // row, indexed by image column as a row buffer is, and in `stride` the
    // distance from a row to the one below; only the pixels of `rect` (the
    // tile's) may be reached through it. A `write` tile first goes into the
    // open undo step and is marked changed with its reduced levels, as
    // EditRows does. Null (rect still set) when the tile cannot be opened or
    // the pixel is outside the image. Holds until the next row access call,
    // which may let the tile go; needs open row access, as the span calls.
    std::uint8_t* TileRows(std::int32_t x, std::int32_t y, bool write, std::ptrdiff_t& stride, TTileRect& rect);
    // Rows top .. bottom - 1 changed in place in the tiles, for writers that
    // work on the pixels' own bytes (8 and 24 bits; a 1-bit image is left
    // alone): span(y, first, last) sets the pixels of row y to change
    // (first > last: none), and edit(bytes, pixels) gets each row's part in
    // each tile, the rows of one tile after another. Before a tile's first
    // part is handed out the tile goes into the open undo step (once a step)
    // and it and its reduced levels are marked changed, as SetScanLineSpan
    // does. Clipped to the image; needs open row access, as the span calls;
    // `edit` must leave the image's row access alone.
    template <class TSpan, class TEdit>
    void EditRows(std::int32_t top, std::int32_t bottom, const TSpan& span, const TEdit& edit);
    // Rows top .. bottom - 1 written whole straight in the tiles, for writers
    // that set every pixel of them (8 and 24 bits): fill(y, x, count, out)
    // writes pixels x .. x + count - 1 of row y at `out`, a tile's share of
    // the row at a time, row after row. Each tile is marked written as
    // SetScanLineRows marks it. Clipped to the image; needs open row access.
    template <class TFill>
    void OverwriteRows(std::int32_t top, std::int32_t bottom, const TFill& fill);
    void SetScanLine(std::int32_t y) { SetScanLineBuffer(y, 0); }
    void SetScanLineBuffer(std::int32_t y, int k) { WriteRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, Row(k), false); }
    void SetScanLineRange(std::int32_t y, std::int32_t x, std::int32_t count) { SetScanLineBufferRange(y, x, count, 0); }
    void SetScanLineBufferRange(std::int32_t y, std::int32_t x, std::int32_t count, int k) {
        if (count >= 1)
            WriteRow(y, TileIndexOf(x, y), TileIndexOf(x + count - 1, y), Row(k), false);
    }
    void SetScanLineFrom(std::int32_t y, const std::uint8_t* buffer) {
        WriteRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, buffer, false);
    }
    void WriteScanLine(std::int32_t y, int k) { WriteRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, Row(k), true); }
    void WriteScanLineSegment(std::int32_t y, std::int32_t x, std::int32_t count, int k) {
        if (count >= 1)
            WriteRow(y, TileIndexOf(x, y), TileIndexOf(x + count - 1, y), Row(k), true);
    }

    // Rows as they are in the undo store's reference state.
    bool BeginUndoScanLine();
    bool BeginUndoScanLines(int n);
    void EndUndoScanLine();
    std::uint8_t* GetUndoScanLine(std::int32_t y) { return GetUndoScanLineBuffer(y, 0); }
    std::uint8_t* GetUndoScanLineBuffer(std::int32_t y, int k) { return ReadUndoRow(y, FirstTileOfRow(y), FirstTileOfRow(y) + layout_.across - 1, k); }
    std::uint8_t* GetUndoScanLineRange(std::int32_t y, std::int32_t x, std::int32_t count) { return GetUndoScanLineBufferRange(y, x, count, 0); }
    std::uint8_t* GetUndoScanLineBufferRange(std::int32_t y, std::int32_t x, std::int32_t count, int k) {
        return ReadUndoRow(y, TileIndexOf(x, y), TileIndexOf(x + count - 1, y), k);
    }
    // Puts the current step's before-images back (and the palette when given)
    // without changing the before-row nesting or its buffers.
    bool RevertStep(const RGBQUAD* palette);

    // Tile open and close for row access.
    bool AccessTile(int t);
    bool LockTile(int t);
    void ReleaseTiles(int limit);
    bool AccessUndoTile(int t);
    bool LockUndoTile(int t);
    void ReleaseUndoTiles(int limit);
    // The same under the names of the row transfers' own steps.
    bool SwitchTile(int t) { return AccessTile(t); }
    bool OpenTile(int t) { return LockTile(t); }
    void CloseTiles(int keep) { ReleaseTiles(keep); }
    bool SwitchUndoTile(int t) { return AccessUndoTile(t); }
    bool OpenUndoTile(int t) { return LockUndoTile(t); }
    void CloseUndoTiles(int keep) { ReleaseUndoTiles(keep); }

    // Single pixels: palette index for 8 bits, RGB (red low) for 24 bits.
    COLORREF GetPixel(std::int32_t x, std::int32_t y);
    void SetPixel(std::int32_t x, std::int32_t y, COLORREF color);

    // --- copies and combinations (UnionBitmapCopy.cpp) ---
    bool Assign(TUnionBitmap& source, std::uint32_t option);
    bool LoadFromSelvanBitmap(TSelvanBitmap& source, std::uint32_t rop = 0x00CC0020);
    bool CopyFromSelvanBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                              TSelvanBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
    bool CopyRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, TUnionBitmap& source,
                  std::int32_t sx, std::int32_t sy, std::uint32_t rop, TProgressSink* progress = nullptr);
    bool CopyRectTiles(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, TUnionBitmap& source,
                       std::uint32_t rop, TProgressSink* progress = nullptr);
    bool CopyRectBuffered(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t sx,
                          std::int32_t sy, std::uint32_t rop);
    bool CopyFrom(TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
    bool Draw(std::int32_t x, std::int32_t y, TUnionBitmap& source, std::uint32_t rop);
    bool CopyTiles(TUnionBitmap& source);
    bool CopyTilesOr(TUnionBitmap& source);
    bool CopyTilesAnd(TUnionBitmap& source);
    bool CopyTilesNot(TUnionBitmap& source);
    // False when a tile of the rectangle could not be made (memory run out):
    // those tiles are left as they were.
    bool FillRect(COLORREF color, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    bool FillRect(COLORREF color, const TTileRect& r) { return FillRect(color, r.left, r.top, r.right, r.bottom); }
    void SetColorOrderFlag(std::uint8_t flag);

    // --- layers and device-context copies (UnionBitmapLayers.cpp) ---
    bool ComposeTiles(TUnionBitmap& content, TUnionBitmap& stencil);
    bool PutSelvanRect(HDC dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t sx, std::int32_t sy, std::uint32_t rop, bool intoImage);
    bool PutSelvanBitmap(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
    bool PutBitmap(TSelvanBitmap& source);
    std::int32_t TileWidth() const;
    std::int32_t TileHeight() const;

    // --- bulk row transfers (UnionBitmapBulk.cpp) ---
    // How a transfer's rows travel: by their size (far beyond the caches
    // with streaming stores, that bypass them), or streamed whatever their
    // size, for a band of a walk over a large image, whose rows nothing
    // reads again soon.
    enum class TRowTraffic { BySize, Streamed };
    void SetAllScanLines(const std::uint8_t* buffer, std::int32_t stride, bool bottomUp);
    // Whole rows `top` to `bottom` - 1 from `buffer` (row `top` first), as
    // SetAllScanLines writes them; a range not inside the image writes nothing.
    void SetScanLineRows(const std::uint8_t* buffer, std::int32_t stride, std::int32_t top, std::int32_t bottom,
                         TRowTraffic traffic = TRowTraffic::BySize);
    bool WriteRowSegment(const std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect);
    bool ReadRowSegment(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect,
                        TRowTraffic traffic = TRowTraffic::BySize);
    bool ReadUndoRowSegment(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect);
    void MirrorRows();

    // --- image block in files (ImageBlock.cpp) ---
    // A blank tile is written as blank (its reader gives it the background it
    // reads with) when it reads as `readerBack`; else as drawn, in its colour.
    // Without `readerBack`, the reader is taken to read with this image's background.
    bool SaveToHandle(platform::TFile& file, std::uint8_t mode, bool singleBitmap, TProgressSink* progress,
                      std::optional<COLORREF> readerBack = {});
    bool LoadFromHandle(platform::TFile& file, std::uint8_t mode, TProgressSink* progress);
    bool SaveRectToHandle(platform::TFile& file, std::uint8_t mode, const TTileRect& rect, bool singleBitmap,
                          std::optional<COLORREF> readerBack = {});

    // --- conversions (UnionBitmapConvert.cpp, UnionBitmapResize.cpp, UnionBitmapRotate.cpp) ---
    bool ChangeBitsPerPixel(std::uint16_t bitsPerPixel, std::int32_t flags, const RGBQUAD* palette,
                            std::int32_t colorCount);
    bool ResizeCanvas(std::int32_t width, std::int32_t height, COLORREF background);
    bool ResizeCanvasFrom(TUnionBitmap& source, std::int32_t width, std::int32_t height, COLORREF background);
    bool ScaleImage(std::int32_t width, std::int32_t height, bool resample);
    // The nearest-pixel scale of ScaleImage built into `built` beside this
    // image, a tile at a time: a tile whose pixels all come from blank tiles
    // of one colour stays blank, of that colour, and costs neither memory nor
    // disk. Each tile done adds one to `done` and reports it to `progress`;
    // false when the progress is cancelled or a tile could not be had
    // (tilecache::ShortfallsNow tells which), this image unchanged.
    bool BuildScaled(TUnionBitmap& built, std::int32_t width, std::int32_t height, TProgressSink* progress,
                     int& done);
    // Takes an image made by BuildScaled in place of this one, its region scaled with it.
    bool TakeScaled(TUnionBitmap& built);
    bool SetColorOrder(std::uint8_t flag);
    bool Rotate(std::int32_t angle, std::uint8_t flag, COLORREF fill);

    // --- resampling copies (UnionBitmapResample.cpp) ---
    bool StretchDraw(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th, TUnionBitmap& source,
                     std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);
    bool StretchDrawMirrorH(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th, TUnionBitmap& source,
                            std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);
    bool StretchDrawReflect(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th, TUnionBitmap& source,
                            std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);
    // Tile `index` of this image made as the nearest-pixel scale of the whole
    // of `source` to this image's size would make it (StretchDraw's pixels):
    // blank of their colour when they all come from blank source tiles of one
    // colour. False when a tile could not be read or written.
    bool ScaleTileFrom(int index, TUnionBitmap& source);

    // --- raster-operation copies and stretches by rows (UnionBitmapStretch.cpp) ---
    // Codes SRCCOPY, NOTSRCCOPY, SRCPAINT, SRCAND, SRCINVERT; an unknown code or
    // an undrawn depth pair draws nothing and answers false. Mirror mode: 0
    // plain, 1 flipped upside down, 2 mirrored left to right. Source and target
    // must be different objects.
    bool BlitSelvanRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        TSelvanBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
    // The row copy from a display bitmap, for a source with no free device context.
    bool CopyFromSelvanRows(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            TSelvanBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
        return BlitSelvanRect(x, y, width, height, source, sx, sy, rop);
    }
    bool StretchRectToSelvan(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, TUnionBitmap& source, std::int32_t sx, std::int32_t sy,
                             std::int32_t sw, std::int32_t sh, std::uint32_t rop, std::int32_t mode);
    bool StretchRectToUnion(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, TUnionBitmap& source, std::int32_t sx, std::int32_t sy,
                            std::int32_t sw, std::int32_t sh, std::uint32_t rop, std::int32_t mode);
    // Clip the target rectangle to the target keeping the scale, then stretch
    // this image into it.
    bool StretchToSelvan(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                         std::uint32_t rop);
    bool StretchToSelvanFlip(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                             std::uint32_t rop);
    bool StretchToSelvanMirror(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                               std::int32_t sh, std::uint32_t rop);
    bool StretchToUnion(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                        std::uint32_t rop);
    bool StretchToUnionFlip(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                            std::uint32_t rop);
    bool StretchToUnionMirror(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                              std::int32_t sh, std::uint32_t rop);

    // --- picture files (PictureLoader.cpp) ---
    std::int32_t LoadFromFilePieces(const QString& fileName, std::int32_t pieces);

    // --- painting onto device contexts (UnionBitmapPaint.cpp) ---
    static int ChooseLevel(double sx, double sy);
    static double LevelScale(int level);
    int PaintRect(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y, std::int32_t w,
                  std::int32_t h, bool paintAll, TUnionBitmap* reference, bool force);
    int PaintRectEx(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y, std::int32_t w,
                    std::int32_t h, bool paintAll, TUnionBitmap* reference, bool force, TUnionBitmap* stencil,
                    TUnionBitmap* content);
    int PaintTileRow(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y, std::int32_t w,
                     std::int32_t h, std::int32_t tileRow, TUnionBitmap* reference);
    void ClearRepaintMarks(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    int UpdateFullView(HDC dc, std::int32_t dw, std::int32_t dh, TUnionBitmap* reference, bool paintAll);
    int UpdateFullViewLine(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t tileRow, TUnionBitmap* reference);
    int UpdateFullViewEx(HDC dc, std::int32_t dw, std::int32_t dh, TUnionBitmap* reference, bool paintAll,
                         TUnionBitmap* stencil, TUnionBitmap* content);
    bool StretchBltToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh, std::int32_t sx,
                        std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);
    // The same for a picture drawn once (a thumbnail): the same pixels, but a
    // reduced tile neither resident nor up to date is made for its drawing
    // only and not kept.
    bool StretchBltOnceToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh,
                            std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);
    std::int32_t PaintLevel = 0;
    double PaintLevelScale = 1.0;
    std::uint8_t RepaintFlag = 0;

    // --- seed fill and area selection (UnionBitmapFill.cpp) ---
    using TPixelTest = std::function<bool(std::uint8_t* row, std::int32_t x)>;
    using TPixelSet = std::function<void(std::uint8_t* row, std::int32_t x)>;
    // Defined in image/SeedFill.h: the test and set are inlined into the walk.
    template <class TSet, class TTest>
    void SeedFill(TTileRect& bounds, const TTileRect* clip, const TSet& set, const TTest& test, std::int32_t x,
                  std::int32_t y);
    bool SeedFillMask(TTileRect& bounds, TSvBitmap* mask, const TTileRect* clip, const TPixelSet& set,
                      const TPixelTest& test, std::int32_t x, std::int32_t y);
    bool SelectMatching(const TTileRect* scan, TTileRect& bounds, const TTileRect* clip, TSvBitmap* mask,
                        const TPixelTest& test);

    // --- printing and export (ImageExport.cpp) ---
    bool PrintToDC(HDC dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   std::uint8_t variant);
    bool SaveToImageFile(const QString& fileName, std::int32_t format, std::uint16_t resolution);
    bool SaveToImageFileQuality(const QString& fileName, std::int32_t format, std::int32_t quality,
                                std::uint16_t resolution);

private:
    // Lets tests count tile records and resident tiles (tests/image/UnionBitmapSeam.h).
    friend struct TUnionBitmapSeam;
    // One save of the tiled block (ImageBlock.cpp), and the one-bitmap save.
    class TBlockSave;
    bool SaveAsOneBitmap(platform::TFile& file, std::uint8_t mode);

    struct TFreeDeleter { void operator()(std::uint8_t* p) const { std::free(p); } };
    using TBlock = std::unique_ptr<std::uint8_t, TFreeDeleter>;

    int FirstTileOfRow(std::int32_t y) const { return TileRowOf(y) * layout_.across; }
    // The span x .. x + count - 1 of row y clipped to the image: false when
    // nothing is left, else x and end (one past the last pixel) inside it.
    bool ClipSpan(std::int32_t y, std::int32_t& x, std::int32_t count, std::int32_t& end) const {
        if (y < 0 || y >= Height || count < 1)
            return false;
        end = std::int32_t(std::min<std::int64_t>(std::int64_t(x) + count, Width));
        x = std::max(x, 0);
        return x < end;
    }
    // What a write to a level-0 tile does before its bytes change: the tile's
    // before-image into the open undo step (once a step), the tile marked
    // written and its reduced levels stale.
    // False, nothing marked, when its before-image cannot be kept: the tile
    // must then not be written.
    bool PrepareTileWrite(int t);
    // A level-0 tile not resident that is about to be written whole (8 and
    // 24 bits) made without its background first, its row padding as the
    // background leaves it; false (nothing done) where it is resident, an
    // undo step would record its before-image, or the depth has no such padding.
    bool MakeOverwrittenTile(int t);
    // Tile t opened for writing whole rows of it (made by MakeOverwrittenTile
    // when `whole`, the rows covering it from top to bottom), marked written.
    std::uint8_t* OverwrittenTile(int t, bool whole, std::ptrdiff_t& stride);
    // Tile t opened and prepared for writing: its top row, and in `stride`
    // the distance from a row to the one below; null when it cannot be opened.
    std::uint8_t* EditableTile(int t, std::ptrdiff_t& stride);
    // The top row of open tile t and the distance from a row to the one below.
    std::uint8_t* TopRow(int t, std::ptrdiff_t& stride) const;
    void MoveSpan(std::int32_t y, std::int32_t x, std::int32_t count, bool write);
    std::uint8_t* Row(int k);
    std::uint8_t* ReadRow(std::int32_t y, int first, int last, int k);
    // A row's share of blank tile t written as the colour it reads as, the
    // tile not made; false (nothing written) when the tile holds pixels.
    bool ReadBlankShare(int t, std::uint8_t* share) const;
    void WriteRow(std::int32_t y, int first, int last, const std::uint8_t* buffer, bool detectChange);
    std::uint8_t* ReadUndoRow(std::int32_t y, int first, int last, int k);
    void FillTileBackground(TSelvanBitmap& tile, COLORREF color);
    // The bytes a background fill leaves after the pixels of every row (the
    // file stores whole padded rows): zero at 24 bits, the background index
    // at 8 bits. False for the depths whose padding is not whole bytes.
    static bool SetRowPadding(TSelvanBitmap& tile, COLORREF background);
    void MarkWritten(int index) { layout_.MarkWritten(index); }
    int TileRowsOpenTogether() const;
    void WriteWholeRows(const std::uint8_t* first, std::int64_t step, std::int32_t rowBytes, std::int32_t top,
                        std::int32_t bottom, TRowTraffic traffic);
    // Sets a level-0 tile blank, reading as `color`; resident pixels take it as well.
    void MakeTileBlank(int index, COLORREF color);
    void MakeTileBlank(int index) { MakeTileBlank(index, backColor_); }
    // Combines every tile with the source's; blankSettled(i) deals with a tile
    // whose source tile is blank and answers true when it needs no combining.
    bool CombineTiles(TUnionBitmap& source, std::uint32_t rop, const std::function<bool(int)>& blankSettled);
    bool CombineTile(int index, TUnionBitmap& source, std::uint32_t rop);
    bool StretchToLevel(int index, int level, int fromLevel);
    // The pixels of a reduced level from a larger one (nearest pixel); no
    // residency work, so workers may run it on pinned tiles.
    static bool ReduceTilePixels(TSelvanBitmap& from, TSelvanBitmap& to);
    // ReduceTilePixels into `to`; a `fresh` tile (made for overwrite, its
    // bytes undefined) comes out as if filled with the background first.
    // Safe on a worker thread with both tiles pinned.
    void ReduceIntoTile(TSelvanBitmap& from, TSelvanBitmap& to, bool fresh);
    bool StretchTilesToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh, std::int32_t sx,
                          std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop, bool keepReduced);
    static void NoteReducedCopy();
    // Bytes of the pixels of tile `index` of `level` (-1 beyond any size).
    std::int64_t TileBytes(int index, int level) const;
    // Makes `bitmap` a bitmap of tile `index` of `level` (size, depth,
    // palette, colour order) in `buffer` of at least TileBytes, its pixels
    // undefined. Safe on a worker thread; false without a buffer.
    bool ShapeAsTile(TSelvanBitmap& bitmap, int index, int level, const RGBQUAD* palette,
                     std::unique_ptr<std::uint8_t[]> buffer) const;
    // Level `level` of a tile made again from level `fromLevel` (blank stays blank).
    void ReduceTileFrom(int index, int level, int fromLevel);
    int FirstResidentTile(int level) const;
    // Removes the tile's resident entry (when it has one) and gives its bytes back to the budget.
    void DropResidentEntry(int index, int level);
    // A blank source tile copied onto tile `index` (the `part` of it, in
    // its own coordinates) without pixels: true when nothing more is to do.
    bool CopiedBlank(int index, TUnionBitmap& source, int sourceIndex, const TTileRect& part, std::uint32_t rop);
    bool CopyRectRows(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, TUnionBitmap& source,
                      std::int32_t sx, std::int32_t sy, std::uint32_t rop);

    TSwapFile swap_;
    std::array<TTileRecords, kLevelCount> tiles_;
    TTileLayout layout_;
    TSelvanBitmap* EnsureMask() const;
    mutable std::unique_ptr<TSelvanBitmap> mask_;
    std::int32_t bytesPerLine_ = 0;
    std::int32_t tileSize_ = kTileSize;
    std::uint8_t colorOrder_ = 0;
    COLORREF backColor_ = kDefaultBackColor;
    std::array<std::vector<TResidentEntry>, kLevelCount> resident_;
    // Per level and tile: when the tile was last made or found resident.
    std::array<std::vector<std::uint64_t>, kLevelCount> lastUse_;
    std::array<std::int32_t, kLevelCount> limits_{Unlimited, Unlimited, Unlimited, Unlimited};
    std::unique_ptr<RGBQUAD[]> palette_;
    std::unique_ptr<TSvActiveList> active_;
    std::int32_t layerNumber_ = 0;
    std::unique_ptr<TUndoManager> undo_;
    int dcTile_ = -1;
    int lastActivated_ = -1;  // the tile row access opened last, while it stays open

    // Row access.
    std::int32_t scanNest_ = 0;
    // The block outlives the opening (when small) so a stroke that opens row
    // access per segment does not allocate and zero it each time; a buffer is
    // zeroed again only when an opening first hands it out after it was used.
    TBlock rowBlock_;
    std::size_t rowBlockBytes_ = 0;
    std::uint32_t rowsUsed_ = 0;    // buffers handed out since they were last zeroed
    std::uint32_t rowsServed_ = 0;  // buffers handed out in this opening
    std::uint8_t* rowBuffer_[MaxRowBuffers] = {};
    std::uint8_t* scratchRow_ = nullptr;
};

template <class TFill>
void TUnionBitmap::OverwriteRows(std::int32_t top, std::int32_t bottom, const TFill& fill) {
    if (scanNest_ < 1 || (BitsPerPixel != 8 && BitsPerPixel != 24))
        return;
    std::vector<std::uint8_t*> rows(std::size_t(layout_.across));
    std::vector<std::ptrdiff_t> strides(rows.size());
    for (std::int32_t y0 = std::max(top, 0), end = std::min(bottom, Height); y0 < end;) {
        // One tile row at a time, its tiles open together.
        const int first = FirstTileOfRow(y0);
        const TTileRect& band = layout_.rects[0][std::size_t(first)];
        const std::int32_t y1 = std::min(end, band.bottom);
        for (int k = 0; k < layout_.across; ++k)
            rows[std::size_t(k)] = OverwrittenTile(first + k, y0 == band.top && y1 == band.bottom, strides[std::size_t(k)]);
        for (std::int32_t y = y0; y < y1; ++y)
            for (int k = 0; k < layout_.across; ++k) {
                const TTileRect& r = layout_.rects[0][std::size_t(first + k)];
                if (rows[std::size_t(k)])
                    fill(y, r.left, r.right - r.left, rows[std::size_t(k)] + std::ptrdiff_t(y - r.top) * strides[std::size_t(k)]);
            }
        y0 = y1;
    }
    ReleaseTiles(0);
}

template <class TSpan, class TEdit>
void TUnionBitmap::EditRows(std::int32_t top, std::int32_t bottom, const TSpan& span, const TEdit& edit) {
    if (scanNest_ < 1 || BitsPerPixel < 8)
        return;
    const std::size_t bytes = std::size_t(BitsPerPixel) / 8;
    // The row's pixels inside the image and the columns from..to; false when none.
    const auto part = [&](std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t& x0, std::int32_t& x1) {
        span(y, x0, x1);
        x0 = std::max({x0, from, 0});
        x1 = std::min({x1, to - 1, Width - 1});
        return x0 <= x1;
    };
    for (std::int32_t y0 = std::max(top, 0), end = std::min(bottom, Height); y0 < end;) {
        // One band of tiles at a time: the columns its rows reach, then each
        // tile's rows.
        const int first = FirstTileOfRow(y0);
        const std::int32_t y1 = std::min(end, layout_.rects[0][std::size_t(first)].bottom);
        std::int32_t left = Width, right = -1;
        for (std::int32_t y = y0, x0 = 0, x1 = 0; y < y1; ++y)
            if (part(y, 0, Width, x0, x1))
                left = std::min(left, x0), right = std::max(right, x1);
        for (int t = first + TileColumnOf(left), last = first + TileColumnOf(right); left <= right && t <= last; ++t) {
            const TTileRect& r = layout_.rects[0][std::size_t(t)];
            std::uint8_t* rows = nullptr;
            std::ptrdiff_t stride = 0;
            for (std::int32_t y = y0, x0 = 0, x1 = 0; y < y1; ++y) {
                if (!part(y, r.left, r.right, x0, x1))
                    continue;
                if (!rows && !(rows = EditableTile(t, stride)))
                    break;
                edit(rows + std::ptrdiff_t(y - r.top) * stride + std::size_t(x0 - r.left) * bytes, std::size_t(x1 - x0 + 1));
            }
        }
        y0 = y1;
    }
}
