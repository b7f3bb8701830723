/*
 * Keeps a set of 24-bit colours as bits in a byte array, builds index tables that start from the
 * identity, and shifts colour channels one by one.
 */
#include "tools/colourchange/core/ColourRule.h"

#include <algorithm>
#include <numeric>

bool TFullColourSet::Add(std::uint32_t colour)
{
    colour &= 0xFFFFFF;
    std::uint8_t& byte = bits_[colour >> 3];
    // Colour 10 lies in byte 1 under bit 0x20; Colours() rebuilds the value from the same order.
    const std::uint8_t bit = std::uint8_t(0x80u >> (colour & 7));
    if (byte & bit) return false;
    byte |= bit;
    return true;
}

bool TFullColourSet::Remove(std::uint32_t colour)
{
    colour &= 0xFFFFFF;
    std::uint8_t& byte = bits_[colour >> 3];
    const std::uint8_t bit = std::uint8_t(0x80u >> (colour & 7));
    if (!(byte & bit)) return false;
    byte &= std::uint8_t(~bit);
    return true;
}

void TFullColourSet::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

bool TFullColourSet::Empty() const
{
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b == 0; });
}

std::vector<std::uint32_t> TFullColourSet::Colours(std::size_t limit, std::size_t* total) const
{
    std::vector<std::uint32_t> out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < bits_.size(); ++i) {
        const std::uint8_t byte = bits_[i];
        if (!byte) continue;
        for (int b = 0; b < 8; ++b) {
            if (!(byte & (0x80u >> b))) continue;
            // Past the limit the scan goes on counting, so total is the full size of the set even
            // when the list is cut.
            if (out.size() < limit) out.push_back(std::uint32_t(i * 8 + std::size_t(b)));
            ++n;
        }
    }
    if (total) *total = n;
    return out;
}

TIndexMap IdentityMap()
{
    TIndexMap map{};
    std::iota(map.begin(), map.end(), std::uint8_t(0));
    return map;
}

TIndexMap ManyToOneMap(const std::vector<std::uint8_t>& from, std::uint8_t to)
{
    TIndexMap map = IdentityMap();
    // Duplicates in the list change nothing, and an empty list leaves the identity.
    for (const std::uint8_t index : from) map[index] = to;
    return map;
}

TIndexMap SwapMap(std::uint8_t a, std::uint8_t b)
{
    TIndexMap map = IdentityMap();
    map[a] = b;
    map[b] = a;
    return map;
}

std::uint32_t TRgbRule::Shifted(std::uint32_t colour) const
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Signed arithmetic lets a channel fall below 0 before the clamp: 0x10 shifted from 0x30
        // to 0x10 gives -16, stored as 0, with no borrow from the next channel.
        const int c = int((colour >> shift) & 0xFF) + int((To >> shift) & 0xFF) - int((From >> shift) & 0xFF);
        out |= std::uint32_t(std::clamp(c, 0, 255)) << shift;
    }
    return out;
}
