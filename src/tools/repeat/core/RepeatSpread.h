#pragma once
// Spreading the repeat unit over its display area: every pixel of the area
// outside the unit takes the unit pixel the layout shows there. Copies that
// fall outside the bitmap are left out.
#include "tools/repeat/core/RepeatLayout.h"

class TUnionBitmap;

// False (what was copied before stays) when a copy could not be made.
bool SpreadRepeatUnit(const TRepeatLayout& layout, TUnionBitmap& bitmap);
