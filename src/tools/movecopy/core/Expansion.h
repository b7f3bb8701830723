#pragma once
// Expansion of the floating image: while the Expansion box is checked the
// pointer drags one corner of the selection's rectangle, the floating image
// is shown stretched over it, and a click fixes the stretched rectangle. The
// rotation types first stamp the stretched copy into the layer (kept in a
// rotation backup) so that it can be turned or bent as the new selection.
#include "platform/Region.h"

class TUnionBitmap;

// The stretched rectangle for the pointer (x, y): from the side of `source`
// away from the pointer to the pointer, with x and y first kept to 0 .. W and
// 0 .. H. With `square` the source's proportions are kept (the smaller
// scaling wins, measured from the fixed sides). Right and bottom exclusive;
// the width or height may be 0 (the pointer on the fixed edge) or negative.
platform::TRegionRect ExpansionPreviewRect(int x, int y, const platform::TRegionRect& source, int W, int H,
                                           bool square);

// The rectangle a click at (x, y) fixes for a preview of cw x ch: with
// `square` it starts at the source's edge nearer the pointer's side, without
// it it ends (or, left of or above the source, starts) at the pointer; its
// right and bottom are kept to W and H.
platform::TRegionRect ExpansionClickRect(int x, int y, const platform::TRegionRect& source, int cw, int ch,
                                         bool square, int W, int H);

// Writes the covered pixels of the floating `image` (coverage `mask`: 8-bit a
// byte, 0 covered; 24-bit a bit, clear covered) into `layer` with its top
// left at (x, y); uncovered pixels keep the layer's. With a layer mask the
// floating mask is copied into it over the same rectangle. Pixels beyond the
// layer are skipped. False when row access cannot be had or the depths differ.
bool StampFloatingImage(TUnionBitmap& layer, TUnionBitmap* layerMask, TUnionBitmap& image, TUnionBitmap& mask, int x,
                        int y);
