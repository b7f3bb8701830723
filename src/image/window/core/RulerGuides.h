#pragma once
// The guide lines a design window keeps (up to 20 each way) and what a press
// on its ruler does with them; and the three mirror-axis buttons' states.
#include <array>
#include <cstdint>

class TRulerGuides {
public:
    static constexpr int MaxGuides = 20;
    static constexpr int Band = 24;  // thickness of the ruler's bands

    enum class TPress { Ignored, ToggleVisible, DragCancelled, VerticalDrag, HorizontalDrag };
    // A left press at ruler point (x, y).
    TPress Press(int x, int y);
    void CancelDrag();
    // Ends a drag by dropping a guide at p (image pixels); false when full or no drag.
    bool Drop(int p);
    void Reset() { VerticalCount = HorizontalCount = 0; }
    bool Dragging() const { return VerticalDrag || HorizontalDrag; }

    std::array<int, MaxGuides> Vertical{};    // x positions
    std::array<int, MaxGuides> Horizontal{};  // y positions
    int VerticalCount = 0;
    int HorizontalCount = 0;
    bool VerticalDrag = false;
    bool HorizontalDrag = false;
    int DragPoint1 = 0;
    int DragPoint2 = 0;
    bool AddMode = false;
    bool DragMark = false;
    bool Visible = true;
    bool Locked = false;
    std::uint32_t GuideColor = 0;  // COLORREF, black until chosen
};

// sbVertical, sbHorizontal and sbLock by their Tag; hints are entries of the
// window's string table (8 axis button off, 9 other axis, 10 active axis,
// 11 lock up, 12 lock down).
struct TMirrorButton {
    int Tag = 0;
    bool Down = false;
    bool Enabled = true;
    int Hint = 0;
    bool operator==(const TMirrorButton&) const = default;
};

class TMirrorButtons {
public:
    TMirrorButtons();
    enum TWhich { Vertical, Horizontal, Lock };
    struct TEffect {
        int MirrorMode = -1;     // 3 / 4 when an axis is switched on, else -1 (unchanged)
        bool InitMirror = false; // the vector tool starts its mirror
        bool ExitMirror = false; // the vector tool was asked to end its mirror
        int LockFlag = -1;       // 1 set, 0 cleared, -1 unchanged
    };
    // A click; `exitAllowed` answers the vector tool's ExitReflectionMirror
    // (asked only when an active axis is clicked off).
    TEffect Click(TWhich which, bool exitAllowed);

    TMirrorButton V, H, L;
};
