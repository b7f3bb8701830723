#pragma once
// Clearing the current layer to the background: the whole layer (or the
// mirror's working rectangle), everything outside the selection, everything
// outside the selection's mirrored twin, and one row span under the pen.
// Cleared pixels get palette index 1 (indexed designs) or the background
// colour; with a layer mask they become transparent (255, or the bit set).
#include "platform/PixelTypes.h"

#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class TUnionBitmap;

// A selection as the clear tool reads it: its bounding rectangle and a byte
// per pixel of it, non-zero inside.
struct TSelectionMask {
    QRect Bounds;
    std::vector<std::uint8_t> Inside;
    bool Empty() const { return Bounds.isEmpty(); }
    bool At(int c, int r) const { return Inside[std::size_t(r) * std::size_t(Bounds.width()) + std::size_t(c)] != 0; }
};

struct TClearTarget {
    TUnionBitmap* Layer = nullptr;
    TUnionBitmap* LayerMask = nullptr;  // null on the background layer
    platform::RGBQUAD Background{};     // colour of palette entry 1 (full-colour designs)
};

// Fills `area` (the whole layer when empty) of the layer and its mask.
void ClearWhole(const TClearTarget& target, const QRect& area);
// Clears every pixel of the selection (the part on the layer); its layer
// mask values become transparent. False when the rows cannot be reached or
// the mask does not fit its rectangle (nothing changed).
bool ClearInside(const TClearTarget& target, const TSelectionMask& selection);
// Clears every pixel outside the selection; the selection's pixels and their
// mask values stay. Only the selection's box is kept and written back, the
// rest is cleared whole. False (nothing changed) when rows cannot be had or
// there is no selection.
bool ClearOutside(const TClearTarget& target, const TSelectionMask& selection);
// The mirror image of a selection under the design's reflection: its box
// from the mirrored corners (right and bottom exclusive), its mask flipped
// left to right for mode 2 side 1, top to bottom for mode 1 side 0, else as
// it is. False when a corner has no mirror image (the mapping gives (-1, -1)).
using TMirrorPoint = std::function<QPoint(QPoint)>;
bool MirrorTwin(const TSelectionMask& selection, int mode, int side, const TMirrorPoint& mirror, TSelectionMask& twin);
// Mirror mode: inside `working`, clears every pixel outside the selection's
// twin (MirrorTwin).
bool ClearOutsideTwin(const TClearTarget& target, const QRect& working, const TSelectionMask& twin);
// Clears `count` pixels of row y from x; rows must be open on both bitmaps.
void ClearSpan(const TClearTarget& target, int x, int y, int count);
