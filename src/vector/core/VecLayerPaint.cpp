/*
 * Paints a layer by turning its state into render switches and running a TVecRenderer over its
 * object list with them.
 */
#include "vector/core/VecLayerPaint.h"

#include "vector/core/NVector.h"

TVecRenderSwitches LayerSwitches(const TNVector& layer, std::int32_t windowNumber) {
    TVecRenderSwitches s;
    // Dragged objects follow the mouse unsmoothed, as the rasterised layer is drawn.
    s.smoothing = !layer.NoAntialias && !layer.Dragged;
    if (layer.LayerShown && (layer.MirrorKind == 1 || layer.MirrorKind == 2)) {
        const std::int32_t axis = layer.MirrorKind == 1 ? layer.MirrorX : layer.MirrorY;
        // With a negative axis the mirror switches keep their defaults, even when a mirror kind is
        // set.
        if (axis >= 0) {
            s.mirrorKind = layer.MirrorKind;
            s.mirrorAxis = axis;
        }
    }
    s.windowNumber = windowNumber;
    return s;
}

void PaintVectorLayer(QPainter& painter, TNVector& layer, const TVecView& view, std::int32_t windowNumber,
                      const TVecData* editedText) {
    TVecRenderSwitches switches = LayerSwitches(layer, windowNumber);
    // Set here because LayerSwitches works from the layer and window number alone.
    switches.editedText = editedText;
    TVecRenderer renderer(painter, view, switches);
    renderer.DrawList(layer.ObjectList);
}
