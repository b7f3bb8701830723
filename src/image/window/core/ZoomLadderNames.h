#pragma once
// Where a zoom pair stands on the zoom ladder and how the zoom box names it.
#include "image/window/core/ZoomLadder.h"

// The ladder step of a zoom pair; -1 for a pair that is not on it.
int ZoomLadderPosition(TZoomPair zoom);
// The zoom box's text of a pair: "1", "1/2", "2/3", "3/2", "4"...; enlargements
// of 4 and more are named by their zoom in alone; empty for any other pair.
const char* ZoomLadderText(TZoomPair zoom);
