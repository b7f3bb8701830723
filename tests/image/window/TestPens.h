/*
 * Keeps a pen's settings in public fields that a test sets and the window reads through the
 * queries, while stroke and colour calls do nothing. Choosing the normal pen, enabling the water
 * pen and setting the pressure hook write to those fields, so a test can check them afterwards.
 */
#pragma once
// A pen manager for the design window's tests: the pen the window stamps and
// outlines, and the button states its pen change sets.
#include "shell/core/PenServices.h"

class TTestPens : public TPenManagerServices {
public:
    void InitPenForm(TMainImageForm*) override {}
    void SpecialMouseDown(int, unsigned, int, int) override {}
    void SpecialMouseMove(unsigned, int, int) override {}
    void SpecialMouseUp(int, unsigned, int, int) override {}
    void AbandonStroke() override {}
    void SelectColor(int) override {}
    void SetPenColor(int) override {}
    void SetColorsFromPalette(const TPalette&) override {}
    int PenWidth() const override { return width; }
    int PenShape() const override { return shape; }
    int PenKind() const override { return kind; }
    bool DeleteChecked() const override { return erase; }
    bool ColorSelectOn() const override { return false; }
    std::uint8_t SelectorNumber(int) const override { return 0xFF; }
    void EnableColourControls(bool) override {}
    void EnableWaterPen(bool enabled) override { waterEnabled = enabled; }
    // Overwrites the kind a test has set, so PenKind() answers 0 from here on.
    void ChooseNormalPen() override { kind = 0; }
    void SetTabletCursor(int) override {}
    int TabletCursor() const override { return 1; }
    int Mode() const override { return mode; }
    // Leaves both references untouched, so the caller's variables need values of their own.
    bool GetPenSpread(std::uint8_t&, std::uint8_t&) const override { return false; }
    void AddPenSpreadColorForUndo(std::uint8_t, std::uint8_t, int) override {}
    void WorkAreaChange() override {}
    void ImageKeyDown(int&, unsigned) override {}
    void SetPointPressureHook(TPointPressureHook* h) override { hook = h; }
    int CrayonDensity() const override { return 3; }
    // Borrowed: this class neither calls nor deletes it.
    TPointPressureHook* hook = nullptr;
    int width = 1, shape = 0, kind = 0, mode = 0;
    // waterEnabled starts true so that a call turning the water pen off shows as a change.
    bool erase = false, waterEnabled = true;
};
