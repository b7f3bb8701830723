/*
 * Copies the shown layers one by one into a separate stack, reading a layer's saved bitmaps where
 * it has them and its current ones otherwise. The bottom layer's own image sets the size and depth
 * for the whole stack. The first step that fails ends the build, and the constructor keeps that
 * result for Ready.
 */
#include "controls/core/RepeatDesign.h"

#include "foundation/core/CallTrace.h"

namespace {

// A layer's own bitmaps: put aside while a view bitmap stands in for them.
TUnionBitmap* OwnImage(const TSvLayer& layer) { return layer.SavedImage ? layer.SavedImage.get() : layer.Image.get(); }

TUnionBitmap* OwnMask(const TSvLayer& layer) { return layer.SavedMask ? layer.SavedMask.get() : layer.LayerMask.get(); }

bool CopyWhole(TUnionBitmap* to, TUnionBitmap* from) {
    // A source that does not exist counts as copied, while an existing source without a usable
    // target is a failure.
    if (!from || !from->IsCreated()) return true;
    return to && to->IsCreated() && to->CopyTiles(*from);
}

} // namespace

void CopyRepeatUnitHome(const TRepeatHome& home, TUnionBitmap* own, TUnionBitmap* ownMask, TUnionBitmap* view,
                        TUnionBitmap* viewMask) {
    const auto copy = [&](TUnionBitmap* to, TUnionBitmap* from) {
        if (to && from && to->IsCreated() && from->IsCreated())
            to->CopyRect(home.target.x(), home.target.y(), home.unit.Width(), home.unit.Height(), *from,
                         home.unit.left, home.unit.top, platform::SRCCOPY);
    };
    copy(own, view);
    copy(ownMask, viewMask);
}

// view_ is declared before stack_, so it already exists when stack_ is built on it and is
// destroyed after it.
TRepeatDesign::TRepeatDesign(TLayerStack& shown, const TRepeatHome& home) : stack_(view_) {
    ready_ = Build(shown, home);
}

bool TRepeatDesign::Build(TLayerStack& shown, const TRepeatHome& home) {
    LOG_SCOPE("");
    TSvLayer* bottom = shown.Layer(0);
    TUnionBitmap* size = bottom ? OwnImage(*bottom) : nullptr;
    if (!size || !size->IsCreated()) return false;
    const std::int32_t w = size->Width, h = size->Height, bits = size->BitsPerPixel;
    const RGBQUAD* colors = bits == 8 ? shown.ColorTable.data() : nullptr;
    if (!stack_.Create(w, h, bits, shown.BackgroundColor, colors)) return false;
    for (int i = 0; i < shown.LayerCount(); ++i) {
        TSvLayer& from = *shown.Layer(i);
        if (i > 0 && !stack_.AddLayer(from.Name, w, h, bits, shown.BackgroundColor, colors)) return false;
        TSvLayer& to = *stack_.Layer(i);
        to.Name = from.Name;
        to.Visible = from.Visible;
        to.HasMask = from.HasMask;
        if (!CopyWhole(to.Image.get(), OwnImage(from)) || !CopyWhole(to.LayerMask.get(), OwnMask(from))) return false;
        // The unit must follow the whole copy, which would otherwise overwrite it. Without a saved
        // image the current bitmap is already the layer's own and holds nothing to bring home.
        if (i == home.layer && from.SavedImage)
            CopyRepeatUnitHome(home, to.Image.get(), to.LayerMask.get(), from.Image.get(),
                               from.SavedMask ? from.LayerMask.get() : nullptr);
    }
    stack_.SetIndex(shown.LayerIndex);
    stack_.CurrentVisible = stack_.CurrentLayer() && stack_.CurrentLayer()->Visible;
    return stack_.MakeBeforeBitmap();
}
