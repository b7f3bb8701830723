#pragma once
// The layer engine of the editing canvas, without the window: the stack of
// layers with the current one, the composites under and over the current
// layer and the background composite, merging and flattening, the layer block
// of design files, the auto-repeat bitmaps, colour-table changes, flood fills
// and the view bitmaps the paint pipeline renders into.
//
// Layers compose from the bottom up as D = (D AND mask) OR (layer AND NOT mask)
// on pixel values; a mask is all ones where its layer is transparent.
//
// Files: LayerStack.cpp (stack operations), LayerComposition.cpp (composites,
// merge, flatten), LayerTaking.cpp (the layers a merge or flatten took, put
// back and taken again), LayerFile.cpp (layer block), AutoRepeat.cpp, LayerColors.cpp,
// FloodFill.cpp, LayerRender.cpp (view and full-view rendering).
#include "controls/core/ImageViewState.h"
#include "controls/core/PictureStamp.h"
#include "controls/core/ScratchPixels.h"
#include "controls/core/SvLayer.h"
#include "controls/core/ViewComposite.h"
#include "controls/core/ViewEvents.h"
#include "image/SvBitmap.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform { class TFile; }
struct TComposeStep;

// The name of a design's only layer where its file holds no layer block.
constexpr char kBottomLayerName[] = "Background";

// Requesters of the background composite (bits of BackGroundUse).
enum : std::uint8_t {
    BACK_MERGE = 0x01,      // floating-image merge, paste, library pick
    BACK_MOVECOPY = 0x02,   // move and copy, free transform, image assembly
    BACK_PEN = 0x04,
    BACK_REPEAT = 0x08,
    BACK_PROTECT = 0x10,
    BACK_PEN_MODE = 0x20,
};

// Layers a merge or flatten took out of the list, each with the place it
// stood at, so the command's undo step can put them back and its redo take
// the same layers out again.
struct TTakenLayers {
    std::vector<std::unique_ptr<TSvLayer>> layers;  // lowest first, while out of the list
    std::vector<int> places;                        // where each stood, ascending
    std::vector<std::int32_t> numbers;              // their layer numbers
    std::int32_t into = 0;                          // the number of the layer they went into
    bool intoVisible = true;                        // its visibility before (a flatten shows the bottom)
    std::uint32_t intoChoices = 0;                  // its VisibleChoice.count then: shown or hidden since when it differs
    std::int32_t current = 0;                       // the number of the layer current before the command
};

// At most this many layers through AddLayer.
constexpr int kMaxLayers = 99;

// How the sub image is painted: at its own size, or stretched by the ratios.
enum TSubPaintType : std::uint8_t { sptNormal = 0, sptStretch = 1 };

// Flood-fill callbacks on row buffers of the current layer's image and mask.
using TFloodTest = std::function<bool(std::uint8_t* imageRow, std::uint8_t* maskRow, int x)>;
using TFloodSet = std::function<void(std::uint8_t* imageRow, int x)>;

class TLayerStack {
public:
    // view: the control state whose displayed bitmap, display mask, sub image
    // and background composite this engine keeps.
    explicit TLayerStack(TImageViewState& view);
    virtual ~TLayerStack();
    TLayerStack(const TLayerStack&) = delete;
    TLayerStack& operator=(const TLayerStack&) = delete;

    // --- canvas and layers ---
    // Gives the current layer (after construction the background) its size.
    bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, COLORREF color,
                const RGBQUAD* colors);
    int LayerCount() const { return int(Layers.size()); }
    TSvLayer* Layer(int index) const {
        return index >= 0 && index < LayerCount() ? Layers[std::size_t(index)].get() : nullptr;
    }
    TSvLayer* CurrentLayer() const { return Layer(LayerIndex); }

    // --- layer stack operations ---
    bool AddLayer(const QString& name, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                  COLORREF color, const RGBQUAD* colors);
    bool InsertLayer(const QString& name, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                     COLORREF color, const RGBQUAD* colors);
    bool CopyLayer(const QString& name);
    void DeleteLayer();
    void ExchangeLayer(int a, int b);
    void LayerVisibleChange(int index, bool visible);
    void StartLayerVisibleChange(int index, bool visible);
    void EndOfLayerVisibleChange(int index, bool visible);
    void SetIndex(int index);
    TUnionBitmap* GetLayerBitmap(int index, TUnionBitmap** mask = nullptr) const;
    void SetLayerBitmap(int) {}
    void setCurrentBitmap(TUnionBitmap* bitmap);
    void ChangeBitmap(TSvLayer* layer);
    void CopyRGN(TSvLayer* layer);
    // A region bitmap of another size than its layer's (the reflection's
    // canvas) made again at the layer's own size.
    static void FitRegionBitmap(TUnionBitmap& image);
    void ResizeLayer(std::int32_t width, std::int32_t height, COLORREF color);
    void ResizeStretchLayer(std::int32_t width, std::int32_t height);
    // Every image of the stack, and `alsoScaled`, scaled to the new size
    // (nearest pixel) beside the old ones a tile at a time, with `progress`
    // started over all their tiles; the old images are replaced only when
    // every one is made. False, every image as it was, when the progress is
    // cancelled or a tile could not be had (tilecache::ShortfallsNow tells which).
    bool ScaleStackInPieces(std::int32_t width, std::int32_t height, TProgressSink* progress,
                            const std::vector<TUnionBitmap*>& alsoScaled);
    void UnLoadAllBitmap();

    // --- composites, merge and flatten ---
    bool Activate();
    bool Deactivate();
    bool CreateBefore();
    bool CreateAfter();
    void DeleteBefore();
    void DeleteAfter();
    bool MakeBeforeBitmap();
    // With `removed`, the layers merged in are kept there, lowest first, whole.
    bool MergeVisibleLayer(std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    void MergeVisibleList(int index, std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    // The layers a merge or flatten is about to take into `into` (the
    // visible ones above it, or all), noted in `taken` with their places
    // and the current layer (LayerTaking.cpp).
    void NoteTaken(TTakenLayers& taken, int into, bool visibleOnly) const;
    // The command's undo: the layers put back where they stood, the layer
    // they went into shown as it was, the current layer as before.
    void PutBackTaken(TTakenLayers& taken);
    // Its redo: the same layers (by number) taken out again.
    void TakeAgain(TTakenLayers& taken);
    // With `removed`, the layers the flatten takes away are kept there,
    // lowest first, whole (an undo puts them back).
    bool FlattenLayer(bool visibleOnly, std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    bool FlattenVisibleLayer();
    void FlattenList(std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    bool MakeBackGround();
    bool InitBackGround();
    bool InitBackGround(std::uint8_t bit);
    void ExitBackGround(std::uint8_t bit);
    bool IsBack() const;
    int IsBackGround() const;
    // The composed design: a new bitmap the caller owns, null on failure.
    std::unique_ptr<TUnionBitmap> Composition();
    std::unique_ptr<TUnionBitmap> Composition(const TRect& rect);
    // The composed rectangle drawn into dc at (0, 0).
    bool Composition(HDC dc, const TRect& rect);
    // The fill colour of new composites: entry 1 of the colour table as a
    // palette-relative colour (8 bits) or the background colour.
    COLORREF CompositeFillColor() const;

    // --- layer block of design files ---
    bool LoadFromLayerFile(platform::TFile& file, int version, const RGBQUAD* colors);
    bool SaveToLayerFile(platform::TFile& file, int version);
    // Bytes the layers of the block at the file's position need once read:
    // their drawn tiles only (ImageBlockSolid.h); -1 when the block cannot
    // be read so, or holds no tiled images. The file is left after the block.
    static std::int64_t DrawnBytesOfLayerFile(platform::TFile& file, int version, std::int32_t maxWidth,
                                              std::int32_t maxHeight);
    bool SaveToLayerFile(platform::TFile& file, const TRect& rect, int version);
    // Whether a file has to hold the layer block: more than one layer, or
    // an only layer named otherwise than a file without the block names it.
    bool KeepsLayerBlock() const;

    // --- auto-repeat bitmaps ---
    void InitAutoRepeat(int index, const TRect& tile, COLORREF fill);
    void ReCreateAutoBitmap(TSvLayer* layer, const TRect& tile, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, COLORREF fill);
    void ResizeAutoBitmap(TSvLayer* layer, std::int32_t width, std::int32_t height, COLORREF fill);
    void ReplaceAutoBitmap(int index);
    void EndAutoRepeat();

    // --- colour-table changes ---
    void SetBackgroundColor(COLORREF color, const RGBQUAD* table);
    void ChangeRGBColors(const RGBQUAD* table);
    void ColorChange(int index, const RGBQUAD* table);
    void RearrangeColors(const RGBQUAD* table);

    // --- flood fills on the current layer (needs CurrentMask) ---
    void FloodFill(QPoint seed, const TFloodTest& test, const TFloodSet& set, TRect& changed, const TRect* bounds);
    bool FloodFillMask(QPoint seed, const TFloodTest& test, const TFloodSet& set, TRect& changed, TSvBitmap* mask,
                       const TRect* bounds);
    bool FloodFillMask3(const TRect* area, const TFloodTest& test, const TFloodSet& set, TRect& changed,
                        TSvBitmap* mask, const TRect* bounds);

    // --- rendering (widget-free parts of painting) ---
    // Re-creates RenderBitmap, ShownBitmap and ModifyBitmap at the view size.
    void bmScreenResize(std::int32_t width, std::int32_t height);
    // Composition steps into dc for the region of Screen: the layers under the
    // current one and the current layer (ComposeViewLower), then the layers
    // over it (ComposeViewUpper). False when a painter failed.
    bool ComposeViewLower(HDC dc);
    bool ComposeViewUpper(HDC dc);
    // Both, each view row composed by every layer in one pass where the tile
    // compositor takes them all.
    bool ComposeView(HDC dc);
    // The same for a full repaint of the view: a view composed twice in a row
    // is kept, and later full repaints with nothing changed copy it back.
    // `bands` as for ComposeStepsScaled, where the compositor composes the view
    // (otherwise `bands.done` is not told).
    bool ComposeWholeView(HDC dc, const TComposeBands& bands = {});
    // Full view of the navigator.
    void InitbmFullView(std::int32_t zoomIn, std::int32_t zoomOut, COLORREF color, const RGBQUAD* colors);
    int FullViewUpdate(bool rebuild);
    int FullViewLineUpdate(int line);
    void FullViewPaint(HDC dc, int, int);
    void FullViewUpdateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void FbmFullViewUdate(HDC source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t sourceWidth, std::int32_t sourceHeight);
    // The sub image drawn over the region of dc that shows the image rectangle
    // (x, y, width, height) at the current zoom.
    void SubPaint(HDC dc, const RGBQUAD* palette, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height);
    void setSubPaintType(std::uint8_t type) { SubPaintType = type; }
    void setSubPaintRatio(double ratioX, double ratioY) { SubRatioX = ratioX; SubRatioY = ratioY; }

    // --- fields ---
    std::uint8_t BackGroundUse = 0;
    std::int32_t LayerIndex = -1;
    COLORREF BackgroundColor = 0xFFFFFF;
    TUnionBitmap* AfterMask = nullptr;
    TUnionBitmap* CurrentMask = nullptr;
    TUnionBitmap* BeforeBitmap = nullptr;
    TUnionBitmap* AfterBitmap = nullptr;
    TUnionBitmap* CurrentBitmap = nullptr;
    std::unique_ptr<TSelvanBitmap> ShownBitmap;
    std::unique_ptr<TSelvanBitmap> FullViewBitmap;
    std::unique_ptr<TSelvanBitmap> RenderBitmap;
    std::unique_ptr<TSelvanBitmap> ModifyBitmap;
    bool CurrentVisible = true;
    bool Active = true;
    bool VectorModify = false;
    TScreenView Screen;
    std::uint8_t SubPaintType = sptNormal;
    double SubRatioX = 0.0;
    double SubRatioY = 0.0;
    std::int32_t LayerSerial = 0;
    bool BeforeShared = false;
    bool AfterShared = false;
    std::array<RGBQUAD, 256> ColorTable{};
    std::vector<std::unique_ptr<TSvLayer>> Layers;
    bool LayersChanged = false;
    bool Rescale = false;
    bool SkipFullView = false;
    bool DirectPaint = false;
    bool KeepScreen = false;
    std::unique_ptr<TUnionBitmap> SavedDisplayMask;

protected:
    // Called after every change of the current layer's bitmap.
    virtual void LayerBitmapChanged() {}
    TImageViewState& View() const { return view_; }

private:
    // What FullViewBitmap shows, so that a repaint draws it only after a change.
    TPictureStamp fullViewStamp_;
    // What the last full repaint composed.
    TViewComposite viewComposite_;
    // A new layer of the kind the arguments ask for; null when a bitmap failed.
    std::unique_ptr<TSvLayer> MakeLayer(const QString& name, bool withMask, std::int32_t width, std::int32_t height,
                                        std::int32_t bitsPerPixel, COLORREF color, const RGBQUAD* colors);
    void Rebuild();
    void TakeLayer(std::unique_ptr<TSvLayer>& layer);
    bool CreateComposite(std::unique_ptr<TUnionBitmap>& slot, int bitsPerPixel, COLORREF fill);
    // Composes layer onto target (and ANDs its mask into targetMask when given).
    bool ComposeLayer(TUnionBitmap& target, TUnionBitmap* targetMask, TSvLayer& layer);
    // Layers [from, to) (the visible ones with visibleOnly) in order onto the target.
    bool ComposeLayers(TUnionBitmap& target, TUnionBitmap* targetMask, int from, int to, bool visibleOnly);
    void DeleteLayersAbove(int index, bool visibleOnly, std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    void SetCurrentFrom(TSvLayer* layer);
    bool RenderFullView(bool rebuild, bool line, int& last);
    // The layers ComposeViewLower and ComposeViewUpper draw, as compositor
    // steps; false when one of them is drawn another way.
    bool ViewSteps(std::vector<TComposeStep>& steps) const;
    // ComposeView, through the kept view when given one.
    bool ComposeViewThrough(HDC dc, TViewComposite* kept, const TComposeBands& bands = {});
    std::unique_ptr<TUnionBitmap> ComposeRect(const TRect& rect);
    // Merges the layers above the bottom one into it; hidden ones too unless
    // visibleOnly. clearHiddenBottom: a hidden bottom layer first turns to its
    // background colour.
    bool Flatten(bool visibleOnly, bool clearHiddenBottom, std::vector<std::unique_ptr<TSvLayer>>* removed = nullptr);
    // Every composite bitmap of the stack that exists (before, after and the
    // after-mask, for which mask is true), and with layers also every layer's
    // image and mask, in that order.
    void ForEachStackBitmap(bool layers, const std::function<void(TUnionBitmap& bitmap, bool mask)>& fn);

    // Puts the display mask aside once per repeat view and installs the
    // replacement made from the control's own mask.
    void SetAutoDisplayMask(std::unique_ptr<TUnionBitmap> replacement);
    TUnionBitmap* OwnDisplayMask() const;

    TImageViewState& view_;
    TScratchPixels subScratch_;  // the sub image's work bitmap
    bool autoInPlace_ = false;  // the auto-repeat bitmaps stand in the layers
    std::unique_ptr<TUnionBitmap> ownedBefore_;
    std::unique_ptr<TUnionBitmap> ownedAfter_;
    std::unique_ptr<TUnionBitmap> ownedAfterMask_;
};
