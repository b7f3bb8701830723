#pragma once
// The random decisions of the scratch walk, scan line by scan line. A group
// of Width pixels takes the generator's next number: below the density's
// bound it is scratched and takes the next two numbers for its stroke (r1, r2,
// each below Length); otherwise it goes without. The numbers are worked out a
// block at a time (TNumberBlock) with a bit for every one that would scratch
// and the stroke it would start, and the walk jumps from one scratched
// group to the next by the bits, so the unscratched groups, most of them, cost
// nothing. The sequence taken is the one of Next, number for number.
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/ScratchNumberBlock.h"
#include "tools/pens/core/StrokeRandom.h"

#include <cstdint>

namespace scratch_walk {

// A scratched group of a scan line: its first pixel, counted from the line's
// first, and its stroke, r1 * Length + r2.
struct TGroupStroke {
    std::int32_t start;
    std::int32_t code;
};

class TDecisions {
public:
    TDecisions(const TScratchSettings& s, TStrokeRandom& random) : s_(s), random_(random) {
        const int r1 = random_.Next(s_.Length), r2 = random_.Next(s_.Length);
        code_ = r1 * s_.Length + r2;
        const std::uint64_t below = TStrokeRandom::Below(10, s_.Density);
        rule_.every = below > 0xFFFFFFFFu;
        rule_.below = rule_.every ? 0u : std::uint32_t(below);
        rule_.length = s_.Length;
    }

    int Groups(int pixels) const { return (pixels + s_.Width - 1) / s_.Width; }

    // The scratched groups of Width pixels of a scan line, in order (room for
    // Groups(pixels)); returns their count. The line starts with count 0, so
    // its first group goes on with the previous line's last decision.
    int Line(int pixels, TGroupStroke* out) {
        if (!filled_ || random_.State() != state_)
            Fill(random_.State());  // first line, or the generator was used between lines
        const int width = s_.Width, groups = Groups(pixels);
        int code = code_, at = at_, n = 0;
        out[0] = {0, std::int32_t(code)};
        n += on_;
        bool last = on_;
        for (int g = 1; g < groups;) {
            const int q = NextScratched(at);
            if (q - at >= groups - g) {  // the rest of the line goes without
                at += groups - g;
                last = false;
                break;
            }
            g += q - at;
            if (q + 2 >= kNumbers) {  // no bit set before the block's end, or the stroke's numbers past it
                Fill(Before(q));
                at = 0;
                continue;
            }
            code = block_.codes[q];
            out[n++] = {g * width, std::int32_t(code)};
            at = q + 3;
            ++g;
            last = true;
        }
        code_ = code, at_ = at, on_ = last;
        state_ = Before(at);
        random_ = TStrokeRandom(state_);
        return n;
    }

    // From one scan line to the next: r2 as the line left it, also when off.
    int Step() const { return code_ % s_.Length + 1; }

private:
    static constexpr int kNumbers = TNumberBlock::kNumbers, kWords = TNumberBlock::kWords;

    // The generator's state before number i of the block.
    std::uint32_t Before(int i) const { return i > 0 ? block_.numbers[i - 1] : origin_; }

    // The first number at or after `from` that scratches, kNumbers if none.
    int NextScratched(int from) const {
        if (from >= kNumbers)
            return kNumbers;
        int w = from >> 6;
        std::uint64_t bits = block_.bits[w] & (~std::uint64_t(0) << (from & 63));
        while (bits == 0) {
            if (++w == kWords)
                return kNumbers;
            bits = block_.bits[w];
        }
        return w * 64 + __builtin_ctzll(bits);
    }

    // The block of numbers after `state`.
    void Fill(std::uint32_t state) {
        filled_ = true;
        origin_ = state;
        FillNumberBlock(block_, state, rule_);
    }

    const TScratchSettings& s_;
    TStrokeRandom& random_;
    int code_ = 0;  // the last decision's stroke, r1 * Length + r2
    bool on_ = true;
    TNumberBlock::TRule rule_;
    bool filled_ = false;
    std::uint32_t origin_ = 0, state_ = 0;
    int at_ = 0;  // the block's next number
    TNumberBlock block_;
};

} // namespace scratch_walk
