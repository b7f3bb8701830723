#pragma once
// Taking pixels back from an earlier undo step with the pen, on an indexed
// design whose palette may have changed since: the entries of the step's
// palette that differ from today's are given new places after the step's used
// colours, and restored pixels are written through that map.
#include <array>
#include <cstdint>

class TPalette;

struct TPenIndexMap {
    std::array<std::uint8_t, 256> Map{};  // before-image index -> index to write
    int Used = 0;                          // used count once the moved colours are in
    bool Possible = false;                 // false when the moved colours would pass entry 251
};

// Identity where nothing moves; indices 0 and 252 to 255 always identity.
TPenIndexMap BuildPenIndexMap(const TPalette& current, const TPalette& before);
// Copies the moved colours into `current` and raises its used count so the
// restored pixels stay within it (never above 251).
void ApplyPenIndexMap(const TPenIndexMap& map, TPalette& current, const TPalette& before);
