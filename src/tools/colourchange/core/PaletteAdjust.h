#pragma once
// The arithmetic of the HLS/CMY adjustment: the whole-number values the
// spin edits show for a colour, the base colour of the chosen palette
// entries, and the recomputation of adjusted copies from unadjusted ones.
#include <cstdint>

class TPalette;

struct THlsValues {
    int Hue = 0, Lightness = 0, Saturation = 0;  // degrees, percent, percent
};
struct TCmyValues {
    int Cyan = 0, Magenta = 0, Yellow = 0;  // 255 minus red, green, blue
};

// `rgb` is 0x00RRGGBB. Black gives 0, 0, 0; a grey hue 0 and saturation 0.
THlsValues HlsEditValues(std::uint32_t rgb);
TCmyValues CmyEditValues(std::uint32_t rgb);
// The colour (0x00RRGGBB) the edits stand for.
std::uint32_t ColourOfHls(const THlsValues& v);
std::uint32_t ColourOfCmy(const TCmyValues& v);

struct TBaseColour {
    double Hue = 0, Lightness = 0, Saturation = 0;  // degrees 0..360, 0..1, 0..1
};

// The mean of entries first .. first + count - 1. Hues are averaged on the
// circle's side of the running mean (350 and 10 give 0); colours without a
// hue add to the lightness and to every divisor but not to the hue or
// saturation sums. count must be above 0.
TBaseColour BaseColour(const TPalette& palette, int first, int count);

// Entries first .. first + count - 1 of `target` from those of `source`:
// HLS moves each entry's hue, lightness and saturation by the edits'
// difference from the base (a colour without hue takes the hue difference as
// its hue); CMY moves red, green and blue by the difference of the edits'
// colour from the base colour. Results are held to their ranges.
void AdjustByHls(const TPalette& source, TPalette& target, int first, int count, const TBaseColour& base,
                 const THlsValues& edits);
void AdjustByCmy(const TPalette& source, TPalette& target, int first, int count, const TBaseColour& base,
                 const TCmyValues& edits);

// Whether `count` copies fit behind the used colours `used`: with a
// selection the last copy may be entry 251, without one entry 250.
bool CopiesFit(int used, int count, bool selection);
