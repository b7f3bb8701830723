#pragma once
// Runs a row loop in bands on every core. Each band gets a first and an end
// row; bands never overlap, so a loop that reads only its input and writes
// only its own rows of the output needs no locking.
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

template <typename F>
void ParallelRows(int rows, F&& band, int minimumRowsPerBand = 16) {
    if (rows <= 0)
        return;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::clamp(rows / std::max(minimumRowsPerBand, 1), 1, cores);
    if (bands == 1) {
        band(0, rows);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(bands - 1));
    const int step = (rows + bands - 1) / bands;
    for (int b = 1; b < bands; ++b) {
        const int first = b * step, end = std::min(rows, first + step);
        if (first < end)
            workers.emplace_back([&band, first, end] { band(first, end); });
    }
    band(0, std::min(rows, step));
    for (auto& worker : workers)
        worker.join();
}
