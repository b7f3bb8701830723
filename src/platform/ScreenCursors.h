#pragma once
// The program's mouse pointers by number, as windows name them: the stock
// shapes by their negative numbers and the program's own pointers, loaded at
// start-up, by positive ones.
#include <QCursor>

namespace platform {

constexpr int crDefault = 0;
constexpr int crNone = -1;
constexpr int crCross = -3;
// The resize pointers, by the direction they point in.
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crHourGlass = -11;
constexpr int crHandPoint = -21;
// The pen pointer the design windows show while the free pen has the mouse,
// and the same pen turned round while a tablet's eraser end is in use.
constexpr int crPen = 1;
constexpr int crPenEraser = 2;

// Keeps `cursor` as pointer `number` (a positive number) for the whole program.
void LoadScreenCursor(int number, const QCursor& cursor);
// The pointer of that number; a number nothing was loaded under, and any
// stock number not listed above, give the arrow.
QCursor ScreenCursor(int number);

} // namespace platform
