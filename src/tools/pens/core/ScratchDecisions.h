#pragma once
// The random decisions of the scratch walk, scan line by scan line. A group
// of Width pixels takes the generator's next number: below the density's
// bound it is scratched and takes the next two numbers for its stroke (r1, r2,
// each below Length); otherwise it goes without. The numbers are worked out a
// block at a time (sixteen strands of the sequence side by side) with a bit
// for every one that would scratch, and the walk jumps from one scratched
// group to the next by the bits, so the unscratched groups, most of them, cost
// nothing. The sequence taken is the one of Next, number for number.
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/StrokeRandom.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        r1_ = random_.Next(s_.Length);
        r2_ = random_.Next(s_.Length);
        const std::uint64_t below = TStrokeRandom::Below(10, s_.Density);
        every_ = below > 0xFFFFFFFFu;
        below_ = every_ ? 0u : std::uint32_t(below);
    }

    int Groups(int pixels) const { return (pixels + s_.Width - 1) / s_.Width; }

    // The scratched groups of Width pixels of a scan line, in order (room for
    // Groups(pixels)); returns their count. The line starts with count 0, so
    // its first group goes on with the previous line's last decision.
    int Line(int pixels, TGroupStroke* out) {
        if (!filled_ || random_.State() != state_)
            Fill(random_.State());  // first line, or the generator was used between lines
        const int length = s_.Length, width = s_.Width, groups = Groups(pixels);
        int r1 = r1_, r2 = r2_, at = at_, n = 0;
        out[0] = {0, std::int32_t(r1 * length + r2)};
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
            r1 = TStrokeRandom::Scale(numbers_[q + 1], length);
            r2 = TStrokeRandom::Scale(numbers_[q + 2], length);
            out[n++] = {g * width, std::int32_t(r1 * length + r2)};
            at = q + 3;
            ++g;
            last = true;
        }
        r1_ = r1, r2_ = r2, at_ = at, on_ = last;
        state_ = Before(at);
        random_ = TStrokeRandom(state_);
        return n;
    }

    // From one scan line to the next: r2 as the line left it, also when off.
    int Step() const { return r2_ + 1; }

private:
    static constexpr int kNumbers = 4096, kWords = kNumbers / 64, kStrands = 16;

    // The generator's state before number i of the block.
    std::uint32_t Before(int i) const { return i > 0 ? numbers_[i - 1] : origin_; }

    // The first number at or after `from` that scratches, kNumbers if none.
    int NextScratched(int from) const {
        if (from >= kNumbers)
            return kNumbers;
        int w = from >> 6;
        std::uint64_t bits = bits_[w] & (~std::uint64_t(0) << (from & 63));
        while (bits == 0) {
            if (++w == kWords)
                return kNumbers;
            bits = bits_[w];
        }
        return w * 64 + __builtin_ctzll(bits);
    }

    // The block of numbers after `state`, and their bits.
    void Fill(std::uint32_t state) {
        filled_ = true;
        origin_ = state;
        for (int i = 0; i < kStrands; ++i)
            numbers_[i] = state = TStrokeRandom::Step(state);
        // Strand k holds numbers k, k + 16, ...: sixteen steps at once each.
        std::uint32_t mul = 1, add = 0;
        for (int i = 0; i < kStrands; ++i)
            add = add * TStrokeRandom::kMultiplier + TStrokeRandom::kIncrement, mul *= TStrokeRandom::kMultiplier;
#if defined(__SSE2__)
        const __m128i m = _mm_set1_epi32(std::int32_t(mul)), a = _mm_set1_epi32(std::int32_t(add));
        const auto step = [&](__m128i x) {
            const __m128i even = _mm_mul_epu32(x, m), odd = _mm_mul_epu32(_mm_srli_epi64(x, 32), m);
            return _mm_add_epi32(_mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08)), a);
        };
        __m128i v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numbers_ + 4 * k));
        for (int i = kStrands; i < kNumbers; i += kStrands)
            for (int k = 0; k < 4; ++k) {
                v[k] = step(v[k]);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers_ + i + 4 * k), v[k]);
            }
        // Unsigned x < bound as a signed compare with the top bits flipped.
        const __m128i flip = _mm_set1_epi32(std::int32_t(0x80000000u));
        const __m128i bound = _mm_xor_si128(_mm_set1_epi32(std::int32_t(below_)), flip);
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = 0;
            for (int b = 0; b < 64; b += 4) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numbers_ + w * 64 + b));
                const __m128i lower = _mm_cmplt_epi32(_mm_xor_si128(x, flip), bound);
                bits |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(lower))) << b;
            }
            bits_[w] = every_ ? ~std::uint64_t(0) : bits;
        }
#else
        for (int i = kStrands; i < kNumbers; ++i)
            numbers_[i] = numbers_[i - kStrands] * mul + add;
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = 0;
            for (int b = 0; b < 64; ++b)
                bits |= std::uint64_t(every_ || numbers_[w * 64 + b] < below_) << b;
            bits_[w] = bits;
        }
#endif
    }

    const TScratchSettings& s_;
    TStrokeRandom& random_;
    int r1_ = 0, r2_ = 0;
    bool on_ = true;
    bool every_ = false;   // the density scratches every group
    std::uint32_t below_;  // a number below this scratches
    bool filled_ = false;
    std::uint32_t origin_ = 0, state_ = 0;
    int at_ = 0;  // the block's next number
    std::uint32_t numbers_[kNumbers];
    std::uint64_t bits_[kWords];
};

} // namespace scratch_walk
