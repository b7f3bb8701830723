#pragma once
// The design window as the fill engine sees it: the current layer, its
// mask, the image mask, the selection as a region, the repeat, the undo
// step and the refresh after a fill.
#include "tools/fill/core/FillEngine.h"

class TMainImageForm;

class TDesignFillHost : public IFillHost {
public:
    explicit TDesignFillHost(TMainImageForm& window) : w_(window) {}

    TUnionBitmap* FillLayer() override;
    TUnionBitmap* FillLayerMask() override;
    TUnionBitmap* FillImageMask() override;
    bool FillMaskMode() override;
    std::uint8_t FillMaskPaintValue() override;
    platform::TRegion FillSelection() override;
    TFillRepeat FillRepeat() override;
    TTileRect FillRepeatFrame(const TTileRect& rect) override;
    std::uint32_t FillBackColor() override;
    bool FillUndoSave(int kind, const TTileRect& rect) override;
    void FillUndoTakeBack() override;
    void FillReleaseSelection() override;
    void FillRedrawRepeat() override;
    void FillRefresh() override;
    void FillFailed(std::uint32_t code) override;

private:
    TMainImageForm& w_;
};
