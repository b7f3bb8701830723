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
// in the bold the window managers set it in, and their icon and three buttons.
int LeastWidthForTitle(const QWidget& window);
