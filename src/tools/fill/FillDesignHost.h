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

// The design window's repeat as the fill tools need it.
TFillRepeat DesignRepeat(TMainImageForm& window);
// The pixel at (x, y) of the current layer: its index (8 bits) or COLORREF.
std::uint32_t DesignPixel(TMainImageForm& window, int x, int y);
