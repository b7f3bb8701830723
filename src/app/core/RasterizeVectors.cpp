#include "app/core/RasterizeVectors.h"

#include "image/UnionBitmap.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VecLayerBurn.h"

TRasterizeResult RasterizeVectorObjects(IRasterizeDesign& design, TVecDraw& engine, const TRasterizeHooks& hooks) {
    TUnionBitmap* bitmap = design.LayerBitmap();
    // Without objects nothing changes: the selection stays and no undo step is left behind.
    if (!bitmap || engine.ObjectCount() == 0)
        return TRasterizeResult::NoObjects;
    // The user is asked first: a No, a Cancel or a refusal leaves the design,
    // its selection and its history as they were.
    const bool antiAliased = engine.HasAntialiasedObject();
    const int answer = hooks.ask ? hooks.ask(antiAliased) : 0;
    if (answer == 0 || (!antiAliased && answer != 1))
        return TRasterizeResult::Declined;
    const bool flatten = antiAliased && answer == 2 && !(design.CurrentLayerIndex() == 0 && design.LayerCount() == 1);
    if (flatten && design.RepeatViewOn()) {
        if (hooks.repeatRefusal)
            hooks.repeatRefusal();
        return TRasterizeResult::RepeatRefused;
    }
    // One step for the whole command: with a flatten it is the background's,
    // and the layers the flatten takes away go with it (TieObjectsToUndoStep).
    // It is recorded before the selection goes, so that its undo brings the
    // selection back too.
    if (flatten)
        design.MakeFirstLayerCurrent();
    if (!design.UndoSaveWhole())
        return TRasterizeResult::Declined;
    design.ReleaseSelection();
    engine.SetNoAntiAlias(answer == 1);
    if (flatten) {
        if (!design.FlattenLayers()) {
            if (hooks.flattenFailure)
                hooks.flattenFailure();
            return TRasterizeResult::FlattenFailed;
        }
        design.AfterFlatten();
        bitmap = design.LayerBitmap();
        if (!bitmap)
            return TRasterizeResult::FlattenFailed;
    }
    TUnionBitmap* mask = design.LayerMask();
    BurnVectorLayer(engine, *bitmap, mask, true);
    design.TieObjectsToUndoStep();
    if (mask && bitmap->BitsPerPixel == 8)
        if (const platform::RGBQUAD* palette = design.ShownPalette())
            CleanRasterizedMask(*mask, palette);
    design.CorrectPaletteIndex();
    design.RefreshAll();
    engine.RasterizeLayer();
    if (design.RepeatViewOn() && design.RepeatShowsCurrentLayer())
        design.RedrawRepeat();
    return TRasterizeResult::Done;
}

void CleanRasterizedMask(TUnionBitmap& mask, const platform::RGBQUAD* palette) {
    if (mask.BitsPerPixel != 8 || !mask.BeginScanLine())
        return;
    for (int y = 0; y < mask.Height; ++y) {
        std::uint8_t* row = mask.GetScanLine(y);
        if (!row)
            continue;
        for (int x = 0; x < mask.Width; ++x) {
            const std::uint8_t v = row[x];
            if (v == 0 || v == 255)
                continue;
            const platform::RGBQUAD& c = palette[v];
            row[x] = (int(c.rgbRed) + c.rgbGreen + c.rgbBlue) / 3 < 128 ? 0 : 255;
        }
        mask.SetScanLine(y);
    }
    mask.EndScanLine();
}
