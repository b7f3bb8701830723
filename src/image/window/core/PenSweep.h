#pragma once
// The swept shape of a round or square pen moving between two points, as one
// horizontal span per image row: the discs (or squares) at both ends and the
// band between their side edges. For a round pen the band's edges start at
// the disc points nearest to the ideal tangent points, so a slanted stroke is
// as wide as the pen all along.
#include <cstdint>

struct TPenRowRange {
    int top = 0;     // first row to stamp (may lie above the image)
    int bottom = -1; // last row to stamp, inclusive
};

// Fills left[y] and right[y] (arrays of `height` entries) for the rows the
// stroke can reach; a row with right[y] < 0 or left[y] >= width is empty.
// Rows outside the returned range are not touched.
TPenRowRange SweepPen(int x1, int y1, int x2, int y2, int penWidth, bool square, int width, int height,
                      std::int32_t* left, std::int32_t* right);
