#pragma once
// The thinning of one list entry's pixels to centre lines and the
// solid-block check, shared by outline removal and small-region removal.
// A pixel counts as set while it holds the entry, and always when it lies
// outside the selection; a set pixel is never a centre there. The passes
// visit only the entry's own pixels, kept in a list of centres; a deleted
// pixel holds a passing mark in the area's index until the thinning ends.
#include <cstdint>
#include <vector>

class TAreaImage;

// The non-zero cells among the eight outer cells of a 3 x 3 block (index
// 3 x row + column, the centre at 4).
std::int32_t CountNeighbours(const std::uint8_t* block);
// The steps from a non-zero to a zero cell, walking the outer cells in the
// order 5, 2, 1, 0, 3, 6, 7, 8 and back to 5.
std::int32_t CountTransitions(const std::uint8_t* block);

// One entry's centres; the buffers are kept from entry to entry.
class TColourThinning {
public:
    // Lists the pixels of entry `colour` inside the selection and off the
    // area's frame, in row order. False when memory is short.
    bool Collect(const TAreaImage& image, std::uint8_t colour);
    // At most `iterations` rounds of two sub-iterations; stops early when
    // the first sub-iteration of a round deletes nothing. The area's index
    // is as it was afterwards; false when memory ran short on the way.
    bool Thin(TAreaImage& image, int iterations);
    // Drops every centre whose 5 x 3 surroundings (two columns either side,
    // one row) all hold the entry.
    void ClearSolidBlocks(const TAreaImage& image);
    const std::vector<std::uint32_t>& Centres() const { return centres_; }

private:
    std::uint8_t colour_ = 0;
    std::vector<std::uint32_t> centres_;
    std::vector<std::uint32_t> deleted_;
};
