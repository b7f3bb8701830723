/*
 * Adapts a design window to the interface RunRearrange works on, forwarding layer, palette and
 * undo calls to that window. The adapter lives on the stack for one run and holds only a
 * reference, so the window must outlive the run.
 */
#include "image/window/DesignRearrange.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "image/PaletteRearrange.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"

namespace {

class TWindowRearrange : public TRearrangeDocument {
public:
    explicit TWindowRearrange(TMainImageForm& w) : w_(w) {}
    int LayerCount() override { return w_.LayerCount(); }
    TUnionBitmap* CurrentBitmap() override { return w_.Bitmap(); }
    TUnionBitmap* LayerBitmap(int index) override { return w_.LayerImage(index); }
    void ShowLayer(int) override {}
    TPalette& Palette() override { return *w_.Palette; }
    bool UndoSave(int kind) override { return w_.UndoSave(kind); }
    void RevertAndDropLastUndo() override
    {
        if (w_.Undo) w_.Undo->Undo(true);
    }
    void MakeBeforeBitmap() override { w_.MakeBeforeBitmap(); }
    void RearrangeColors(const platform::RGBQUAD* table) override { w_.RearrangeColors(table); }
    void SetChoiceIndex(int index) override
    {
        // Without a palette window the choice is dropped; the index is narrowed to 8 bits, enough
        // for 256 entries.
        if (TPaletteForm* p = PaletteForm(); p && p->DIB256Palette) p->DIB256Palette->SetChoiceIndex(std::uint8_t(index));
    }

private:
    TMainImageForm& w_;
};

} // namespace

void RearrangeDesign(TMainImageForm& window, bool withUndo)
{
    // The adapter's Palette() dereferences the pointer unchecked, so a window without a palette
    // must stop here.
    if (!window.Palette || !window.Bitmap() || window.BitsPerPixel() != 8) return;
    TWindowRearrange document(window);
    RunRearrange(document, withUndo, nullptr, nullptr);
}
