#pragma once
// A loaded 8-bit picture's colours moved into the entries a design may use.
#include "image/WarpinBitmap.h"

namespace picturecolours {

// Puts every colour the pixels use into palette entries 0 to usable - 1.
// Entries already in range keep their index; pixels of equal colour share
// one entry. With more colours than that, the two closest are merged, one at
// a time, into the one more pixels use (pure white always survives), so only
// the fewest pixels move, and by the least.
void FitIntoUsableEntries(TBitmapHandle& handle, int usable);

} // namespace picturecolours
