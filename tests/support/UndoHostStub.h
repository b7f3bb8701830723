#pragma once
// The window side of an undo history for the engines' tests: no saved layer
// images, no repeat view, no pen manager, nothing to redraw. A test names its
// layers and overrides what it watches.
#include "image/UndoHistory.h"

class TUndoHostStub : public TUndoHost {
public:
    TUnionBitmap* LayerSavedImage(int) override { return nullptr; }
    TUnionBitmap* LayerSavedMask(int) override { return nullptr; }
    TUnionBitmap* DisplayMask() override { return nullptr; }
    TUnionBitmap* SavedDisplayMask() override { return nullptr; }
    void RearrangeColors(const RGBQUAD*) override {}
    void MakeBeforeBitmap() override {}
    bool AutoRepeatViewShown() override { return false; }
    void CloseAutoRepeatView() override {}
    void EndAutoRepeat() override {}
    void UpdateSelection(const QRegion&) override {}
    void ReleaseSelection() override {}
    bool GetPenSpread(std::uint8_t&, std::uint8_t&) override { return false; }
    void AddPenSpreadColorForUndo(std::uint8_t, std::uint8_t, int) override {}
    void HistoryMoved() override {}
};
