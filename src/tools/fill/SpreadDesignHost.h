#pragma once
// The design window as the spread engine sees it: the current layer and its
// mask, the selection, the repeat, the undo step and the palette.
#include "tools/fill/core/SpreadEngine.h"

class TMainImageForm;

class TSpreadDesignHost : public ISpreadHost {
public:
    explicit TSpreadDesignHost(TMainImageForm& window) : w_(window) {}

    TUnionBitmap* SpreadLayer() override;
    TUnionBitmap* SpreadLayerMask() override;
    platform::TRegion SpreadSelection() override;
    TFillRepeat SpreadRepeat() override;
    TTileRect SpreadRepeatFrame(const TTileRect& rect) override;
    bool SpreadUndoSave(const TTileRect& rect) override;
    void SpreadUndoTakeBack() override;
    TPalette* SpreadPalette() override;
    void SpreadPaletteChanged() override;

private:
    TMainImageForm& w_;
};
