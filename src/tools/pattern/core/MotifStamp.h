#pragma once
// One stamp of a motif on the design: the motif turned to its direction, its
// opaque pixels marked once, placed by the position setting, and written row
// by row under one of the floating image's display modes (Off, Normal, Gauze,
// Overlap), honouring the design's edges, the mask and colour protection.
#include "tools/pattern/core/MotifImage.h"

class TPalette;
class TWorkBuffer;

#include <cstdint>
#include <vector>

enum TStampMode { smOff = 0, smNormal = 1, smGauze = 2, smOverlap = 3 };
enum TStampPosition { spCenter = 0, spLeft = 1, spRight = 2, spBothSide = 3 };

// A stretch of motif pixels in one row of a stamp's picture: [From, To).
struct TOpaqueRun {
    int From = 0, To = 0;
};

// The motif as one stamp lays it. Its opaque pixels are kept as runs a row,
// so a stamp copies whole stretches and never tests a pixel it does not lay.
struct TPlacedMotif {
    TMotifImage Picture;
    std::vector<TOpaqueRun> Runs;   // row by row, left to right
    std::vector<int> RowRuns;       // row j's runs: Runs[RowRuns[j]] .. Runs[RowRuns[j + 1] - 1]
    int Left = 0, Top = 0;          // the picture's top-left corner on the design
};

// The picture of a stamp of `motif` turned clockwise by `angle` hundredths
// of a degree ("Both Side" stacks the motif on its mirror image) and its
// opaque pixels; `transparent` is index 0 on an indexed motif, the colour
// reference marking the outside of the selection on a full-colour one.
// False when memory fails. Stamps of one angle share the picture.
bool TurnStamp(const TMotifImage& motif, int angle, int position, std::uint32_t transparent, TPlacedMotif& out);
// Puts a turned stamp's corner for the point (x, y) by the position setting.
void PlaceStamp(TPlacedMotif& placed, int motifHeight, int angle, int position, int x, int y);

// One row of the design as a stamp writes it, each pointer at pixel 0.
struct TStampRow {
    std::uint8_t* Design = nullptr;     // with at least the fetched columns read
    std::uint8_t* Layer = nullptr;      // the layer mask, null on the background layer
    const std::uint8_t* Mask = nullptr; // the image mask while the mask mode is on
                                        // (nonzero byte or set bit: keep the pixel)
};

// The most rows a stamp fetches at once.
constexpr int kStampBand = 8;

// The design rows a stamp writes, fetched and handed back a band of rows at
// a time (one call a band, not a row).
class TStampDesign {
public:
    virtual ~TStampDesign() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Rows y .. y + n - 1 (n at most kStampBand) into rows[0 .. n - 1], each
    // with at least the columns [x, x + count) read.
    virtual void FetchRows(int y, int n, int x, int count, TStampRow* rows) = 0;
    // Hands back those rows: each layer row, then its design row.
    virtual void PutRows(int y, int n, int x, int count) = 0;
};

struct TStampRules {
    int Mode = smOff;
    int Bytes = 1;                 // of the design: 1 indexed, 3 full colour
    std::uint32_t Transparent = 0; // full colour: the motif's outside colour
    std::uint32_t Background = 1;  // index 1, or the background colour reference in full colour
    const bool* Protected = nullptr;  // indexed: the palette's protect flags
    bool ProtectOn = false;          // colour protection switched on
    int OverlapLevel = 32;           // 0 design colour .. 63 motif colour
    // Indexed Overlap: the design's palette that takes the new mixes, its
    // used-colour count, and the table of the mixes this stamp made.
    TPalette* Palette = nullptr;
    int* UsedColours = nullptr;
    TWorkBuffer* Mixes = nullptr;
};

enum class TStampResult { Done, PaletteFull };

TStampResult StampMotif(TStampDesign& design, const TPlacedMotif& placed, const TStampRules& rules);
