#pragma once
// Where the Repeat View window draws its tiles: the unit scaled to the view's
// zoom (1, 1/2 .. 1/16) laid over the view in the repeat's kind, the columns
// of a vertical half-drop each dropped by the scaled drop against the column
// on their left, the rows of a horizontal one each moved right.
#include <cstdint>
#include <vector>

struct TRepeatViewScale {
    std::int32_t width = 0, height = 0;          // the unit on the view
    std::int32_t horzDivide = 0, vertDivide = 0; // the drops on the view
};

// Sizes and drops halved -zoomStep times (zoomStep 0 .. -4), each halving dropping the fraction.
TRepeatViewScale ScaleRepeatView(std::int32_t width, std::int32_t height, std::int32_t horzDivide,
                                 std::int32_t vertDivide, int zoomStep);

struct TRepeatViewTile {
    std::int32_t x = 0, y = 0;
    bool operator==(const TRepeatViewTile&) const = default;
};

// The top-left corners of the tiles that reach into a view of that size;
// none when a scaled side is 0 or the kind is unknown.
std::vector<TRepeatViewTile> RepeatViewTiles(int kind, const TRepeatViewScale& scale, std::int32_t viewWidth,
                                             std::int32_t viewHeight);
