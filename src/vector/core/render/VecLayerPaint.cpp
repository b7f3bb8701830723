/*
 * Paints one window's objects through TVecRenderer, with smoothing and reflection taken from the
 * layer and the other switches from the caller. Without an active merge the list is drawn in one
 * pass; during one, the unselected objects go down first and the selected ones over them through a
 * shifted view. Edit marks come last, so they lie on top.
 */
#include "vector/core/render/VecLayerPaint.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecEditMarks.h"

TVecRenderSwitches LayerSwitches(const TNVector& layer, std::int32_t windowNumber) {
    TVecRenderSwitches s;
    // Dragged objects follow the mouse unsmoothed, as the rasterised layer is drawn.
    s.smoothing = !layer.NoAntialias && !layer.Dragged;
    if (layer.LayerShown && (layer.MirrorKind == 1 || layer.MirrorKind == 2)) {
        const std::int32_t axis = layer.MirrorKind == 1 ? layer.MirrorX : layer.MirrorY;
        if (axis >= 0) {
            s.mirrorKind = layer.MirrorKind;
            s.mirrorAxis = axis;
        }
    }
    s.windowNumber = windowNumber;
    return s;
}

void PaintVectorLayer(QPainter& painter, TNVector& layer, const TVecView& view, std::int32_t windowNumber,
                      const TVecData* editedText, bool marks, bool shared, TVecOutlineCache* outlines) {
    TVecRenderSwitches switches = LayerSwitches(layer, windowNumber);
    switches.editedText = editedText;
    switches.shared = shared;
    switches.outlines = outlines;
    if (!layer.MergeActive) {
        TVecRenderer renderer(painter, view, switches);
        renderer.DrawList(layer.ObjectList);
        if (marks) PaintEditMarks(painter, layer.ObjectList, view, windowNumber, layer.MarkColour);
        return;
    }
    // A placement: the floating (selected) objects over the others, at the merge offset.
    struct TBorrowed {
        TVecDataList list;  // borrows the layer's objects: released, never freed
        ~TBorrowed() {
            // Both lists hold pointers the layer still owns, so without this release the objects
            // would be deleted twice.
            for (auto& o : list) (void)o.release();
        }
    } placedObjects, floatingObjects;
    TVecDataList &placed = placedObjects.list, &floating = floatingObjects.list;
    // A null entry goes to the placed list, where DrawList skips it.
    for (auto& o : layer.ObjectList) (o && o->Selected ? floating : placed).emplace_back(o.get());
    {
        TVecRenderer renderer(painter, view, switches);
        renderer.DrawList(placed);
    }
    TVecView shifted = view;
    // A smaller view offset moves objects right and down: a merge offset of 10 at scale 2 shifts
    // them 20 device pixels.
    shifted.offsetX -= layer.MergeOffsetX;
    shifted.offsetY -= layer.MergeOffsetY;
    {
        TVecRenderer renderer(painter, shifted, switches);
        renderer.DrawList(floating);
    }
    if (marks) PaintEditMarks(painter, floating, shifted, windowNumber, layer.MarkColour);
}
