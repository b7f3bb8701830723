#pragma once
// The 4-connected area around a seed, marked in a plane of its own so the
// pixels' values (any index, 255 included) never act as marks.
#include "tools/effects/core/BytePlane.h"

#include <algorithm>
#include <utility>
#include <vector>

// Marks the seed (without a test) and every pixel that `joins(x, y)` and is
// 4-connected to it through such pixels; returns their bounding rectangle.
// `marks` covers the w x h layer and is 0 where nothing is marked yet.
template <typename Joins>
TAreaRect MarkConnected(int w, int h, int sx, int sy, TBytePlane& marks, Joins&& joins) {
    const auto free = [&](int x, int y) { return !marks.At(x, y) && joins(x, y); };
    TAreaRect f{sx, sy, sx + 1, sy + 1};
    std::vector<std::pair<int, int>> seeds;
    const auto markRun = [&](int y, int a, int b) {
        std::fill(marks.Row(y) + a, marks.Row(y) + b + 1, std::uint8_t(1));
        f.left = std::min(f.left, a);
        f.right = std::max(f.right, b + 1);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y + 1);
        // The rows above and below: a seed at the start of every joining run.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool open = false;
            for (int x = a; x <= b; ++x) {
                const bool j = free(x, ny);
                if (j && !open)
                    seeds.emplace_back(x, ny);
                open = j;
            }
        }
    };
    const auto run = [&](int x, int y) {
        int a = x, b = x;
        while (a > 0 && free(a - 1, y))
            --a;
        while (b + 1 < w && free(b + 1, y))
            ++b;
        markRun(y, a, b);
    };
    run(sx, sy);
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        if (free(x, y))
            run(x, y);
    }
    return f;
}
