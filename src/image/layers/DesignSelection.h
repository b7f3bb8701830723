#pragma once
// What the layer, clipboard and clear commands read and set of a design
// window's selection (its work area).
#include "image/layers/core/ClearEngine.h"
#include "platform/Region.h"

class TMainImageForm;
class TSvWorkArea;

// The window's work area, made on first use; null without a layer control.
TSvWorkArea* DesignWorkArea(TMainImageForm* window);
// The selection as a byte mask over its bounding rectangle; empty without one.
TSelectionMask DesignSelectionMask(TMainImageForm* window);
// Drops the selection (and its own undo list when `clearUndo`), repaints.
void ReleaseDesignSelection(TMainImageForm* window, bool clearUndo);
// Makes `rect` (image pixels) the selection of the window.
void SetDesignSelectionRect(TMainImageForm* window, const QRect& rect);
// The region becomes the selection (none when it is empty).
void SetDesignSelectionRegion(TMainImageForm* window, const platform::TRegion& region);
// After a command changed the selection: the window's pens and the main
// window's menus follow it.
void DesignSelectionChanged(TMainImageForm* window);
