#pragma once
// One spread of the spread fill: the area it may change (the pixels of the
// start pixel's colour connected to it, or, on a full-colour design, the
// selection holding the start point), one undo step over it, then the
// paint: a ramp of colours along the drag or outward from the start point,
// dithered between neighbouring ramp entries; or, on full-colour designs,
// one colour fading in beyond a wavy front. A failure after the step was
// opened takes the step back, so no pixel stays changed without a step and
// no step stays without a change. What it needs of the design window comes
// through ISpreadHost.
#include "image/TileLayout.h"
#include "platform/Region.h"
#include "tools/fill/core/FillEngine.h"
#include "tools/fill/core/SpreadGeometry.h"

#include <array>
#include <cstdint>

class TAreaMask;
class TPalette;
class TSpreadGrade;
class TUnionBitmap;

// What a spread needs of the design window it works on.
class ISpreadHost {
public:
    virtual ~ISpreadHost() = default;
    virtual TUnionBitmap* SpreadLayer() = 0;
    virtual TUnionBitmap* SpreadLayerMask() = 0;          // null on a layer without a mask
    virtual platform::TRegion SpreadSelection() = 0;      // empty without a selection
    virtual TFillRepeat SpreadRepeat() = 0;
    // The rectangle joined with the frame the repeat display redraws.
    virtual TTileRect SpreadRepeatFrame(const TTileRect& rect) = 0;
    // Opens the undo step (false: none recorded), and takes the newest step
    // back, putting back what it recorded (pixels and palette).
    virtual bool SpreadUndoSave(const TTileRect& rect) = 0;
    virtual void SpreadUndoTakeBack() = 0;
    // The palette of a 256-colour design, and the notice that entries were
    // appended to it (the layer's colour table and the palette window follow).
    virtual TPalette* SpreadPalette() = 0;
    virtual void SpreadPaletteChanged() = 0;
};

enum : std::uint32_t {
    kSpreadErrorMemory = 0x40000010,
    kSpreadOutsideRepeat = 0x80000013,
    kSpreadNeedsFullColour = 0x80000012,   // "The colour count of the design does not allow this."
};

enum class TSpreadShape { Linear, Circular };

struct TSpreadRequest {
    TSpreadShape Shape = TSpreadShape::Linear;
    bool Single = false;                   // one colour fading in (full colour only)
    TSpreadPoint Start, End;               // the two presses, in design pixels
    bool KeepToRepeat = false;             // the window's repeat button is down
    // Multi-colour: the grade, its ramp built; on a 256-colour design its
    // palette entries are written once the step is open.
    TSpreadGrade* Grade = nullptr;
    // 256 colours: the chosen colours (the area is then theirs, not the start pixel's).
    bool AnyChosen = false;
    std::array<bool, 256> Chosen{};
    // Single colour.
    std::uint32_t SingleColour = 0;        // COLORREF
    int Frequency = 8;                     // waves of the front, 1 to 100
    int Height = 50;                       // their height, 0 to 100
    std::uint32_t Seed = 1;                // of the dithering and the waves
};

struct TSpreadResult {
    std::uint32_t Code = 0;                // 0, or the message to show
    bool Changed = false;                  // painted, one undo step
    // Every colour of the grade is the colour of the area: the spread would
    // change nothing, so it was not laid and the user is told why.
    bool GradeIsTheAreasColour = false;
    std::uint32_t SeedColour = 0;          // the start pixel: index or COLORREF
    TTileRect Area;
};

TSpreadResult RunSpread(ISpreadHost& host, const TSpreadRequest& request);

// The distance from the centre to the area's far boundary in the direction
// `degrees` (clockwise from +x on the design): the scan walks from the
// bounds toward the centre and stops at the first pixel of the area. Steps
// whose column lies off the mask count as outside the area.
double SpreadRadius(const TAreaMask& area, double degrees, TSpreadPoint centre, const TTileRect& bounds);
