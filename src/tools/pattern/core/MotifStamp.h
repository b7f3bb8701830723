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

// The motif as one stamp lays it.
struct TPlacedMotif {
    TMotifImage Picture;
    TMotifImage Opaque;  // OpaqueMask of Picture: 0xFF in every byte of a motif pixel
    int Left = 0, Top = 0;             // the picture's top-left corner on the design
};

// The picture of a stamp of `motif` turned clockwise by `angle` hundredths
// of a degree ("Both Side" stacks the motif on its mirror image) and its
// opaque pixels; `transparent` is index 0 on an indexed motif, the colour
// reference marking the outside of the selection on a full-colour one.
// False when memory fails. Stamps of one angle share the picture.
bool TurnStamp(const TMotifImage& motif, int angle, int position, std::uint32_t transparent, TPlacedMotif& out);
// Puts a turned stamp's corner for the point (x, y) by the position setting.
void PlaceStamp(TPlacedMotif& placed, int motifHeight, int angle, int position, int x, int y);

// The design rows a stamp writes, fetched and handed back once a motif row.
class TStampDesign {
public:
    virtual ~TStampDesign() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Row y's start (pixel 0) with at least the columns [x, x + count) read.
    virtual std::uint8_t* DesignRow(int y, int x, int count) = 0;
    // The layer mask's row start, null on the background layer.
    virtual std::uint8_t* LayerRow(int y, int x, int count) = 0;
    // The image mask's row start while the mask mode is on (nonzero byte or
    // set bit: keep the pixel), null otherwise.
    virtual const std::uint8_t* MaskRow(int y, int x, int count) = 0;
    // Hands back the layer row, then the design row.
    virtual void PutRow(int y, int x, int count) = 0;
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
