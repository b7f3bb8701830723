/*
 * Runs one fill from the request to the refreshed window. ColorFill turns away presses it cannot
 * serve, marks the area in a one-bit mask, taken from the selection or from a colour search, and
 * opens an undo step before any pixel is written. PaintMode then chooses the colour function and
 * runs the painter over the marks while ColorFill holds the rows open. Last comes the spread over
 * the repeat, or its redraw. A failure or Cancel after the undo step takes that step back.
 */
#include "tools/fill/core/FillEngine.h"

#include "foundation/core/CallTrace.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/BlankTiles.h"
#include "tools/fill/core/FillArea.h"
#include "tools/fill/core/FillPainters.h"
#include "tools/fill/core/RepeatSpread.h"
#include "tools/fill/core/RotationAngle.h"

#include <algorithm>
#include <cmath>

namespace {


// Row access for the life of a painter call.
class TOpenRows {
public:
    // A null bitmap counts as opened, so callers can pass an absent layer mask. A bitmap that
    // fails is not recorded, and the destructor ends only those that did open. There are three
    // slots; ColorFill uses at most two.
    bool Open(TUnionBitmap* bitmap, int buffers)
    {
        if (!bitmap) return true;
        if (!bitmap->BeginScanLines(buffers)) return false;
        opened_[count_++] = bitmap;
        return true;
    }
    ~TOpenRows()
    {
        while (count_ > 0) opened_[--count_]->EndScanLine();
    }

private:
    TUnionBitmap* opened_[3] = {};
    int count_ = 0;
};

bool Inside(const TTileRect& r, std::int32_t x, std::int32_t y)
{
    return x >= r.left && y >= r.top && x < r.right && y < r.bottom;
}

bool Empty(const TTileRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// What one fill found and how it paints.
struct TFillPlan {
    TTileRect Area;
    // The pixel by pixel painter clears marks as it goes, so the mask cannot be relied on after
    // painting.
    TAreaMask Mask;
    bool SelectionRoad = false;
};

template <int Bits>
bool FindArea(TUnionBitmap& layer, TUnionBitmap* layerMask, const TFillRequest& r, const TTileRect* limit,
              TFillPlan& plan)
{
    using P = TFillPixels<Bits>;
    if (!plan.Mask.Create(layer.Width, layer.Height, 0, 0)) return false;
    bool covered = false;
    // The mask's state at the press point is read once, before the search; without a layer mask it
    // stays false. The press point must lie on the layer, which ColorFill has checked.
    if (layerMask) {
        if (!layerMask->BeginScanLine()) return false;
        covered = P::MaskSet(layerMask->GetScanLineRange(r.SeedY, r.SeedX, 1), r.SeedX);
        layerMask->EndScanLine();
    }
    const TTileRect clip = fillarea::Clip(layer, limit);
    fillarea::TSearchProgress progress(r.Progress, clip);
    auto search = [&](const auto& match) {
        return r.AllArea ? fillarea::MatchAll<Bits>(layer, layerMask, covered, clip, match, plan.Mask, plan.Area,
                                                    &progress)
                         : fillarea::MatchConnected<Bits>(layer, layerMask, covered, clip, r.SeedX, r.SeedY, match,
                                                          plan.Mask, plan.Area, &progress);
    };
    if constexpr (Bits == 8) {
        // One chosen colour (the Single page's fill) is searched a block at a time.
        const std::array<bool, 256>& chosen = r.Chosen;
        // With only entry 7 chosen, find stops at index 7 and that index becomes the colour
        // searched for. None or several chosen take the table lookup below.
        if (std::count(chosen.begin(), chosen.end(), true) == 1)
            return search(fillarea::TSameColour{std::uint32_t(std::find(chosen.begin(), chosen.end(), true) - chosen.begin())});
        return search([&chosen](std::uint32_t v) { return chosen[v]; });
    } else {
        if (!layer.BeginScanLine()) return false;
        const std::uint32_t seedColour = P::Get(layer.GetScanLineRange(r.SeedY, r.SeedX, 1), r.SeedX);
        layer.EndScanLine();
        return search(fillarea::TSameColour{seedColour});
    }
}

// The whole selection when a full-colour press lies in it.
bool SelectionArea(const platform::TRegion& selection, const TUnionBitmap& layer, TFillPlan& plan)
{
    return fillarea::FromSelection(selection, layer, plan.Mask, plan.Area);
}

template <int Bits, class TColour>
void RunPainter(TFillContext& c, bool toImageMask, int nozzle, TColour& colour)
{
    TFillPainters<Bits, TColour>::Run(c, toImageMask, nozzle, colour);
}

// What both pattern fills take of the request.
template <class TPattern>
void TakePattern(TPattern& pattern, const TFillRequest& r, const TPatternTile* tile)
{
    // Only the pointer is kept, so the tile must outlive the painter's run; it is a local of
    // ColorFill.
    pattern.Tile = tile;
    pattern.Look = r.Look;
    pattern.OriginX = r.PatternOriginX, pattern.OriginY = r.PatternOriginY;
    pattern.RepeatType = r.RepeatType, pattern.Drop = r.PatternRange;
}

// The mode's colour function and the painter; 0, or the code of why the
// mode could not be prepared.
template <int Bits>
std::uint32_t PaintMode(TFillContext& c, TFillRequest& r, bool toImageMask, int nozzle, const TPatternTile* tile)
{
    switch (r.Kind) {
    case TFillKind::OneColour: {
        // TPlainColour never sets the colour, so it is put in the context once, before the painter
        // starts.
        c.FillPixelColor = r.Colour;
        TPlainColour plain;
        RunPainter<Bits>(c, toImageMask, nozzle, plain);
        return 0;
    }
    case TFillKind::SeveralColours:
        if constexpr (Bits == 8) {
            TMultiMap8 map;
            if (!r.MakeColourMap) return kFillErrorMemory;
            if (const std::uint32_t code = r.MakeColourMap(*c.Layer, map.Map)) return code;
            // An entry given no new one keeps its colour.
            for (std::size_t i = 0; i < map.Map.size(); ++i)
                if (map.Map[i] == 0) map.Map[i] = std::uint8_t(i);
            RunPainter<Bits>(c, toImageMask, nozzle, map);
        } else {
            // The mean is taken before painting, because the painter overwrites the pixels and
            // clears the marks it is made from.
            TMultiShift24 shift = MeanShift(c, r.ShiftTarget);
            RunPainter<Bits>(c, toImageMask, nozzle, shift);
        }
        return 0;
    case TFillKind::Pattern: {
        TNormalPattern<Bits> pattern;
        TakePattern(pattern, r, tile);
        RunPainter<Bits>(c, toImageMask, nozzle, pattern);
        return 0;
    }
    case TFillKind::RotatedPattern: {
        TRotatedPattern<Bits> pattern;
        TakePattern(pattern, r, tile);
        pattern.SeedX = r.SeedX, pattern.SeedY = r.SeedY;
        // Mirroring keeps the cosine and turns the sign of the sine: pi / 2 becomes 3 pi / 2, with
        // sine -1. The request itself is changed, so running it again without setting the angle
        // would turn the pattern the other way.
        r.RotateAngle = 2 * kFillPi - r.RotateAngle;
        pattern.Cos = std::cos(r.RotateAngle);
        pattern.Sin = std::sin(r.RotateAngle);
        if (Bits == 8) {
            // At a right angle rounding can leave the other factor tiny instead of zero.
            // TRotatedPattern truncates its coordinates, so 4.9999 would read tile column 4
            // instead of 5; an exact zero prevents that.
            if (pattern.Sin == 1 || pattern.Sin == -1) pattern.Cos = 0;
            if (pattern.Cos == 1 || pattern.Cos == -1) pattern.Sin = 0;
        }
        RunPainter<Bits>(c, toImageMask, nozzle, pattern);
        return 0;
    }
    default: return kFillErrorMemory;
    }
}

bool IsPattern(TFillKind k) { return k == TFillKind::Pattern || k == TFillKind::RotatedPattern; }

} // namespace

TFillResult ColorFill(IFillHost& host, TFillRequest& r, TTileRect* changed)
{
    LOG_SCOPE("");
    TUnionBitmap* layer = host.FillLayer();
    if (!layer || !layer->IsCreated() || (layer->BitsPerPixel != 8 && layer->BitsPerPixel != 24))
        return TFillResult::Nothing;
    if (r.Kind == TFillKind::SelectColour) return TFillResult::Nothing;
    const bool indexed = layer->BitsPerPixel == 8;
    // A press off the layer finds no colour to fill.
    if (!Inside({0, 0, layer->Width, layer->Height}, r.SeedX, r.SeedY)) return TFillResult::OutsideImage;

    const TFillRepeat repeat = host.FillRepeat();
    // The press must lie in the repeat tile, and the change is spread, only when all three hold.
    // With the repeat shown on its layer but AutoRepeat off, the press may lie anywhere on the
    // layer and the repeat is just redrawn at the end.
    const bool repeatRoad = repeat.On && repeat.OnLayer && r.AutoRepeat;
    if (repeatRoad && !Inside(repeat.Tile, r.SeedX, r.SeedY)) {
        host.FillFailed(kFillErrorOutsideRepeat);
        return TFillResult::OutsideRepeat;
    }

    // A pattern with no pixels cannot be laid.
    TPatternTile tile;
    // The depths must match because tile and layer pixels are read with the same pixel width. Load
    // runs last and only for the pattern kinds; for the others the tile stays empty and unused.
    if (IsPattern(r.Kind) && (!r.PatternBitmap || r.PatternBitmap->BitsPerPixel != layer->BitsPerPixel ||
                              !tile.Load(*r.PatternBitmap)))
        return TFillResult::Refused;

    TUnionBitmap* layerMask = host.FillLayerMask();
    TFillPlan plan;
    const platform::TRegion selection = indexed ? platform::TRegion() : host.FillSelection();
    // A press inside a full-colour selection fills the whole selection without a colour search.
    plan.SelectionRoad = !indexed && !selection.IsEmpty() && selection.Contains(r.SeedX, r.SeedY);
    // Several colours on a full colour design shift the colours of a
    // selection; outside one there is nothing to shift by.
    if (!indexed && r.Kind == TFillKind::SeveralColours && !plan.SelectionRoad) return TFillResult::Refused;

    const TTileRect* limit = repeatRoad ? &repeat.Tile : nullptr;
    const bool found = plan.SelectionRoad ? SelectionArea(selection, *layer, plan)
                       : indexed          ? FindArea<8>(*layer, layerMask, r, limit, plan)
                                          : FindArea<24>(*layer, layerMask, r, limit, plan);
    if (!found) {
        // Stopped on Cancel while searching: nothing was recorded or painted.
        if (r.Progress && r.Progress->Cancelled()) return TFillResult::Cancelled;
        host.FillFailed(kFillErrorMemory);
        return TFillResult::Failed;
    }
    if (Empty(plan.Area)) return TFillResult::Nothing;

    // Mask mode writes the image mask, except where a full-colour fill has
    // no masked painter (patterns and several colours paint the layer).
    TUnionBitmap* imageMask = host.FillImageMask();
    const bool toImageMask =
        host.FillMaskMode() && imageMask && (indexed || r.Kind == TFillKind::OneColour);
    int nozzle = r.AirOn ? r.AirNozzle : 0;
    // A selection painted into the image mask is laid solid, even with the airbrush on.
    if (toImageMask && plan.SelectionRoad) nozzle = 0;

    // One step that puts back whatever the painter writes.
    const TTileRect undoRect = !repeatRoad && repeat.On && repeat.OnLayer ? host.FillRepeatFrame(plan.Area) : plan.Area;
    if (!host.FillUndoSave(toImageMask ? UNDO_DISPLAY_MASK : UNDO_LAYER, undoRect)) {
        host.FillFailed(kFillErrorNoUndo);
        return TFillResult::Failed;
    }
    // For use only once the undo step exists: it takes back the newest step, which earlier on
    // would belong to a previous edit. Hence the returns above report their errors themselves.
    auto fail = [&](std::uint32_t code) {
        host.FillUndoTakeBack();
        host.FillRefresh();
        host.FillFailed(code);
        return TFillResult::Failed;
    };

    // Blank tiles a one-colour fill covers whole stay blank, of its colour.
    if (r.Kind == TFillKind::OneColour && nozzle == 0 && !toImageMask && !layerMask)
        fillblank::LayBlankTiles(*layer, plan.Mask, plan.Area, r.Colour);

    TFillContext c;
    c.Area = plan.Area;
    c.AreaMask = &plan.Mask;
    c.Layer = layer;
    // Null in mask mode, so neither the row opening below nor the painter touches the layer mask.
    c.LayerMask = toImageMask ? nullptr : layerMask;
    c.ImageMask = imageMask;
    c.BackColor = host.FillBackColor();
    c.MaskPaintValue = host.FillMaskPaintValue();
    c.AirDensity = r.AirDensity;
    // The painter makes a dot when the number drawn from 20 is below AirDensity: at 3 that is 0, 1
    // or 2, or 15 percent. Without a generator the constant 0 turns every candidate into a dot.
    c.Random = r.Random ? r.Random : [](int) { return 0; };
    c.Progress = r.Progress;
    {
        TOpenRows rows;
        // Three buffers serve the largest nozzles, whose dots reach rows y to y + 2.
        if (!rows.Open(toImageMask ? imageMask : layer, 3) || !rows.Open(c.LayerMask, 3))
            return fail(kFillErrorMemory);
        const std::uint32_t code = indexed ? PaintMode<8>(c, r, toImageMask, nozzle, &tile)
                                           : PaintMode<24>(c, r, toImageMask, nozzle, &tile);
        if (code) return fail(code);
    }
    // Cancel stops the painter between rows with part of the area painted, and PaintMode still
    // answers 0, so the sink has to be asked here.
    if (c.Stopped()) {
        // What was painted goes back with the step.
        host.FillUndoTakeBack();
        host.FillRefresh();
        return TFillResult::Cancelled;
    }

    if (repeat.On && repeat.OnLayer) {
        if (r.AutoRepeat) {
            // The spread never keeps to a selection: the selection goes first.
            host.FillReleaseSelection();
            const std::vector<TSpreadRule> rules =
                SpreadRules(repeat.Kind, repeat.Tile, repeat.Kind == 2 ? repeat.ShiftX : repeat.DropY);
            bool spread = true;
            if (toImageMask) {
                spread = SpreadChange(*imageMask, rules, plan.Area);
            } else {
                spread = SpreadChange(*layer, rules, plan.Area);
                // The layer mask follows only when the layer's own spread worked; either failure
                // takes the undo step back.
                if (spread && layerMask) spread = SpreadChange(*layerMask, rules, plan.Area);
            }
            if (!spread) return fail(kFillErrorMemory);
        } else {
            host.FillRedrawRepeat();
        }
    }
    host.FillRefresh();
    // Written only for a finished fill, and without the twins made by the spread.
    if (changed) *changed = plan.Area;
    return TFillResult::Filled;
}
