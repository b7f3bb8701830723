#pragma once
// The repeat display after an edit: what the edit changed in the display
// area reaches every copy of the changed unit pixels. A copy has changed when
// it differs from its before-image in the bitmap's current undo step; its
// value goes to the other three copies, written through the undo-aware row
// access so that one undo takes back the edit and its copies together.
#include "tools/repeat/core/RepeatLayout.h"

class TUnionBitmap;

// Which copy wins when an edit left the copies of a unit pixel different.
// Values are the copies' pixels in rank order (the unit first); `before` is
// the unit pixel's value before the edit. Answers the rank to copy, or -1.
//  - normal repeat: the first copy that differs from its own before-image;
//  - half-drops: a lone differing value wins; of two pairs the pair without
//    the unit pixel wins while the unit pixel is unchanged; with one pair and
//    two single values the unit pixel wins when single, else the first single
//    one; four different values are left alone.
int SelectTwin(const std::uint32_t value[4], std::uint32_t unitBefore);

// Carries the current undo step's changes of `image` within the layout's
// display area to every copy; `carried` (the layer's transparency mask, or
// null) takes the same copies without taking part in the decision. Writes
// outside the image are left out. False when row access could not be opened
// (nothing is written then).
bool CarryEditToTwins(const TRepeatLayout& layout, TUnionBitmap& image, TUnionBitmap* carried);
