#pragma once
// A design window stand-in for the painters' tests: one bitmap, optional
// layer and work-area masks, a background composite, a palette and switches
// for protection, mask mode and reflection.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/pens/core/PenPainter.h"

#include <memory>
#include <set>
#include <vector>

class TFakePenDesign : public TPenPaintHost {
public:
    TFakePenDesign(int bits, int w = 40, int h = 30) {
        image.Create(w, h, bits, nullptr);
        Fill(image, bits == 8 ? 1 : 0x00808080);
        palette.SetUseColor(10);
        palette.SetNormal(7, 201, 3, 5);
        palette.SetNormal(8, 4, 6, 203);
    }
    static void Fill(TUnionBitmap& b, std::uint32_t v) {
        b.BeginScanLine();
        for (int y = 0; y < b.Height; ++y) b.FillSpan(y, 0, b.Width, v);
        b.EndScanLine();
    }
    std::unique_ptr<TUnionBitmap> MakeMask(std::uint32_t value) {
        auto m = std::make_unique<TUnionBitmap>();
        m->Create(image.Width, image.Height, image.BitsPerPixel == 8 ? 8 : 1, nullptr);
        Fill(*m, value);
        return m;
    }
    std::uint32_t At(int x, int y) { return image.GetPixel(x, y); }
    int Count(std::uint32_t v) {
        int n = 0;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) n += At(x, y) == v;
        return n;
    }

    TUnionBitmap* CurrentBitmap() override { return &image; }
    TUnionBitmap* CurrentLayerMask() override { return layerMask.get(); }
    TUnionBitmap* WorkAreaMask() override { return areaMask.get(); }
    const TPalette* ProtectPalette() override { return &palette; }
    void RepaintRect(const TTileRect&) override { ++repaints; }
    int BitsPerPixel() override { return image.BitsPerPixel; }
    const TPalette* DesignPalette() override { return &palette; }
    bool ProtectOn() override { return protect; }
    bool MaskMode() override { return maskMode; }
    bool Mirror(int& x, int& y) override {
        if (mirror) x = image.Width - 1 - x;
        return x >= 0;
    }
    bool ReflectionGate(int x, int) override { return x < gateRight; }
    bool SelectorHolds(int index) override { return selected.count(index) != 0; }
    void SelectorPick(int index, bool) override { selected.insert(index); }
    void SetFeedbackRect(const TTileRect&, bool) override {}
    TUnionBitmap* BackgroundComposite() override { return background.get(); }
    void ReleaseSelection() override { ++releases; }
    bool UndoSave(int kind, const TTileRect&) override {
        undoKinds.push_back(kind);
        if (undoWorks && openUndoSteps)
            image.UndoManager()->BeginStep(false);
        if (undoWorks) ++latestStep;
        return undoWorks;
    }
    std::uint64_t LatestStepSerial() override { return latestStep; }
    bool SpansPaintTheMask() override { return maskSpans; }
    void DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t, TTileRect*) override { ++penLines; }
    int ForegroundIndex() override { return 7; }
    std::uint32_t ForegroundColorRef() override { return 7; }
    TTileRect VisibleRect(int) override { return {0, 0, image.Width, image.Height}; }
    void RepaintAll() override {}
    void FillMask(int, int, bool) override {}

    TUnionBitmap image;
    std::unique_ptr<TUnionBitmap> layerMask, areaMask, background;
    TPalette palette;
    bool protect = false, maskMode = false, mirror = false, undoWorks = true;
    bool openUndoSteps = false;  // a stroke's undo step opens a step of the image's undo store
    std::set<int> selected;
    std::vector<int> undoKinds;
    int gateRight = 1 << 30;  // points from this column on lie outside the mirror's working part
    std::uint64_t latestStep = 0;  // the serial of the latest step; a test adds one for a step of another
    bool maskSpans = true;         // the window's writer is the mask pen's own
    int repaints = 0, penLines = 0, releases = 0;
};
