#pragma once
// The free pen's view of the active design window, and the tablet's pressure
// as the pen object reads it.
#include "tools/pens/core/PenPainter.h"

#include <QPointer>

class TMainImageForm;

// Pressure of the tablet's pen while it touches; a mouse gives full pressure.
class TTabletPressure : public TPenTablet {
public:
    std::int32_t Pressure() const override;
    std::int32_t MaxPressure() const override;
    void SetPressure(std::int32_t pressure) override;
};

class TPenDesignHost : public TPenPaintHost {
public:
    // The design the pen paints on (the active window), null for none.
    void SetWindow(TMainImageForm* window);
    // Set by the pen manager: the colour selector's test and pick.
    std::function<bool(int)> OnSelectorHolds;
    std::function<void(int, bool)> OnSelectorPick;
    // Set by the program: the work-area tool's selection release.
    std::function<void()> OnReleaseSelection;

    TUnionBitmap* CurrentBitmap() override;
    TUnionBitmap* CurrentLayerMask() override;
    TUnionBitmap* WorkAreaMask() override;
    const TPalette* ProtectPalette() override;
    void RepaintRect(const TTileRect& r) override;
    int BitsPerPixel() override;
    const TPalette* DesignPalette() override;
    bool ProtectOn() override;
    bool MaskMode() override;
    bool Mirror(int& x, int& y) override;
    bool ReflectionGate(int x, int y) override;
    bool SelectorHolds(int index) override;
    void SelectorPick(int index, bool remove) override;
    void SetFeedbackRect(const TTileRect& r, bool shown) override;
    TUnionBitmap* BackgroundComposite() override;
    void ReleaseSelection() override;
    bool UndoSave(int kind, const TTileRect& r) override;
    std::uint64_t LatestStepSerial() override;
    bool SpansPaintTheMask() override;
    void DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t colour, TTileRect* changed) override;
    int ForegroundIndex() override;
    std::uint32_t ForegroundColorRef() override;
    TTileRect VisibleRect(int width) override;
    void RepaintAll() override;
    void FillMask(int x, int y, bool erase) override;

private:
    bool ReflectionOn() const;
    QPointer<TMainImageForm> window_;  // cleared when the window goes
};
