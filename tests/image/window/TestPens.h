#pragma once
// A pen manager for the design window's tests: the pen the window stamps and
// outlines, and the button states its pen change sets.
#include "tools/pens/PenServices.h"

class TTestPens : public TPenManagerServices {
public:
    int PenWidth() const override { return width; }
    int PenShape() const override { return shape; }
    int PenKind() const override { return kind; }
    bool DeleteChecked() const override { return erase; }
    void EnableWaterPen(bool enabled) override { waterEnabled = enabled; }
    void ChooseNormalPen() override { kind = 0; }
    int Mode() const override { return mode; }
    int width = 1, shape = 0, kind = 0, mode = 0;
    bool erase = false, waterEnabled = true;
};
