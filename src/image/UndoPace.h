#pragma once
// The pace of a long undo or redo: for its first half second nothing is
// shown; past it the sink shows how far the step is and offers Cancel,
// asked between tiles.
#include "image/UndoManager.h"

#include <chrono>

class TProgressSink;

namespace undopace {

// Asks `sink` (which must outlive the pace) once the step has run past the delay.
TUndoManager::TTilePace ShownLate(TProgressSink& sink);

// The delay before the progress shows (half a second); tests make it nil
// to stop a step of a few tiles.
void SetDelay(std::chrono::milliseconds delay);

} // namespace undopace
