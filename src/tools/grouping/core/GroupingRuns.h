#pragma once
// The runs of the grouping tool on a 256-colour layer, without windows: the
// automatic grouping into a number of colours, the mapping of every colour
// to the nearest chosen one, and the majority filter that spares chosen
// colours. The caller opens the undo step before and refreshes after.
#include "image/layers/core/ClearEngine.h"
#include "platform/PixelTypes.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class TUnionBitmap;
class TProgressSink;

// The area of a run: the whole layer, or the selection's box and the pixels
// inside it.
struct TGroupingTarget {
    TUnionBitmap* Layer = nullptr;
    const TSelectionMask* Selection = nullptr;  // null or empty: the whole layer
    QRect Box() const;                          // the rectangle the run reads
    bool Inside(int x, int y) const;            // a pixel the run may write
};

enum class TGroupingFault { None, Memory };

// Automatic grouping (Type panel): every pixel of the layer becomes index 1,
// then each pixel of the selection (of the whole layer without one) takes
// index 2 + its group. `palette` is the layer's 256 colours; `groups`
// receives by index 2 onward each group's colour: the mean, rounded, of the
// colours of the area's pixels in the group (not the 6-bit cells' mean times
// 4, which darkens every colour and never reaches 253 to 255). Returns the number of groups, or -1 with nothing written
// when memory or rows cannot be had.
int GroupByNumber(const TGroupingTarget& target, const platform::RGBQUAD* palette, int count,
                  std::array<platform::RGBQUAD, 256>& groups);

// A colour chosen on the User panel: its palette index and the colour kept
// when it was chosen.
struct TChosenColour {
    std::uint8_t Index = 0;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

// The mapping of the User panel: palette index c (1 to used) goes to the
// chosen colour nearest by the sum of component differences, the first
// chosen winning ties; every other index stays. With no chosen colour every
// index goes to 1.
std::array<std::uint8_t, 256> NearestChosenMap(const platform::RGBQUAD* palette, int used,
                                               const std::vector<TChosenColour>& chosen);
// Rewrites the pixels of the area through the map. Returns the number of
// pixels changed, or -1 (nothing written) when the rows cannot be opened.
std::int64_t MapIndices(const TGroupingTarget& target, const std::array<std::uint8_t, 256>& map);

// The filter patterns: byte i of a 3 x 3 window (i mod 3 - 1 across,
// i div 3 - 1 down) is 1 when the cell votes. [size][variant].
using TFilterPattern = std::array<std::uint8_t, 9>;
const TFilterPattern& FilterPattern(int size, int variant);
// The largest variant of a size: 3, 1, 0 for the sizes "3", "5", "9".
int FilterVariantMaximum(int size);

// The majority filter over the area's box: each pixel not on the box's
// frame, inside the selection and not spared, takes the colour most cells
// of the pattern hold (at least 2, not spared), counted on the layer as it
// was before the run. Returns the number of pixels changed, or -1 (nothing
// written) when rows or buffers cannot be had.
std::int64_t MajorityFilter(const TGroupingTarget& target, const TFilterPattern& pattern,
                            const std::array<bool, 256>& spared, TProgressSink* progress = nullptr);

// Whether any pixel of `box` differs from the layer's open undo step's
// before-image (a run that changed nothing leaves no step). True when the
// rows cannot be read, so a step is never dropped by mistake.
bool StepChangedPixels(TUnionBitmap& layer, const QRect& box);
