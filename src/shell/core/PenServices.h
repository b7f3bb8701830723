#pragma once
// What the design window needs of the pen manager: the free pen that paints
// when no tool takes the mouse, the colour it paints with, the pen that the
// window's own stamping lays, and the colour spread the undo history keeps.
#include <cstdint>

class TMainImageForm;
class TPalette;

// A routine that lays the free pen's Normal and Crayon dabs in place of the
// pen's own painters while a tool holds the pen manager's point hook.
class TPointPressureHook {
public:
    virtual ~TPointPressureHook() = default;
    // One dab centred on (x, y) of `width` pixels; `value` is the pen's value.
    virtual void PointPressure(int x, int y, int width, std::uint32_t value) = 0;
};

class TPenManagerServices {
public:
    virtual ~TPenManagerServices() = default;
    virtual void InitPenForm(TMainImageForm* window) = 0;
    virtual void SpecialMouseDown(int button, unsigned shift, int x, int y) = 0;
    virtual void SpecialMouseMove(unsigned shift, int x, int y) = 0;
    virtual void SpecialMouseUp(int button, unsigned shift, int x, int y) = 0;
    // The stroke under way paints no more and lets go of the rows it holds
    // on the design's bitmaps (they are about to go); the release that
    // follows finds no stroke to end.
    virtual void AbandonStroke() = 0;
    virtual void SelectColor(int index) = 0;
    // The pen's colour follows the colour palette window's choice.
    virtual void SetPenColor(int index) = 0;
    virtual void SetColorsFromPalette(const TPalette& palette) = 0;
    // 1 while a colour pick from the image runs, 2 while colour select is on.
    virtual int Mode() const = 0;
    // The pen laid by the design window's stamping: width in pixels (the
    // pressure-scaled one while a tablet pen presses), shape 0 round else
    // square, kind 3 water pen and 5 mask pen.
    virtual int PenWidth() const = 0;
    virtual int PenShape() const = 0;
    virtual int PenKind() const = 0;
    // The Delete check box (the mask pen clears) and the colour selection option.
    virtual bool DeleteChecked() const = 0;
    virtual bool ColorSelectOn() const = 0;
    // The colour selector's number of a palette index; 0xFF when not selected.
    virtual std::uint8_t SelectorNumber(int index) const = 0;
    // Button states the window's pen change sets.
    virtual void EnableColourControls(bool enabled) = 0;
    virtual void EnableWaterPen(bool enabled) = 0;
    virtual void ChooseNormalPen() = 0;
    // The tablet's cursor changed: 0 puck, 1 pen tip, 2 eraser. The pen
    // pointer over the designs shows the end that is in use.
    virtual void SetTabletCursor(int cursor) = 0;
    virtual int TabletCursor() const = 0;
    // The spread's end indices while a colour option is in force (false otherwise),
    // and the ends put back after an undo or redo restored a palette.
    virtual bool GetPenSpread(std::uint8_t& first, std::uint8_t& second) const = 0;
    virtual void AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int useCount) = 0;
    // The active design's selection changed.
    virtual void WorkAreaChange() = 0;
    // The point hook: the pen's own painters again when null.
    virtual void SetPointPressureHook(TPointPressureHook* hook) = 0;
    // The Crayon pen's density setting (1 .. 4).
    virtual int CrayonDensity() const = 0;
    // A key pressed in the design window while no tool is current (a
    // virtual-key code); set to 0 when the pen used it.
    virtual void ImageKeyDown(int& key, unsigned shift) = 0;
};

// The pen manager of the run, or null while there is none.
inline TPenManagerServices*& PenManager() {
    static TPenManagerServices* manager = nullptr;
    return manager;
}
