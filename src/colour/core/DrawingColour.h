#pragma once
// The colour a new design draws with first: one rule for the raster tools
// and the vector objects, so the first stroke shows on the paper.
class TPalette;

// Palette entry 2, unless it is the paper's colour (entry 1); then the first
// later entry that differs from the paper; 2 when every entry is the paper's.
int FirstDrawingIndex(const TPalette& palette);
