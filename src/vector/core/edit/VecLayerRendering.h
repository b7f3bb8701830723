#pragma once
// The engine's drawing of the current layer: the rasterised copy the design
// window shows (render/VecLayerCopy), kept in step with the objects, the
// view and the palette, and the objects drawn into tiles, masks and
// bitmaps through the one renderer. The engine holds one
// (TVecDraw::Rendering); its virtual Convert... and RasterizeLayer hooks,
// which the windows call, come here.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecLayerCopy.h"
#include "vector/core/render/VecOutlineCache.h"

#include <QRect>

#include <cstdint>
#include <vector>

class TNVector;
class TVecDraw;
namespace platform { class TDeviceContext; }

class TVecLayerRendering {
public:
    explicit TVecLayerRendering(TVecDraw& engine) : engine_(engine) {}
    TVecLayerRendering(const TVecLayerRendering&) = delete;
    TVecLayerRendering& operator=(const TVecLayerRendering&) = delete;

    // Full drawing (pens with dashes and caps, smooth stretching) everywhere.
    std::int32_t PlatformId = 2;
    // The rasterised copy of the current layer, which the design window
    // shows while the tool window is closed.
    TVecLayerCopy LayerCopy;
    // The outlines drawing the copy made, taken again when it is drawn anew
    // (a zoom): each is made again once its object changes.
    TVecOutlineCache Outlines;

    // The copy is drawn anew at its next blit.
    void DropCopy() { LayerCopy.Drop(); }
    // The window of `state` goes: the copy of its layer goes with it.
    void Forget(const TNVector* state);
    // Shows the current layer's copy on the context of the window's repaint,
    // bringing it in step first (a new zoom or design size draws it anew, a
    // pan only the exposed bands). False when the context cannot take it:
    // the window then draws the objects itself.
    bool BlitRasterizedLayer(platform::TDeviceContext& dc, const TVecCopyRequest& request);
    // The copy's colour table follows the current window's palette, all of
    // it or one entry; its indices stay, so the objects take the new colours.
    void UpdatePaletteColors(const platform::RGBQUAD* table);
    void UpdatePaletteColor(std::int32_t index, const platform::RGBQUAD* table);

    // The current layer's objects drawn into one tile whose top-left is
    // (x, y), as pixels or, with `mask`, their shapes in black. Palette
    // tiles get the index of each drawn colour, never a blend (see VecRaster.h).
    void DrawLayerTile(platform::TDeviceContext& dc, int x, int y, bool mask);
    // The objects that meet `rect` (image coordinates) into a device
    // context whose top-left is the rectangle's.
    void DrawRectTile(platform::TDeviceContext& dc, const QRect& rect);
    // `objects` drawn unsmoothed into a context whose top-left is image
    // point (x, y); with `mask` their shapes in black (a preview's block).
    void ConvertObjectsToBitmap(platform::TDeviceContext& dc, int x, int y, const std::vector<TVecData*>& objects,
                                bool mask);

private:
    TVecDraw& engine_;
    // The layer the copy shows; never kept past its window (Forget).
    const TNVector* copyOf_ = nullptr;
};
