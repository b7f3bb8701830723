#pragma once
// The selection of one image window. The selection itself is the region kept
// on the region bitmap of the current layer's TUnionBitmap; the work area
// keeps what tools need to use it quickly: the bounding rectangle, a mask over
// it (8 bits, 255 inside, for indexed designs; 1 bit, set inside, otherwise)
// and the large-region flag for the outline painter. It also keeps its own
// list of earlier selections (stack, swap and step undo) and reads and writes
// region files.
#include "controls/core/DisplayOps.h"
#include "platform/Region.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TUnionBitmap;
class TSelvanBitmap;

// Combine codes of the region operations.
enum class TRegionCombine : std::int32_t { Replace = 1, Subtract = 3, Add = 4, Complement = 6 };

// State other windows hold that the work area must see: the main window's
// placing flag (a stored work area is being placed) and whether the tool
// window's Addition button is checked. The shell and the tool window fill it.
struct TWorkAreaPlacing {
    bool Placing = false;
    bool AdditionChecked = false;
    bool PlacingAddition() const { return Placing && AdditionChecked; }
};
TWorkAreaPlacing& WorkAreaPlacing();

// Region operations on a region bitmap (the 1-bit bitmap that carries a
// TUnionBitmap's selection). Results are clipped to the bitmap.
// HasRegion(regionBitmap) is the display operations' (controls/core/DisplayOps.h).
platform::TRegion RegionOf(const TSelvanBitmap* regionBitmap);  // empty when none
void FreeRegion(TSelvanBitmap* regionBitmap);
// Applies `shape` with the combine code; false without a region bitmap.
bool CombineRegion(TSelvanBitmap* regionBitmap, const platform::TRegion& shape, TRegionCombine mode);

// Adds a rectangle to a region held by the caller (x2, y2 exclusive).
bool AddRectToRegion(platform::TRegion& region, int x1, int y1, int x2, int y2);

class TSvWorkArea {
public:
    explicit TSvWorkArea(TUnionBitmap* const& bitmapRef);
    virtual ~TSvWorkArea();
    TSvWorkArea(const TSvWorkArea&) = delete;
    TSvWorkArea& operator=(const TSvWorkArea&) = delete;

    TUnionBitmap* const& BitmapRef;
    std::vector<platform::TRegion> UndoList;  // entry 0 the oldest
    std::int32_t BitDepth = 0;
    std::int32_t UndoPos = -1;
    bool StepAtTop = true;
    platform::TRegionRect Bounds;
    std::unique_ptr<TSelvanBitmap> Mask;
    std::int32_t MaxUndo = 5;
    bool LargeRegion = false;
    // The image window's add-region flag: while set, ApplyRegion unites.
    bool AddRegion = false;

    void FreeMask();
    // Rebuilds Bounds, LargeRegion and Mask from `region`; null frees the mask only.
    bool UpdateMask(const platform::TRegion* region);

    // The region bitmap of the current bitmap, or null.
    TSelvanBitmap* RegionBitmap() const;
    bool HasSelection() const { return Mask != nullptr; }
    // Whether pixel (x, y) of the image is selected, by Bounds and Mask.
    bool Contains(int x, int y) const;

    void Release(bool clearUndo);
    void SetRectangle(const platform::TRegionRect& rect);
    void SetShape(TUnionBitmap* bitmap, bool ellipse, int x1, int y1, int x2, int y2);
    void SetRegion(const platform::TRegion& region);
    void ApplyRegion(TSelvanBitmap* regionBitmap, const platform::TRegion& region);
    void OffsetRegion(int dx, int dy);
    void StretchToRect(const platform::TRegionRect& rect);
    // Drops the selection; the dropped region goes to `released` when given.
    // Returns the rectangle to repaint (empty when nothing was selected).
    platform::TRegionRect ReleaseAndRepaint(platform::TRegion* released = nullptr);
    void Invert();
    // The pixels of `source` that are 0, placed at `rect` and clipped to the image.
    void MakeMoveMask(TUnionBitmap& source, const platform::TRegionRect& rect);
    void MakeSymmetryMask(TUnionBitmap& source, const platform::TRegionRect& rect) { MakeMoveMask(source, rect); }

    // Region file: u32 byte count, then the region data block. Saving replaces
    // the file atomically; both report failures through `error`.
    bool SaveRegionToFile(const TSelvanBitmap* regionBitmap, const QString& path, QString* error = nullptr);
    bool LoadRegionFromFile(TSelvanBitmap* regionBitmap, const QString& path, bool keepPosition,
                            QString* error = nullptr);

    // Undo list.
    bool SaveUndo();
    void PopUndo();
    void SwapUndo();
    bool CanUndo() const { return !UndoList.empty(); }
    // Whether SwapUndo (swap) or PopUndo would put back a selection other than the present one.
    bool UndoChangesSelection(bool swap) const;
    void ClearUndo() { UndoList.clear(); }
    bool SaveStep();
    void UndoStep();
    void RedoStep();

    // Rebuilds the mask from the region the region bitmap holds now (none: no mask).
    void RefreshFromRegion();

private:
    bool SaveStepAt(bool atTop);
    void Restore(const platform::TRegion& region);
};

// Region file blocks as they are written and read (shared with the fuzz target).
QByteArray RegionFileBytes(const platform::TRegion& region);
bool ParseRegionFile(const QByteArray& bytes, platform::TRegion& out, QString* error = nullptr);
// A region data block from outside (a region file, a library item). Every
// coordinate lies within +-kRegionCoordinateLimit, so widths, heights and the
// move of the bounding box to the origin fit 32 bits; other blocks are refused.
constexpr std::int32_t kRegionCoordinateLimit = platform::TRegion::kMaxStoredCoordinate;
bool ParseRegionData(const char* data, std::size_t size, platform::TRegion& out, QString* error = nullptr);
