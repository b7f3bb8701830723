#pragma once
// For the life of a case, an undo or redo shows its progress and asks Cancel
// from its first tile, as a step that runs past the half second does: the
// cases' steps are of a few tiles.
#include "image/UndoPace.h"

#include <chrono>

namespace e2e {

class TUndoPaceAtOnce {
public:
    TUndoPaceAtOnce() { undopace::SetDelay(std::chrono::milliseconds(0)); }
    ~TUndoPaceAtOnce() { undopace::SetDelay(std::chrono::milliseconds(500)); }
    TUndoPaceAtOnce(const TUndoPaceAtOnce&) = delete;
    TUndoPaceAtOnce& operator=(const TUndoPaceAtOnce&) = delete;
};

} // namespace e2e
