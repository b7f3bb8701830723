#pragma once
// Traced outlines and centre lines turned into path objects of a design's
// vector layer, and added to the layer as one undo step.
#include "platform/PixelTypes.h"
#include "vector/core/geometry/CurveFit.h"
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVecDraw;

// A path object (kind 1) holding `segments` end to end, round pen ends, solid
// pen, no arrows. A filled outline is filled and closed in the region's colour
// with no outline pen, so it covers exactly its region and no neighbour; an
// open centre line is drawn with a 3-pixel pen. Null without segments.
std::unique_ptr<TVecData> MakeTracedPath(const std::vector<BezierCurvePoints>& segments, platform::COLORREF colour,
                                         std::int32_t windowNumber, bool filled, bool closed);

// Appends the objects to the layer the engine works on, each recorded as a
// creation; the first opens one step for the whole run. Returns how many were
// added (0 without a current layer).
std::size_t AddTracedObjects(TVecDraw& engine, std::vector<std::unique_ptr<TVecData>>& objects);
