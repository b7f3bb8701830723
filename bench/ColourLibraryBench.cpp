// Nearest-colour search of a user colour library: 10,000 colours looked up in a
// library of 2,000, through the library search and through a plain loop over
// the same mean red-green-blue differences.
#include "colour/core/ColorLibrarySearch.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Both benchmarks do LIBRARY_SIZE x QUERIES comparisons at most, 20 million a pass, so their times
// compare directly.
constexpr int LIBRARY_SIZE = 2000;
constexpr int QUERIES = 10000;

// Advances the caller's seed modulo 2^32 and returns its upper 24 bits, enough for three colour
// bytes. The low 8 bits are dropped because they repeat with a short period in a generator of this
// kind.
std::uint32_t NextValue(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Built on the first call and shared afterwards. The fixed seed gives both benchmarks, and every
// run, the same colours in the same order.
const TColorList& Library() {
    static const TColorList colours = [] {
        TColorList list(LIBRARY_SIZE);
        std::uint32_t seed = 7;
        for (TColorData& c : list) {
            const std::uint32_t v = NextValue(seed);
            c.SetUserColor(0, 0, 0, std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::nullopt,
                           QStringLiteral("colour"));
        }
        return list;
    }();
    return colours;
}

const std::vector<std::uint32_t>& Queries() {
    static const std::vector<std::uint32_t> quads = [] {
        std::vector<std::uint32_t> q(QUERIES);
        // A seed other than the library's, so that the queries don't simply retrace its colours.
        std::uint32_t seed = 11;
        for (auto& v : q)
            v = NextValue(seed) & 0xFFFFFF;
        return q;
    }();
    return quads;
}

void LibrarySearch(benchmark::State& state) {
    const TColorList& library = Library();
    const QString file = QStringLiteral("library.ucl");
    for (auto _ : state) {
        long sum = 0;
        for (std::uint32_t quad : Queries()) {
            // A new search for each query, so that no best match carries over from the colour
            // before.
            TNearestSearch search;
            CompareNearestInList(library, quad, file, search);
            // Summing the indices gives every search result a use, so none can be optimised away.
            sum += search.BestIndex;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(LibrarySearch)->Unit(benchmark::kMillisecond);

// The same distances, the same strict comparison, written out by hand.
void PlainLoop(benchmark::State& state) {
    const TColorList& library = Library();
    for (auto _ : state) {
        long sum = 0;
        for (std::uint32_t quad : Queries()) {
            // Blue is the lowest byte: 0x204060 splits into b = 0x60, g = 0x40, r = 0x20.
            const int b = std::uint8_t(quad), g = std::uint8_t(quad >> 8), r = std::uint8_t(quad >> 16);
            // Above the largest possible mean difference, 255, so the first entry is always taken
            // and index can't stay -1.
            double best = 256.0;
            int index = -1;
            for (int i = 0; i < LIBRARY_SIZE; ++i) {
                const TColorData& c = library[std::size_t(i)];
                // Dividing by 3.0 keeps the thirds: differences 1, 0, 0 give 0.33, which still
                // ranks behind an exact match.
                const double d = (std::abs(c.Red - r) + std::abs(c.Green - g) + std::abs(c.Blue - b)) / 3.0;
                // Strictly less, so the first of several equally near colours wins.
                if (d < best) {
                    best = d;
                    index = i;
                }
            }
            sum += index;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
