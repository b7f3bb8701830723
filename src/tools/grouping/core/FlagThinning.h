#pragma once
// The thinning of one colour's pixels to centre lines and the solid-block
// check, shared by outline removal and small-region removal. Flags live in
// a byte per pixel of the area: kFlag while the pixel is still part of the
// colour, kMark for one sub-iteration's deletion, kFixed for a pixel outside
// the selection, which counts as a set neighbour and is never a centre. The
// passes visit only the colour's own pixels, kept in a list of centres.
#include <cstdint>
#include <vector>

class TAreaImage;

constexpr std::uint8_t kFlag = 1, kMark = 2, kFixed = 4;

// The non-zero cells among the eight outer cells of a 3 x 3 block (index
// 3 x row + column, the centre at 4).
std::int32_t CountNeighbours(const std::uint8_t* block);
// The steps from a non-zero to a zero cell, walking the outer cells in the
// order 5, 2, 1, 0, 3, 6, 7, 8 and back to 5.
std::int32_t CountTransitions(const std::uint8_t* block);

struct TFlagImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Flags;
    // The flagged pixels that may be centres (not on the area's frame), in row order.
    std::vector<std::uint32_t> Centres;
    bool Set(std::size_t i) const { return Flags[i] & (kFlag | kFixed); }
};

// Sizes the flags to the area: pixels outside the selection fixed, the
// others without a flag. False when memory is short.
bool InitFlags(const TAreaImage& image, TFlagImage& flags);
// Flags the given pixels of one colour (those inside the selection) and
// lists the centres among them; LowerFlags takes every flag back.
bool RaiseFlags(const TAreaImage& image, const std::vector<std::uint32_t>& pixels, TFlagImage& flags);
void LowerFlags(const std::vector<std::uint32_t>& pixels, TFlagImage& flags);
// At most `iterations` rounds of two sub-iterations; stops early when the
// first sub-iteration of a round marks nothing.
void ThinFlags(TFlagImage& flags, int iterations);
// Clears the flag of every centre whose 5 x 3 surroundings (two columns
// either side, one row) all hold list entry `colour`.
void ClearSolidBlocks(const TAreaImage& image, std::uint8_t colour, TFlagImage& flags);
// The pixels of each list entry (kUnlisted and others left out), in row order.
bool PixelsByColour(const TAreaImage& image, int colours, std::vector<std::vector<std::uint32_t>>& pixels);
