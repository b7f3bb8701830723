#pragma once
// What the shell asks of the design windows: the active design's bitmap,
// palette, selection and undo, opening files and the window commands. The
// design windows fill it in; until they exist nothing is open.
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "platform/PixelTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <vector>

class TPalette;
class TUnionBitmap;
class QWidget;

// What the menu state reads of the active design.
struct TActiveDesignState {
    bool selection = false;    // its work area has a selection
    bool repeat = false;       // a repeat is shown on it
    int layerNo = 1;           // current layer, from 1
    int repeatLayerNo = 1;     // the layer its repeat was made from
    bool n3d = false;          // an N3D mapping document
    bool mirror = false;       // mirror drawing in effect
};

class IDesignWindows {
public:
    virtual ~IDesignWindows() = default;

    virtual int DesignCount() const = 0;
    virtual bool HasActiveDesign() const = 0;
    // The current layer's bitmap of the active design.
    virtual TUnionBitmap* ActiveBitmap() = 0;
    // The current layer's transparency mask, null when it has none.
    virtual TUnionBitmap* ActiveLayerMask() = 0;
    // The active design's palette (entry 1 is the background colour).
    virtual const platform::RGBQUAD* ActivePalette() = 0;
    // The selection's bounding rectangle and one byte per pixel of it,
    // nonzero inside; false when nothing is selected.
    virtual bool ActiveSelection(QRect& bounds, std::vector<std::uint8_t>& inside) = 0;

    virtual TActiveDesignState ActiveState() = 0;

    // Selection commands of the hot keys and the pop-up menu.
    virtual void SelectWhole() = 0;
    virtual void ReleaseSelection() = 0;
    virtual void InvertSelection() = 0;

    // Undo steps of the active design (the kinds of its undo history).
    virtual bool UndoSave(int kind, const QRect& rect) = 0;
    virtual void UndoDropLast() = 0;
    // The step just pushed, taken back for good from its before-images and
    // its record gone, whatever Cancel or end request stands: a step that
    // stopped or failed part-way leaves nothing of itself.
    virtual void UndoTakeBackLatest() = 0;
    // The designer's latest change taken back, or the latest taken back given
    // again, in the raster history or the vector one, whichever holds it.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Where the active design's undo history stands (-1 before its first step).
    virtual int UndoPosition() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Repaints the design and the windows that show it.
    virtual void RefreshImage() = 0;
    // After an edit of the active design is written and its step pushed:
    // the design repainted, and every view of it follows (the window's one
    // edit-done entry: the repeat's copies, the navigator, the layer panel).
    virtual void EditDone() = 0;

    // Opens a file into a new design window; false when it failed (reported).
    // asNative: the document takes the design extension of its depth (dropped
    // and handed-over files), else it keeps the file's name and kind.
    virtual bool OpenFile(const QString& folder, const QString& name, int bitsPerPixel, int fileKind,
                          bool asNative = false) = 0;
    // The File menu's save commands on the active design.
    virtual void SaveActive() = 0;
    virtual void SaveActiveAs() = 0;
    virtual void ExportActive() = 0;
    // A blank canvas chosen in the new-canvas dialog; false when cancelled or failed.
    virtual bool NewCanvas(int bitsPerPixel) = 0;
    // A blank canvas of the given record (the start-up canvas).
    virtual bool NewCanvasFrom(const TCanvasInfor& canvas, int bitsPerPixel) = 0;
    virtual void ZoomByKey(int letter) = 0;
    // The "EnlargeCanvas" hot key: the active design's next click sets its canvas's corner.
    virtual void EnterEnlargeCanvas() = 0;
    // The settings dialog closed with OK: the active design takes its unit and undo limits again.
    virtual void ApplyEnvironment() = 0;
    // The active design's measuring unit: 0 dots, 1 inches, 2 cm.
    virtual int ActiveUnit() const = 0;
    // The active design's palette, which a scan into a 256-colour design rewrites.
    virtual TPalette* ActiveDesignPalette() = 0;
    // A scan was placed into the active design: its area becomes the
    // selection, the design's colours follow its palette.
    virtual void ScanPlaced(const QRect& area) = 0;
    // The active design's share of the main window's 200 ms and 1 s ticks.
    virtual void Timer200ms() = 0;
    virtual void Timer1000ms() = 0;
    // The mouse wheel on the active design: its view scrolls by the delta.
    virtual void WheelScroll(int delta) = 0;
    // The vector tool window is editing a text on the active design.
    virtual bool ActiveVectorTextEditing() const = 0;
    // The vector view of the active design follows a scroll.
    virtual void UpdateVectorView() = 0;
    // A key on the design that no hot key and no tool took (virtual-key code;
    // the zoom keys). The shell's key routing consumes every other key.
    virtual void KeyDown(int key, Qt::KeyboardModifiers shift) = 0;
    // Zooms the active design to zoom-in / zoom-out about a screen point.
    virtual void ZoomAt(int zoomIn, int zoomOut, const QPoint& screenPoint) = 0;
    // The fit hot key: the active window to its design, then the zoom that fills it.
    virtual void FitWindowToImage() = 0;
    virtual void ActivateNext() = 0;
    // The open designs' window titles in the frame's order, the active one's
    // place among them (-1 with none), and that design brought forward.
    virtual std::vector<QString> DesignTitles() const = 0;
    virtual int ActiveDesignIndex() const = 0;
    virtual void ActivateDesign(int index) = 0;
    // Runs the active window's activation again (the program came to the front).
    virtual void ActivateWindow() = 0;
    virtual void CloseActive() = 0;
    // Asks every design to close (saving on confirmation); false when one stays.
    virtual bool CloseAll() = 0;
    // The active design's document name ("Noname1.tfc") for print jobs.
    virtual QString ActiveDocumentName() const = 0;
    // The Edit menu on the active design (the floating image and the clipboard).
    virtual void EditCut() = 0;
    virtual void EditCopy() = 0;
    virtual void EditPaste() = 0;
    // The auto-save of every changed design (each one's own settings decide what it writes).
    virtual void AutoSave() = 0;
    // What the palette's item rules read of the active design: its layers,
    // whether its repeat display shows the current layer, its mirror reflection.
    virtual int ActiveLayerCount() const = 0;
    virtual bool ActiveReflectionShown() const = 0;
    // The reflection's mode, side and point mapping while it is shown; false
    // when the design has no reflection state.
    virtual bool ActiveReflection(int& mode, int& side, std::function<QPoint(QPoint)>& mirror) = 0;
    // The active design takes the program font.
    virtual void UpdateFonts() = 0;
    // The crash report's view of the open designs.
    virtual TDesignLogSnapshot LogSnapshot() = 0;
};

// The design windows of the program; null until they register.
IDesignWindows* DesignWindows();
void SetDesignWindows(IDesignWindows* windows);
