#pragma once
// Outline removal of the grouping workshop: thin lines of one listed colour
// (the outline colour) between two listed colours take the colour of one of
// them. The outline colour's pixels are thinned to centre lines, centre
// lines inside solid blocks of it are left, and every remaining centre pixel
// with at least two other listed colours around it takes the neighbouring
// listed colour whose signed product of component differences is smallest.
#include "tools/grouping/core/AreaImage.h"

class TUnionBitmap;
class TProgressSink;

// `selection` null or empty: the whole image. `changed`, when given,
// receives the number of pixels repainted.
TFilterStatus EraseOutLine(TUnionBitmap& image, const std::vector<TListColour>& colours, TListColour outline,
                           const TSelectionMask* selection, TProgressSink* progress, std::int64_t* changed = nullptr);
