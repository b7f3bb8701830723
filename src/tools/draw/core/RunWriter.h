#pragma once
// Writes runs of pixels into the design through the scan-line iterators, so
// the selection mask, protected colours and the layer's mask apply: one
// fetched row span per run.
#include "tools/draw/core/DrawTypes.h"

#include <cstdint>
#include <vector>

class TLineItrOwner;

// Runs are offset by (dx, dy) and clipped to the current bitmap. `value` is
// the palette index (8 bits) or the 24-bit value (red in the low byte).
// False when the design's rows could not be opened (nothing written).
bool WriteRuns(TLineItrOwner& owner, bool maskMode, bool protect, const std::vector<TPixelRun>& runs, int dx, int dy,
               std::uint32_t value);
