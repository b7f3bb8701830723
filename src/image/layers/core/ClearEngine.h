#pragma once
// Clearing the current layer to the background: the whole layer (or the
// mirror's working rectangle), everything outside the selection, everything
// outside the selection's mirrored twin, and one row span under the pen.
// Cleared pixels get palette index 1 (indexed designs) or the background
// colour; with a layer mask they become transparent (255, or the bit set).
#include "platform/PixelTypes.h"

#include <QRect>
#include <cstdint>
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
// Clears every pixel outside the selection; the selection's pixels and their
// mask values stay. False (nothing changed) when rows cannot be had or there is no selection.
bool ClearOutside(const TClearTarget& target, const TSelectionMask& selection);
// Mirror mode: inside `working`, clears every pixel outside the selection's
// twin, whose top-left is `twin` and whose mask is `twinMask` (the selection
// mask already flipped as the mirror asks). Pixel (x, y) of the twin box is
// decided by twin-mask pixel (x - twin.x, y - twin.y).
bool ClearOutsideTwin(const TClearTarget& target, const QRect& working, QPoint twin, const TSelectionMask& twinMask);
// The selection mask flipped for the twin: left-right, top-bottom or not at all.
TSelectionMask FlipSelection(const TSelectionMask& mask, bool leftRight, bool topBottom);
// Clears `count` pixels of row y from x; rows must be open on both bitmaps.
void ClearSpan(const TClearTarget& target, int x, int y, int count);
