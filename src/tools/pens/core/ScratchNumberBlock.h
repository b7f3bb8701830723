#pragma once
// A block of the generator's numbers for the scratch walk's decisions, worked
// out ahead of the walk: the numbers themselves, a bit for every number that
// scratches, and for every number the stroke it would start if it scratched
// (the next two numbers scaled to Length), so that a scratched group costs
// one look-up instead of two scalings. Sixteen strands of the sequence are
// stepped side by side; the numbers are those of TStrokeRandom::Step in turn.
#include <cstdint>

namespace scratch_walk {

struct TNumberBlock {
    static constexpr int kNumbers = 4096, kWords = kNumbers / 64, kStrands = 16;

    // How the numbers are read: below `below` scratches (every one with
    // `every`), extents are below `length` (1 to 50).
    struct TRule {
        std::uint32_t below = 0;
        bool every = false;
        int length = 1;
    };

    // numbers[i] is the state after i + 1 steps from the block's start.
    alignas(64) std::uint32_t numbers[kNumbers + kStrands];  // the tail: room for the last strokes' vector reads
    std::uint64_t bits[kWords];
    // codes[i] = Scale(numbers[i + 1]) * length + Scale(numbers[i + 2]),
    // for i below kNumbers - 2.
    alignas(64) std::int32_t codes[kNumbers];
};

// The block after `state`, with the widest vectors this processor has, up
// to `widest` bits (512, 256, or 0 for none).
void FillNumberBlock(TNumberBlock& block, std::uint32_t state, const TNumberBlock::TRule& rule, int widest = 512);
// The same, one number at a time: what the vector fill must give.
void FillNumberBlockPlain(TNumberBlock& block, std::uint32_t state, const TNumberBlock::TRule& rule);

} // namespace scratch_walk
