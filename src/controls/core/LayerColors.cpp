// Colour-table changes: the master table of an 8-bit design reaches the copies
// in the layers, composites, sub image and view bitmaps. Pixel values are
// never changed here.
#include "controls/core/LayerStack.h"

#include "foundation/core/CallTrace.h"

namespace {

// Colour tables live only in 8-bit bitmaps; a 1-bit mask keeps black and white.
void SetAll(TUnionBitmap* b, const RGBQUAD* table)
{
    if (b && b->IsCreated() && b->BitsPerPixel == 8) b->SetColors(0, 256, table);
}

void SetAll(TSelvanBitmap* b, const RGBQUAD* table)
{
    if (b && b->IsAllocated() && b->BitsPerPixel == 8) b->SetColors(0, 256, table);
}

void SetOne(TUnionBitmap* b, int index, const RGBQUAD* entry)
{
    if (b && b->IsCreated() && b->BitsPerPixel == 8) b->SetColors(index, 1, entry);
}

void SetOne(TSelvanBitmap* b, int index, const RGBQUAD* entry)
{
    if (b && b->IsAllocated() && b->BitsPerPixel == 8) b->SetColors(index, 1, entry);
}

} // namespace

void TLayerStack::SetBackgroundColor(COLORREF color, const RGBQUAD* table)
{
    LOG_SCOPE("");
    BackgroundColor = color;
    if (CurrentBitmap) {
        // Blank tiles keep showing what they showed (a layer read from a
        // file, the file's white), and stay blank: no tile gets pixels for it.
        CurrentBitmap->ChangeBackColorKeepingBlanks(color);
        if (CurrentBitmap->BitsPerPixel == 8 && table) std::copy_n(table, 256, ColorTable.begin());
    }
}

void TLayerStack::ChangeRGBColors(const RGBQUAD* table)
{
    LOG_SCOPE("");
    if (!table) return;
    std::copy_n(table, 256, ColorTable.begin());
    const RGBQUAD* t = ColorTable.data();
    SetAll(CurrentBitmap, t);
    SetAll(CurrentMask, t);
    SetAll(BeforeBitmap, t);
    SetAll(AfterBitmap, t);
    SetAll(AfterMask, t);
    SetAll(view_.SubBitmap.get(), t);
    SetAll(view_.SubMask.get(), t);
    SetAll(ShownBitmap.get(), t);
    SetAll(FullViewBitmap.get(), t);
}

void TLayerStack::ColorChange(int index, const RGBQUAD* table)
{
    LOG_SCOPE("");
    if (!table || index < 0 || index > 255) return;
    const RGBQUAD old = ColorTable[std::size_t(index)];
    if (index == 1 && old.rgbRed == 0 && old.rgbGreen == 0 && old.rgbBlue == 0) LayersChanged = true;
    ColorTable[std::size_t(index)] = table[index];
    if (!CurrentBitmap || CurrentBitmap->BitsPerPixel != 8) return;
    const RGBQUAD* entry = &ColorTable[std::size_t(index)];
    for (auto& layer : Layers) {
        SetOne(layer->Image.get(), index, entry);
        SetOne(layer->LayerMask.get(), index, entry);
        SetOne(layer->Preview.get(), index, entry);
    }
    if (!BeforeShared) SetOne(BeforeBitmap, index, entry);
    if (!AfterShared) {
        SetOne(AfterBitmap, index, entry);
        SetOne(AfterMask, index, entry);
    }
    SetOne(view_.SubBitmap.get(), index, entry);
    SetOne(view_.SubMask.get(), index, entry);
    SetOne(ShownBitmap.get(), index, entry);
    SetOne(FullViewBitmap.get(), index, entry);
}

void TLayerStack::RearrangeColors(const RGBQUAD* table)
{
    LOG_SCOPE("");
    if (!table) return;
    std::copy_n(table, 256, ColorTable.begin());
    if (!CurrentBitmap || CurrentBitmap->BitsPerPixel != 8) return;
    const RGBQUAD* t = ColorTable.data();
    for (auto& layer : Layers) {
        SetAll(layer->Image.get(), t);
        SetAll(layer->LayerMask.get(), t);
    }
    SetAll(BeforeBitmap, t);
    SetAll(AfterBitmap, t);
    SetAll(AfterMask, t);
    SetAll(ShownBitmap.get(), t);
}
