#pragma once
// The grouping workshop without its window: its own copy of a full-colour
// design (the source as it was, the image being edited, the real image kept
// while a colour preview occupies the edited one, and the prepared source of
// grouping and halftone), its own selection over the shown image, its undo
// history, the current function, the colour lists and the drawing state of
// the areas. The window (TNewGroupingForm) shows it and hands it the gestures.
#include "image/layers/core/ClearEngine.h"
#include "tools/grouping/core/AreaImage.h"
#include "tools/grouping/core/NewGrouingUndo.h"
#include "tools/grouping/core/WorkshopAreas.h"
#include "tools/grouping/core/WorkshopMenus.h"
#include "tools/workarea/core/WorkArea.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class TUnionBitmap;

// Kinds of the workshop's undo steps.
enum TWorkshopStep : std::int32_t {
    wsBlurStep = 0,
    wsGroupingStep = 1,
    wsFilterStep = 2,
    wsPenStep = 3,
    wsColorChangeStep = 4,
    wsHalftoneStep = 5,
    wsSelectionStep = 6,
};

// How a new area meets the selection there is.
enum class TAreaCombine { Set, Addition, Subtraction };

class TGroupingWorkshop {
public:
    TGroupingWorkshop();
    ~TGroupingWorkshop();
    TGroupingWorkshop(const TGroupingWorkshop&) = delete;
    TGroupingWorkshop& operator=(const TGroupingWorkshop&) = delete;

    // --- images ---
    // Copies `rect` of the 24-bit `source` (the whole image when empty) and
    // makes the other images and the undo history. False when an image
    // cannot be had at that size: the images are freed again then.
    bool MakeBitmaps(TUnionBitmap& source, const QRect& rect);
    void DeleteBitmaps();
    bool HasBitmaps() const { return WorkBitmap != nullptr; }
    // Shows the edited image or the source as it was.
    void ShowOriginal(bool original);
    int Width() const;
    int Height() const;

    std::unique_ptr<TUnionBitmap> OriginalBitmap;
    std::unique_ptr<TUnionBitmap> WorkBitmap;
    std::unique_ptr<TUnionBitmap> BackupBitmap;
    std::unique_ptr<TUnionBitmap> GroupingSourceBitmap;
    // The image the view shows; the selection lies on its region bitmap.
    TUnionBitmap* Shown = nullptr;
    TSvWorkArea WorkArea{Shown};
    std::unique_ptr<NewGrouingUndo> UndoStack;

    // --- undo ---
    // The flag a step of `kind` is recorded with: 1 for the filter, halftone
    // and selection steps made while a colour preview is shown, else 0.
    std::int32_t StepFlag(std::int32_t kind) const;
    // Records a step before the change (the selection's after it).
    void RecordStep(std::int32_t kind);

    // --- selection ---
    bool HasSelection() const { return WorkArea.HasSelection(); }
    // The selection as a byte mask over its bounding rectangle (empty without one).
    TSelectionMask SelectionMask() const;
    // Drops the selection; the rectangle it covered (empty when there was none).
    QRect DropSelection();
    // Combines a region into the selection: replaces it when there is none,
    // else adds it or, in Subtraction, takes it away.
    void CombineSelection(const platform::TRegion& region, TAreaCombine combine);
    // The whole image selected (replaces the selection).
    void SelectWhole();
    // The complement within the image; false (nothing done) without a selection.
    bool InvertSelection();
    // Counts an area set with `combine`; true when the count reached the
    // limit of combined areas (the count starts again in Set mode then).
    bool CountArea(TAreaCombine combine);
    static constexpr int kMaxCombinedAreas = 999;
    // Replaces inside the selection every pixel of one of `from` by `to`
    // (colours red low); the number of pixels changed, -1 when the image
    // could not be read or written.
    std::int64_t ReplaceInSelection(const std::vector<TListColour>& from, TListColour to);

    // --- areas being drawn ---
    // Drops the outline being drawn.
    void ResetPointList() { PointList.clear(); }
    // The selection made from the shape between AreaStart and AreaEnd, or
    // from the outline; the outline is emptied.
    void CloseShape(TAreaCombine combine);
    void CloseOutline(TAreaCombine combine);

    // --- state (defaults as at construction) ---
    // Back to the state after construction (the images and lists stay).
    void ResetState();

    FunctionMenu Functions;
    BrushMenu Brush;
    int SavedFunction = 0;

    bool PreviewShown = false;
    bool SourcePrepared = false;
    bool CloseConfirmed = false;
    bool MouseBusy = false;
    bool PenDown = false;
    bool BlockPending = false;
    QRect BlockRect{QPoint(-1, -1), QPoint(-1, -1)};  // corners in image pixels; all -1: no block
    bool GroupingDone = false;
    std::vector<std::uint8_t> GroupingColors;
    bool Panning = false;
    QPoint PanStart, PanEnd;
    QPoint CursorPos;
    QRect LocateRect;
    bool PointerOutside = true;
    int InitCount = 0;
    bool Ready = false;
    bool UndoWasEnabled = false;
    bool RedoWasEnabled = false;

    // Colour lists (colours red low) and their recall counts.
    std::vector<TListColour> FilterColorList, PenColorList, IrregularColorList, GroupingColorList, HalftoneColorList;
    std::vector<TListColour> FilterBackupList, PenBackupList, IrregularBackupList, GroupingBackupList;
    std::vector<TListColour> ColorInImageList;
    int FilterLastCount = 0, PenLastCount = 0, IrregularLastCount = 0, GroupingLastCount = 0;
    TListColour SourceColor = 0;
    TListColour TargetColor = 0;

    // Areas: the item (0 shape, 1 irregular), the shape kind, the drawing
    // state (0 none, 11 shape corner given, 21 point placed, 22 line to the
    // pointer, 23 curve end given), the two points and the outline.
    int AreaItem = 0;
    int ShapeKind = wsSquare;
    int DrawState = 0;
    int AxisSnap = 0;
    int AreaCount = 0;
    int PreviewMode = 0;  // -1 outline, -2 and a line to AreaStart, -4 and a curve
    QPoint AreaStart, AreaEnd;
    std::vector<TOutlinePoint> PointList;
};
