#pragma once
// The arithmetic of colourways of a 256-colour design: the orderings a
// combination run steps through, where the colourway pages keep their colours
// in the design's palette, the mean hue, lightness and saturation of chosen
// colours, the pickers of the hue mode, and a colourway written back into the
// design.
#include "colour/core/Palette.h"

#include <QImage>
#include <array>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

class TUnionBitmap;

constexpr int kColourwayPages = 4;
// Most chosen colours a Color Way run takes, and the most the palette area holds.
constexpr int kColourwayMaxChosen = 12;
constexpr int kColourwayAreaMax = 36;

// Orderings of k out of n: n x (n - 1) x ... x (n - k + 1); 1 for k = 0, 0 for k > n.
std::int64_t Permutations(int n, int k);
// Ordering number `r` (0-based, lexicographic) of k out of 0 .. n - 1.
std::vector<int> NthPermutation(int n, int k, std::int64_t r);

// The orderings a multi colour-way run steps through: as Permutations up to
// 12 chosen colours; with more, capped at 12 factorial (and for k of 20 or
// more, where the product may overflow).
constexpr std::int64_t kColourwayRunCap = 479001600;
std::int64_t MultiColourwayTotal(int n, int k);
// Combination `number` (1-based) of a run: the palette entries `slotCodes` of
// `target` take, in ordering number - 1 of k = slotCodes.size() out of the n
// chosen colours, the colours that `chosen` has in `source`.
void ApplyCombination(const TPalette& source, TPalette& target, const std::vector<std::uint8_t>& chosen,
                      const std::vector<std::uint8_t>& slotCodes, std::int64_t number);

// A scroll box's position after a key (virtual-key codes): Home to the top,
// End to the range, Page Up and Page Down by `step`, held to 0 .. range;
// none for any other key.
std::optional<int> BoxScrollPosition(int key, int position, int range, int step);

// Colourway area: with n chosen colours, entries 252 - 4n .. 251 of the
// palette, page p and slot s at 252 - 4n + p x n + s.
inline int ColourwayBase(int n) { return 252 - kColourwayPages * n; }
struct TColourwaySlot {
    int Page = 0, Slot = 0;
};
// The page and slot of palette entry `index`; none below the area or for n outside 1 .. 36.
std::optional<TColourwaySlot> ColourwaySlotOf(int index, int n);

// Mean hue (degrees, in [0, 360)), lightness and saturation (0 .. 1) of the
// palette entries `codes`: greys add nothing but count in the division, and a
// hue more than half a turn from the running mean is taken the short way round.
struct TMeanHls {
    double Hue = 0, Lightness = 0, Saturation = 0;
};
TMeanHls MeanHls(const TPalette& palette, const std::vector<std::uint8_t>& codes);
// Entries `codes` of `source` moved by (hue, lightness, saturation) minus `mean`
// into `target` (hue wrapped, lightness and saturation held to 0 .. 1; greys keep their hue).
void ShiftHls(const TPalette& source, TPalette& target, const std::vector<std::uint8_t>& codes, const TMeanHls& mean,
              double hue, double lightness, double saturation);

// The hue mode's pickers, 65 by 65: the hue and saturation disc (lightness
// one half, hue 0 to the right growing anticlockwise) and the lightness
// triangle of one hue (white at the top, black at the bottom, the pure colour
// at the right tip); unpainted pixels are `background`.
QImage HueSaturationDisc(QRgb background);
QImage LightnessTriangle(double hue, QRgb background);
// Where a press on the disc or the triangle points: hue in degrees and
// saturation in percent; lightness in percent (the triangle's marker line).
void DiscPoint(int x, int y, int& hue, int& saturation);
int TrianglePoint(int y);

// The 256 colours of a palette as a colour table of indexed pictures.
QList<QRgb> PaletteColourTable(const TPalette& palette);

// The highest palette index of an 8-bit layer; -1 when its rows cannot be read.
int HighestIndex(TUnionBitmap& layer);
// A page of `area.width()` x `area.height()` indices (row after row) written
// into `area` of an 8-bit layer through the page's palette, so the rest of
// the design keeps its look. A colour the page shows as `design` does keeps
// its entry; each colour the page changed takes an entry no pixel of the
// layer outside the area, nor of `others` (the design's other layers, sharing
// its palette), uses: behind the highest index of the layer first, then the
// free ones from 2 up. Unchanged, writing nothing, when the page changed no
// colour it shows; NoRoom, with nothing changed, when there are fewer such
// entries than changed colours.
enum class TColourwayWrite { Done, Unchanged, NoRoom, RowsFailed };
TColourwayWrite WriteColourway(TUnionBitmap& layer, TPalette& design, const TPalette& page,
                               const std::vector<std::uint8_t>& pixels, const QRect& area, int& highest,
                               const std::vector<TUnionBitmap*>& others = {});
// The page entries the pixels of `area` show within a layer of `layer`'s
// size, and those of them the page shows otherwise than `design` (in entry
// order): a page that changed none writes nothing. None when the pixels do
// not cover the area.
struct TPagedColours {
    std::array<bool, 256> shown{};
    std::vector<int> changed;
};
std::optional<TPagedColours> PagedColours(const TPalette& design, const TPalette& page,
                                         const std::vector<std::uint8_t>& pixels, const QRect& area, const QSize& layer);
// The same question without writing: where each page entry would go (-1:
// not used by the page); Unchanged, NoRoom or RowsFailed as WriteColourway says them.
TColourwayWrite PlanColourway(TUnionBitmap& layer, const TPalette& design, const TPalette& page,
                              const std::vector<std::uint8_t>& pixels, const QRect& area,
                              const std::vector<TUnionBitmap*>& others, std::array<int, 256>& entryOf, int& highest);
