/*
 * Reduces and moves the colours of an 8-bit picture so that its pixels use only the first entries
 * of the palette. It counts the pixels of each entry, picks one holder per distinct colour, merges
 * the closest holders until they fit, and gives those out of range a free place. All this is
 * worked out in local tables; the palette and pixels are written only at the end, if a used entry
 * moves.
 */
#include "image/PictureColours.h"

#include <array>
#include <cstdint>
#include <vector>

namespace picturecolours {

namespace {

bool IsWhite(const RGBQUAD& c) { return c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255; }
bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}
int Distance(const RGBQUAD& a, const RGBQUAD& b) {
    const int r = a.rgbRed - b.rgbRed, g = a.rgbGreen - b.rgbGreen, bl = a.rgbBlue - b.rgbBlue;
    return r * r + g * g + bl * bl;
}

} // namespace

void FitIntoUsableEntries(TBitmapHandle& handle, int usable) {
    if (!handle.Allocated || handle.BitsPerPixel != 8 || usable < 1 || usable > 256)
        return;
    std::array<std::uint64_t, 256> count{};
    for (int y = 0; y < handle.Height; ++y) {
        const std::uint8_t* row = handle.Row(y);
        for (int x = 0; x < handle.Width; ++x)
            ++count[row[x]];
    }
    const auto& palette = handle.Palette;
    // Each used entry points to the entry that will hold its colour.
    std::array<int, 256> owner{};
    std::vector<int> kept;
    for (int i = 0; i < 256; ++i) {
        owner[i] = i;
        if (!count[i])
            continue;
        // The kept list has one entry per distinct colour, so a repeated colour adds its pixels to
        // the first entry that has it.
        int same = -1;
        for (int k : kept)
            if (SameColour(palette[k], palette[i])) {
                same = k;
                break;
            }
        // Of equal colours the entry in range holds them.
        if (same >= 0 && !(same >= usable && i < usable)) {
            owner[i] = same;
            count[same] += count[i];
        } else {
            if (same >= 0) {
                for (int& o : owner)
                    if (o == same) o = i;
                count[i] += count[same];
                std::erase(kept, same);
            }
            kept.push_back(i);
        }
    }
    // Each pass drops one entry. At least two are left whenever it runs, as usable is at least 1,
    // so a pair is always found.
    while (int(kept.size()) > usable) {
        std::size_t a = 0, b = 1;
        int best = -1;
        for (std::size_t i = 0; i < kept.size(); ++i)
            for (std::size_t j = i + 1; j < kept.size(); ++j) {
                const int d = Distance(palette[kept[i]], palette[kept[j]]);
                if (best < 0 || d < best) {
                    best = d;
                    a = i;
                    b = j;
                }
            }
        const int ea = kept[a], eb = kept[b];
        // On equal counts the lower entry stays. (10,10,10) with 500 pixels and (12,10,10) with 30
        // are 4 apart; the first survives and counts 530 in later passes.
        const bool keepA = IsWhite(palette[ea]) || (!IsWhite(palette[eb]) && count[ea] >= count[eb]);
        const int survivor = keepA ? ea : eb, merged = keepA ? eb : ea;
        // Everything merged earlier into the loser is redirected too, so owner always leads to a
        // kept entry in one step.
        for (int& o : owner)
            if (o == merged) o = survivor;
        count[survivor] += count[merged];
        kept.erase(kept.begin() + std::ptrdiff_t(keepA ? b : a));
    }
    // Entries out of range move to free entries in range.
    std::array<int, 256> slot{};
    std::array<bool, 256> taken{};
    for (int k : kept)
        if (k < usable) {
            slot[k] = k;
            taken[k] = true;
        }
    // Entries in range were reserved first, so none is overwritten. The search ends below usable
    // because no more than usable entries are kept: with 0, 1 and 40 kept of 16, entry 40 moves to
    // 2.
    int next = 0;
    for (int k : kept)
        if (k >= usable) {
            while (taken[next]) ++next;
            slot[k] = next;
            taken[next] = true;
        }
    std::array<std::uint8_t, 256> map{};
    bool changed = false;
    for (int i = 0; i < 256; ++i) {
        map[i] = std::uint8_t(slot[owner[i]]);
        // Unused entries map to 0, which no pixel reads, so they must not count as a change.
        changed = changed || (count[i] && map[i] != i);
    }
    if (!changed)
        return;
    std::array<RGBQUAD, 256> fitted = palette;
    for (int k : kept)
        fitted[slot[k]] = palette[k];
    handle.Palette = fitted;
    for (int y = 0; y < handle.Height; ++y) {
        std::uint8_t* row = handle.Row(y);
        for (int x = 0; x < handle.Width; ++x)
            row[x] = map[row[x]];
    }
}

} // namespace picturecolours
