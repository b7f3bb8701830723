#include "image/window/core/RulerGuides.h"

TRulerGuides::TPress TRulerGuides::Press(int x, int y) {
    if (x < Band && y < Band) return TPress::ToggleVisible;
    if (Dragging()) {
        CancelDrag();
        return TPress::DragCancelled;
    }
    if (!Visible) return TPress::Ignored;
    DragPoint1 = DragPoint2 = 0;
    AddMode = true;
    if (x < Band) {
        if (VerticalCount >= MaxGuides) return TPress::Ignored;
        VerticalDrag = true;
    } else if (y < Band) {
        if (HorizontalCount >= MaxGuides) return TPress::Ignored;
        HorizontalDrag = true;
    } else {
        return TPress::Ignored;
    }
    DragMark = true;
    return VerticalDrag ? TPress::VerticalDrag : TPress::HorizontalDrag;
}

void TRulerGuides::CancelDrag() {
    VerticalDrag = HorizontalDrag = false;
    DragPoint1 = DragPoint2 = 0;
    AddMode = false;
}

bool TRulerGuides::Drop(int p) {
    bool dropped = false;
    if (VerticalDrag && VerticalCount < MaxGuides) {
        Vertical[std::size_t(VerticalCount++)] = p;
        dropped = true;
    } else if (HorizontalDrag && HorizontalCount < MaxGuides) {
        Horizontal[std::size_t(HorizontalCount++)] = p;
        dropped = true;
    }
    CancelDrag();
    DragMark = false;
    return dropped;
}

TMirrorButtons::TMirrorButtons() {
    V = {0, false, true, 8};
    H = {0, false, true, 9};
    L = {0, false, false, 11};
}

TMirrorButtons::TEffect TMirrorButtons::Click(TWhich which, bool exitAllowed) {
    TEffect e;
    if (which == Lock) {
        if (L.Tag == 0) {
            e.LockFlag = 1;
            L = {1, true, L.Enabled, 12};
        } else {
            e.LockFlag = 0;
            L = {0, false, L.Enabled, 11};
        }
        return e;
    }
    const bool vertical = which == Vertical;
    TMirrorButton& self = vertical ? V : H;
    TMirrorButton& other = vertical ? H : V;
    const int mode = vertical ? 3 : 4;
    switch (self.Tag) {
    case 0:
        e.MirrorMode = mode;
        e.InitMirror = true;
        e.LockFlag = 1;
        self = {1, true, true, 10};
        other = {2, false, true, vertical ? 9 : 8};
        L = {1, true, true, 12};
        break;
    case 1:
        e.ExitMirror = true;
        if (exitAllowed) {
            V = {0, false, true, 8};
            H = {0, false, true, 9};
            L = {0, false, false, 11};
        } else {
            self = {1, true, true, 10};
            other = {2, false, true, vertical ? 9 : 8};
            L.Enabled = true;
        }
        break;
    default:
        // Switching the axis keeps the lock and the vector tool's mirror.
        e.MirrorMode = mode;
        self = {1, true, true, vertical ? 8 : 10};
        other = {2, false, true, vertical ? 9 : 8};
        L.Enabled = true;
        break;
    }
    return e;
}
