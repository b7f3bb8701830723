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
};

// The pen manager of the run, or null while there is none.
inline TPenManagerServices*& PenManager() {
    static TPenManagerServices* manager = nullptr;
    return manager;
}
