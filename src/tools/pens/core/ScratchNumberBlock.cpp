/*
 * Fills a block of random numbers, marks in a bit mask the ones below the rule's bound, and works
 * out the stroke code that would follow each. FillNumberBlock picks one of three fillers by the
 * processor and the rule's length. Each filler gets the first strands from Start, then derives
 * every later number from the one kStrands places before it. The codes come last because they read
 * the two numbers after their own position.
 */
#include "tools/pens/core/ScratchNumberBlock.h"
#include "tools/pens/core/StrokeRandom.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace scratch_walk {

namespace {

// The multiplier and increment of sixteen steps at once.
struct TStride {
    std::uint32_t mul = 1, add = 0;
    TStride() {
        for (int i = 0; i < TNumberBlock::kStrands; ++i)
            add = add * TStrokeRandom::kMultiplier + TStrokeRandom::kIncrement, mul *= TStrokeRandom::kMultiplier;
    }
};

// The block's first strand of numbers, the tail past its end cleared (vector
// reads of the last strokes go there); returns the step of the strands.
const TStride& Start(TNumberBlock& block, std::uint32_t state) {
    // Built on the first call and shared by all later ones, since it depends on constants only.
    static const TStride stride;
    // The generator's state is itself the number drawn, so each entry can also serve as a state to
    // resume from.
    for (int i = 0; i < TNumberBlock::kStrands; ++i)
        block.numbers[i] = state = TStrokeRandom::Step(state);
    for (int i = TNumberBlock::kNumbers; i < TNumberBlock::kNumbers + TNumberBlock::kStrands; ++i)
        block.numbers[i] = 0;
    return stride;
}

#if defined(__x86_64__)
// Scale(x, n) for n below 256 in 32 bits: (x >> 8) * n stays below 2^32.
// The shifts with a full mask: the plain ones start from an undefined
// vector that this compiler warns about.
__attribute__((target("avx512f"), always_inline)) inline __m512i Scaled(__m512i x, __m512i n) {
    constexpr __mmask16 all = 0xFFFF;
    return _mm512_maskz_srli_epi32(all, _mm512_mullo_epi32(_mm512_maskz_srli_epi32(all, x, 8), n), 24);
}

// Compiled for AVX-512 whatever the build's own flags, so it may run only after the processor
// check in FillNumberBlock. The aligned loads and stores need numbers and codes on 64-byte
// boundaries.
__attribute__((target("avx512f"))) void FillAvx512(TNumberBlock& block, std::uint32_t state,
                                                 const TNumberBlock::TRule& rule) {
    constexpr int kNumbers = TNumberBlock::kNumbers, kStrands = TNumberBlock::kStrands;
    const TStride& stride = Start(block, state);
    const __m512i m = _mm512_set1_epi32(std::int32_t(stride.mul)), a = _mm512_set1_epi32(std::int32_t(stride.add));
    __m512i v = _mm512_load_si512(block.numbers);
    for (int i = kStrands; i < kNumbers; i += kStrands) {
        // Each lane moves on by sixteen steps, so the lanes never depend on each other and the
        // block keeps the generator's order.
        v = _mm512_add_epi32(_mm512_mullo_epi32(v, m), a);
        _mm512_store_si512(block.numbers + i, v);
    }
    const __m512i bound = _mm512_set1_epi32(std::int32_t(rule.below));
    for (int w = 0; w < TNumberBlock::kWords; ++w) {
        std::uint64_t bits = 0;
        for (int b = 0; b < 64; b += kStrands) {
            const __m512i x = _mm512_load_si512(block.numbers + w * 64 + b);
            bits |= std::uint64_t(_mm512_cmplt_epu32_mask(x, bound)) << b;
        }
        // With every set, the bound does not fit 32 bits and below is 0, so the comparison found
        // nothing and the word is set whole.
        block.bits[w] = rule.every ? ~std::uint64_t(0) : bits;
    }
    const __m512i n = _mm512_set1_epi32(rule.length);
    // Codes are made for all positions, scratched or not, which avoids a branch. With length 3, r1
    // = 2 and r2 = 1 give 2 * 3 + 1 = 7. The last two positions read the cleared tail, so their
    // codes are no real strokes; TDecisions::Line refills the block before using them.
    for (int i = 0; i < kNumbers; i += kStrands) {
        const __m512i r1 = Scaled(_mm512_loadu_si512(block.numbers + i + 1), n);
        const __m512i r2 = Scaled(_mm512_loadu_si512(block.numbers + i + 2), n);
        _mm512_store_si512(block.codes + i, _mm512_add_epi32(_mm512_mullo_epi32(r1, n), r2));
    }
}

// For x = 0x80000000 and n = 3: 0x800000 * 3 >> 24 = 1, the middle of 0 to 2.
__attribute__((target("avx2"), always_inline)) inline __m256i Scaled(__m256i x, __m256i n) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(x, 8), n), 24);
}

// Eight lanes a vector, two vectors for the sixteen strands.
__attribute__((target("avx2"))) void FillAvx2(TNumberBlock& block, std::uint32_t state,
                                              const TNumberBlock::TRule& rule) {
    constexpr int kNumbers = TNumberBlock::kNumbers, kStrands = TNumberBlock::kStrands;
    const TStride& stride = Start(block, state);
    const __m256i m = _mm256_set1_epi32(std::int32_t(stride.mul)), a = _mm256_set1_epi32(std::int32_t(stride.add));
    auto* numbers = reinterpret_cast<__m256i*>(block.numbers);
    __m256i lo = _mm256_load_si256(numbers), hi = _mm256_load_si256(numbers + 1);
    // Here i counts vectors of eight numbers, so a round of two vectors covers the sixteen
    // strands.
    for (int i = kStrands / 8; i < kNumbers / 8; i += 2) {
        lo = _mm256_add_epi32(_mm256_mullo_epi32(lo, m), a);
        hi = _mm256_add_epi32(_mm256_mullo_epi32(hi, m), a);
        _mm256_store_si256(numbers + i, lo);
        _mm256_store_si256(numbers + i + 1, hi);
    }
    // Unsigned x < bound as a signed compare with the top bits flipped.
    const __m256i flip = _mm256_set1_epi32(std::int32_t(0x80000000u));
    // For example, x = 0x80000000 turns into 0 and a bound of 0x40000000 into a negative number,
    // so x rightly counts as not below it.
    const __m256i bound = _mm256_xor_si256(_mm256_set1_epi32(std::int32_t(rule.below)), flip);
    for (int w = 0; w < TNumberBlock::kWords; ++w) {
        std::uint64_t bits = 0;
        for (int b = 0; b < 64; b += 8) {
            const __m256i x = _mm256_xor_si256(_mm256_load_si256(numbers + (w * 64 + b) / 8), flip);
            // The compare fills a lane with ones where x is below the bound, and movemask gathers
            // the eight sign bits. They are widened to 64 bits before the shift, which goes up to
            // 56.
            bits |= std::uint64_t(std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(bound, x))))) << b;
        }
        block.bits[w] = rule.every ? ~std::uint64_t(0) : bits;
    }
    const __m256i n = _mm256_set1_epi32(rule.length);
    for (int i = 0; i < kNumbers; i += 8) {
        const __m256i r1 = Scaled(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.numbers + i + 1)), n);
        const __m256i r2 = Scaled(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.numbers + i + 2)), n);
        _mm256_store_si256(reinterpret_cast<__m256i*>(block.codes + i), _mm256_add_epi32(_mm256_mullo_epi32(r1, n), r2));
    }
}
#endif

} // namespace

// Gives the same numbers and bits as the vector fillers, and takes the lengths they cannot.
void FillNumberBlockPlain(TNumberBlock& block, std::uint32_t state, const TNumberBlock::TRule& rule) {
    constexpr int kNumbers = TNumberBlock::kNumbers, kStrands = TNumberBlock::kStrands;
    const TStride& stride = Start(block, state);
    for (int i = kStrands; i < kNumbers; ++i)
        block.numbers[i] = block.numbers[i - kStrands] * stride.mul + stride.add;
    for (int w = 0; w < TNumberBlock::kWords; ++w) {
        std::uint64_t bits = 0;
        for (int b = 0; b < 64; ++b)
            bits |= std::uint64_t(rule.every || block.numbers[w * 64 + b] < rule.below) << b;
        block.bits[w] = bits;
    }
    // Stops two short of the end, where a stroke's numbers would lie past the block; those last
    // two codes keep whatever they held.
    for (int i = 0; i + 2 < kNumbers; ++i)
        block.codes[i] = TStrokeRandom::Scale(block.numbers[i + 1], rule.length) * rule.length +
                         TStrokeRandom::Scale(block.numbers[i + 2], rule.length);
}

// The width must come out as exactly 512 or 256 for a vector filler; anything else, such as a
// widest of 0, takes the plain one. A widest of 256 on a processor with AVX-512 gives the AVX2
// filler.
void FillNumberBlock(TNumberBlock& block, std::uint32_t state, const TNumberBlock::TRule& rule, int widest) {
#if defined(__x86_64__)
    // The processor is asked once, on the first call.
    static const int has = __builtin_cpu_supports("avx512f") ? 512 : __builtin_cpu_supports("avx2") ? 256 : 0;
    // The vectors scale in 32 bits, exact for extents below 256.
    const int width = rule.length >= 1 && rule.length < 256 ? std::min(has, widest) : 0;
    if (width == 512) {
        FillAvx512(block, state, rule);
        return;
    }
    if (width == 256) {
        FillAvx2(block, state, rule);
        return;
    }
#endif
    FillNumberBlockPlain(block, state, rule);
}

} // namespace scratch_walk
