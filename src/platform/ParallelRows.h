#pragma once
// Runs a row loop in bands on the shared pool's workers and the calling
// thread. Each band gets a first and an end row; bands never overlap, so a
// loop that reads only its input and writes only its own rows of the output
// needs no locking.
#include "platform/OrderedTasks.h"
#include "platform/ParallelBands.h"

#include <algorithm>

template <typename F>
void ParallelRows(int rows, F&& band, int minimumRowsPerBand = 16) {
    if (rows <= 0)
        return;
    const int bands = std::clamp(rows / std::max(minimumRowsPerBand, 1), 1, platform::WorkerCount());
    if (bands == 1) {
        band(0, rows);
        return;
    }
    const int step = (rows + bands - 1) / bands;
    platform::RunBands(bands, platform::BandHelpers(bands), [&band, rows, step](int b, int) {
        const int first = b * step, end = std::min(rows, first + step);
        if (first < end)
            band(first, end);
    });
}
