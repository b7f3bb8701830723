#pragma once
// What a save of a design window writes while its automatic repeat view
// runs: the design the view stands for (controls/core/RepeatDesign.h) in
// place of the layers shown, the palette, canvas and vector objects from
// the window itself.
#include "controls/core/RepeatDesign.h"
#include "image/window/core/DesignWriter.h"

class TRepeatViewDesign : public TDesignSource {
public:
    // `window`: the design window's own source; `shown`: its layers, the view on them.
    TRepeatViewDesign(TDesignSource& window, TLayerStack& shown, const TRepeatHome& home);
    // False when the design could not be made (no memory).
    bool Ready() const { return design_.Ready(); }

    TUnionBitmap* CurrentBitmap() override;
    const TPalette& DesignPalette() const override;
    TCanvasInfor DesignCanvas() const override;
    int LayerCount() const override;
    bool KeepsLayerBlock() const override;
    std::unique_ptr<TUnionBitmap> Composition() override;
    bool SaveLayers(platform::TFile& file, std::uint16_t version) override;
    bool SaveLayersIn(platform::TFile& file, std::uint16_t version, const TSelvanRect& rect) override;
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect* area) override;
    void DrawVectorsToTag(TSelvanBitmap& tag, const TSelvanRect& from) override;
    std::uint32_t Save3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag) override;

private:
    TDesignSource& window_;
    TRepeatDesign design_;
};
