#pragma once
// No window of the program's own is larger than the screen it shows on:
// whatever was open before and whatever its controls ask for, a window that
// shows, or grows while shown, past its screen's available area (its frame
// counted) is made to fit it, down to its least size, and kept inside it.
class QWidget;

// From now on, for every window of the program (installed once).
void FitWindowsToScreen();

// The rule for one window, now.
void FitToScreen(QWidget& window);

// The least width a window's frame needs to show its whole title: the title
// in the bold the window managers set it in, and the room their icon and
// three buttons leave it. A manager centres the title over the whole bar, so
// the buttons' side is kept free on the icon's side too.
int LeastWidthForTitle(const QWidget& window);

// Keeps a window that its layout sizes (a fixed column of controls) at least
// as wide as its title needs (LeastWidthForTitle), whatever title it is
// given later: its top layout holds a strut of that width (a window without
// a layout of rows takes it as its least width).
void KeepTitleWhole(QWidget& window);
