#pragma once
// Reaches into the undo store where a test needs a state the program never
// sets: a small generation limit, so new undo files start after a few steps.
#include "image/UndoManager.h"

#include <cstdint>

struct TUndoManagerSeam {
    static void SetGenerationLimit(TUndoManager& undo, std::uint64_t limit) { undo.generationLimit_ = limit; }
};
