/*
 * Holds a small design in memory and plays both host roles for it, so a spread and its undo work
 * on the same layer, mask and palette. A test paints the layer, builds a grade and then runs the
 * engine, which reaches the pixels through the host overrides. The public fields let a test set up
 * the selection, repeat tile and undo failure beforehand and read the results afterwards.
 */
#pragma once
// A stand-in design window for the spread engine: one layer (with a mask
// when asked), a palette whose entry i is (i, 255 - i, 7 i), a real undo
// history over the tile stores and the palette, and what the engine asked.
#include "colour/core/Palette.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "support/UndoHostStub.h"
#include "tools/fill/core/SpreadEngine.h"
#include "tools/fill/core/SpreadGrade.h"

#include <gtest/gtest.h>

#include <memory>

class TSpreadDesign : public TUndoHostStub, public ISpreadHost {
public:
    TSpreadDesign(int width, int height, int bits, bool withLayerMask)
    {
        // The blue part wraps at a byte: entry 37 gets 7 * 37 = 259, stored as 3.
        for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(7 * i));
        palette.SetUseColor(20);
        platform::RGBQUAD table[256] = {};
        palette.GetRGBQuads(table, 256);
        // EXPECT, not ASSERT: a constructor cannot hold the fatal form, which returns from the
        // function.
        EXPECT_TRUE(layer.Create(width, height, bits, bits == 8 ? table : nullptr));
        layer.SetLayerNumber(3);
        if (withLayerMask) {
            layerMask = std::make_unique<TUnionBitmap>();
            // The mask's depth follows the layer's: 8 bits with the same table beside an indexed
            // layer, otherwise 1 bit.
            EXPECT_TRUE(layerMask->Create(width, height, bits == 8 ? 8 : 1, bits == 8 ? table : nullptr));
        }
        undo.SetContext(this, &palette);
    }

    // --- TUndoHost ---
    int LayerCount() override { return 1; }
    TUnionBitmap* LayerImage(int) override { return &layer; }
    TUnionBitmap* LayerMask(int) override { return layerMask.get(); }
    TUnionBitmap* CurrentBitmap() override { return &layer; }
    TUnionBitmap* CurrentMask() override { return layerMask.get(); }
    void SetCurrentLayer(int) override {}

    // --- ISpreadHost ---
    TUnionBitmap* SpreadLayer() override { return &layer; }
    TUnionBitmap* SpreadLayerMask() override { return layerMask.get(); }
    platform::TRegion SpreadSelection() override { return selection; }
    TFillRepeat SpreadRepeat() override { return repeat; }
    TTileRect SpreadRepeatFrame(const TTileRect& r) override { return r; }
    // With undoWorks false the && stops before Push, so the engine sees a failed save and the
    // history gains no step.
    bool SpreadUndoSave(const TTileRect& rect) override { return undoWorks && undo.Push(UNDO_LAYER, rect); }
    void SpreadUndoTakeBack() override { undo.Undo(true); }
    TPalette* SpreadPalette() override { return &palette; }
    void SpreadPaletteChanged() override { ++paletteNotices; }

    // Drops the bits above the index or the colour, so values compare directly with plain numbers.
    std::uint32_t Pixel(int x, int y) { return layer.GetPixel(x, y) & (layer.BitsPerPixel == 8 ? 0xFF : 0xFFFFFF); }
    // x1 and y1 are exclusive: (10, 5, 30, 15) writes 20 x 10 pixels.
    void Rect(int x0, int y0, int x1, int y1, std::uint32_t v)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) layer.SetPixel(x, y, v);
    }

    // A grade of the given marks (gaps 1 unless given) with its ramp built.
    TSpreadGrade& Grade(std::initializer_list<int> marks, std::initializer_list<int> gaps = {})
    {
        // Starting afresh keeps marks and gaps of an earlier call out of this one.
        grade = TSpreadGrade();
        grade.Marks = int(marks.size());
        int i = 0;
        for (int m : marks) grade.Colour[std::size_t(i++)] = std::uint8_t(m);
        i = 0;
        for (int g : gaps) grade.Gap[std::size_t(i++)] = std::uint8_t(g);
        // Comes last because the ramp is built from the marks and gaps set above and the palette
        // as it stands now.
        grade.BuildRamp(palette);
        return grade;
    }

    TUnionBitmap layer;
    std::unique_ptr<TUnionBitmap> layerMask;
    TPalette palette;
    TUndo undo;
    TSpreadGrade grade;
    bool undoWorks = true;
    platform::TRegion selection;
    TFillRepeat repeat;
    int paletteNotices = 0;
};
