#pragma once
// The limits of the values a vector object holds besides its place (see
// CoordinateLimit.h): the dash lengths, font heights, turns and characters
// the renderer draws and every writer can write. Each reader of outside data
// (vector block, .vst, clipboard, style and illustration files, SVG, DXF,
// pasted text) holds what it reads to them where the value enters, so that
// what the program writes it can read again.
#include "vector/core/objects/GradientLayout.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class TVecData;

// Longest dash or gap of a user dash, in pen widths: far beyond any
// outline's length, and small enough that sums and the pen's arithmetic (and
// the SVG export's lengths) stay finite.
constexpr double kMaxDashLength = 1e6;

// Largest font height in pixels (either sign: a height below zero is drawn at
// its magnitude): twice the longest canvas side and far inside every int the
// layout and the export make from it.
constexpr std::int32_t kMaxFontHeight = 1 << 16;

// A dash or gap as it is drawn: one that is not a number or below zero is no
// length, one beyond the limit is held to it.
double DashLengthWithinLimit(double v);

// The stored user dash count as drawn: 2, 4 or 6 lengths, else none (0).
int DashCountWithinLimit(double v);

// Whether XML 1.0 can carry the character: TAB, LF, CR, U+0020 to U+D7FF,
// U+E000 to U+FFFD and the planes beyond the first.
bool IsXmlCharacter(char32_t c);

// The text without the characters XML 1.0 cannot carry (NUL and the other
// control characters, U+FFFE, U+FFFF, a surrogate without its partner).
QString XmlCharactersOnly(QStringView text);

bool FontHeightWithinLimit(std::int32_t height);
// A font height the editor makes (a scaled one), truncated toward zero and
// held to the limit either side: the editor makes no text the readers drop.
std::int32_t FontHeightHeldToLimit(double height);

// The bits of a stored colour (0x00BBGGRR) that the renderer draws and every
// writer keeps; a fourth byte from a file would come back from one writer
// and not from another.
constexpr std::uint32_t kColourBits = 0xFFFFFF;

// Largest magnitude of a laid-out gradient's matrix entry, of the entries
// of its inverse and of its focus: a gradient a billion times its object's
// box, or a billionth of it, is far past any drawing, and the renderer's
// and the writers' arithmetic stays far inside a double's range.
constexpr double kMaxGradientLayoutValue = 1e9;

// Whether a laid-out gradient of `colours` colours holds together as the
// renderer and the writers take it: a place from 0 to 1 for each colour,
// never falling; a matrix with an inverse, both of bounded entries; a
// bounded focus; a spread of the three known.
bool GradientLayoutWithinLimits(const TGradientLayout& layout, std::size_t colours);

// Holds a read object (and its motif children) to the limits: its colours
// (pen, fill, gradients, each character's) keep their kColourBits, characters XML
// cannot carry are dropped from its texts and face names, a text box counts
// the characters it holds, its user dash takes the lengths it is drawn with,
// a text box's turn and a font's escapement are reduced to one turn, and a
// laid-out gradient beyond the limits is dropped (a fill keeps the object's
// own gradient of its colours), which `gradientDropped`, when given, tells.
// False when the object is to be left out: a turn that is not a number or a
// font height beyond the limit.
bool HoldObjectToValueLimits(TVecData& object, bool* gradientDropped = nullptr);

// What the user is told when a file's reader left out objects beyond the
// limits (their place or their values), naming the file (section "ObjectLimits").
QString ObjectsBeyondLimitsText(const QString& fileName, std::int64_t objects);
