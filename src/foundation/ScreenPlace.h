#pragma once
// Where a window of its own stands on the screen: a tool window that the
// palette starts is framed and opaque over the main window, and no window is
// left reaching past the screen it opens on.
#include <QPoint>
#include <optional>

class QWidget;

// Makes `window` a framed tool window over its parent (painting its own
// background), places it at `at` (screen coordinates) when given (else where
// it shows as a child of its parent), keeps it inside the screen and shows it.
void ShowAsToolWindow(QWidget& window, std::optional<QPoint> at = std::nullopt);

// Moves a window of its own, made smaller first when it is larger, so that
// its frame lies inside the available area of its screen.
void KeepInsideScreen(QWidget& window);
