#pragma once
// The style windows' places on the screen, taken with their frames: a window
// not shown yet has no frame to measure, so it is placed again as it shows.
class QWidget;

namespace stylewindows {

// The window's frame beside the work (foundation/ScreenPlace.h).
void PlaceBesideTheWork(QWidget& window);

// A large window (the style combination, its results): beside the work
// where it stands clear there, else over the whole work left of the tool windows.
void PlaceBesideOrOverTheWork(QWidget& window);

} // namespace stylewindows
