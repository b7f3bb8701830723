#pragma once
// What the layer panel, the clipboard commands and the clear and undo tools
// share of the design window: refreshing it and its tool windows after a
// change, the background colour, the full view's display mode and overlap
// level, and the tool palette's current tool.
#include "foundation/core/StringTable.h"
#include "platform/PixelTypes.h"

#include <QApplication>
#include <QRect>
#include <functional>

class TMainImageForm;
class TToolSwitch;

// The colour of palette entry 1.
platform::RGBQUAD DesignBackground(TMainImageForm* window);
// Colour table to the layers (8 bits), repaint, palette window and layer panel.
void RefreshDesign(TMainImageForm* window);
// Records an undo step; false when it could not be recorded.
bool DesignUndoSave(TMainImageForm* window, int kind, const QRect& rect);
// The full view's display mode of floating images (0 Off ... 3 Overlap) and level (0..63).
int FloatingDisplayMode();
int OverlapLevel();

// Undo or redo one step of the active design as the main window does it;
// set by the shell (null: the window's own history).
std::function<void(bool redo)>& DesignUndoStep();

// Loads a section of the language files for one of these windows.
void LoadLayerSection(TStringTable& table, const char* section);
// Entry `index` of `table`, or `fallback` when the language files lack it.
QString SectionText(const TStringTable& table, int index, const char* fallback);

// The hourglass for the life of a command.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The tool palette's switch, given at start by the shell; null in tests.
TToolSwitch*& LayerToolSwitch();
// Called after every change of the layers (the layer panel follows).
std::function<void()>& OnLayersChanged();
// Called after a layer command changed the stack (New, Delete, Flatten...):
// the tool palette's buttons follow the layer count at once.
std::function<void()>& OnLayerStackChanged();
