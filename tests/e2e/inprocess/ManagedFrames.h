#pragma once
// What the window manager made of the program's windows, read from the X
// server on the program's own connection (the desktop window check,
// cases/WindowCheckDesktop*.cpp): whether the manager's frame holds a window,
// the extents it published for that frame, the title label it drew in it and
// whether it offers to close the window; and a round trip through the
// manager, answered once it has handled every request the program made
// before it. Off an X server (offscreen) nothing is known: no frame, and no
// round trip.
#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace e2e {

struct TManagedFrame {
    bool framed = false;              // reparented into the manager's frame
    QRect frame;                      // the frame on the screen, as the server has it
    QRect client;                     // the window inside it, on the screen
    std::optional<QMargins> extents;  // _NET_FRAME_EXTENTS, once the manager published them
    int titleLabel = -1;              // the width of the frame's title label; -1 when the frame draws no title
    int titleBar = -1;                // the width of the frame's title bar; -1 when it has none
    bool closes = false;              // the manager offers to close it (_NET_WM_ACTION_CLOSE)
    QString title;                    // the title it shows (_NET_WM_VISIBLE_NAME, else _NET_WM_NAME)
};

// The frame of a shown window of its own; empty off an X server.
TManagedFrame ManagedFrameOf(const QWidget& window);

// The resolution the manager's fonts are set at: the server's Xft.dpi
// resource where it is set, else the screen's own (its pixels over its
// millimetres); 0 off an X server.
double ManagerFontDpi();

// Asks the manager for the frame it would give a window of the test's own
// (_NET_REQUEST_FRAME_EXTENTS, which only a manager answers) after every
// request the program has made, and spins the event loop until the answer
// is in: the manager has handled all that came before. False when no answer
// came within `ms`, or off an X server.
bool RoundTripThroughManager(int ms);

// The same round trip on a connection of its own to `display`, before the
// program has one: true once the manager has answered, so that it runs its
// loop and handles what comes to it. False when no answer came within `ms`.
bool ManagerAnswers(const QString& display, int ms);

// What the server holds of the manager now, for a failure's words: the
// owner of the manager's selection, the window it named on the root and
// whether that window is still there, and the server's window tree, on the
// program's connection; "no X server" off one.
QString ManagerReport();

} // namespace e2e
