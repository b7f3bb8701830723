#pragma once
// The floating image of the selection and the erase of its source: row walks
// over a started WAItr (the selection in the design) and WindowItr (the
// floating image and its coverage mask). One template serves 8 and 24 bits.
#include "platform/Region.h"
#include "tools/movecopy/core/MoveCopyStatus.h"

#include <cstdint>

class WAItr;
class WindowItr;
class TUnionBitmap;

// Display modes of floating images (the full view's setting).
enum TFloatingDisplay { fdOff = 0, fdNormal = 1, fdGauze = 2, fdOverlap = 3 };

// Fills the window (its full width and height) with the selection, plain or
// mirrored by `type` (normal, top-bottom, left-right, both). With the display
// mode Off every selected pixel is covered; with the others the selection's
// background-coloured pixels keep their colour but stay uncovered. Pixels
// outside the selection are uncovered. False for a type or mode it does not make.
bool MakeMirroredImage(WAItr& source, WindowItr& window, int type, int displayMode);

// The selection a floating image of `type` is lifted with, in the floating
// image's own coordinates (its top-left corner at 0, 0): `selection` seen from
// the corner (left, top) of the width x height lifted, turned as the type
// turns the image. Wherever the piece is put, this is the selection it takes
// along, the pixels the layer leaves empty included.
platform::TRegion LiftedShape(const platform::TRegion& selection, int left, int top, int width, int height, int type);

// Every selected pixel of the source window (and, on a layer, not already
// empty) becomes the background and, on a layer, empty.
void EraseSelectedPixels(WAItr& source);

// Marks the floating image's background-coloured pixels as covered
// (`cover`) or uncovered, through a started window iterator.
void CoverBackgroundPixels(WindowItr& window, int width, int height, bool cover);
