#pragma once
// Sizes the user types in centimetres, inches or dots, turned into dots at a
// resolution and back. The arithmetic runs in extended precision as stored
// designs were sized that way; results are kept in 64 bits and clamped, so a
// huge entry cannot wrap into a small or negative size.
#include "foundation/core/CanvasInfor.h"

#include <QString>
#include <cstdint>

// Units as the window codes them: 0 dot, 1 inch, 2 cm.
enum TSizeUnit : std::uint8_t { suDot = 0, suInch = 1, suCm = 2 };

constexpr int MinCanvasDPI = 50;
constexpr int MaxCanvasDPI = 1000;
int ClampCanvasDPI(long long dpi);

// Dots of a typed length. `rounded` adds one half before cutting toward zero
// (the enlarge and resize dialogs); otherwise the length is cut (new canvas).
// Dots as a unit take the value cut toward zero.
std::int32_t DotsOfLength(double value, int unit, int dpi, bool rounded);
// The length of `dots` in the unit (dots themselves for unit 0).
double LengthOfDots(long long dots, int unit, int dpi);
// `dots` scaled from one resolution to another, cut toward zero.
std::int32_t RescaleDots(std::int32_t dots, int toDpi, int fromDpi);

// The nine entries of the paper size list: entry -> size type and back.
constexpr int PaperEntryCount = 9;
constexpr int UserDefinedEntry = 8;
int SizeTypeOfPaperEntry(int entry);
int PaperEntryOfSizeType(int sizeType);
// Short and long side of a paper size in dots at a resolution.
void PaperDots(int sizeType, int dpi, std::int32_t& shortSide, std::int32_t& longSide);
// The entry's text in the unit; dot texts are filled at `dpi`. `spaced`
// gives the A4 and A3 dot texts their space after the parenthesis.
QString PaperEntryText(int entry, int unit, int dpi, bool spaced = false);

// "%f" with two decimals, as the size labels show lengths.
QString TwoDecimals(double value);
