/*
 * Allocates a byte plane and sets its size only once the storage is there.
 */
#include "tools/effects/core/BytePlane.h"

#include <limits>
#include <new>

bool TBytePlane::Create(int w, int h, std::uint8_t fill) {
    if (w <= 0 || h <= 0)
        return false;
    // Widened before multiplying, since 65536 x 65536 would overflow int.
    const std::uint64_t count = std::uint64_t(w) * std::uint64_t(h);
    if (count > std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max()))
        return false;
    try {
        bytes.assign(std::size_t(count), fill);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = w;
    height = h;
    return true;
}
