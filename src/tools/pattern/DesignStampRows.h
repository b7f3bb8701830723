#pragma once
// The active design's rows as the pattern repeat tool's stamps and pens
// write them: the current bitmap, its layer mask and (while the mask mode is
// on) the image mask, with row access held while the object lives.
#include "image/UnionBitmap.h"
#include "tools/pattern/core/MotifStamp.h"

class TDesignStampRows : public TStampDesign {
public:
    TDesignStampRows(TUnionBitmap& design, TUnionBitmap* layer, TUnionBitmap* mask)
        : design_(design), layer_(layer), mask_(mask) {}
    ~TDesignStampRows() override { Close(); }
    bool Open() {
        if (!design_.BeginScanLine())
            return false;
        opened_ = 1;
        if (layer_ && !layer_->BeginScanLine())
            return false;
        opened_ = 2;
        if (mask_ && !mask_->BeginScanLine())
            return false;
        opened_ = 3;
        return true;
    }
    int Width() override { return design_.Width; }
    int Height() override { return design_.Height; }
    std::uint8_t* DesignRow(int y, int x, int count) override { return design_.GetScanLineRange(y, x, count); }
    std::uint8_t* LayerRow(int y, int x, int count) override { return layer_ ? layer_->GetScanLineRange(y, x, count) : nullptr; }
    const std::uint8_t* MaskRow(int y, int x, int count) override {
        return mask_ ? mask_->GetScanLineRange(y, x, count) : nullptr;
    }
    void PutRow(int y, int x, int count) override {
        if (layer_)
            layer_->SetScanLineRange(y, x, count);
        design_.SetScanLineRange(y, x, count);
    }

private:
    void Close() {
        if (opened_ >= 3 && mask_)
            mask_->EndScanLine();
        if (opened_ >= 2 && layer_)
            layer_->EndScanLine();
        if (opened_ >= 1)
            design_.EndScanLine();
        opened_ = 0;
    }
    TUnionBitmap& design_;
    TUnionBitmap* layer_;
    TUnionBitmap* mask_;
    int opened_ = 0;
};

