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
        if (!design_.BeginScanLines(kStampBand))
            return false;
        opened_ = 1;
        if (layer_ && !layer_->BeginScanLines(kStampBand))
            return false;
        opened_ = 2;
        if (mask_ && !mask_->BeginScanLines(kStampBand))
            return false;
        opened_ = 3;
        return true;
    }
    int Width() override { return design_.Width; }
    int Height() override { return design_.Height; }
    void FetchRows(int y, int n, int x, int count, TStampRow* rows) override {
        for (int k = 0; k < n; ++k)
            rows[k] = {design_.GetScanLineBufferRange(y + k, x, count, k),
                       layer_ ? layer_->GetScanLineBufferRange(y + k, x, count, k) : nullptr,
                       mask_ ? mask_->GetScanLineBufferRange(y + k, x, count, k) : nullptr};
    }
    void PutRows(int y, int n, int x, int count) override {
        for (int k = 0; k < n; ++k) {
            if (layer_)
                layer_->SetScanLineBufferRange(y + k, x, count, k);
            design_.SetScanLineBufferRange(y + k, x, count, k);
        }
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

