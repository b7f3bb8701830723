#pragma once
// The geometry of a textile repeat shown in a design window: the repeat unit,
// its kind (normal, vertical or horizontal half-drop) and drop, and the
// display area around it (half a unit on every side, 2W x 2H pixels) that
// holds four copies of every unit pixel. The spreading of the unit, the
// repeat display after an edit and the view's placement all read this one
// layout, so what the spread shows is what the display keeps in step.
#include "image/TileLayout.h"

#include <cstdint>
#include <vector>

enum TRepeatKind : std::int8_t {
    rkNormal = 0,
    rkHalfDropVertical = 1,    // the columns beside the unit drop by VertDivide
    rkHalfDropHorizontal = 2,  // the rows above and below shift by HorzDivide
};

// A rectangle of the display area that shows the unit moved by one offset:
// display pixel (x, y) shows unit pixel (x + dx, y + dy). Rank 0 is the unit
// itself, 1 the copy above or below it in the unit's columns, 2 the copy
// beside it in the unit's rows, 3 the diagonal copy: every unit pixel lies
// in exactly one piece of each rank.
struct TRepeatPiece {
    TTileRect area;
    std::int32_t dx = 0, dy = 0;
    int rank = 0;
};

struct TRepeatLayout {
    int Kind = rkNormal;
    TTileRect Unit;              // left, top, right, bottom (exclusive)
    std::int32_t HorzDivide = 0; // sideways shift of the rows above and below (horizontal half-drop)
    std::int32_t VertDivide = 0; // drop of the columns beside the unit (vertical half-drop)

    std::int32_t Width() const { return Unit.Width(); }
    std::int32_t Height() const { return Unit.Height(); }
    bool IsValid() const { return Width() > 0 && Height() > 0 && Kind >= rkNormal && Kind <= rkHalfDropHorizontal; }
    // Left = unit left - ceil(W / 2), top = unit top - ceil(H / 2), 2W x 2H.
    TTileRect DisplayArea() const;
    // The display area cut into pieces; empty for an invalid layout.
    std::vector<TRepeatPiece> Pieces() const;
};

// Where a unit of that size lies in a canvas of that size while it is
// repeated: where it is when its whole display area fits, else centred.
TTileRect PlaceRepeatUnit(const TTileRect& unit, std::int32_t canvasWidth, std::int32_t canvasHeight);

// v mod m between 0 and m - 1, also for negative v (m > 0).
std::int32_t RepeatFloorMod(std::int64_t v, std::int32_t m);

// The drop a fraction of the drop list gives for a unit side of `size`:
// items 0 to 4 are 1/8, 1/4, 1/2, 3/4 and 7/8, truncated; -1 for another item.
std::int32_t RepeatDropOfItem(int item, std::int32_t size);
// A drop kept within 0 .. size - 1, the shifts the layout can show.
std::int32_t ClampRepeatDrop(std::int64_t drop, std::int32_t size);
