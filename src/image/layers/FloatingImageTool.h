#pragma once
// The floating image while it follows the mouse (tool 24 of the tool
// palette): every move rebuilds the preview under the new position, a click
// places it and makes the placed rectangle the selection, and any other end
// of the tool drops it, gives the palette its used colours back and takes
// back the step its start recorded, so the next undo reaches the step before.
#include "shell/core/ToolProtocol.h"
#include "image/layers/core/FloatingImage.h"
#include "image/layers/core/MergeEngine.h"
#include "vector/core/objects/VecData.h"

#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class TMainImageForm;
class THistoryData;
class TPalette;
class TUnionBitmap;
class QRect;

class TFloatingImageTool : public ITool {
public:
    // `mergeUseColor`: the palette's used count before the floating colours
    // were appended (8-bit designs); -1 when this placement appended none.
    // `mergeStep`: the undo step the merge recorded when it began (null: none).
    TFloatingImageTool(TMainImageForm* window, TFloatingImage image, int displayMode, int mergeUseColor,
                       const THistoryData* mergeStep);
    ~TFloatingImageTool() override;

    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    // The picture floats outside the design until a click places it, so a
    // save writes neither it nor the objects it carries: they are taken out
    // of the layer for the write and put back after it.
    void KeepUnconfirmed() override;
    void SaveEnded() override;

    // Moves the floating image to be carried at (x, y) and rebuilds its preview.
    bool SubBitmapPosition(int x, int y, bool repaint);
    // Writes the floating image at its position; false (shown) when it failed.
    bool OpenItem();
    // Ends the floating state; safe to call more than once.
    void ExitMerge();

    const TMergePreview& Preview() const { return preview_; }

private:
    TMergeSwitches Switches();
    void ShowPreview();
    // Writes the preview into the design where it stands (its rectangle added
    // to the open undo step when `saveArea`); `selection` receives the placed
    // rectangle. False (shown) when it failed.
    bool WritePreview(bool saveArea, QRect& selection);

    QPointer<TMainImageForm> window_;
    TFloatingImage image_;
    TMergePreview preview_;
    int displayMode_;
    int mergeUseColor_;
    int hotX_, hotY_;
    const THistoryData* mergeStep_;
    bool placed_ = false;
    bool ended_ = false;
    std::array<bool, 256> protected_{};
    // The carried objects a save under way holds out, each with its place in the layer's list.
    std::vector<std::pair<std::size_t, std::unique_ptr<TVecData>>> heldOut_;
};

// Enters floating mode on `window` with `image` (made by a reader); the
// tool palette's current tool becomes 24. Without a tool palette (tests) the
// tool is returned instead. `ownStep`: the start has just recorded the undo
// step the placement writes in (a paste, a merged file), taken back again
// when the image is given up or cannot be placed; without it (a mirror
// result, an illustration) no step of the user's is ever taken back.
std::unique_ptr<TFloatingImageTool> StartFloating(TMainImageForm* window, TFloatingImage image, int displayMode,
                                                  int mergeUseColor, bool ownStep);

// The floating image a start of the merge tool takes over (set just before it).
std::unique_ptr<TFloatingImageTool>& PendingFloatingTool();

// The window's current undo step (the one a merge has just recorded), or null.
const THistoryData* CurrentUndoStep(TMainImageForm* window);
// After a placement that failed: undoes the merge's own step, and nothing
// when that step is not the current one any more (never a step of the user's).
void UndoFailedPlacement(TMainImageForm* window, const THistoryData* mergeStep);
// Enters floating mode from a file (a merged file or a motif); false, with
// the design and palette as before, when it could not (the reason shown).
bool InitMerge(TMainImageForm* window, const QString& fileName, std::uint8_t fileKind);
// Enters floating mode with a picture in memory to stamp (a library item):
// while the window's stamping bitmap is set, every move of the floating image
// writes a copy where it stands, all in the one undo step recorded here; the
// click that ends the floating image writes the last and clears the bitmap.
// False, with the design and palette as before, when it could not.
bool StartStamping(TMainImageForm* window, std::unique_ptr<TUnionBitmap> picture, const TPalette& colours);
// Enters floating mode with a picture in memory to place once (a library
// item merged into the design). False, with the design and palette as
// before, when it could not (the reason shown).
bool StartFloatingPicture(TMainImageForm* window, TUnionBitmap& picture, const TPalette& colours);
// The same for a library item: a 256-colour item into a 256-colour design
// appends its colours by the library's own rule (LibraryItemFloating).
bool StartFloatingLibraryItem(TMainImageForm* window, TUnionBitmap& item, const TPalette& colours);

// Mixes the window's last Overlap placement again at the full view's present
// level (the full view calls it when the level changes) and repaints.
void OverlapChange(TMainImageForm* window);
// Lets the design windows reach it: a level change in the navigator re-blends.
void InstallOverlapHooks();

// The floating image of a paste made without a tool palette (tests).
std::unique_ptr<TFloatingImageTool>& DetachedFloatingTool();
