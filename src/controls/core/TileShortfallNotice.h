#pragma once
// The words for tiles that could not be had: their pixels found no memory, or
// the disk of the temporary folder could not take the ones the memory cannot
// hold. A picture drawn short of tiles is told after its paint (never inside
// it), once until a picture is drawn whole again; a gesture refused for its
// tiles tells at once, and the paints after it say no more of the same.
#include "image/TileCache.h"

#include <cstdint>

// After every paint of a design's pictures (the view, the navigator, the
// repeat display): a shortfall since the last paint is told once, queued.
void NoteShortfallsAfterPaint();

// A refused gesture's words (code from ShortfallCode), told now unless a
// paint during the gesture, since `since`, told them already; the paints
// after it do not tell the same shortfalls again.
void TellShortfall(std::uint32_t code, const tilecache::TShortfalls& since);
