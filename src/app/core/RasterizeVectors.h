#pragma once
// Turning the active design's vector objects into pixels of its current
// layer, tile by tile, through the vector engine; with anti-aliasing on a
// layered design the layers are first flattened.
#include "platform/PixelTypes.h"

#include <functional>

class TUnionBitmap;
class TVecDraw;

// What rasterizing needs of the design window.
class IRasterizeDesign {
public:
    virtual ~IRasterizeDesign() = default;
    virtual TUnionBitmap* LayerBitmap() = 0;
    virtual TUnionBitmap* LayerMask() = 0;   // null when the layer has none
    virtual int LayerCount() = 0;
    virtual int CurrentLayerIndex() = 0;
    virtual bool RepeatViewOn() = 0;
    virtual bool RepeatShowsCurrentLayer() = 0;
    virtual void ReleaseSelection() = 0;
    // An undo step of the current layer whole, its mask, the selection and the palette.
    virtual bool UndoSaveWhole() = 0;
    virtual void MakeFirstLayerCurrent() = 0;
    // Merges the visible layers into the background, keeping those it takes
    // away for the undo step; false when it failed.
    virtual bool FlattenLayers() = 0;
    // After flattening: the layer panel and the tool palette follow.
    virtual void AfterFlatten() = 0;
    // The palette the palette window shows (entries for the mask clean-up).
    virtual const platform::RGBQUAD* ShownPalette() = 0;
    virtual void CorrectPaletteIndex() = 0;
    // The objects left the vector layer (and with a flatten the layers above
    // the background went): their return joins the latest undo step of the
    // pixels, so one undo gives all back and one redo takes all again.
    virtual void TieObjectsToUndoStep() = 0;
    virtual void RefreshAll() = 0;
    virtual void RedrawRepeat() = 0;
};

enum class TRasterizeResult { NoObjects, Declined, RepeatRefused, FlattenFailed, Done };

struct TRasterizeHooks {
    // 0 No, 1 Yes, 2 Yes with "Anti-Alias"; `antiAliasBox` shows the box and the flatten note.
    std::function<int(bool antiAliasBox)> ask;
    // Text 67 of "Message": a repeat view refuses flattening.
    std::function<void()> repeatRefusal;
    // The failed flatten: logged and shown.
    std::function<void()> flattenFailure;
};

TRasterizeResult RasterizeVectorObjects(IRasterizeDesign& design, TVecDraw& engine, const TRasterizeHooks& hooks);

// 8-bit layer masks hold only 0 and 255 afterwards: a drawn value whose
// palette colour averages below 128 becomes 0, any other 255.
void CleanRasterizedMask(TUnionBitmap& mask, const platform::RGBQUAD* palette);
