#pragma once
// One fill of the fill tool: finds the area into a one-bit mask, records one
// undo step for it, hands it to one painter with the mode's colour function,
// then spreads the change over the repeat or has the repeat redrawn. What it
// needs of the design window comes through IFillHost.
#include "foundation/core/ProgressSink.h"
#include "image/TileLayout.h"
#include "platform/Region.h"
#include "tools/fill/core/FillColours.h"

#include <array>
#include <cstdint>
#include <functional>

class TUnionBitmap;

// The repeat the design window shows, as the fill needs it.
struct TFillRepeat {
    bool On = false;           // the design is shown as a repeat
    bool OnLayer = false;      // and the current layer is the one it was built on
    TTileRect Tile;            // the repeat tile
    int Kind = 0;              // 0 normal, 1 vertical half drop, 2 horizontal half drop
    std::int32_t DropY = 0, ShiftX = 0;
};

// What a fill needs of the design window it works on.
class IFillHost {
public:
    virtual ~IFillHost() = default;
    virtual TUnionBitmap* FillLayer() = 0;
    virtual TUnionBitmap* FillLayerMask() = 0;      // null on a layer without a mask
    virtual TUnionBitmap* FillImageMask() = 0;      // null when the window has none
    virtual bool FillMaskMode() = 0;                // the pen manager's mask button is down
    virtual std::uint8_t FillMaskPaintValue() = 0;
    virtual platform::TRegion FillSelection() = 0;  // empty without a selection
    virtual TFillRepeat FillRepeat() = 0;
    // The rectangle joined with the frame the repeat display redraws.
    virtual TTileRect FillRepeatFrame(const TTileRect& rect) = 0;
    virtual std::uint32_t FillBackColor() = 0;      // index 1, or entry 1's COLORREF
    // Opens the undo step (false: none recorded) and takes the newest step
    // back, putting back what it recorded.
    virtual bool FillUndoSave(int kind, const TTileRect& rect) = 0;
    virtual void FillUndoTakeBack() = 0;
    virtual void FillReleaseSelection() = 0;
    virtual void FillRedrawRepeat() = 0;
    virtual void FillRefresh() = 0;
    // Shows the message of the code (logged as well when it is a memory failure).
    virtual void FillFailed(std::uint32_t code) = 0;
};

enum : std::uint32_t {
    kFillErrorMemory = 0x40000010,
    kFillErrorNoUndo = 0x80000001,
    kFillErrorOutsideRepeat = 0x80000013,
    kFillErrorTooManyColours = 0xC0000001,
};

enum class TFillKind { SelectColour = 0, OneColour = 1, Pattern = 2, RotatedPattern = 3, SeveralColours = 4 };

struct TFillRequest {
    TFillKind Kind = TFillKind::OneColour;
    std::int32_t SeedX = 0, SeedY = 0;
    std::uint32_t Colour = 0;                // index (8 bits) or COLORREF (24 bits)
    bool AllArea = false;
    std::array<bool, 256> Chosen{};          // the source colours of a 256-colour design
    bool AirOn = false;
    int AirDensity = 3, AirNozzle = 1;
    bool AutoRepeat = false;                 // spread over the repeat's twins
    std::function<int(int bound)> Random;
    // Several colours: the 256-colour map is made once the undo step exists
    // (it may add palette entries); it answers 0, or the code of the failure
    // (kFillErrorTooManyColours when the palette has no room), and the step
    // is then taken back. An entry it leaves at 0 keeps its colour. The
    // full-colour shift aims at ShiftTarget.
    std::function<std::uint32_t(TUnionBitmap& layer, std::array<std::uint8_t, 256>& map)> MakeColourMap;
    std::uint32_t ShiftTarget = 0;
    // Patterns.
    TUnionBitmap* PatternBitmap = nullptr;
    std::int32_t PatternOriginX = 0, PatternOriginY = 0;
    int RepeatType = 0;
    std::int32_t PatternRange = 0;
    long double RotateAngle = 0;             // radians; the rotated fill mirrors it (2 pi - angle)
    TPatternLook Look;
    // Where the painter reports its rows; null: no progress.
    TProgressSink* Progress = nullptr;
};

enum class TFillResult {
    Filled,           // painted, one undo step
    Nothing,          // nothing to paint: no step
    OutsideImage,     // the press lies off the layer
    OutsideRepeat,    // the fill is confined to the repeat tile and the press lies outside it (shown)
    Refused,          // the mode cannot fill here (several colours outside a full-colour selection)
    Failed,           // shown; any step taken back
    Cancelled,        // stopped on Cancel while painting: the step taken back, nothing shown
};

// Color_Fill: the request's RotateAngle comes back mirrored after a rotated fill.
TFillResult ColorFill(IFillHost& host, TFillRequest& request, TTileRect* changed = nullptr);
