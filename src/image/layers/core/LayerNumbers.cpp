/*
 * Keeps the current and repeat row numbers on the right layers as the stack changes; Next is left
 * alone here.
 */
#include "image/layers/core/LayerNumbers.h"

#include <algorithm>

void NumbersAfterNew(TLayerNumbers& n, int count) { n.Current = count + 1; }

void NumbersAfterInsert(TLayerNumbers& n) {
    // The new layer takes the current place; the repeat layer above it moves up.
    if (n.Current <= n.Repeat) ++n.Repeat;
}

void NumbersAfterCopy(TLayerNumbers& n, int countAfter) { n.Current = countAfter; }

void NumbersAfterDelete(TLayerNumbers& n) {
    // Tested before Current moves. Current 3 and Repeat 5 become 2 and 4; when both are 3, both
    // drop to 2.
    if (n.Current <= n.Repeat) --n.Repeat;
    --n.Current;
}

void NumbersAfterExchange(TLayerNumbers& n, int source, int target) {
    auto swap = [&](int& v) {
        if (v == source) v = target;
        else if (v == target) v = source;
    };
    swap(n.Repeat);
    swap(n.Current);
}

// With a single layer the upper bound is raised to 2, since std::clamp needs low <= high.
int ExchangeRow(int typed, int count) { return std::clamp(typed, 2, std::max(2, count)); }

std::vector<std::pair<int, int>> MoveLayerRow(int from, int to, int count, TLayerNumbers& n) {
    std::vector<std::pair<int, int>> steps;
    if (to < 2 || to > count || from < 2 || from > count) return steps;
    n.Current = to;
    if (from > to) {
        if (n.Repeat == from) n.Repeat = to;
        else if (to <= n.Repeat && n.Repeat < from) ++n.Repeat;
        // Neighbours are exchanged one step at a time, so the rows between shift by one and keep
        // their order: 5 to 3 gives (4, 3), (3, 2).
        for (int row = from; row > to; --row) steps.emplace_back(row - 1, row - 2);
    } else if (from < to) {
        if (n.Repeat == from) n.Repeat = to;
        else if (from < n.Repeat && n.Repeat <= to) --n.Repeat;
        for (int row = from; row < to; ++row) steps.emplace_back(row, row - 1);
    }
    return steps;
}
