// The composites around the current layer (before, after with its mask, and
// the background composite on request), merging and flattening, and the
// composed design handed to printing, saving and export.
#include "controls/core/LayerStack.h"

#include "controls/core/TileCompositor.h"
#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <iterator>

namespace {

// Nearest entry of a colour table to a colour: the palette-relative fill of
// 8-bit composites.
std::uint8_t NearestEntry(const std::array<RGBQUAD, 256>& table, const RGBQUAD& c)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = long(table[i].rgbRed) - c.rgbRed, dg = long(table[i].rgbGreen) - c.rgbGreen,
                   db = long(table[i].rgbBlue) - c.rgbBlue;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index on a tie, and the start value of -1 lets
        // entry 0 in as the first candidate.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) break;
        }
    }
    return std::uint8_t(best);
}

} // namespace

COLORREF TLayerStack::CompositeFillColor() const
{
    // Entry 1 is at distance 0 from itself, so the fill is index 1, or index 0 when entry 0 holds
    // the same colour.
    if (CurrentBitmap && CurrentBitmap->BitsPerPixel == 8)
        return platform::PALETTEINDEX(NearestEntry(ColorTable, ColorTable[1]));
    return BackgroundColor;
}

// Reuses the bitmap already in the slot or makes one. A failed Create empties the slot, so callers
// must clear the raw pointer they keep to it.
bool TLayerStack::CreateComposite(std::unique_ptr<TUnionBitmap>& slot, int bitsPerPixel, COLORREF fill)
{
    if (!CurrentBitmap || !CurrentBitmap->IsCreated()) return false;
    if (!slot) slot = std::make_unique<TUnionBitmap>();
    slot->SetBackColor(fill);
    // A new bitmap reads as its background everywhere.
    if (!slot->Create(CurrentBitmap->Width, CurrentBitmap->Height, bitsPerPixel,
                      bitsPerPixel == 8 ? ColorTable.data() : nullptr)) {
        slot.reset();
        return false;
    }
    return true;
}

bool TLayerStack::CreateBefore()
{
    // A shared BeforeBitmap belongs to layer 0, so only the pointer is dropped here; the composite
    // made below is owned by ownedBefore_.
    if (BeforeShared) {
        BeforeBitmap = nullptr;
        BeforeShared = false;
    }
    const bool indexed = CurrentBitmap && CurrentBitmap->BitsPerPixel == 8;
    if (!CreateComposite(ownedBefore_, indexed ? 8 : 24, CompositeFillColor())) {
        BeforeBitmap = nullptr;
        return false;
    }
    BeforeBitmap = ownedBefore_.get();
    return true;
}

bool TLayerStack::CreateAfter()
{
    if (AfterShared) {
        AfterBitmap = AfterMask = nullptr;
        AfterShared = false;
    }
    const bool indexed = CurrentBitmap && CurrentBitmap->BitsPerPixel == 8;
    // The mask starts out transparent everywhere, and each masked layer composed later turns its
    // opaque parts black. It is 8-bit in an indexed design and 1-bit otherwise. If either bitmap
    // fails, both go, so AfterBitmap is never left without its mask.
    if (!CreateComposite(ownedAfter_, indexed ? 8 : 24, CompositeFillColor()) ||
        !CreateComposite(ownedAfterMask_, indexed ? 8 : 1, TransparentMaskValue(indexed ? 8 : 24))) {
        DeleteAfter();
        return false;
    }
    AfterBitmap = ownedAfter_.get();
    AfterMask = ownedAfterMask_.get();
    return true;
}

void TLayerStack::DeleteBefore()
{
    // Only the owned composite is freed. A shared pointer refers to a layer's own image, which
    // stays with the layer.
    BeforeBitmap = nullptr;
    BeforeShared = false;
    ownedBefore_.reset();
}

void TLayerStack::DeleteAfter()
{
    AfterBitmap = AfterMask = nullptr;
    AfterShared = false;
    ownedAfter_.reset();
    ownedAfterMask_.reset();
}

bool TLayerStack::ComposeLayer(TUnionBitmap& target, TUnionBitmap* targetMask, TSvLayer& layer)
{
    if (!layer.LayerMask || !layer.LayerMask->IsCreated()) return target.CopyTiles(*layer.Image);
    // The tile compositor is tried first; when it returns false, the bitmap's own calls do the
    // work. The masks are joined with AND because black means opaque: a pixel black in either mask
    // ends up black.
    if (ComposeLayerTiles(target, targetMask, *layer.Image, *layer.LayerMask)) return true;
    if (!target.ComposeTiles(*layer.Image, *layer.LayerMask)) return false;
    return !targetMask || targetMask->CopyTilesAnd(*layer.LayerMask);
}

// Composes layers from up to but not including to, bottom first, so a higher layer covers a lower
// one. In the one-by-one path a failure stops the loop and leaves the target partly composed, so
// the caller must discard it.
bool TLayerStack::ComposeLayers(TUnionBitmap& target, TUnionBitmap* targetMask, int from, int to, bool visibleOnly)
{
    std::vector<TComposeStep> steps;
    for (int i = from; i < to; ++i) {
        TSvLayer& layer = *Layers[std::size_t(i)];
        if (visibleOnly && !layer.Visible) continue;
        const bool masked = layer.LayerMask && layer.LayerMask->IsCreated();
        steps.push_back({layer.Image.get(), masked ? layer.LayerMask.get() : nullptr});
    }
    // All layers in one pass over the tiles where they pair, else one by one.
    if (ComposeLayersPair(target, targetMask, steps)) return ComposeLayersTiles(target, targetMask, steps);
    for (int i = from; i < to; ++i) {
        TSvLayer& layer = *Layers[std::size_t(i)];
        if ((!visibleOnly || layer.Visible) && !ComposeLayer(target, targetMask, layer)) return false;
    }
    return true;
}

// Rebuilds what lies below and above the current layer. With five layers and LayerIndex 2, layers
// 0 and 1 go into the before composite and layers 3 and 4 into the after one; with LayerIndex 3,
// layer 4 alone is shared instead of copied. Run it after any change to the list, the index or a
// layer's visibility.
bool TLayerStack::MakeBeforeBitmap()
{
    LOG_SCOPE("");
    // Layers take the master table first, since the composites below are created with that same
    // table and pixels are indexes into it.
    if (CurrentBitmap && CurrentBitmap->BitsPerPixel == 8) {
        for (auto& layer : Layers) {
            if (layer->Image->IsCreated()) layer->Image->SetColors(0, 256, ColorTable.data());
            if (layer->LayerMask && layer->LayerMask->IsCreated())
                layer->LayerMask->SetColors(0, 256, ColorTable.data());
        }
    }
    const int count = LayerCount();
    if (count <= 1 || !CurrentBitmap || !CurrentBitmap->IsCreated()) {
        DeleteBefore();
        DeleteAfter();
        return true;
    }
    bool ok = true;
    // A single layer below needs no copy, so BeforeBitmap points straight at its image. A hidden
    // one leaves BeforeBitmap null, which the readers take as nothing below.
    if (LayerIndex == 1) {
        DeleteBefore();
        if (Layers[0]->Visible) {
            BeforeBitmap = Layers[0]->Image.get();
            BeforeShared = true;
        }
    } else if (LayerIndex >= 2) {
        ok = CreateBefore();
        // Layer 0 is copied as the opaque base; when it is hidden, the fill colour from
        // CreateBefore stays visible under the other layers.
        if (ok && Layers[0]->Visible) ok = BeforeBitmap->CopyTiles(*Layers[0]->Image);
        if (ok) ok = ComposeLayers(*BeforeBitmap, nullptr, 1, LayerIndex, true);
    } else {
        DeleteBefore();
    }
    if (ok) {
        if (LayerIndex == count - 2) {
            DeleteAfter();
            TSvLayer& top = *Layers.back();
            if (top.Visible) {
                AfterBitmap = top.Image.get();
                AfterMask = top.LayerMask.get();
                AfterShared = true;
            }
        } else if (LayerIndex < count - 2) {
            // CreateAfter must come first in this expression: it sets AfterBitmap and AfterMask,
            // which the second call uses.
            ok = CreateAfter() && ComposeLayers(*AfterBitmap, AfterMask, LayerIndex + 1, count, true);
        } else {
            DeleteAfter();
        }
    }
    // Half-built composites are dropped on both sides, so the display and the export never read
    // one.
    if (!ok) {
        DeleteBefore();
        DeleteAfter();
    }
    return ok;
}

bool TLayerStack::Activate()
{
    LOG_SCOPE("");
    if (LayerCount() >= 2) {
        view_.BackBitmap.reset();
        // This comes before MakeBackGround, which starts from BeforeBitmap.
        MakeBeforeBitmap();
        if (BackGroundUse) {
            view_.BackBitmap = std::make_unique<TUnionBitmap>();
            if (!MakeBackGround()) {
                view_.BackBitmap.reset();
                return false;
            }
        }
    }
    Active = true;
    return true;
}

bool TLayerStack::Deactivate()
{
    LOG_SCOPE("");
    Active = false;
    view_.SubEnabled = false;
    view_.SubVisible = false;
    if (LayerCount() >= 2) {
        // BackGroundUse keeps its bits, so the next Activate builds the background composite again
        // for the same users.
        if (BackGroundUse) view_.BackBitmap.reset();
        DeleteBefore();
        DeleteAfter();
    }
    return true;
}

// Refills an existing BackBitmap from the before composite and the current layer; layers above are
// left out. The caller allocates the object and must have BeforeBitmap up to date. On failure
// after that check BackBitmap is reset to null.
bool TLayerStack::MakeBackGround()
{
    LOG_SCOPE("");
    auto& back = view_.BackBitmap;
    if (!back || !CurrentBitmap || !CurrentBitmap->IsCreated()) return false;
    const bool indexed = CurrentBitmap->BitsPerPixel == 8;
    RGBQUAD colors[256] = {};
    if (indexed) CurrentBitmap->GetColors(0, 256, colors);
    back->SetBackColor(CurrentBitmap->GetBackColor());
    if (!back->Create(CurrentBitmap->Width, CurrentBitmap->Height, indexed ? 8 : 24, indexed ? colors : nullptr)) {
        back.reset();
        return false;
    }
    bool ok;
    if (BeforeBitmap) {
        ok = back->CopyTiles(*BeforeBitmap);
        if (ok && CurrentVisible && CurrentMask) ok = back->ComposeTiles(*CurrentBitmap, *CurrentMask);
    } else {
        ok = back->CopyTiles(*CurrentBitmap);
    }
    if (!ok) back.reset();
    return ok;
}

bool TLayerStack::InitBackGround()
{
    LOG_SCOPE("");
    // The bottom layer has nothing below it, so no composite is kept and the call still succeeds.
    if (LayerCount() >= 2 && LayerIndex > 0) {
        if (!view_.BackBitmap) view_.BackBitmap = std::make_unique<TUnionBitmap>();
        if (!MakeBackGround()) {
            view_.BackBitmap.reset();
            return false;
        }
    } else {
        view_.BackBitmap.reset();
    }
    return true;
}

bool TLayerStack::InitBackGround(std::uint8_t bit)
{
    LOG_SCOPE("");
    if (LayerCount() >= 2 && LayerIndex > 0) {
        if (!view_.BackBitmap) view_.BackBitmap = std::make_unique<TUnionBitmap>();
        if (!MakeBackGround()) {
            view_.BackBitmap.reset();
            return false;
        }
    }
    // Each user of the background composite owns one bit. The bit is recorded only after a
    // successful build, but also when the bottom layer is current and nothing was built.
    BackGroundUse |= bit;
    return true;
}

void TLayerStack::ExitBackGround(std::uint8_t bit)
{
    if (!BackGroundUse) return;
    // The composite is freed with its last user: with bits 1 and 2 set the value is 3, leaving bit
    // 1 gives 2 and keeps the bitmap, and leaving bit 2 gives 0 and frees it.
    BackGroundUse &= std::uint8_t(~bit);
    if (!BackGroundUse) view_.BackBitmap.reset();
}

// A layer without a mask counts as the background; with no current layer the answer is false.
bool TLayerStack::IsBack() const
{
    const TSvLayer* layer = CurrentLayer();
    return layer && !layer->LayerMask;
}

// Gives 0 when the current layer is the background itself, 1 when a background composite exists
// and -1 when there is none.
int TLayerStack::IsBackGround() const
{
    if (IsBack()) return 0;
    return view_.BackBitmap ? 1 : -1;
}

void TLayerStack::DeleteLayersAbove(int index, bool visibleOnly, std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    // Going from the top down keeps the indexes still to visit valid after an erase. Inserting at
    // the front gives the caller bottom-to-top order: removing 4, 3 and 2 yields 2, 3, 4. Without
    // a list the layers are destroyed.
    for (int i = LayerCount() - 1; i > index; --i) {
        if (visibleOnly && !Layers[std::size_t(i)]->Visible) continue;
        if (removed) removed->insert(removed->begin(), std::move(Layers[std::size_t(i)]));
        Layers.erase(Layers.begin() + i);
    }
}

// Merges into the lowest visible layer. With layers 1 and 3 of 0 to 3 visible, 3 is composed into
// 1, the list becomes 0, 1, 2, and 1 is the current layer. Hidden layers stay.
bool TLayerStack::MergeVisibleLayer(std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    LOG_SCOPE("");
    int first = -1, visible = 0;
    for (int i = 0; i < LayerCount(); ++i)
        if (Layers[std::size_t(i)]->Visible) {
            if (first < 0) first = i;
            ++visible;
        }
    if (visible <= 1) return true;
    // The region is held by value because its layer may be removed below. MaskIfMade is asked so
    // that no mask is made just for this.
    TSelvanBitmap* regionHolder = CurrentBitmap ? CurrentBitmap->MaskIfMade() : nullptr;
    std::optional<QRegion> region = regionHolder ? regionHolder->GetRegion(1) : std::nullopt;
    TSvLayer& base = *Layers[std::size_t(first)];
    ComposeLayers(*base.Image, base.LayerMask.get(), first + 1, LayerCount(), true);
    MergeVisibleList(first, removed);
    // CurrentBitmap is tested anew, since MergeVisibleList has run ChangeBitmap in between.
    if (region && CurrentBitmap && CurrentBitmap->RegionBitmap())
        CurrentBitmap->RegionBitmap()->SetRegion(*region, REGION_SET);
    if (BackGroundUse) InitBackGround();
    return true;
}

void TLayerStack::MergeVisibleList(int index, std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    LOG_SCOPE("");
    TSvLayer* target = Layer(index);
    if (!target) return;
    CopyRGN(target);
    // Layers before the target keep their places, so the target's index stays.
    DeleteLayersAbove(index, true, removed);
    LayerIndex = index;
    // LayerIndex and the bitmap must be set before MakeBeforeBitmap, which reads both. That call
    // also replaces shared composite pointers that refer to images of removed layers.
    ChangeBitmap(target);
    MakeBeforeBitmap();
}

bool TLayerStack::FlattenLayer(bool visibleOnly, std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    LOG_SCOPE("");
    // The flag serves twice: when only visible layers count, a hidden bottom layer is blanked too.
    // FlattenVisibleLayer passes false for the second, so a hidden bottom layer's pixels become
    // part of the result.
    return Flatten(visibleOnly, visibleOnly, removed);
}

bool TLayerStack::FlattenVisibleLayer()
{
    LOG_SCOPE("");
    return Flatten(true, false);
}

bool TLayerStack::Flatten(bool visibleOnly, bool clearHiddenBottom, std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    if (Layers.empty()) return false;
    TSelvanBitmap* regionHolder = CurrentBitmap ? CurrentBitmap->MaskIfMade() : nullptr;
    std::optional<QRegion> region = regionHolder ? regionHolder->GetRegion(1) : std::nullopt;
    TSvLayer& bottom = *Layers.front();
    if (clearHiddenBottom && !bottom.Visible)
        bottom.Image->FillRect(bottom.Image->GetBackColor(), 0, 0, bottom.Image->Width, bottom.Image->Height);
    // The bottom layer carries the result, so it has to be visible afterwards even if it was
    // hidden.
    bottom.Visible = true;
    ComposeLayers(*bottom.Image, nullptr, 1, LayerCount(), visibleOnly);
    FlattenList(removed);
    if (region && CurrentBitmap && CurrentBitmap->RegionBitmap())
        CurrentBitmap->RegionBitmap()->SetRegion(*region, REGION_SET);
    if (BackGroundUse) InitBackGround();
    LayersChanged = true;
    return true;
}

void TLayerStack::FlattenList(std::vector<std::unique_ptr<TSvLayer>>* removed)
{
    LOG_SCOPE("");
    if (Layers.empty()) return;
    CopyRGN(Layers.front().get());
    // Removes hidden layers as well. With one layer left, MakeBeforeBitmap then just clears both
    // composites.
    DeleteLayersAbove(0, false, removed);
    LayerIndex = 0;
    ChangeBitmap(Layers.front().get());
    MakeBeforeBitmap();
}

// Stacks before composite, current layer and after composite in a new bitmap owned by the caller.
// It uses the composites as they stand, so they must match the layers. Null means no current
// bitmap or a failed step, never a partial picture.
std::unique_ptr<TUnionBitmap> TLayerStack::Composition()
{
    LOG_SCOPE("");
    if (!CurrentBitmap || !CurrentBitmap->IsCreated()) return nullptr;
    const bool indexed = CurrentBitmap->BitsPerPixel == 8;
    RGBQUAD colors[256] = {};
    if (indexed) CurrentBitmap->GetColors(0, 256, colors);
    auto c = std::make_unique<TUnionBitmap>();
    c->SetBackColor(0);
    if (!c->Create(CurrentBitmap->Width, CurrentBitmap->Height, CurrentBitmap->BitsPerPixel,
                   indexed ? colors : nullptr))
        return nullptr;
    bool ok = true;
    if (BeforeBitmap) {
        ok = c->CopyTiles(*BeforeBitmap);
        if (ok && CurrentVisible && CurrentMask) ok = c->ComposeTiles(*CurrentBitmap, *CurrentMask);
    } else if (CurrentVisible) {
        ok = c->CopyTiles(*CurrentBitmap);
    } else {
        // With nothing below and the current layer hidden, the base is white, or table entry 255
        // in an indexed design, whatever colour that entry holds.
        c->FillRect(indexed ? platform::PALETTEINDEX(255) : 0xFFFFFF, 0, 0, c->Width, c->Height);
    }
    if (ok && AfterBitmap && AfterMask) ok = c->ComposeTiles(*AfterBitmap, *AfterMask);
    if (!ok) return nullptr;
    return c;
}

// Follows the order of the full composition, but point (0, 0) of the result is the rectangle's top
// left corner. An empty rectangle gives null.
std::unique_ptr<TUnionBitmap> TLayerStack::ComposeRect(const TRect& rect)
{
    if (!CurrentBitmap || !CurrentBitmap->IsCreated() || rect.Width() <= 0 || rect.Height() <= 0) return nullptr;
    const bool indexed = CurrentBitmap->BitsPerPixel == 8;
    RGBQUAD colors[256] = {};
    if (indexed) CurrentBitmap->GetColors(0, 256, colors);
    auto c = std::make_unique<TUnionBitmap>();
    c->SetBackColor(CurrentBitmap->GetBackColor());
    if (!c->Create(rect.Width(), rect.Height(), CurrentBitmap->BitsPerPixel, indexed ? colors : nullptr))
        return nullptr;
    const std::int32_t w = rect.Width(), h = rect.Height();
    // Masked composition by rectangle copies: D AND mask, then (NOT mask AND layer) into a scratch, then OR.
    auto composeOver = [&](TUnionBitmap& layer, TUnionBitmap& mask) {
        TUnionBitmap scratch;
        scratch.SetBackColor(0);
        if (!scratch.Create(w, h, CurrentBitmap->BitsPerPixel, indexed ? colors : nullptr)) return false;
        // Per byte, with picture 0x5A and layer 0xC3: mask 0x00 clears the picture to 0, the
        // scratch becomes 0xFF AND 0xC3, and the OR gives 0xC3. Mask 0xFF keeps 0x5A, the scratch
        // is 0, and the OR gives 0x5A. The OR must come last, when both sides are ready.
        return c->CopyRect(0, 0, w, h, mask, rect.left, rect.top, platform::SRCAND) &&
               scratch.CopyRect(0, 0, w, h, mask, rect.left, rect.top, platform::NOTSRCCOPY) &&
               scratch.CopyRect(0, 0, w, h, layer, rect.left, rect.top, platform::SRCAND) &&
               c->CopyRect(0, 0, w, h, scratch, 0, 0, platform::SRCPAINT);
    };
    bool ok = true;
    if (BeforeBitmap) {
        ok = c->CopyRect(0, 0, w, h, *BeforeBitmap, rect.left, rect.top, platform::SRCCOPY);
        if (ok && CurrentVisible && CurrentMask) ok = composeOver(*CurrentBitmap, *CurrentMask);
    } else if (CurrentVisible) {
        ok = c->CopyRect(0, 0, w, h, *CurrentBitmap, rect.left, rect.top, platform::SRCCOPY);
    } else {
        c->FillRect(indexed ? platform::PALETTEINDEX(255) : 0xFFFFFF, 0, 0, w, h);
    }
    if (ok && AfterBitmap && AfterMask) ok = composeOver(*AfterBitmap, *AfterMask);
    if (!ok) return nullptr;
    return c;
}

std::unique_ptr<TUnionBitmap> TLayerStack::Composition(const TRect& rect)
{
    LOG_SCOPE("");
    return ComposeRect(rect);
}

bool TLayerStack::Composition(HDC dc, const TRect& rect)
{
    LOG_SCOPE("");
    if (!dc) return false;
    auto c = ComposeRect(rect);
    if (!c) return false;
    // The picture lands at (0, 0) of dc, not at the rectangle's own position.
    return c->PutSelvanRect(dc, 0, 0, rect.Width(), rect.Height(), 0, 0, platform::SRCCOPY, false);
}
