#pragma once
// Selections written as rectangles in the work-area tests.
#include "platform/Region.h"

namespace workareatest {

inline platform::TRegion Rect(int l, int t, int r, int b) { return platform::TRegion::FromRect(l, t, r, b); }

} // namespace workareatest
