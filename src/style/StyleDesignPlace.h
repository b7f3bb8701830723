#pragma once
// Styles taken into design windows by the style windows: a new full-colour
// design for one style, and a style's objects of one side placed into a
// design with a copy of its header (the objects linked to it, negative for
// the back side), recorded as one creation step.
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <vector>

class TMainImageForm;

// A blank 24-bit design of `width` x `height` dots at 160 dots per inch; null when it cannot be made.
TMainImageForm* NewStyleDesign(std::int32_t width, std::int32_t height);
// The objects of `side` (0 front, 1 back) placed by (dx, dy); `firstObject`
// opens the undo step and is cleared by the first object placed.
std::vector<TVecData*> PlaceStyleObjects(TMainImageForm& design, const stylefile::TStyleDataFileHeader& header,
                                         const TVecDataList& objects, int side, double dx, double dy,
                                         bool& firstObject);
// `objects` moved onto the end of the design's vector layer, each recorded
// in the vector history as a creation; `firstObject` opens the step and is
// cleared by the first object.
void AppendStyleObjects(TMainImageForm& design, TVecDataList& objects, bool& firstObject);
// The window's vector layer shown again after a placement.
void RepaintStyleDesign(TMainImageForm& design);
