#pragma once
// What the design window needs of the pen manager until the pens are built:
// the free pen that paints when no tool takes the mouse, and the colour it
// paints with. Nothing is installed yet, so the window's calls do nothing.
#include <cstdint>

class TMainImageForm;
class TPalette;

class TPenManagerServices {
public:
    virtual ~TPenManagerServices() = default;
    virtual void InitPenForm(TMainImageForm* window) {}
    virtual void SpecialMouseDown(int button, unsigned shift, int x, int y) {}
    virtual void SpecialMouseMove(unsigned shift, int x, int y) {}
    virtual void SpecialMouseUp(int button, unsigned shift, int x, int y) {}
    virtual void SelectColor(int index) {}
    virtual void SetColorsFromPalette(const TPalette& palette) {}
    virtual int Mode() const { return 0; }
    // The pen laid by the design window's stamping: width in pixels (the
    // pressure-scaled one while a tablet pen presses), shape 0 round else
    // square, kind 3 water pen and 5 mask pen.
    virtual int PenWidth() const { return 1; }
    virtual int PenShape() const { return 0; }
    virtual int PenKind() const { return 0; }
    // The Delete check box (the mask pen clears) and the colour selection option.
    virtual bool DeleteChecked() const { return false; }
    virtual bool ColorSelectOn() const { return false; }
    // The colour selector's number of a palette index; 0xFF when not selected.
    virtual std::uint8_t SelectorNumber(int index) const { return 0xFF; }
    // Button states the window's pen change sets.
    virtual void EnableColourControls(bool enabled) {}
    virtual void EnableWaterPen(bool enabled) {}
    virtual void ChooseNormalPen() {}
    // The tablet's cursor changed: 0 puck, 1 pen tip, 2 eraser.
    virtual void SetTabletCursor(int cursor) {}
};

// The pen manager of the run, or null while there is none.
inline TPenManagerServices*& PenManager() {
    static TPenManagerServices* manager = nullptr;
    return manager;
}
