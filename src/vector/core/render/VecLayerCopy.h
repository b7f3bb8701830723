#pragma once
// One raster copy of a design window's vector layer, made by the one
// renderer, so that a repaint of the window combines the copy with the
// composed picture instead of drawing every object again.
//
// The copy covers the window's view (within the zoomed design), not the
// whole zoomed design: a 10,000-pixel design at 4/1 would need gigabytes.
// A pan keeps the part still in view and draws only the exposed bands; a
// zoom, a resized view or a change of the objects draws the copy anew.
//
// Full-colour targets get the objects blended as the renderer draws them:
// the copy is a premultiplied picture whose colour channels are the objects
// on colour 0 and whose alpha is their coverage. Palette targets get the
// objects as palette indices where they cover at least half a pixel (never
// a blend) and a mask that clears those pixels first; the indices stay with
// the colours they were chosen for, so a palette change recolours the copy
// without drawing it again.
#include "platform/PixelBuffer.h"
#include "platform/PixelTypes.h"
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace platform {
class TDeviceContext;
}

// A digest of what the objects draw (kinds, points, pens, fills, texts,
// motif children) and of the drawing switches: a copy made from another
// digest shows objects that have since changed, whichever command changed them.
std::uint64_t LayerDigest(const TVecDataList& objects, const TVecRenderSwitches& switches);

// How the copy draws the layer (objects only, no edit marks).
struct TVecLayerDrawing {
    // Through a view onto a painter; `shared` when bands of the copy are
    // drawn side by side.
    std::function<void(QPainter&, const TVecView&, bool shared)> draw;
    // Makes what drawing keeps in the objects before bands are drawn side by side.
    std::function<void()> prepareShared;
};

// What one repaint asks of the copy.
struct TVecCopyRequest {
    TVecView view;          // image pixels to the painted context's pixels
    QRect viewArea;         // the window's whole view in the context's pixels
    QSize imageSize;        // the design in image pixels
    std::uint64_t digest = 0;  // LayerDigest of the objects as they stand
};

class TVecLayerCopy {
public:
    // True when the copy can serve a target of this depth (8-bit indices,
    // or 24- and 32-bit pixels stored top row first).
    static bool Serves(const platform::TPixelBufferView& target);

    // Forgets the pixels: the next Show draws the copy anew.
    void Drop();
    bool Empty() const { return area_.isEmpty(); }

    // Brings the copy in step with the request (drawing it anew, or only the
    // bands a pan exposed) and combines it with the context's pixels inside
    // its clip. False when the target cannot take the copy.
    bool Show(platform::TDeviceContext& dc, const TVecCopyRequest& request, const TVecLayerDrawing& draw);

    // The colour table of a palette copy follows the design's palette.
    void SetColours(int first, int count, const platform::RGBQUAD* table);
    const std::array<platform::RGBQUAD, 256>& Colours() const { return colours_; }

    // How often the copy was drawn whole (tests and benchmarks tell a
    // rebuild from a blit).
    int Builds() const { return builds_; }

private:
    bool Fits(const TVecCopyRequest& request, int bitsPerPixel, const QPoint& shift) const;
    QPoint ShiftTo(const TVecView& view) const;
    void Build(const TVecCopyRequest& request, int bitsPerPixel, const platform::RGBQUAD* palette,
               const TVecLayerDrawing& draw);
    void Follow(const QRect& wanted, const TVecLayerDrawing& draw);
    void Allocate(const QRect& area);
    void DrawPart(const QRect& part, const TVecLayerDrawing& draw);
    void DrawBand(QImage& target, const QRect& band, const TVecLayerDrawing& draw, bool shared) const;
    void IndexPart(const QRect& part, const QImage& cover);
    std::uint8_t IndexOf(QRgb colour);
    void Combine(const platform::TPixelBufferView& target, const QRect& targetRect, const QPoint& shift) const;
    void CombineRows(const platform::TPixelBufferView& target, const QRect& rows, const QPoint& shift) const;

    // The copy's pixel (x, y) is the context pixel (x, y) + area_.topLeft()
    // of a target drawn through view_.
    TVecView view_;
    QRect area_;
    QRect canvas_;  // the zoomed design in the copy's coordinates
    int bitsPerPixel_ = 0;
    // Full colour: the blended objects. Palette: the drawn indices (0 where
    // nothing is drawn) and the mask (0 under the objects, 255 elsewhere).
    QImage blended_;
    std::vector<std::uint8_t> indices_, mask_;
    // Palette copies: the coverage of the drawn parts, kept for the next pan.
    QImage cover_;
    std::array<platform::RGBQUAD, 256> colours_{};
    std::unordered_map<QRgb, std::uint8_t> indexOfColour_;
    std::uint64_t digest_ = 0;
    int builds_ = 0;
};
