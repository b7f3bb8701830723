/*
 * Carries one spread from request to result: RunSpread turns away what cannot be spread, finds the
 * area, opens the undo step and hands a TRun to one of the paint passes. PixelOf supplies the seed
 * colour that the ramp comparison and SeedArea use, and SeedArea fills the mask the passes paint
 * through. Refusals before the undo step return directly, while failures after it go through one
 * lambda that rolls back. A result with Code 0 and Changed false means nothing was painted.
 */
#include "tools/fill/core/SpreadEngine.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillArea.h"
#include "tools/fill/core/SpreadGrade.h"
#include "tools/fill/core/SpreadPasses.h"

#include <algorithm>
#include <vector>

namespace spreadarea {

// Right and bottom are exclusive: on a layer 100 wide, x = 99 is on it and x = 100 is not. An
// empty rectangle holds no point.
bool OnRect(const TTileRect& r, std::int32_t x, std::int32_t y)
{
    return x >= r.left && y >= r.top && x < r.right && y < r.bottom;
}

// The pixels of the start pixel's colour (or of the chosen colours) connected
// to it, in the start pixel's layer-mask state, within the limit.
template <int Bits>
bool SeedArea(TUnionBitmap& layer, TUnionBitmap* layerMask, const TSpreadRequest& r, std::uint32_t seedColour,
              const TTileRect* limit, TAreaMask& mask, TTileRect& area)
{
    using P = TFillPixels<Bits>;
    if (!mask.Create(layer.Width, layer.Height, 0, 0)) return false;
    bool covered = false;
    // The search needs the start pixel's own mask state, so it is read first, in a scan-line
    // access closed again before the search is called. Without a mask the state stays false.
    if (layerMask) {
        if (!layerMask->BeginScanLine()) return false;
        covered = P::MaskSet(layerMask->GetScanLineRange(r.Start.y, r.Start.x, 1), r.Start.x);
        layerMask->EndScanLine();
    }
    const TTileRect clip = fillarea::Clip(layer, limit);
    // The flags are looked up by palette index, so they apply at 8 bits only; a 24-bit layer goes
    // on to the one-colour test even with AnyChosen set.
    if (Bits == 8 && r.AnyChosen) {
        const std::array<bool, 256>& chosen = r.Chosen;
        return fillarea::MatchConnected<Bits>(layer, layerMask, covered, clip, r.Start.x, r.Start.y,
                                              [&chosen](std::uint32_t v) { return chosen[v & 0xFF]; }, mask, area);
    }
    return fillarea::MatchConnected<Bits>(layer, layerMask, covered, clip, r.Start.x, r.Start.y,
                                          fillarea::TSameColour{seedColour}, mask, area);
}

// Gives a palette index or a COLORREF, depending on the layer's depth. 0 is also a real pixel
// value, so only `ok` tells a failed read.
std::uint32_t PixelOf(TUnionBitmap& layer, std::int32_t x, std::int32_t y, bool& ok)
{
    ok = layer.BeginScanLine();
    if (!ok) return 0;
    const std::uint8_t* row = layer.GetScanLineRange(y, x, 1);
    const std::uint32_t v = layer.BitsPerPixel == 8 ? TFillPixels<8>::Get(row, x) : TFillPixels<24>::Get(row, x);
    layer.EndScanLine();
    return v;
}

// Whether each colour of the grade's ramp is the start pixel's colour: a
// spread over the start pixel's area would then leave every pixel as it looks.
bool RampIsSeedColour(ISpreadHost& host, const TSpreadGrade& grade, bool indexed, std::uint32_t seed)
{
    std::uint32_t seedColour = seed & 0xFFFFFF;
    std::vector<std::uint32_t> ramp = grade.Ramp;
    // An indexed seed is an entry number, so it and the ramp are both turned into colours through
    // the palette; another entry with the same colour then counts as equal. In full colour the
    // grade's Ramp must have been built beforehand.
    if (indexed) {
        const TPalette* palette = host.SpreadPalette();
        if (!palette) return false;
        seedColour = palette->GetColor(int(seed & 0xFF)) & 0xFFFFFF;
        ramp = grade.RampColours(*palette);
    }
    // all_of is true for an empty range, so an empty ramp has to be ruled out first.
    return !ramp.empty() &&
           std::all_of(ramp.begin(), ramp.end(), [seedColour](std::uint32_t c) { return (c & 0xFFFFFF) == seedColour; });
}

} // namespace spreadarea


TSpreadResult RunSpread(ISpreadHost& host, const TSpreadRequest& r)
{
    LOG_SCOPE("");
    TSpreadResult result;
    TUnionBitmap* layer = host.SpreadLayer();
    if (!layer || !layer->IsCreated() || (layer->BitsPerPixel != 8 && layer->BitsPerPixel != 24)) return result;
    const bool indexed = layer->BitsPerPixel == 8;
    if (r.Single && indexed) {
        result.Code = kSpreadNeedsFullColour;
        return result;
    }
    // Fewer than two marks leave no segment to make a ramp from.
    if (!r.Single && (!r.Grade || r.Grade->Marks < 2)) return result;
    // A press off the layer has no colour to spread from.
    if (!spreadarea::OnRect({0, 0, layer->Width, layer->Height}, r.Start.x, r.Start.y)) return result;

    bool read = false;
    result.SeedColour = spreadarea::PixelOf(*layer, r.Start.x, r.Start.y, read);
    if (!read) {
        result.Code = kSpreadErrorMemory;
        return result;
    }
    // The chosen colours make an area of other colours than the start pixel's.
    if (!r.Single && !r.AnyChosen && spreadarea::RampIsSeedColour(host, *r.Grade, indexed, result.SeedColour)) {
        result.GradeIsTheAreasColour = true;
        return result;
    }

    // The area: a full-colour selection holding the start point (the linear
    // kinds), else the connected pixels of the start pixel's colour.
    TUnionBitmap* layerMask = host.SpreadLayerMask();
    const TFillRepeat repeat = host.SpreadRepeat();
    TAreaMask mask;
    TTileRect area;
    // A 256-colour layer and the circular fade ignore the selection, so the host is not asked for
    // it.
    const bool selectionMay = !indexed && !(r.Single && r.Shape == TSpreadShape::Circular);
    const platform::TRegion selection = selectionMay ? host.SpreadSelection() : platform::TRegion();
    bool found = false;
    if (!selection.IsEmpty() && selection.Contains(r.Start.x, r.Start.y)) {
        found = fillarea::FromSelection(selection, *layer, mask, area);
    } else {
        // The repeat tile limits only the connected search; a selection that holds the start point
        // is used without this check.
        const bool keep = repeat.On && repeat.OnLayer && r.KeepToRepeat;
        if (keep && !spreadarea::OnRect(repeat.Tile, r.Start.x, r.Start.y)) {
            result.Code = kSpreadOutsideRepeat;
            return result;
        }
        const TTileRect* limit = keep ? &repeat.Tile : nullptr;
        found = indexed ? spreadarea::SeedArea<8>(*layer, layerMask, r, result.SeedColour, limit, mask, area)
                        : spreadarea::SeedArea<24>(*layer, layerMask, r, result.SeedColour, limit, mask, area);
    }
    if (!found) {
        result.Code = kSpreadErrorMemory;
        return result;
    }
    if (area.left >= area.right || area.top >= area.bottom || mask.Empty()) return result;
    result.Area = area;

    // With the repeat showing on the layer, the step covers the larger rectangle the host joins
    // with its frame, not just the painted area.
    const TTileRect undoRect = repeat.On && repeat.OnLayer ? host.SpreadRepeatFrame(area) : area;
    if (!host.SpreadUndoSave(undoRect)) {
        result.Code = kSpreadErrorMemory;
        return result;
    }
    bool paletteWritten = false;
    // For failures once the undo step is open. The step is taken back first, so the palette notice
    // goes out when the old entries are in place again.
    auto fail = [&](std::uint32_t code) {
        host.SpreadUndoTakeBack();
        if (paletteWritten) {
            // The undo removed the entries just written, so the grade must write them anew at the
            // next spread.
            r.Grade->PaletteDirty = true;
            host.SpreadPaletteChanged();
        }
        result.Code = code;
        return result;
    };

    spreadpass::TRun run;
    run.Layer = layer;
    run.LayerMask = layerMask;
    run.Mask = &mask;
    run.Area = area;
    run.SeedColour = result.SeedColour;
    bool painted = false;
    if (r.Single) {
        painted = r.Shape == TSpreadShape::Linear ? spreadpass::PaintLinearFade(run, r)
                                                  : spreadpass::PaintCircularFade(run, r);
    } else {
        std::vector<std::uint32_t> colours;
        if (indexed) {
            TPalette* palette = host.SpreadPalette();
            if (!palette) return fail(kSpreadErrorMemory);
            const std::uint32_t code = r.Grade->MakePaletteEntries(*palette, &paletteWritten);
            if (code != 0) return fail(code);
            // Announced before painting, so the layer's colour table already knows the entries
            // when pixels start to use them.
            if (paletteWritten) host.SpreadPaletteChanged();
            colours.resize(std::size_t(r.Grade->RampCount()));
            // The pass paints entry numbers here, not colours: SpreadBase 21 with a ramp of 4
            // gives 21, 22, 23 and 24.
            for (std::size_t k = 0; k < colours.size(); ++k) colours[k] = std::uint32_t(r.Grade->SpreadBase) + std::uint32_t(k);
        } else {
            colours = r.Grade->Ramp;
        }
        // In full colour this catches a Ramp built before the gaps or marks changed its length.
        if (colours.size() != std::size_t(r.Grade->RampCount())) return fail(kSpreadErrorMemory);
        painted = spreadpass::PaintRamp(run, r, colours);
    }
    if (!painted) return fail(kSpreadErrorMemory);
    result.Changed = true;
    return result;
}
