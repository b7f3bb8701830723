// Layer stack operations: the canvas, adding, inserting, copying, deleting and
// exchanging layers, visibility, the current layer and resizing.
#include "controls/core/LayerStack.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>

// Keeps the layers of a design in a vector, bottom first, with one of them current. CurrentBitmap,
// CurrentMask, CurrentVisible and view_.Bitmap are borrowed or copied from that layer, so they
// must be set again when another becomes current. A switch runs in a fixed order: CopyRGN while
// CurrentBitmap is still the old layer's, then LayerIndex, then ChangeBitmap, then
// MakeBeforeBitmap for the merged bitmaps. Operations that add, remove or reorder layers follow
// with the same rebuild, and resizing runs over the merged bitmaps and the layers together.
TLayerStack::TLayerStack(TImageViewState& view)
    : ShownBitmap(std::make_unique<TSelvanBitmap>()),
      FullViewBitmap(std::make_unique<TSelvanBitmap>()),
      RenderBitmap(std::make_unique<TSelvanBitmap>()),
      ModifyBitmap(std::make_unique<TSelvanBitmap>()),
      view_(view)
{
    LOG_SCOPE("");
    view_.PositionX = view_.PositionY = 0;
    auto background = std::make_unique<TSvLayer>(QLatin1String(kBottomLayerName), MakeLayerTempName(), false);
    background->SetSerial(LayerSerial++);
    Layers.push_back(std::move(background));
    SetIndex(0);
    // SetIndex returns at once if LayerIndex is already 0, so the current pointers are set here in
    // either case.
    ChangeBitmap(Layers.front().get());
}

TLayerStack::~TLayerStack()
{
    while (!Layers.empty()) Layers.pop_back();
    SavedDisplayMask.reset();
    DeleteAfter();
    DeleteBefore();
}

// Sizes the current layer alone; the other layers are not touched. A non-null colors must hold 256
// entries, and a null one leaves ColorTable as it was.
bool TLayerStack::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, COLORREF color,
                         const RGBQUAD* colors)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->Create(width, height, bitsPerPixel, nullptr)) return false;
    if (bitsPerPixel == 8) {
        if (CurrentMask && !CurrentMask->Create(width, height, 8, colors)) return false;
        if (colors) std::copy_n(colors, 256, ColorTable.begin());
        ChangeRGBColors(ColorTable.data());
    } else if (CurrentMask && !CurrentMask->Create(width, height, 1, nullptr)) {
        return false;
    }
    BackgroundColor = color;
    MakeBeforeBitmap();
    return true;
}

// The layer is built outside the stack, so a null return leaves Layers as it was. The 8-bit branch
// needs both the depth and a palette: depth 8 with null colors gives a 24-bit image and a 1-bit
// mask. The color argument counts in the 8-bit branch only.
std::unique_ptr<TSvLayer> TLayerStack::MakeLayer(const QString& name, bool withMask, std::int32_t width,
                                                 std::int32_t height, std::int32_t bitsPerPixel, COLORREF color,
                                                 const RGBQUAD* colors)
{
    auto layer = std::make_unique<TSvLayer>(name, MakeLayerTempName(), withMask);
    if (bitsPerPixel == 8 && colors) {
        std::copy_n(colors, 256, ColorTable.begin());
        layer->Image->SetBackColor(color);
        if (!layer->Image->Create(width, height, 8, colors)) return nullptr;
        if (layer->LayerMask) {
            layer->LayerMask->SetBackColor(kMaskTransparent8);
            if (!layer->LayerMask->Create(width, height, 8, colors)) return nullptr;
        }
    } else {
        layer->Image->SetBackColor(0xFFFFFF);
        if (!layer->Image->Create(width, height, 24, nullptr)) return nullptr;
        if (layer->LayerMask) {
            layer->LayerMask->SetBackColor(kMaskTransparent24);
            if (!layer->LayerMask->Create(width, height, 1, nullptr)) return nullptr;
        }
    }
    return layer;
}

void TLayerStack::Rebuild()
{
    MakeBeforeBitmap();
    if (BackGroundUse) InitBackGround();
}

bool TLayerStack::AddLayer(const QString& name, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                           COLORREF color, const RGBQUAD* colors)
{
    LOG_SCOPE("");
    if (LayerCount() >= kMaxLayers) return false;
    // The first layer of an empty stack becomes the bottom one and gets no mask.
    auto layer = MakeLayer(name, !Layers.empty(), width, height, bitsPerPixel, color, colors);
    if (!layer) return false;
    layer->SetSerial(LayerSerial++);
    Layers.push_back(std::move(layer));
    // The layer must be in the vector by now, since SetIndex looks it up by its index and carries
    // the selection over to it.
    SetIndex(LayerCount() - 1);
    ChangeBitmap(Layers.back().get());
    if (BackGroundUse) InitBackGround();
    return true;
}

bool TLayerStack::InsertLayer(const QString& name, std::int32_t width, std::int32_t height,
                              std::int32_t bitsPerPixel, COLORREF color, const RGBQUAD* colors)
{
    LOG_SCOPE("");
    // The bottom layer has no mask and stays at the bottom: a layer inserted
    // while it is current goes just above it.
    const bool empty = Layers.empty();
    auto layer = MakeLayer(name, !empty, width, height, bitsPerPixel, color, colors);
    if (!layer) return false;
    // The new layer takes the current one's place and pushes it up: in a stack of three, current 2
    // gives 2, while current 0 gives 1 so that the bottom layer stays put.
    const int at = empty ? 0 : std::clamp(LayerIndex, 1, LayerCount());
    TSvLayer* added = layer.get();
    Layers.insert(Layers.begin() + at, std::move(layer));
    // Inserting moves the owning pointers but not the layers, so CurrentBitmap still points to the
    // old current image, from which the selection is taken.
    CopyRGN(added);
    added->SetSerial(LayerSerial++);
    LayerIndex = at;
    ChangeBitmap(added);
    Rebuild();
    return true;
}

// Duplicates the current layer onto the top of the stack, not next to its source, and makes the
// copy current. Until the push the copy is held locally, so a failed Create changes nothing in the
// stack.
bool TLayerStack::CopyLayer(const QString& name)
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->IsCreated()) return false;
    const bool indexed = CurrentBitmap->BitsPerPixel == 8;
    auto layer = std::make_unique<TSvLayer>(name, MakeLayerTempName(), true);
    RGBQUAD colors[256] = {};
    if (indexed) CurrentBitmap->GetColors(0, 256, colors);
    layer->Image->SetBackColor(CurrentBitmap->GetBackColor());
    layer->LayerMask->SetBackColor(indexed ? kMaskTransparent8 : kMaskTransparent24);
    if (!layer->Image->Create(CurrentBitmap->Width, CurrentBitmap->Height, indexed ? 8 : 24,
                              indexed ? colors : nullptr) ||
        !layer->LayerMask->Create(CurrentBitmap->Width, CurrentBitmap->Height, indexed ? 8 : 1,
                                  indexed ? colors : nullptr))
        return false;
    layer->Image->CopyTiles(*CurrentBitmap);
    // The bottom layer has no mask to copy, yet its copy needs one: above other layers, the
    // current layer is painted only when it has a mask.
    if (CurrentMask && CurrentMask->IsCreated())
        layer->LayerMask->CopyTiles(*CurrentMask);
    else
        layer->LayerMask->FillRect(indexed ? platform::PALETTEINDEX(0) : 0, 0, 0, CurrentBitmap->Width,
                                   CurrentBitmap->Height);
    // The copy is numbered like every new layer, so undo records can name it.
    layer->SetSerial(LayerSerial++);
    Layers.push_back(std::move(layer));
    SetIndex(LayerCount() - 1);
    ChangeBitmap(Layers.back().get());
    if (BackGroundUse) InitBackGround();
    return true;
}

void TLayerStack::DeleteLayer()
{
    LOG_SCOPE("");
    // The bottom layer is never deleted.
    if (LayerIndex <= 0 || LayerIndex >= LayerCount()) return;
    // The layer below becomes current: deleting 3 selects 2, deleting 1 selects 0.
    const int next = LayerIndex > 1 ? LayerIndex - 1 : 0;
    CopyRGN(Layers[std::size_t(next)].get());
    // The selection has to be carried over before this, because erasing frees the image
    // CurrentBitmap points to. CurrentBitmap and CurrentMask must not be used again until
    // ChangeBitmap has reset them.
    Layers.erase(Layers.begin() + LayerIndex);
    LayerIndex = next;
    TSvLayer* current = Layers[std::size_t(next)].get();
    if (next == 0 && current->LayerMask && current->LayerMask->IsCreated())
        current->LayerMask->FillRect(current->LayerMask->BitsPerPixel == 8 ? platform::PALETTEINDEX(0) : 0, 0, 0,
                                     current->LayerMask->Width, current->LayerMask->Height);
    // The only layer left is shown: the layer window shows or hides none of
    // a design of one layer, and its file keeps no such choice.
    if (LayerCount() == 1) current->Visible = true;
    // Has to follow the change to Visible, which is copied into CurrentVisible here.
    ChangeBitmap(current);
    Rebuild();
    LayersChanged = true;
}

void TLayerStack::ExchangeLayer(int a, int b)
{
    LOG_SCOPE("");
    if (!Layer(a) || !Layer(b) || a == b) return;
    std::swap(Layers[std::size_t(a)], Layers[std::size_t(b)]);
    // The index follows the layer, so the same layer stays current and its pointers remain valid:
    // with 2 current, exchanging 2 and 4 makes LayerIndex 4.
    if (LayerIndex == b)
        LayerIndex = a;
    else if (LayerIndex == a)
        LayerIndex = b;
    Rebuild();
    LayersChanged = true;
}

void TLayerStack::LayerVisibleChange(int index, bool visible)
{
    LOG_SCOPE("");
    // CurrentVisible is a copy, so it is updated apart from the layer. The layer itself is not
    // told here; StartLayerVisibleChange passes the choice to it.
    if (index == LayerIndex) CurrentVisible = visible;
    Rebuild();
    LayersChanged = true;
}

void TLayerStack::StartLayerVisibleChange(int index, bool visible)
{
    if (TSvLayer* layer = Layer(index)) layer->ChooseVisible(visible);
}

// Also makes the layer current if it was not, carrying the selection along. ChooseVisible comes
// before ChangeBitmap, and the argument then decides CurrentVisible whatever was copied from the
// layer.
void TLayerStack::EndOfLayerVisibleChange(int index, bool visible)
{
    LOG_SCOPE("");
    TSvLayer* layer = Layer(index);
    if (!layer) return;
    if (index != LayerIndex) {
        CopyRGN(layer);
        LayerIndex = index;
        layer->ChooseVisible(visible);
        ChangeBitmap(layer);
    }
    CurrentVisible = visible;
    MakeBeforeBitmap();
    LayersChanged = true;
    if (BackGroundUse) InitBackGround();
}

void TLayerStack::SetIndex(int index)
{
    // Choosing the current layer again does nothing, not even a rebuild. Callers that use the
    // background refresh it themselves.
    if (index == LayerIndex) return;
    TSvLayer* layer = Layer(index);
    if (!layer) return;
    CopyRGN(layer);
    LayerIndex = index;
    ChangeBitmap(layer);
    MakeBeforeBitmap();
}

// The layer keeps ownership of both bitmaps. The mask result is null for a layer without one, and
// both are null when there is no such layer.
TUnionBitmap* TLayerStack::GetLayerBitmap(int index, TUnionBitmap** mask) const
{
    TSvLayer* layer = Layer(index);
    if (mask) *mask = layer ? layer->LayerMask.get() : nullptr;
    return layer ? layer->Image.get() : nullptr;
}

// Replaces the bitmap alone: LayerIndex, CurrentMask, CurrentVisible and the OnChange handler stay
// as they were.
void TLayerStack::setCurrentBitmap(TUnionBitmap* bitmap)
{
    CurrentBitmap = bitmap;
    view_.Bitmap = bitmap;
}

void TLayerStack::SetCurrentFrom(TSvLayer* layer)
{
    CurrentBitmap = layer->Image.get();
    CurrentMask = layer->LayerMask.get();
    CurrentVisible = layer->Visible;
    view_.Bitmap = CurrentBitmap;
}

void TLayerStack::ChangeBitmap(TSvLayer* layer)
{
    if (!layer) return;
    SetCurrentFrom(layer);
    // The handler holds this stack's address and stays on the image after another layer becomes
    // current.
    CurrentBitmap->OnChange = [this] { LayerBitmapChanged(); };
}

void TLayerStack::CopyRGN(TSvLayer* layer)
{
    if (!layer || !CurrentBitmap || !layer->Image || layer->Image.get() == CurrentBitmap) return;
    // Masks not made yet hold no region: only a region to carry makes one.
    // The selection goes with the layer made current: the one left keeps
    // none, or a history step of that layer would bring it back.
    TSelvanBitmap* from = CurrentBitmap->MaskIfMade();
    // The region is copied out before it is freed from the old layer, so it survives to be set on
    // the new one.
    const std::optional<QRegion> region = from && from->HasRegion() ? from->GetRegion(0) : std::nullopt;
    if (region) from->FreeRegion();
    // The layer left behind gets its own size back: a region bitmap of the
    // reflection's canvas is the current layer's only, and kept on a layer
    // no longer current it would clip the selection a step brings back to it.
    FitRegionBitmap(*CurrentBitmap);
    // Runs even with nothing to carry, so a selection left on the target from earlier does not
    // reappear.
    if (TSelvanBitmap* to = layer->Image->MaskIfMade(); to && to->HasRegion()) to->FreeRegion();
    if (!region) return;
    // A region bitmap made for a piece of the layer (a mirrored selection's)
    // would clip the design's selection to its own size.
    TUnionBitmap& image = *layer->Image;
    FitRegionBitmap(image);
    if (TSelvanBitmap* to = image.RegionBitmap()) to->SetRegion(*region, REGION_SET);
}

void TLayerStack::FitRegionBitmap(TUnionBitmap& image)
{
    // A region bitmap that already matches the image is left alone with its region, and a missing
    // one is not made here.
    if (const TSelvanBitmap* mask = image.MaskIfMade(); mask && (mask->Width != image.Width || mask->Height != image.Height))
        image.CreateRegionBitmap(-1, -1);
}

// The merged bitmaps are visited along with the layers because painting lays them over one another
// at one canvas size. The flag tells fn whether it was given a mask.
void TLayerStack::ForEachStackBitmap(bool layers, const std::function<void(TUnionBitmap& bitmap, bool mask)>& fn)
{
    if (ownedBefore_) fn(*ownedBefore_, false);
    if (ownedAfter_) fn(*ownedAfter_, false);
    if (ownedAfterMask_) fn(*ownedAfterMask_, true);
    if (!layers) return;
    for (auto& layer : Layers) {
        fn(*layer->Image, false);
        if (layer->LayerMask) fn(*layer->LayerMask, true);
    }
}

void TLayerStack::ResizeLayer(std::int32_t width, std::int32_t height, COLORREF color)
{
    LOG_SCOPE("");
    const int bits = CurrentBitmap ? CurrentBitmap->BitsPerPixel : 24;
    // Masks get their own fill value, since the image colour means nothing in them. The current
    // layer's depth decides it for the whole stack.
    const COLORREF clear = TransparentMaskValue(bits);
    ForEachStackBitmap(true, [&](TUnionBitmap& bitmap, bool mask) {
        bitmap.ResizeCanvas(width, height, mask ? clear : color);
    });
    LayersChanged = true;
}

void TLayerStack::ResizeStretchLayer(std::int32_t width, std::int32_t height)
{
    LOG_SCOPE("");
    ForEachStackBitmap(true, [&](TUnionBitmap& bitmap, bool) { bitmap.ScaleImage(width, height, false); });
    LayersChanged = true;
}

// Scales in two passes: every result is built first, and only then are they taken over. A failed
// build therefore leaves all the images at their old size, at the cost of holding old and new
// together in memory.
bool TLayerStack::ScaleStackInPieces(std::int32_t width, std::int32_t height, TProgressSink* progress,
                                     const std::vector<TUnionBitmap*>& alsoScaled)
{
    LOG_SCOPE("");
    std::vector<TUnionBitmap*> images;
    ForEachStackBitmap(true, [&](TUnionBitmap& bitmap, bool) { images.push_back(&bitmap); });
    for (TUnionBitmap* extra : alsoScaled)
        if (extra && extra->IsCreated()) images.push_back(extra);
    const TTileCounts tiles = GetTileCounts(width, height);
    // One step per target tile of each image: 4 across by 3 down for 5 images makes 60. The
    // product is taken in 64 bits and capped to fit the int.
    if (progress) progress->Start(int(std::min<std::int64_t>(std::int64_t(tiles.across) * tiles.down * std::int64_t(images.size()), INT32_MAX)));
    std::vector<std::unique_ptr<TUnionBitmap>> built;
    int done = 0;
    for (TUnionBitmap* image : images) {
        built.push_back(std::make_unique<TUnionBitmap>());
        if (!image->BuildScaled(*built.back(), width, height, progress, done)) return false;
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        if (!images[i]->TakeScaled(*built[i])) return false;
    LayersChanged = true;
    return true;
}

// Covers the layers' own tiles; the merged bitmaps are not visited.
void TLayerStack::UnLoadAllBitmap()
{
    for (auto& layer : Layers) layer->UnloadTiles();
}
