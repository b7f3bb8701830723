#pragma once
// The scratch effect on a design, as the tool window runs it: the job's
// rectangle read into a work buffer of its own, scratched, and written back;
// row by row (the steep angles) a band of rows at a time. The undo step,
// the layer's mask and the repaint stay the window's.
#include "tools/pens/core/ScratchEffect.h"

class TUnionBitmap;

// Scratches job.Rect of `bitmap`, whose depth job.BytesPerPixel gives (1 for
// 8 bits, else 3). False when memory is lacking: before the first band is
// written back, so the design is then unchanged.
bool ScratchDesign(TUnionBitmap& bitmap, const TScratchJob& job, TStrokeRandom& random);
