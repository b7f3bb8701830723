#pragma once
// The speckle filter of the grouping workshop: for each filter colour in
// list order, the connected regions of that colour (eight-way) are found
// and every region of at most `sizeLimit` pixels takes the candidate colour
// found most often next to it (the later candidate on a tie; the last one
// when no candidate touches it). The area's outer rows and columns never
// belong to a region but count as neighbours. With a selection only its
// pixels form regions and are repainted. A region of 65,536 pixels or more
// is never small.
#include "tools/grouping/core/AreaImage.h"

class TUnionBitmap;
class TProgressSink;

TFilterStatus LabelingFilter(TUnionBitmap& image, const std::vector<TListColour>& filterColours,
                             const std::vector<TListColour>& candidates, std::int32_t sizeLimit,
                             TProgressSink* progress, const TSelectionMask* selection,
                             std::int64_t* changed = nullptr);
