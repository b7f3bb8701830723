#pragma once
// What a vector reader let in, the program writes and reads again: the
// objects are drawn, then written by each writer of vector objects (a
// design's vector block, a .vst file, the clipboard block, the SVG export)
// and read back. A first pass that loses what was read (an object, a point,
// a character, a gradient or a colour; through SVG a text's characters and
// colours), a read that refuses, or a second pass that reads other objects
// than the first is a finding.
#include "vector/core/objects/VecData.h"

namespace fuzzsupport {

// The objects of window `window` (every object is moved into it first).
void CheckVectorRoundTrip(TVecDataList& objects, std::int32_t window);

} // namespace fuzzsupport
