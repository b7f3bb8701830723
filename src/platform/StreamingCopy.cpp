#include "platform/StreamingCopy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void StreamCopy(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
#if defined(__SSE2__)
    // Below a few lines the plain copy's setup is the whole cost.
    constexpr std::size_t kShort = 256;
    if (bytes >= kShort) {
        // Streaming stores want 16-byte aligned destinations: the bytes up to
        // the first boundary and those after the last go the plain way.
        const std::size_t head = (16 - (reinterpret_cast<std::uintptr_t>(to) & 15)) & 15;
        std::memcpy(to, from, head);
        std::size_t i = head;
        for (; i + 64 <= bytes; i += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 48), d);
        }
        for (; i + 16 <= bytes; i += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        std::memcpy(to + i, from + i, bytes - i);
        return;
    }
#endif
    std::memcpy(to, from, bytes);
}

void StreamFence() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace platform
