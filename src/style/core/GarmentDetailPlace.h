#pragma once
// Placing a detail at its own size: its objects, mirrored left to right
// inside their joint extent when asked (text boxes never are), and a row of
// copies laid along a line for a spread.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <vector>

namespace garmentdetail {

// The joint extent of the objects' boxes, each box taken in either order;
// false when there is none.
bool DetailExtent(const TVecDataList& objects, TVecRect& extent);

// Flips every object but text boxes left to right inside `extent`: points of
// paths and polygons, and the boxes of every other kind.
void MirrorInExtent(TVecDataList& objects, const TVecRect& extent);

// The points along start-end where the copies of a spread stand: the start,
// then one every `step` pixels measured along the line while the end is
// farther than a step away. A step below 1 gives the start only.
std::vector<tagDPOINT> SpreadPoints(tagDPOINT start, tagDPOINT end, double step);

// Copies of `objects` (single-line texts left out) at each point, centred
// there: moved by (point - centre of `extent`), all of one group numbered
// `group` (a multiple of 10000), for the window.
TVecDataList SpreadCopies(const TVecDataList& objects, const TVecRect& extent, const std::vector<tagDPOINT>& points,
                          std::int32_t group, std::int32_t windowNumber);

} // namespace garmentdetail
