#pragma once
// Small-region removal of the grouping workshop: for each listed colour in
// list order, its pixels are thinned to centre lines (two rounds), centre
// lines inside solid blocks are left, and every remaining centre pixel with
// two or more listed colours in its 5 x 5 surroundings takes the most
// frequent of them (the later entry on a tie). Specks and one-pixel stripes
// take the colour around them; each colour works on what the one before left.
#include "tools/grouping/core/AreaImage.h"

class TUnionBitmap;
class TProgressSink;

TFilterStatus EraseOrganization(TUnionBitmap& image, const std::vector<TListColour>& colours,
                                const TSelectionMask* selection, TProgressSink* progress,
                                std::int64_t* changed = nullptr);
