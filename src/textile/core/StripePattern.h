#pragma once
// The woven stripe pattern: every pixel crosses the warp colour of its column
// with the weft colour of its row, as a chequer (gauze) or a weighted mix
// (mixture). On 8-bit designs colours are palette indices; indices 0 and 1
// carry no colour where threads cross, and mixed colours are added to the
// palette above its used colours.
#include "textile/core/StripeList.h"

#include <cstdint>
#include <vector>

class TPalette;

enum TStripeMix : std::uint8_t { mixGauze = 0, mixMixture = 1 };

// One repeat of the stripe fabric, rows top first, `Bytes` per pixel, no padding.
struct TStripePattern {
    int Width = 0, Height = 0, Bytes = 1;
    std::vector<std::uint8_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    const std::uint8_t* Row(int y) const { return Pixels.data() + std::size_t(y) * std::size_t(Width) * std::size_t(Bytes); }
    std::uint8_t* Row(int y) { return Pixels.data() + std::size_t(y) * std::size_t(Width) * std::size_t(Bytes); }
};

struct TStripeMaking {
    int BitsPerPixel = 8;
    int Thickness = 300;        // pixels of a part whose other list has no length
    TStripeMix Mix = mixGauze;
    int Overlap = 50;           // 1..100: the weight of the weft in a mixture
    TPalette* Palette = nullptr;  // 8-bit: the design's palette, which mixing extends
    // The most pixels the pattern may have: the window passes its design's
    // pixel count, since a repeat larger than the design is never woven into it.
    std::int64_t MaxPixels = std::int64_t(1) << 28;
};

struct TStripeMade {
    TStripePattern Pattern;
    // The palette became full while mixing: the rows made so far stay, the mix
    // falls back to gauze.
    bool PaletteFull = false;
    // The highest palette index mixing handed out (8-bit).
    int MixTopIndex = 0;
    // The lists make a repeat of more than MaxPixels pixels: no pattern was made.
    bool TooLarge = false;
};

// Largest side a pattern may have (the lists' lengths are 16-bit values times
// at most 150 stripes, so this bounds only hostile settings).
constexpr std::int64_t kStripePatternMaxSide = 1 << 20;

// The pattern of both lists; with one list empty, the other list's part alone;
// with both empty, no pattern.
TStripeMade MakeStripePattern(const TStripeLists& lists, const TStripeMaking& how);

// One channel or index mixed: (warp x (63 - ov) + weft x ov) / 63.
std::uint8_t MixStripeChannel(std::uint8_t warp, std::uint8_t weft, int overlap);

// The pattern stretched to w x h (the file's thumbnail): the nearest pixel,
// shrunk as the design's reduced views are, so a gauze keeps its check.
TStripePattern StretchStripePattern(const TStripePattern& pattern, int w, int h);
