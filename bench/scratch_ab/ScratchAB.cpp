// The scratch walk of two source trees, A and B, in one process: rounds of
// A then B on the same buffers, so both run on the same memory. On a shared
// virtual machine the same binary's walk varies by half between processes
// (where its memory lies), far more than within one; a change is told from
// that only when both sides share a process. Prints each side's process CPU
// time (min, median, max) and median wall time in ms, and stops when the
// two sides' pixels differ, unless the environment sets SCRATCH_AB_ANY.
// Arguments: strips (0 = as the tool takes them), rounds, size, angle, and
// B's strips where they differ from A's.
#include "tools/pens/core/ScratchEffect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

bool RunScratch_A(const TScratchJob&, std::uint8_t*, std::size_t, TStrokeRandom&, int);
bool RunScratch_B(const TScratchJob&, std::uint8_t*, std::size_t, TStrokeRandom&, int);

namespace {

double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int strips = argc > 1 ? std::atoi(argv[1]) : 0, rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 6;
    const int size = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000, angle = argc > 4 ? std::atoi(argv[4]) : 30;
    const int stripsB = argc > 5 ? std::atoi(argv[5]) : strips;
    const std::size_t stride = std::size_t(size) * 3;
    std::vector<std::uint8_t> design(stride * std::size_t(size)), work(design.size()), first;
    for (int y = 0; y < size; ++y)
        std::memset(design.data() + std::size_t(y) * stride, 0x80 + y % 64, stride);
    TScratchJob job;
    job.Rect = {0, 0, size, size};
    job.Settings.Angle = angle;
    std::vector<double> cpu[2], wall[2];
    for (int round = 0; round < rounds; ++round)
        for (int side = 0; side < 2; ++side) {
            std::memcpy(work.data(), design.data(), work.size());
            TStrokeRandom random(11);
            const double c = Ms(CLOCK_PROCESS_CPUTIME_ID), w = Ms(CLOCK_MONOTONIC);
            if (!(side == 0 ? RunScratch_A(job, work.data(), stride, random, strips)
                            : RunScratch_B(job, work.data(), stride, random, stripsB))) {
                std::printf("%c: no memory for the walk\n", 'A' + side);
                return 1;
            }
            cpu[side].push_back(Ms(CLOCK_PROCESS_CPUTIME_ID) - c);
            wall[side].push_back(Ms(CLOCK_MONOTONIC) - w);
            if (round == 0 && side == 0) {
                first = work;
            } else if (round == 0 && work != first) {
                std::printf("A and B end with other pixels\n");
                if (!std::getenv("SCRATCH_AB_ANY"))
                    return 1;
            }
        }
    for (int side = 0; side < 2; ++side) {
        std::sort(cpu[side].begin(), cpu[side].end());
        std::sort(wall[side].begin(), wall[side].end());
        const std::size_t mid = cpu[side].size() / 2;
        std::printf("%c: CPU min %.1f median %.1f max %.1f ms, wall median %.1f ms\n", 'A' + side, cpu[side][0],
                    cpu[side][mid], cpu[side].back(), wall[side][mid]);
    }
    return 0;
}
