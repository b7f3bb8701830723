#pragma once
// The repeat unit of the manual repeat, cut out of the design: the selected
// pixels of the unit rectangle, without the background while the floating
// display shows it through (any mode but Off) and without the transparent
// pixels of an upper layer. What is not part of the unit is marked absent;
// an 8-bit unit pixel of index 0 is absent as well, so index 0 never spreads.
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TUnionBitmap;
class TSelvanBitmap;

struct TRepeatUnit {
    std::int32_t Width = 0, Height = 0;
    int BitsPerPixel = 8;              // 8 or 24
    std::vector<std::uint8_t> Pixels;  // rows of Width pixels, one byte or three (blue, green, red)
    std::vector<std::uint8_t> Absent;  // a byte a pixel: 0xFF where the unit has no pixel, else 0

    int PixelBytes() const { return BitsPerPixel == 24 ? 3 : 1; }
    const std::uint8_t* Row(std::int32_t j) const {
        return Pixels.data() + std::size_t(j) * std::size_t(Width) * std::size_t(PixelBytes());
    }
    const std::uint8_t* AbsentRow(std::int32_t j) const { return Absent.data() + std::size_t(j) * std::size_t(Width); }
};

struct TRepeatUnitSource {
    TUnionBitmap* Design = nullptr;      // the edited bitmap: the current layer's own
    const TSelvanBitmap* Selection = nullptr;  // the selection mask over the unit rectangle; none: all of it
    TUnionBitmap* LayerMask = nullptr;   // an upper layer's transparency mask; none on the background
    TTileRect Unit;                      // right and bottom exclusive
    int OverlapMode = 0;                 // the floating display: 0 off, 1 normal, 2 gauze, 3 overlap
    platform::COLORREF Background = 0;   // palette entry 1, the 24-bit background
};

// Cuts the unit. False with `error` set (and an empty unit) when the unit
// does not lie inside the design, cannot be held in memory, or a source's
// rows cannot be read: nothing of it may be spread then.
bool CutRepeatUnit(const TRepeatUnitSource& source, TRepeatUnit& unit, QString* error);
