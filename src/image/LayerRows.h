#pragma once
// Row access on a layer and, when it has one, its mask, for the life of one
// operation: both opened together (neither when one fails) and closed on
// every way out.
#include "image/UnionBitmap.h"

class TLayerRows {
public:
    TLayerRows(TUnionBitmap* layer, TUnionBitmap* mask) : layer_(layer), mask_(mask)
    {
        ok_ = layer_->BeginScanLine();
        if (ok_ && mask_ && !mask_->BeginScanLine()) {
            layer_->EndScanLine();
            ok_ = false;
        }
    }
    ~TLayerRows()
    {
        if (!ok_) return;
        if (mask_) mask_->EndScanLine();
        layer_->EndScanLine();
    }
    TLayerRows(const TLayerRows&) = delete;
    TLayerRows& operator=(const TLayerRows&) = delete;
    bool Ok() const { return ok_; }

private:
    TUnionBitmap* layer_;
    TUnionBitmap* mask_;
    bool ok_ = false;
};
