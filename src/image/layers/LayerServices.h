#pragma once
// What the layer panel, the clipboard commands and the clear and undo tools
// share of the design window: refreshing it and its tool windows after a
// change, the background colour, the full view's display mode and overlap
// level, and the tool palette's current tool.
#include "platform/PixelTypes.h"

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

// The tool palette's switch, given at start by the shell; null in tests.
TToolSwitch*& LayerToolSwitch();
// Called after every change of the layers (the layer panel follows).
std::function<void()>& OnLayersChanged();
