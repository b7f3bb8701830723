#pragma once
// The colour changes of the colour change tool on the current layer: over
// the selection (or the whole layer), along one span of a pen stroke, the
// average colour of the selection, and the colours it holds. Only "open"
// pixels change over an area: inside the selection and not empty in the
// layer's mask. Rows go through the bitmap's row access, one pass each.
#include "image/layers/core/ClearEngine.h"
#include "tools/colourchange/core/ColourRule.h"

#include <QRect>
#include <cstdint>
#include <optional>

class TUnionBitmap;

struct TChangeTarget {
    TUnionBitmap* Layer = nullptr;
    TUnionBitmap* LayerMask = nullptr;        // null on the background
    const TSelectionMask* Selection = nullptr; // null or empty: the whole layer
};

// The rows an area change visits: the selection's box on the layer, or the
// whole layer.
QRect ChangeRegion(const TChangeTarget& target);

// Applies the rule to every open pixel of the region. Returns the number of
// pixels changed, or nothing when the rows could not be reached or the layer
// is neither 8 nor 24 bits (no pixel changed then). `changed`, when given,
// receives the region and a flag for each pixel the rule changed, so a later
// step can find exactly those pixels again (a preview's marks are kept here,
// never in a palette index).
std::optional<std::int64_t> ChangeArea(const TChangeTarget& target, const TColourRule& rule,
                                       TSelectionMask* changed = nullptr);

// A span of a pen stroke: pixels x .. x + length - 1 of row y, clipped to the
// layer. Changed pixels become part of the layer (their mask value cleared);
// the selection plays no part. The caller holds the row access (the pen
// stamping does). Returns the number changed.
int ChangeSpan(const TChangeTarget& target, const TColourRule& rule, int x, int y, int length);

// The average colour of the selection (or of the whole layer) of a
// full-colour layer, as 0x00RRGGBB, each channel's mean truncated. Nothing
// when no pixel is counted or the rows cannot be read.
std::optional<std::uint32_t> AverageColour(const TChangeTarget& target);

// The colours of the open pixels of the region: indices of an 8-bit layer
// (`indices`, 256 flags) or the full-colour values into `set`. False when
// the rows could not be read.
bool CollectColours(const TChangeTarget& target, std::array<bool, 256>* indices, TFullColourSet* set);

// Every pixel of the rectangle (clipped to the layer, the selection and the
// layer mask play no part), for the two-click rectangle pick.
bool CollectRectColours(TUnionBitmap& layer, const QRect& rect, std::array<bool, 256>* indices, TFullColourSet* set);
