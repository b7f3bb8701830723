#include "controls/core/BgrToRgb32.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Four pixels from three words: blue, green, red in memory order are the
// low three bytes of the screen word on a little-endian machine.
void BgrRowPlain(const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d, int w)
{
    if (copy) std::memcpy(copy, s, 3 * std::size_t(w));
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= w; x += 4, s += 12) {
            std::uint32_t a, b, c;
            std::memcpy(&a, s, 4);
            std::memcpy(&b, s + 4, 4);
            std::memcpy(&c, s + 8, 4);
            d[x] = kOpaque | a;
            d[x + 1] = kOpaque | (a >> 24) | (b << 8);
            d[x + 2] = kOpaque | (b >> 16) | (c << 16);
            d[x + 3] = kOpaque | (c >> 8);
        }
    }
    for (; x < w; ++x, s += 3) d[x] = kOpaque | (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0];
}

#if defined(__x86_64__)

// Where byte k of sixteen screen words comes from: byte k % 4 of pixel k / 4,
// the pixels from byte `first` of the reads on (the fourth byte of each word
// is any, the opaque alpha goes over it).
struct TBgrIndex {
    alignas(64) std::uint8_t bytes[64];
    constexpr explicit TBgrIndex(int first) : bytes{}
    {
        for (int k = 0; k < 64; ++k) bytes[k] = std::uint8_t(first + 3 * (k / 4) + (k % 4 == 3 ? 2 : k % 4));
    }
};

// Eight pixels a step: two overlapping 16-byte reads of four pixels each
// (the second reads four bytes past the eight pixels, so the loop stops
// while those are still in the row), shuffled apart in their lanes. The
// copy takes the same two reads, its second write also four bytes long.
__attribute__((target("avx2"))) void BgrRowAvx2(const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d,
                                                 int w)
{
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128, 0, 1, 2,
                                            -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    const __m256i alpha = _mm256_set1_epi32(int(kOpaque));
    int x = 0;
    for (; 3 * x + 28 <= 3 * w; x += 8) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * x));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * x + 12));
        if (copy) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + 3 * x), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + 3 * x + 12), hi);
        }
        const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_or_si256(_mm256_shuffle_epi8(both, spread), alpha));
    }
    BgrRowPlain(s + 3 * x, copy ? copy + 3 * x : nullptr, d + x, w - x);
}

// Sixty-four pixels a step: three 64-byte reads (and writes of the copy),
// four byte permutes across them; the rest sixteen pixels a step with
// masked reads and writes, which touch nothing past the row.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void BgrRowAvx512(const std::uint8_t* s,
                                                                          std::uint8_t* copy, std::uint32_t* d,
                                                                          int w)
{
    static constexpr TBgrIndex first(0), second(48), third(32), fourth(16);
    const __m512i i0 = _mm512_load_si512(first.bytes), i1 = _mm512_load_si512(second.bytes);
    const __m512i i2 = _mm512_load_si512(third.bytes), i3 = _mm512_load_si512(fourth.bytes);
    const __m512i alpha = _mm512_set1_epi32(int(kOpaque));
    // The one-register permute through a full mask: the plain one starts
    // from an undefined vector that this compiler warns about.
    constexpr __mmask64 all = ~__mmask64(0);
    int x = 0;
    for (; x + 64 <= w; x += 64) {
        const std::uint8_t* p = s + 3 * x;
        const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64), c = _mm512_loadu_si512(p + 128);
        if (copy) {
            std::uint8_t* q = copy + 3 * x;
            _mm512_storeu_si512(q, a);
            _mm512_storeu_si512(q + 64, b);
            _mm512_storeu_si512(q + 128, c);
        }
        _mm512_storeu_si512(d + x, _mm512_or_si512(_mm512_maskz_permutexvar_epi8(all, i0, a), alpha));
        _mm512_storeu_si512(d + x + 16, _mm512_or_si512(_mm512_permutex2var_epi8(a, i1, b), alpha));
        _mm512_storeu_si512(d + x + 32, _mm512_or_si512(_mm512_permutex2var_epi8(b, i2, c), alpha));
        _mm512_storeu_si512(d + x + 48, _mm512_or_si512(_mm512_maskz_permutexvar_epi8(all, i3, c), alpha));
    }
    for (; x < w; x += 16) {
        const int n = w - x < 16 ? w - x : 16;
        const __mmask64 bytes = (std::uint64_t(1) << (3 * n)) - 1;
        const __m512i a = _mm512_maskz_loadu_epi8(bytes, s + 3 * x);
        if (copy) _mm512_mask_storeu_epi8(copy + 3 * x, bytes, a);
        _mm512_mask_storeu_epi32(d + x, __mmask16((1u << n) - 1),
                                 _mm512_or_si512(_mm512_maskz_permutexvar_epi8(all, i0, a), alpha));
    }
}

#endif

} // namespace

bool BgrWayRuns(TBgrWay way)
{
    switch (way) {
    case TBgrWay::Plain:
        return true;
#if defined(__x86_64__)
    case TBgrWay::Avx2:
        return __builtin_cpu_supports("avx2");
    case TBgrWay::Avx512:
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
#endif
    default:
        return false;
    }
}

TBgrWay WidestBgrWay()
{
    static const TBgrWay widest = BgrWayRuns(TBgrWay::Avx512) ? TBgrWay::Avx512
                                  : BgrWayRuns(TBgrWay::Avx2) ? TBgrWay::Avx2
                                                              : TBgrWay::Plain;
    return widest;
}

void CopyBgrRowToRgb32(TBgrWay way, const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d, int w)
{
    if (w <= 0) return;
    switch (way) {
#if defined(__x86_64__)
    case TBgrWay::Avx512:
        BgrRowAvx512(s, copy, d, w);
        return;
    case TBgrWay::Avx2:
        BgrRowAvx2(s, copy, d, w);
        return;
#endif
    default:
        BgrRowPlain(s, copy, d, w);
        return;
    }
}

void CopyBgrRowToRgb32(const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d, int w)
{
    CopyBgrRowToRgb32(WidestBgrWay(), s, copy, d, w);
}
