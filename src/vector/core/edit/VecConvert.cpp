// The current layer's objects burnt into tiles of a design or its mask, one
// image pixel per device pixel, through the one renderer.
#include "vector/core/edit/VecDraw.h"

#include "platform/ContextPainter.h"
#include "platform/DeviceContext.h"
#include "platform/RasterRow.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>

void DrawPassIntoContext(platform::TDeviceContext& dc, const TVecDrawPass& draw) {
    const platform::TPixelBufferView& view = dc.View();
    if (!view.IsValid()) return;
    // 1-bit rows without a colour table hold black as 0 and white as 1.
    static const platform::RGBQUAD kMono[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if ((view.bitsPerPixel == 8 && view.palette) || view.bitsPerPixel == 1) {
        const platform::RGBQUAD* palette = view.palette ? view.palette : kMono;
        const int entries = view.bitsPerPixel == 8 ? 256 : 2;
        const auto indexOf = [palette, entries](QRgb c) {
            return platform::NearestIndex(palette, entries, std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)),
                                          std::uint8_t(qBlue(c)));
        };
        const std::int64_t stride = view.bottomUp ? -std::int64_t(view.stride) : std::int64_t(view.stride);
        if (view.bitsPerPixel == 8) RasterizeIndexed(view.Row(0), stride, view.width, view.height, draw, indexOf);
        else RasterizeMono(view.Row(0), stride, view.width, view.height, draw, indexOf);
        return;
    }
    // Full-colour tile rows are drawn on as they lie.
    if (view.bitsPerPixel == 24 && !view.bottomUp) {
        Rasterize24(view.bits, std::int64_t(view.stride), view.width, view.height, draw);
        return;
    }
    platform::PaintOnContext(dc, draw);
}

namespace {

// Palette tiles are drawn unsmoothed: every covered pixel takes one object's colour.
bool Smoothing(const TNVector& layer, const platform::TDeviceContext& dc) {
    return !layer.NoAntialias && dc.View().bitsPerPixel > 8;
}

TVecView Unscaled(int left, int top) {
    TVecView view;
    view.offsetX = left;
    view.offsetY = top;
    return view;
}

bool Meets(const TVecData& o, const QRect& rect) {
    const QRect bounds(QPoint(o.Bounds.left, o.Bounds.top), QPoint(o.Bounds.right, o.Bounds.bottom));
    return o.Children || o.Kind == 4 || o.Kind == 5 || bounds.normalized().adjusted(-1, -1, 1, 1).intersects(rect);
}

} // namespace

void TVecLayerRendering::DrawLayerTile(platform::TDeviceContext& dc, int x, int y, bool mask) {
    TNVector* layer = engine_.CurrentNVector();
    if (!layer) return;
    TVecRenderSwitches switches;
    switches.smoothing = Smoothing(*layer, dc);
    switches.mask = mask;
    switches.windowNumber = engine_.ActiveWindowNumber();
    DrawPassIntoContext(dc, [&](QPainter& painter) {
        TVecRenderer(painter, Unscaled(x, y), switches).DrawList(layer->ObjectList);
    });
}

void TVecDraw::ConvertLayerToBitmap(platform::TDeviceContext* dc, int x, int y, bool remove, bool last) {
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    const std::int32_t window = ActiveWindowNumber();
    if (dc) Rendering.DrawLayerTile(*dc, x, y, false);
    if (!remove || !last) return;
    // The burnt objects leave the layer as one undoable step, last first so
    // that each recorded position is still the object's own. A text leaves
    // as a text, with the path it runs along in its own record, so that its
    // undo puts it back on that path and a later undo of the text's making
    // takes both out again.
    TVecDataList& list = layer->ObjectList;
    TUndoStep step(*this);
    for (std::int32_t i = std::int32_t(list.size()) - 1; i >= 0; --i) {
        const TVecData* o = list[std::size_t(i)].get();
        if (!o || !o->BelongsTo(window)) continue;
        if (o->TextLink && IndexOf(list, o->TextLink) >= 0) continue;  // goes with its text
        if (!o->Lines) {
            step.Save(vuDelete, i);
            TakeAt(list, i);
            continue;
        }
        const std::int32_t path = IndexOf(list, PathOf(*o));
        step.Save(vuTextDelete, i);
        TakeTextOut(list, i, path);
        if (path >= 0 && path < i) --i;  // the path's place below is gone too
    }
}

void TVecDraw::ConvertLayerToBitmapMask(platform::TDeviceContext* dc, int x, int y) {
    if (dc) Rendering.DrawLayerTile(*dc, x, y, true);
}

void TVecDraw::ConvertRectToBitmap(platform::TDeviceContext* dc, const QRect& rect) {
    if (dc) Rendering.DrawRectTile(*dc, rect);
}

void TVecLayerRendering::DrawRectTile(platform::TDeviceContext& dc, const QRect& rect) {
    TNVector* layer = engine_.CurrentNVector();
    if (!layer) return;
    TVecRenderSwitches switches;
    switches.smoothing = Smoothing(*layer, dc);
    switches.windowNumber = engine_.ActiveWindowNumber();
    DrawPassIntoContext(dc, [&](QPainter& painter) {
        TVecRenderer renderer(painter, Unscaled(rect.left(), rect.top()), switches);
        for (auto& o : layer->ObjectList)
            if (o && Meets(*o, rect)) renderer.Draw(*o);
    });
}

void TVecLayerRendering::ConvertObjectsToBitmap(platform::TDeviceContext& dc, int x, int y,
                                                const std::vector<TVecData*>& objects, bool mask) {
    TVecRenderSwitches switches;
    switches.smoothing = false;
    switches.mask = mask;
    switches.windowNumber = engine_.ActiveWindowNumber();
    DrawPassIntoContext(dc, [&](QPainter& painter) {
        TVecRenderer renderer(painter, Unscaled(x, y), switches);
        for (TVecData* o : objects)
            if (o) renderer.Draw(*o);
    });
}
