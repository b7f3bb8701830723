/*
 * Gives the changed colours of an older palette places behind its used ones, then copies them into
 * the current palette; the map is built first, and applying it does nothing unless it is marked
 * possible.
 */
#include "image/layers/core/PenReview.h"

#include "colour/core/Palette.h"

#include <algorithm>

TPenIndexMap BuildPenIndexMap(const TPalette& current, const TPalette& before) {
    TPenIndexMap m;
    for (int i = 0; i < 256; ++i) m.Map[std::size_t(i)] = std::uint8_t(i);
    const int n = std::clamp(int(before.GetUseColor()), 1, 251);
    int moved = 0;
    for (int i = 1; i <= n; ++i) {
        if (current.GetColorData(i).IsEqual(before.GetColorData(i))) continue;
        ++moved;
        if (n + moved > 251) return m;  // not possible; the map stays identity
        // With n = 20 and entries 3 and 7 changed, 3 maps to 21, 7 maps to 22 and Used becomes 22.
        m.Map[std::size_t(i)] = std::uint8_t(n + moved);
    }
    m.Used = n + moved;
    m.Possible = true;
    return m;
}

void ApplyPenIndexMap(const TPenIndexMap& m, TPalette& current, const TPalette& before) {
    if (!m.Possible) return;
    for (int i = 1; i <= 251; ++i)
        if (m.Map[std::size_t(i)] != i) current.SetColorData(m.Map[std::size_t(i)], before.GetColorData(i));
    const int used = std::min(251, std::max(int(current.GetUseColor()), m.Used));
    current.SetUseColor(std::uint16_t(used));
    // Entry 0 counts as well, so 22 used colours need 23 entries.
    if (current.GetColorCount() < used + 1) current.SetColorCount(std::uint16_t(used + 1));
}
