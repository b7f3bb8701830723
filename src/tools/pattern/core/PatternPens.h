#pragma once
// The pattern pens: while the pattern repeat tool is open, every Normal or
// Crayon dab of the free pen paints from the motif instead of the pen
// colour, REGULAR with the motif tiled from its origin, Irregular with
// random motif colours. A dab is the pen's footprint, one run of cells a
// row; rows are fetched and handed back once each.
#include "tools/pattern/core/MotifImage.h"
#include "tools/pattern/core/MotifStamp.h"
#include "tools/pens/core/StrokeRandom.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TPatternPen {
    bool Regular = true;
    bool Crayon = false;
    int CrayonDensity = 3;
    int Bytes = 1;                          // of the design
    const TMotifImage* Pattern = nullptr;   // turned by the Direction setting
    const TMotifImage* PatternMask = nullptr;  // indexed REGULAR: nonzero inside the selection
    int OriginX = 0, OriginY = 0;
    std::uint32_t Transparent = 0;
    const std::vector<std::uint8_t>* Colours = nullptr;  // indexed Irregular
    const bool* Protected = nullptr;  // indexed, colour protection on: the palette's protect flags
    const bool* Chosen = nullptr;     // indexed, colour selection on: the chosen colours
};

// The cells of a dab's row r (0 .. 50 of the footprint grid): first > last when none.
using TFootprintRow = std::function<void(int r, int& first, int& last)>;

// One dab centred on (x, y) of width 1 .. 50 (the footprint grid's rows and
// columns lo .. hi of the width); the design's mask row, when given, keeps
// its pixels.
void PaintPatternDab(TStampDesign& design, const TPatternPen& pen, const TFootprintRow& footprint, int x, int y,
                     int width, TStrokeRandom& random);
