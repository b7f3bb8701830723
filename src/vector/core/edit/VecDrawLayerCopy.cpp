// The engine's rasterised copy of the current layer: kept in step with the
// layer's objects, the window's view and its palette.
#include "vector/core/edit/VecDraw.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/render/VecLayerPaint.h"

void TVecDraw::RasterizeLayer() { Rendering.DropCopy(); }

void TVecLayerRendering::Forget(const TNVector* state) {
    if (copyOf_ != state) return;
    LayerCopy.Drop();
    Outlines.Clear();
    copyOf_ = nullptr;
}

bool TVecLayerRendering::BlitRasterizedLayer(platform::TDeviceContext& dc, const TVecCopyRequest& request) {
    TNVector* current = engine_.CurrentNVector();
    if (!current) return false;
    if (copyOf_ != current) {
        LayerCopy.Drop();
        Outlines.Clear();
        copyOf_ = current;
    }
    TNVector& layer = *current;
    const std::int32_t window = layer.Host().VecWindowNumber();
    // Whatever changed the objects since the copy was made, it is made anew.
    TVecCopyRequest asked = request;
    asked.digest = LayerDigest(layer.ObjectList, LayerSwitches(layer, window));
    TVecLayerDrawing drawing;
    drawing.draw = [this, &layer, window](QPainter& painter, const TVecView& view, bool shared) {
        PaintVectorLayer(painter, layer, view, window, nullptr, false, shared, &Outlines);
    };
    drawing.prepareShared = [&layer] { TVecRenderer::PrepareShared(layer.ObjectList); };
    return LayerCopy.Show(dc, asked, drawing);
}

void TVecLayerRendering::UpdatePaletteColors(const platform::RGBQUAD* table) { LayerCopy.SetColours(0, 256, table); }

void TVecLayerRendering::UpdatePaletteColor(std::int32_t index, const platform::RGBQUAD* table) {
    if (table && index >= 0 && index < 256) LayerCopy.SetColours(index, 1, table);
}
