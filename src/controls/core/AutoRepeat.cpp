// The auto-repeat bitmaps: while the repeat tools show one tile with its
// neighbours, enlarged temporary bitmaps stand in for the layers' own, which
// wait in SavedImage and SavedMask; the display mask waits in
// SavedDisplayMask. ReplaceAutoBitmap swaps the two sets, EndAutoRepeat puts
// the layers' own bitmaps back for good.
#include "controls/core/LayerStack.h"

#include "foundation/core/CallTrace.h"

namespace {

std::unique_ptr<TUnionBitmap> NewBitmap(std::int32_t w, std::int32_t h, int bits, const RGBQUAD* colors,
                                        COLORREF background)
{
    auto b = std::make_unique<TUnionBitmap>();
    b->SetBackColor(background);
    if (!b->Create(w, h, bits, bits == 8 ? colors : nullptr)) return nullptr;
    return b;
}

// The layer's own image, and its mask when a stand-in mask is given, wait
// aside while the stand-ins take their places.
void StandIn(TSvLayer& layer, std::unique_ptr<TUnionBitmap> image, std::unique_ptr<TUnionBitmap> mask)
{
    layer.SavedImage = std::move(layer.Image);
    layer.Image = std::move(image);
    if (mask) {
        layer.SavedMask = std::move(layer.LayerMask);
        layer.LayerMask = std::move(mask);
    } else {
        layer.SavedMask.reset();
    }
}

} // namespace

TUnionBitmap* TLayerStack::OwnDisplayMask() const
{
    // While the repeat view runs the control's own mask waits aside.
    return SavedDisplayMask && autoInPlace_ ? SavedDisplayMask.get() : view_.Mask.get();
}

void TLayerStack::SetAutoDisplayMask(std::unique_ptr<TUnionBitmap> replacement)
{
    if (!replacement) return;
    if (!(SavedDisplayMask && autoInPlace_))
        SavedDisplayMask = std::move(view_.Mask);
    view_.Mask = std::move(replacement);
}

void TLayerStack::InitAutoRepeat(int index, const TRect& tile, COLORREF fill)
{
    LOG_SCOPE("");
    TSvLayer* target = Layer(index);
    if (!target || !CurrentBitmap || !CurrentBitmap->IsCreated()) return;
    const std::int32_t tw = tile.Width(), th = tile.Height();
    if (tw <= 0 || th <= 0) return;
    std::int32_t W = CurrentBitmap->Width, H = CurrentBitmap->Height;
    std::int32_t x = tile.left, y = tile.top;
    const bool grows = 2 * tw > W || 2 * th > H;
    if (grows) {
        W = 2 * tw;
        H = 2 * th;
    }
    // Half a tile of room on every side (the odd pixel on the left and top),
    // else the tile is centred.
    if ((tw + 1) / 2 > x || W - tw / 2 < x + tw || (th + 1) / 2 > y || H - th / 2 < y + th) {
        x = W / 2 - tw / 2;
        y = H / 2 - th / 2;
    }
    const bool wasInPlace = autoInPlace_;
    if (grows) {
        const COLORREF clear = TransparentMaskValue(CurrentBitmap->BitsPerPixel);
        ForEachStackBitmap(false, [&](TUnionBitmap& bitmap, bool mask) {
            bitmap.ResizeCanvas(W, H, mask ? clear : fill);
        });
        for (int i = 0; i < LayerCount(); ++i) {
            if (i == index)
                ReCreateAutoBitmap(Layers[std::size_t(i)].get(), tile, x, y, W, H, fill);
            else
                ResizeAutoBitmap(Layers[std::size_t(i)].get(), W, H, fill);
            autoInPlace_ = true;
        }
        LayersChanged = true;
    } else {
        ReCreateAutoBitmap(target, tile, x, y, W, H, fill);
    }
    autoInPlace_ = true;
    (void)wasInPlace;
    MakeBeforeBitmap();
    SetCurrentFrom(target);
}

void TLayerStack::ReCreateAutoBitmap(TSvLayer* layer, const TRect& tile, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, COLORREF fill)
{
    LOG_SCOPE("");
    if (!layer || !layer->Image || !layer->Image->IsCreated()) return;
    const bool indexed = layer->Image->BitsPerPixel == 8;
    auto image = NewBitmap(width, height, indexed ? 8 : 24, ColorTable.data(), fill);
    if (!image) return;
    image->SetLayerNumber(layer->Image->GetLayerNumber());
    image->CopyRect(x, y, tile.Width(), tile.Height(), *layer->Image, tile.left, tile.top, platform::SRCCOPY);
    std::unique_ptr<TUnionBitmap> mask;
    if (layer->LayerMask && layer->LayerMask->IsCreated()) {
        mask = NewBitmap(width, height, indexed ? 8 : 1, ColorTable.data(), TransparentMaskValue(indexed ? 8 : 24));
        if (!mask) return;
        mask->CopyRect(x, y, tile.Width(), tile.Height(), *layer->LayerMask, tile.left, tile.top, platform::SRCCOPY);
    }
    StandIn(*layer, std::move(image), std::move(mask));
    if (TUnionBitmap* own = OwnDisplayMask(); own && own->IsCreated()) {
        auto display = NewBitmap(width, height, indexed ? 8 : 1, nullptr, 0);
        if (display) {
            display->FillRect(0, 0, 0, width, height);
            display->CopyRect(x, y, tile.Width(), tile.Height(), *own, tile.left, tile.top, platform::SRCCOPY);
            SetAutoDisplayMask(std::move(display));
        }
    }
}

void TLayerStack::ResizeAutoBitmap(TSvLayer* layer, std::int32_t width, std::int32_t height, COLORREF fill)
{
    LOG_SCOPE("");
    if (!layer || !layer->Image || !layer->Image->IsCreated()) return;
    const bool indexed = layer->Image->BitsPerPixel == 8;
    auto image = std::make_unique<TUnionBitmap>();
    image->SetBackColor(fill);
    if (!image->ResizeCanvasFrom(*layer->Image, width, height, fill)) return;
    image->SetLayerNumber(layer->Image->GetLayerNumber());
    std::unique_ptr<TUnionBitmap> mask;
    if (layer->LayerMask && layer->LayerMask->IsCreated()) {
        mask = std::make_unique<TUnionBitmap>();
        const COLORREF clear = TransparentMaskValue(indexed ? 8 : 24);
        mask->SetBackColor(clear);
        if (!mask->ResizeCanvasFrom(*layer->LayerMask, width, height, clear)) return;
    }
    StandIn(*layer, std::move(image), std::move(mask));
    if (TUnionBitmap* own = OwnDisplayMask(); own && own->IsCreated()) {
        auto display = std::make_unique<TUnionBitmap>();
        display->SetBackColor(0);
        if (display->ResizeCanvasFrom(*own, width, height, 0)) SetAutoDisplayMask(std::move(display));
    }
}

void TLayerStack::ReplaceAutoBitmap(int index)
{
    LOG_SCOPE("");
    for (auto& layer : Layers) {
        if (!layer->SavedImage) continue;
        std::swap(layer->Image, layer->SavedImage);
        // Colours changed meanwhile carry over to the bitmap now in place.
        if (layer->Image->BitsPerPixel == 8 && layer->SavedImage->BitsPerPixel == 8) {
            RGBQUAD colors[256];
            layer->SavedImage->GetColors(0, 256, colors);
            layer->Image->SetColors(0, 256, colors);
        }
        if (layer->SavedMask) std::swap(layer->LayerMask, layer->SavedMask);
    }
    // The layer swapped for is the one drawn on from now on (the repeat layer
    // at Stop, whichever layer was made current while the view was up).
    if (TSvLayer* layer = Layer(index)) {
        LayerIndex = index;
        SetCurrentFrom(layer);
    }
    DeleteBefore();
    DeleteAfter();
    if (view_.Mask) {
        if (!SavedDisplayMask && CurrentBitmap && CurrentBitmap->IsCreated()) {
            const bool indexed = CurrentBitmap->BitsPerPixel == 8;
            SavedDisplayMask = NewBitmap(CurrentBitmap->Width, CurrentBitmap->Height, indexed ? 8 : 1, nullptr, 0);
            if (SavedDisplayMask) SavedDisplayMask->FillRect(0, 0, 0, CurrentBitmap->Width, CurrentBitmap->Height);
        }
        std::swap(view_.Mask, SavedDisplayMask);
    }
    autoInPlace_ = !autoInPlace_;
}

void TLayerStack::EndAutoRepeat()
{
    LOG_SCOPE("");
    // Freeing the put-aside bitmaps must never free the layers' own.
    if (autoInPlace_) ReplaceAutoBitmap(LayerIndex);
    for (auto& layer : Layers) {
        layer->SavedImage.reset();
        layer->SavedMask.reset();
    }
    SavedDisplayMask.reset();
    autoInPlace_ = false;
    if (TSvLayer* layer = CurrentLayer()) ChangeBitmap(layer);
    MakeBeforeBitmap();
    if (CurrentBitmap && CurrentBitmap->IsCreated()) CurrentBitmap->MarkAllModified();
}
