#pragma once
// The vector layer of one design window drawn over its picture: the window's
// objects through the one renderer, with the window's smoothing and
// reflection state.
#include "vector/core/render/VecRender.h"

class QPainter;
class TNVector;

// The switches a window's own view draws its layer with.
TVecRenderSwitches LayerSwitches(const TNVector& layer, std::int32_t windowNumber);

// Every object of the layer that belongs to `windowNumber`, in drawing
// order; the selection of `editedText` (the text box being edited) shows.
// A reduced picture of the whole design leaves out the edit `marks`;
// `shared` draws one band of several drawn side by side (see TVecRenderSwitches);
// `outlines` keeps the objects' outlines from one drawing to the next.
void PaintVectorLayer(QPainter& painter, TNVector& layer, const TVecView& view, std::int32_t windowNumber,
                      const TVecData* editedText = nullptr, bool marks = true, bool shared = false,
                      TVecOutlineCache* outlines = nullptr);
