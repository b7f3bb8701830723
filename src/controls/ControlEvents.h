#pragma once
// Mouse buttons, shift states and the event types of the image controls.
#include "controls/core/ViewEvents.h"

#include <QObject>
#include <functional>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Bits of a shift state.
enum : unsigned {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = unsigned;

// The same button and keys as Qt names them, for handlers that take Qt's.
inline Qt::MouseButton QtButton(TMouseButton button) {
    return button == mbRight ? Qt::RightButton : button == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}
inline Qt::KeyboardModifiers QtModifiers(TShiftState shift) {
    Qt::KeyboardModifiers m;
    if (shift & ssShift) m |= Qt::ShiftModifier;
    if (shift & ssCtrl) m |= Qt::ControlModifier;
    if (shift & ssAlt) m |= Qt::AltModifier;
    return m;
}

using TSenderEvent = std::function<void(QObject* Sender)>;
using TPaintPointEvent = std::function<void(QObject* Sender, HDC dc, int X, int Y)>;
using TPaintDCEvent = std::function<void(QObject* Sender, HDC dc)>;
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
