/*
 * Lets fill tests run on real bitmaps without a window. One object plays both hosts: the engine
 * asks it for the layer, masks, selection and repeat settings, and the undo history reaches the
 * same bitmaps through it, so a step saved by a fill can be put back. Tests set the public fields
 * before a fill, then read pixels and the recorded calls after it.
 */
#pragma once
// A stand-in design window for the fill engine: one layer (with a mask when
// asked), the image mask, a real undo history over the tile stores, and what
// the engine told it.
#include "image/UndoHistory.h"
#include "support/UndoHostStub.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillEngine.h"

#include <gtest/gtest.h>

#include <vector>

class TFillDesign : public TUndoHostStub, public IFillHost {
public:
    TFillDesign(int width, int height, int bits, bool withLayerMask)
    {
        platform::RGBQUAD table[256] = {};
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // failed Create is reported and construction goes on.
        EXPECT_TRUE(layer.Create(width, height, bits, bits == 8 ? table : nullptr));
        layer.SetLayerNumber(7);
        // The image mask has 8 bits beside an 8-bit design and 1 bit beside any other, so the same
        // paint value can read back differently: 128 becomes 1 in the 1-bit mask.
        EXPECT_TRUE(imageMask.Create(width, height, bits == 8 ? 8 : 1, bits == 8 ? table : nullptr));
        if (withLayerMask) {
            layerMask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(layerMask->Create(width, height, bits == 8 ? 8 : 1, bits == 8 ? table : nullptr));
        }
        undo.SetContext(this, nullptr);
    }

    // --- TUndoHost ---
    int LayerCount() override { return 1; }
    TUnionBitmap* LayerImage(int) override { return &layer; }
    TUnionBitmap* LayerMask(int) override { return layerMask.get(); }
    TUnionBitmap* CurrentBitmap() override { return &layer; }
    TUnionBitmap* CurrentMask() override { return layerMask.get(); }
    TUnionBitmap* DisplayMask() override { return &imageMask; }
    void SetCurrentLayer(int) override {}

    // --- IFillHost ---
    TUnionBitmap* FillLayer() override { return &layer; }
    TUnionBitmap* FillLayerMask() override { return layerMask.get(); }
    TUnionBitmap* FillImageMask() override { return &imageMask; }
    bool FillMaskMode() override { return maskMode; }
    std::uint8_t FillMaskPaintValue() override { return maskValue; }
    platform::TRegion FillSelection() override { return selection; }
    TFillRepeat FillRepeat() override { return repeat; }
    TTileRect FillRepeatFrame(const TTileRect& r) override { return r; }
    std::uint32_t FillBackColor() override { return back; }
    bool FillUndoSave(int kind, const TTileRect& rect) override
    {
        // The kind is noted before the outcome is known, so kinds lists refused attempts too. With
        // undoWorks false, Push is not reached and the history stays as it was.
        kinds.push_back(kind);
        return undoWorks && undo.Push(kind, rect);
    }
    void FillUndoTakeBack() override { undo.Undo(true); }
    void FillReleaseSelection() override { selection = platform::TRegion(); }
    void FillRedrawRepeat() override { ++redraws; }
    void FillRefresh() override { ++refreshes; }
    void FillFailed(std::uint32_t code) override { failures.push_back(code); }

    std::uint32_t Pixel(int x, int y) { return layer.GetPixel(x, y); }
    std::uint32_t MaskPixel(TUnionBitmap& m, int x, int y) { return m.GetPixel(x, y) & 0xFF; }
    void Set(int x, int y, std::uint32_t v) { layer.SetPixel(x, y, v); }
    void Rect(int x0, int y0, int x1, int y1, std::uint32_t v)
    {
        // The right and bottom edges are excluded: Rect(20, 0, 21, 30, 9) paints column 20 alone.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) layer.SetPixel(x, y, v);
    }

    TUnionBitmap layer, imageMask;
    std::unique_ptr<TUnionBitmap> layerMask;
    TUndo undo;
    bool maskMode = false, undoWorks = true;
    std::uint8_t maskValue = 15;
    platform::TRegion selection;
    TFillRepeat repeat;
    std::uint32_t back = 1;
    std::vector<int> kinds;
    std::vector<std::uint32_t> failures;
    int redraws = 0, refreshes = 0;
};
